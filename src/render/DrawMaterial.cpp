#include <nq/render/DrawMaterial.h>

#include <GL/gl.h>

#include <nq/model/Model.h>
#include <nq/shape/MaterialMode.h>
#include <nq/shape/Shape.h>

nq_DrawSource nq_ChooseDrawSource(const nq_Model& model, const nq_Shape& shape) {
  switch (model.getMaterialMode()) {
    case NQ_MATERIAL_WHOLE:
      return nq_DrawSource::Model;
    case NQ_MATERIAL_PER_ELEMENT:
      // The shape's own mode counts only when the model's mode is per element.
      switch (shape.getMaterialMode()) {
        case NQ_MATERIAL_PER_ELEMENT:
          return nq_DrawSource::PerElement;
        case NQ_MATERIAL_WHOLE:
          return nq_DrawSource::ShapeWhole;
        default:
          return nq_DrawSource::None;
      }
    default:
      return nq_DrawSource::None;
  }
}

const nq_Material& nq_ModelFaceMaterial(const nq_Model& model) {
  return *model.getEffectiveMaterial();
}

const float* nq_ModelLineColor(const nq_Model& model) {
  const nq_Color* color = model.getEffectiveLineColor();
  if (color != nullptr) return color->data();
  return model.getEffectiveMaterial()->getAmbient()->data();
}

const float* nq_ModelPointColor(const nq_Model& model) {
  const nq_Color* color = model.getEffectivePointColor();
  if (color != nullptr) return color->data();
  return model.getEffectiveMaterial()->getAmbient()->data();
}

void nq_SetFaceLighting(bool lightsOn) {
  if (lightsOn) {
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
}

void nq_SendFaceMaterial(const nq_Material& material, bool lightsOn) {
  // With lighting off OpenGL ignores material values and draws in the current colour, so the
  // ambient colour is sent as that.
  if (!lightsOn) {
    glColor4fv(material.getAmbient()->data());
    return;
  }
  glMaterialfv(GL_FRONT, GL_AMBIENT, material.getAmbient()->data());
  glMaterialfv(GL_FRONT, GL_DIFFUSE, material.getDiffuse()->data());
  glMaterialfv(GL_FRONT, GL_SPECULAR, material.getSpecular()->data());
  glMaterialfv(GL_FRONT, GL_EMISSION, material.getEmission()->data());
  glMaterialf(GL_FRONT, GL_SHININESS, static_cast<float>(material.getShininess()));
}
