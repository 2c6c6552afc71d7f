#pragma once

#include <vector>

#include <nq/appearance/Material.h>

class nq_Model;
class nq_Shape;

// Where a drawer takes the colour or material of what it draws from, decided by the model's and
// the shape's material modes.
enum class nq_DrawSource {
  None,        // nothing is drawn
  Model,       // the model's own source (effective material, or line / point colour)
  ShapeWhole,  // the shape's palette material 0
  PerElement   // each element's material index, the model's source where it names no entry
};

nq_DrawSource nq_ChooseDrawSource(const nq_Model& model, const nq_Shape& shape);

// The model's source for faces: its effective material.
const nq_Material& nq_ModelFaceMaterial(const nq_Model& model);
// The model's source for lines and points: the effective line (point) colour, or the ambient
// colour of the effective material when no model up the chain has one. Four floats, RGBA.
const float* nq_ModelLineColor(const nq_Model& model);
const float* nq_ModelPointColor(const nq_Model& model);

// Lighting on or off for faces, set once before the faces of a model are sent.
void nq_SetFaceLighting(bool lightsOn);
// Sends a face material: lit, the five front material values; unlit, the ambient colour. Valid
// between glBegin and glEnd.
void nq_SendFaceMaterial(const nq_Material& material, bool lightsOn);

// Walks the per-element material indices of a list, resending the material only when it differs
// from the one sent last. An index outside the palette selects the fallback.
class nq_FaceMaterialSwitch {
 public:
  nq_FaceMaterialSwitch(const std::vector<nq_Material>& palette, const nq_Material& fallback,
                        bool lightsOn)
      : palette_(palette), fallback_(fallback), lightsOn_(lightsOn) {}

  void select(int index) {
    const nq_Material* m = (index >= 0 && index < static_cast<int>(palette_.size()))
                               ? &palette_[index]
                               : &fallback_;
    if (m == current_) return;
    current_ = m;
    nq_SendFaceMaterial(*m, lightsOn_);
  }

 private:
  const std::vector<nq_Material>& palette_;
  const nq_Material& fallback_;
  const bool lightsOn_;
  const nq_Material* current_ = nullptr;
};
