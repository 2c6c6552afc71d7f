#include <nq/render/Picking.h>

void nq_PickData::clear() {
  models_.clear();
  ids_.clear();
  types_.clear();
  nearDepths_.clear();
  farDepths_.clear();
}

void nq_PickData::append(nq_Model* model, int id, int type, double nearDepth, double farDepth) {
  models_.push_back(model);
  ids_.push_back(id);
  types_.push_back(type);
  nearDepths_.push_back(nearDepth);
  farDepths_.push_back(farDepth);
}
