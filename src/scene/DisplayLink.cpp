#include <nq/scene/DisplayLink.h>

#include <algorithm>

#include <nq/shape/Shape.h>
#include <nq/base/IDAdmin.h>

namespace {
// Display identities: returned on destruction so that a later display may reuse them. Never
// destroyed, so displays that outlive static destruction can still return their ID.
nq_IDAdmin& displayIDs() {
  static nq_IDAdmin* ids = new nq_IDAdmin(1);
  return *ids;
}
}  // namespace

// The mode selects the cast, so it must match the object's real class. The returned pointer refers
// to a member and stays valid as long as these stores do; a later copy of the same kind overwrites
// its values.
nq_ProjectBase* nq_DisplayLink::ProjectionStores::copy(const nq_ProjectBase& projection) {
  switch (projection.getMode()) {
    case NQ_PROJ_PERSPECTIVE:
      perspective = static_cast<const nq_Perspective&>(projection);
      return &perspective;
    case NQ_PROJ_FRUSTUM:
      frustum = static_cast<const nq_Frustum&>(projection);
      return &frustum;
    case NQ_PROJ_ORTHO:
      ortho = static_cast<const nq_Ortho&>(projection);
      return &ortho;
    default:
      return nullptr;
  }
}

// Both eyes start on the main projection; projection_ is declared before stereoProjections_, so it
// is already set when they read it.
nq_DisplayLink::nq_DisplayLink()
    : nq_BaseObject(NQ_OBJ_DISPLAY_LINK),
      displayID_(displayIDs().CreateID()),
      camera_(&builtInCamera_),
      projection_(&stores_.perspective),
      stereoProjections_{projection_, projection_} {}

nq_DisplayLink::~nq_DisplayLink() {
  clearList(models_);
  clearList(lights_);
  clearList(overlays_);
  setCamera(nullptr);
  setStereoCamera(0, nullptr);
  setStereoCamera(1, nullptr);
  displayIDs().EraseID(displayID_);
}

bool nq_DisplayLink::isLight(const nq_Model* model) {
  return model->getShape() && model->getShape()->getObjectKind() == NQ_OBJ_LIGHT;
}

namespace {
// Removes the model's entry; whether there was one.
bool erase(std::vector<nq_Model*>& list, const nq_Model* model) {
  const auto it = std::find(list.begin(), list.end(), model);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

void nq_DisplayLink::moveToEnd(std::vector<nq_Model*>& list, nq_Model* model) {
  if (!erase(list, model)) model->attachObserver(this);
  list.push_back(model);
}

void nq_DisplayLink::removeFrom(std::vector<nq_Model*>& list, nq_Model* model) {
  if (erase(list, model)) model->detachObserver(this);
}

void nq_DisplayLink::clearList(std::vector<nq_Model*>& list) {
  for (nq_Model* model : list) model->detachObserver(this);
  list.clear();
}

// The built-in camera is the display's own and needs no watching.
void nq_DisplayLink::replaceReference(nq_Model*& slot, nq_Model* model) {
  if (slot == model) return;
  if (slot != nullptr && slot != &builtInCamera_) slot->detachObserver(this);
  if (model != nullptr && model != &builtInCamera_) model->attachObserver(this);
  slot = model;
}

void nq_DisplayLink::modelDestroyed(nq_Model* model) {
  // The model has already forgotten this display: drop the references without detaching.
  erase(models_, model);
  erase(lights_, model);
  erase(overlays_, model);
  if (camera_ == model) camera_ = &builtInCamera_;
  for (nq_Model*& eye : stereoCameras_) {
    if (eye == model) eye = nullptr;
  }
}

void nq_DisplayLink::addModel(nq_Model* model) {
  if (!model) return;
  moveToEnd(isLight(model) ? lights_ : models_, model);
}

void nq_DisplayLink::removeModel(nq_Model* model) {
  removeFrom(models_, model);
  removeFrom(lights_, model);
}

void nq_DisplayLink::clearModels() {
  clearList(models_);
  clearList(lights_);
}

void nq_DisplayLink::addOverlayModel(nq_Model* model) {
  if (!model || isLight(model)) return;
  moveToEnd(overlays_, model);
}

void nq_DisplayLink::removeOverlayModel(nq_Model* model) { removeFrom(overlays_, model); }

void nq_DisplayLink::clearOverlayModels() { clearList(overlays_); }

void nq_DisplayLink::clearAll() {
  clearModels();
  clearOverlayModels();
  ++projectionCount_;
  setCamera(nullptr);
  projection_ = &stores_.perspective;
  replaceReference(stereoCameras_[0], nullptr);
  replaceReference(stereoCameras_[1], nullptr);
  stereoProjections_[0] = stereoProjections_[1] = &stores_.perspective;
}

void nq_DisplayLink::setCamera(nq_Model* camera) {
  replaceReference(camera_, camera ? camera : &builtInCamera_);
}

void nq_DisplayLink::setProjection(const nq_ProjectBase* projection) {
  if (!projection) return;
  // A projection of another kind leaves the current one in place, yet the call is still counted.
  if (nq_ProjectBase* store = stores_.copy(*projection)) projection_ = store;
  ++projectionCount_;
}

void nq_DisplayLink::setStereoCamera(int eye, nq_Model* camera) {
  if (validEye(eye)) replaceReference(stereoCameras_[eye], camera);
}

nq_Model* nq_DisplayLink::getStereoCamera(int eye) const {
  return validEye(eye) ? stereoCameras_[eye] : nullptr;
}

void nq_DisplayLink::setStereoProjection(int eye, const nq_ProjectBase* projection) {
  if (!validEye(eye)) return;
  if (!projection) {
    // Takes the store that is current now; a later setProjection of a different kind does not move
    // this eye along.
    stereoProjections_[eye] = projection_;
    return;
  }
  if (nq_ProjectBase* store = eyeStores_[eye].copy(*projection)) stereoProjections_[eye] = store;
}

nq_ProjectBase* nq_DisplayLink::getStereoProjection(int eye) const {
  return validEye(eye) ? stereoProjections_[eye] : nullptr;
}

void nq_DisplayLink::clearStereo() {
  replaceReference(stereoCameras_[0], nullptr);
  replaceReference(stereoCameras_[1], nullptr);
  stereoProjections_[0] = stereoProjections_[1] = projection_;
}
