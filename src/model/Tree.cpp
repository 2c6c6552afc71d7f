#include <nq/model/Tree.h>

#include <algorithm>

#include <nq/base/Error.h>

// ---- nq_TreeData ----

nq_TreeData::nq_TreeData(nq_Tree* tree, const std::string& name, nq_TreeData* parent)
    : tree_(tree), name_(name), parent_(parent) {}

nq_TreeData::~nq_TreeData() { releaseObject(); }

void nq_TreeData::releaseObject() {
  if (ownsObject_) delete object_;
  object_ = nullptr;
  ownsObject_ = false;
}

// Passing the payload already held skips the release, which would otherwise delete the object
// about to be stored; such a call only changes the ownership flag. A null object empties the node
// and never counts as owned.
void nq_TreeData::setObject(nq_TreeBaseObject* object, bool owns) {
  if (object != object_) releaseObject();
  object_ = object;
  ownsObject_ = owns && object != nullptr;
}

nq_TreeData* nq_TreeData::nextChild(const nq_TreeData* child) const {
  if (child == nullptr) return children_.empty() ? nullptr : children_.front();
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end() || ++it == children_.end()) return nullptr;
  return *it;
}

nq_TreeData* nq_TreeData::nextSibling() const {
  return parent_ ? parent_->nextChild(this) : nullptr;
}

// ---- nq_Tree ----

nq_Tree::nq_Tree(const std::string& rootName) {
  root_ = insertNode(nq_Tree::newNode(rootName, nullptr));
}

nq_Tree::~nq_Tree() { deleteAll(); }

std::unique_ptr<nq_TreeData> nq_Tree::newNode(const std::string& name, nq_TreeData* parent) {
  return std::make_unique<nq_TreeData>(this, name, parent);
}

// Needs parent_ set beforehand, because the depth is derived from it. A new node has no children,
// so its deepest value is its own depth. Linking it into the parent's child list is left to
// addNode.
nq_TreeData* nq_Tree::insertNode(std::unique_ptr<nq_TreeData> node) {
  nq_TreeData* raw = node.get();
  raw->tree_ = this;
  raw->depth_ = raw->parent_ ? raw->parent_->depth_ + 1 : 0;
  raw->deepest_ = raw->depth_;
  nodes_.push_back(std::move(node));
  // List iterators stay valid while other nodes come and go, so they can be stored.
  index_[raw] = std::prev(nodes_.end());
  return raw;
}

// Leaves the tree without a root, so clear has to insert a new one afterwards.
void nq_Tree::deleteAll() {
  // A node's destructor touches only its own payload, so the order does not matter.
  while (!nodes_.empty()) nodes_.pop_back();
  index_.clear();
  root_ = nullptr;
}

void nq_Tree::clear(const std::string& rootName) {
  deleteAll();
  std::unique_ptr<nq_TreeData> root = newNode(rootName, nullptr);
  // A tree always has a root, even if a derived factory declines to make one.
  if (!root) root = nq_Tree::newNode(rootName, nullptr);
  root_ = insertNode(std::move(root));
}

bool nq_Tree::contains(const nq_TreeData* node) const {
  return node != nullptr && index_.count(node) != 0;
}

nq_TreeData* nq_Tree::addNode(nq_TreeData* parent, const std::string& name) {
  if (!contains(parent)) return nullptr;
  std::unique_ptr<nq_TreeData> created = newNode(name, parent);
  if (!created) return nullptr;
  created->parent_ = parent;
  nq_TreeData* node = insertNode(std::move(created));
  parent->children_.push_back(node);
  // A new leaf can only deepen its ancestors, and only as far as they are shallower: the walk
  // stops there, so adding many children costs no rescans of their siblings.
  for (nq_TreeData* up = parent; up != nullptr && up->deepest_ < node->deepest_; up = up->parent_) {
    up->deepest_ = node->deepest_;
  }
  return node;
}

// Recomputes each value from the children instead of only raising it, because a removal can lower
// it: a node whose children reach 4 and 2 drops to 2 when the first one leaves.
void nq_Tree::updateDeepestUpwards(nq_TreeData* node) {
  for (; node != nullptr; node = node->parent_) {
    int deepest = node->depth_;
    for (const nq_TreeData* child : node->children_) deepest = std::max(deepest, child->deepest_);
    node->deepest_ = deepest;
  }
}

// The subtree keeps its shape, so one delta fits both values of each node in it. An explicit stack
// keeps deep trees off the call stack.
void nq_Tree::shiftDepths(nq_TreeData* node, int delta) {
  std::vector<nq_TreeData*> pending{node};
  while (!pending.empty()) {
    nq_TreeData* current = pending.back();
    pending.pop_back();
    current->depth_ += delta;
    current->deepest_ += delta;
    pending.insert(pending.end(), current->children_.begin(), current->children_.end());
  }
}

bool nq_Tree::moveNode(nq_TreeData* newParent, nq_TreeData* node) {
  if (!contains(newParent) || !contains(node)) return false;
  // Meeting the node on the way up means the new parent is the node itself or lies below it, and
  // linking them would close a cycle. This also refuses to move the root, which is above every
  // other node.
  for (const nq_TreeData* up = newParent; up != nullptr; up = up->parent_) {
    if (up == node) return false;
  }
  nq_TreeData* oldParent = node->parent_;
  if (oldParent != nullptr) {
    auto& siblings = oldParent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    updateDeepestUpwards(oldParent);
  }
  node->parent_ = newParent;
  // A node at depth 3 with deepest 5 moved below a parent at depth 0 shifts by 0 + 1 - 3 = -2, to
  // 1 and 3. This has to precede the update of the new parent, which reads the shifted value.
  shiftDepths(node, newParent->depth_ + 1 - node->depth_);
  newParent->children_.push_back(node);
  updateDeepestUpwards(newParent);
  return true;
}

// The node must be in the index. Its list position is copied out before the entry goes, and
// erasing the list element destroys the node.
void nq_Tree::eraseNode(nq_TreeData* node) {
  auto found = index_.find(node);
  NodeList::iterator position = found->second;
  index_.erase(found);
  nodes_.erase(position);
}

bool nq_Tree::deleteNode(nq_TreeData* node) {
  if (!contains(node) || node == root_) return false;
  nq_TreeData* parent = node->parent_;
  auto& siblings = parent->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), node));

  // Collect the subtree parents first, then delete it in reverse: children go first.
  std::vector<nq_TreeData*> subtree{node};
  // The vector grows while it is walked, so an index is used; an iterator would not survive a
  // reallocation.
  for (size_t i = 0; i < subtree.size(); ++i) {
    const auto& children = subtree[i]->children_;
    subtree.insert(subtree.end(), children.begin(), children.end());
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) eraseNode(*it);

  updateDeepestUpwards(parent);
  return true;
}

// Moving a node does not change its place in this order, so a node can come before its present
// parent.
nq_TreeData* nq_Tree::nextNode(const nq_TreeData* node) const {
  if (node == nullptr) return nodes_.empty() ? nullptr : nodes_.front().get();
  auto found = index_.find(node);
  if (found == index_.end()) return nullptr;
  auto next = std::next(found->second);
  return next == nodes_.end() ? nullptr : next->get();
}

void nq_Tree::Print() const {
  if (root_ == nullptr) return;
  std::vector<const nq_TreeData*> pending{root_};
  while (!pending.empty()) {
    const nq_TreeData* node = pending.back();
    pending.pop_back();
    std::string line(node->depth_, '\t');
    line += "(" + node->name_ + ", " + std::to_string(node->deepest_) + ")";
    nq_ReportError(line);
    // Pushed in reverse so that the first child is popped, and printed, first.
    pending.insert(pending.end(), node->children_.rbegin(), node->children_.rend());
  }
}
