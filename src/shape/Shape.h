#pragma once

#include <vector>

#include <nq/appearance/Material.h>
#include <nq/appearance/Palette.h>
#include <nq/base/BaseObject.h>
#include <nq/shape/Attribute.h>
#include <nq/shape/MaterialMode.h>

// Base of everything a model can carry. Concrete shapes own a palette by value and point the
// palette pointer at it in their constructor; the base never owns it. Shapes are not copyable:
// a copy would share the original's palette through that pointer.
//
// The palette operations assume a palette is set; on a shape without one they change nothing
// and answer as an empty palette would.
class nq_Shape : public nq_Attribute, public nq_BaseObject {
 public:
  explicit nq_Shape(int kind = NQ_OBJ_SHAPE);
  ~nq_Shape() override;
  nq_Shape(const nq_Shape&) = delete;
  nq_Shape& operator=(const nq_Shape&) = delete;

  void setPaletteData(nq_Palette* palette) { palette_ = palette; }
  nq_Palette* getPaletteData() const { return palette_; }

  void setMaterialMode(int mode) { materialMode_ = static_cast<unsigned char>(mode); }
  int getMaterialMode() const { return materialMode_; }

  // Sets the palette's current index (unchecked) and switches to NQ_MATERIAL_WHOLE.
  void setMaterialID(int index);
  int getMaterialID() const;
  // Both switch to NQ_MATERIAL_PER_ELEMENT.
  void pushPalette(const nq_Material& material);
  void setPalette(const nq_Material& material, int index);
  // Empties the palette; the material mode stays.
  void clearMaterial();

  int getPaletteSize() const;
  const nq_Material& getMaterial(int index) const;
  const std::vector<nq_Material>& getMaterialVector() const;

 private:
  nq_Palette* palette_ = nullptr;
  unsigned char materialMode_ = NQ_MATERIAL_NONE;
};
