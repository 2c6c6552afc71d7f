#include <cstdio>
#include <utility>

#include <nq/model/Model.h>
#include <nq/model/Tree.h>

namespace {

// Created on first use and never destroyed: models with static storage may leave the tree
// after every other static object of the program is gone.
nq_Tree& modelTree() {
  static nq_Tree* const tree = new nq_Tree("modelTree");
  return *tree;
}

// Every node below the root carries the nq_ModelTreeObject its model put there.
nq_Model* modelOf(const nq_TreeData* node) {
  if (node == nullptr) return nullptr;
  return static_cast<const nq_ModelTreeObject*>(node->getObject())->getModel();
}

}  // namespace

const nq_Tree& nq_Model::getModelTree() { return modelTree(); }

nq_Model::~nq_Model() {
  // Observers drop their references without calling back into this model.
  const auto observers = std::move(observers_);
  observers_.clear();
  for (const auto& entry : observers) entry.first->modelDestroyed(this);
  // A model that never joined the tree can have neither parent nor children.
  if (!inTree_) return;
  removeAllChildren(false);
  removeParent(false);
  modelTree().deleteNode(treeNode_);
  treeNode_ = nullptr;
  inTree_ = false;
}

void nq_Model::registerInTree() {
  if (inTree_) return;
  nq_Tree& tree = modelTree();
  char name[16];
  std::snprintf(name, sizeof name, "m%u", id_);
  treeNode_ = tree.addNode(tree.getRoot(), name);
  treeNode_->setObject(new nq_ModelTreeObject(this), true);
  inTree_ = true;
}

// Re-expresses the placement given by m (the model's frame in the frame its position will be
// read in): origin, forward and up of the model's own axes.
void nq_Model::applyGlobalPlacement(const nq_Matrix& m) {
  glPosition((m * nq_HVector(0.0, 0.0, 0.0, 1.0)).getVector());
  glVec((m * nq_HVector(0.0, 0.0, -1.0, 0.0)).getVector());
  glUpvec((m * nq_HVector(0.0, 1.0, 0.0, 0.0)).getVector());
}

bool nq_Model::setParent(nq_Model* parent, bool keepGlobal) {
  registerInTree();
  if (parent == nullptr) {
    removeParent(keepGlobal);
    return true;
  }
  if (parent_ != nullptr) removeParent(keepGlobal);
  parent->registerInTree();
  // The tree refuses this model itself and its descendants as parent.
  if (!modelTree().moveNode(parent->treeNode_, treeNode_)) return false;
  parent_ = parent;
  if (keepGlobal) applyGlobalPlacement(parent->getGlobalInverseMatrix() * getMatrix());
  return true;
}

bool nq_Model::removeParent(bool keepGlobal) {
  registerInTree();
  if (parent_ == nullptr) return false;
  nq_Tree& tree = modelTree();
  tree.moveNode(tree.getRoot(), treeNode_);
  if (keepGlobal) applyGlobalPlacement(getGlobalMatrix());
  parent_ = nullptr;
  return true;
}

bool nq_Model::addChild(nq_Model* child, bool keepGlobal) {
  if (child == nullptr) return true;
  return child->setParent(this, keepGlobal);
}

bool nq_Model::removeChild(nq_Model* child, bool keepGlobal) {
  if (child == nullptr || child->parent_ != this) return false;
  child->removeParent(keepGlobal);
  return true;
}

nq_Model* nq_Model::firstChild() const {
  return inTree_ ? modelOf(treeNode_->nextChild(nullptr)) : nullptr;
}

void nq_Model::removeAllChildren(bool keepGlobal) {
  // Each removal takes the first child off the list, so the loop always reads the new first.
  while (nq_Model* child = firstChild()) {
    if (!child->removeParent(keepGlobal)) break;
  }
}

nq_Model* nq_Model::nextChild(const nq_Model* previous) const {
  if (!inTree_) return nullptr;
  if (previous == nullptr) return firstChild();
  // A model outside the tree has no node; asking the node for the child after "none" would
  // wrongly answer the first child.
  if (!previous->inTree_) return nullptr;
  return modelOf(treeNode_->nextChild(previous->treeNode_));
}

// ---- world coordinates ----

nq_Matrix nq_Model::getGlobalMatrix() const {
  nq_Matrix g = getMatrix();
  for (const nq_Model* p = parent_; p != nullptr; p = p->parent_) g = p->getMatrix() * g;
  return g;
}

nq_Matrix nq_Model::getGlobalInverseMatrix() const {
  nq_Matrix g = getInverseMatrix();
  for (const nq_Model* p = parent_; p != nullptr; p = p->parent_) g *= p->getInverseMatrix();
  return g;
}

nq_OrthoMatrix nq_Model::getGlobalRigidMatrix() const {
  nq_OrthoMatrix g = getRigidMatrix();
  for (const nq_Model* p = parent_; p != nullptr; p = p->parent_) g = p->getRigidMatrix() * g;
  return g;
}

nq_OrthoMatrix nq_Model::getGlobalInverseRigidMatrix() const {
  nq_OrthoMatrix g = getInverseRigidMatrix();
  for (const nq_Model* p = parent_; p != nullptr; p = p->parent_) g *= p->getInverseRigidMatrix();
  return g;
}

nq_Vector nq_Model::getGlobalPosition() const {
  if (parent_ == nullptr) return getPosition();
  return (parent_->getGlobalMatrix() * nq_HVector(getPosition(), 1.0)).getVector();
}

nq_Vector nq_Model::getGlobalVec() const {
  if (parent_ == nullptr) return getVec();
  return (parent_->getGlobalMatrix() * nq_HVector(getVec(), 0.0)).getVector();
}

nq_Vector nq_Model::getGlobalUpvec() const {
  if (parent_ == nullptr) return getUpvec();
  return (parent_->getGlobalMatrix() * nq_HVector(getUpvec(), 0.0)).getVector();
}

nq_Angle nq_Model::getGlobalAngle() const {
  if (parent_ == nullptr) return getAngle();
  nq_Angle angle;
  VectorsToAngle(getGlobalVec(), getGlobalUpvec(), angle);
  return angle;
}
