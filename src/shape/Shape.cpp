#include <nq/shape/Shape.h>

nq_Shape::nq_Shape(int kind) : nq_BaseObject(kind) {}

nq_Shape::~nq_Shape() = default;

void nq_Shape::setMaterialID(int index) {
  if (!palette_) return;
  palette_->setColorID(index);
  materialMode_ = NQ_MATERIAL_WHOLE;
}

int nq_Shape::getMaterialID() const { return palette_ ? palette_->getColorID() : -1; }

void nq_Shape::pushPalette(const nq_Material& material) {
  if (!palette_) return;
  palette_->pushPalette(material);
  materialMode_ = NQ_MATERIAL_PER_ELEMENT;
}

void nq_Shape::setPalette(const nq_Material& material, int index) {
  if (!palette_) return;
  palette_->setPalette(material, index);
  materialMode_ = NQ_MATERIAL_PER_ELEMENT;
}

void nq_Shape::clearMaterial() {
  if (palette_) palette_->clearMaterial();
}

int nq_Shape::getPaletteSize() const { return palette_ ? palette_->getSize() : 0; }

const nq_Material& nq_Shape::getMaterial(int index) const {
  return palette_ ? palette_->getMaterial(index) : DefaultMaterial;
}

const std::vector<nq_Material>& nq_Shape::getMaterialVector() const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::vector<nq_Material> empty;
  return palette_ ? palette_->getMaterialVector() : empty;
}
