#include <nq/model/Model.h>

#include <nq/shape/Shape.h>
#include <nq/shape/ShapeFamily.h>

namespace {

// Model IDs are never reused. Constant-initialised, so models built before main count too.
unsigned int nextModelID = 1;

// Walks up from `model` to the first model for which `has` holds; the top-most ancestor when
// none does.
template <typename Has>
const nq_Model* climb(const nq_Model* model, Has has) {
  while (model->getParent() != nullptr && !has(model)) model = model->getParent();
  // The top-most model is returned without being tested, so callers may get one that lacks the
  // setting: its stored material still serves, while its colour is then null.
  return model;
}

}  // namespace

nq_Model::nq_Model() : nq_MatrixAdmin(NQ_OBJ_MODEL), id_(nextModelID++) {}

// ---- shape, material, colours ----

void nq_Model::setShape(nq_Shape* shape) {
  if (shape != nullptr) {
    const int kind = shape->getObjectKind();
    if (shape_ == nullptr || kind != shapeKind_) drawMode_ = nq_GetDefaultDrawMode(kind);
    shapeKind_ = kind;
  } else {
    shapeKind_ = NQ_OBJ_NONE;
  }
  shape_ = shape;
}

void nq_Model::setMaterial(const nq_Material& material) {
  material_ = material;
  materialSet_ = true;
}

const nq_Material* nq_Model::getEffectiveMaterial() const {
  return climb(this, [](const nq_Model* m) { return m->materialSet_; })->getMaterial();
}

bool nq_Model::storeColor(std::unique_ptr<nq_Color>& slot, double r, double g, double b) {
  // An existing colour is changed in place, so pointers handed out earlier stay valid. A new one
  // enters the slot only once init has succeeded.
  if (slot) return slot->init(r, g, b, 1.0);
  auto created = std::make_unique<nq_Color>();
  if (!created->init(r, g, b, 1.0)) return false;
  slot = std::move(created);
  return true;
}

bool nq_Model::setPointColor(double r, double g, double b) {
  return storeColor(pointColor_, r, g, b);
}

bool nq_Model::setPointColor(const nq_Color* color) {
  if (color == nullptr) return false;
  return storeColor(pointColor_, color->getR(), color->getG(), color->getB());
}

const nq_Color* nq_Model::getEffectivePointColor() const {
  return climb(this, [](const nq_Model* m) { return m->pointColor_ != nullptr; })->getPointColor();
}

bool nq_Model::setLineColor(double r, double g, double b) {
  return storeColor(lineColor_, r, g, b);
}

bool nq_Model::setLineColor(const nq_Color* color) {
  if (color == nullptr) return false;
  return storeColor(lineColor_, color->getR(), color->getG(), color->getB());
}

const nq_Color* nq_Model::getEffectiveLineColor() const {
  return climb(this, [](const nq_Model* m) { return m->lineColor_ != nullptr; })->getLineColor();
}

// ---- drawing attributes ----

void nq_Model::setPointSize(double size) {
  // Written so that NaN fails the test too and the old size stays.
  if (size > NQ_LOOSE_TOLERANCE) pointSize_ = size;
}

void nq_Model::setLineWidth(double width) {
  if (width > NQ_LOOSE_TOLERANCE) lineWidth_ = width;
}

// ---- observers ----

void nq_Model::attachObserver(nq_ModelObserver* observer) {
  if (observer == nullptr) return;
  for (auto& entry : observers_) {
    if (entry.first == observer) {
      ++entry.second;
      return;
    }
  }
  observers_.emplace_back(observer, 1);
}

void nq_Model::detachObserver(nq_ModelObserver* observer) {
  for (auto it = observers_.begin(); it != observers_.end(); ++it) {
    if (it->first != observer) continue;
    if (--it->second == 0) observers_.erase(it);
    return;
  }
}

bool nq_Model::isObservedBy(const nq_ModelObserver* observer) const {
  for (const auto& entry : observers_) {
    if (entry.first == observer) return true;
  }
  return false;
}
