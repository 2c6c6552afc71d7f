#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class nq_Model;
class nq_Tree;

// Payload a tree node may carry.
class nq_TreeBaseObject {
 public:
  virtual ~nq_TreeBaseObject() = default;
};

// Payload of the model tree: a model the tree does not own.
class nq_ModelTreeObject : public nq_TreeBaseObject {
 public:
  explicit nq_ModelTreeObject(nq_Model* model = nullptr) : model_(model) {}
  nq_Model* getModel() const { return model_; }
  void setModel(nq_Model* model) { model_ = model; }

 private:
  nq_Model* model_;
};

// One named node. Nodes are created, moved and deleted only through their tree, which keeps
// every node's depth and the depth of its deepest descendant current.
class nq_TreeData {
 public:
  nq_TreeData(nq_Tree* tree, const std::string& name, nq_TreeData* parent);
  virtual ~nq_TreeData();
  nq_TreeData(const nq_TreeData&) = delete;
  nq_TreeData& operator=(const nq_TreeData&) = delete;

  // The first child for none, else the child after the given one; none at the end or when the
  // given node is not a child of this one.
  nq_TreeData* nextChild(const nq_TreeData* child) const;
  // The following child of the parent; none for the last child and for the root.
  nq_TreeData* nextSibling() const;

  nq_TreeData* getParent() const { return parent_; }
  nq_TreeBaseObject* getObject() const { return object_; }
  const std::string& getName() const { return name_; }
  nq_Tree* getTree() const { return tree_; }
  int getDepth() const { return depth_; }
  int getDeepest() const { return deepest_; }
  bool ownsObject() const { return ownsObject_; }
  const std::vector<nq_TreeData*>& getChildren() const { return children_; }

  // With owns true the node deletes the payload when it goes. A payload the node owned before
  // is deleted when it is replaced by another one.
  void setObject(nq_TreeBaseObject* object, bool owns);

 private:
  friend class nq_Tree;

  void releaseObject();

  nq_TreeBaseObject* object_ = nullptr;
  nq_Tree* tree_;
  std::string name_;
  nq_TreeData* parent_;
  std::vector<nq_TreeData*> children_;
  int depth_ = 0;
  int deepest_ = 0;
  bool ownsObject_ = false;
};

// A tree of named nodes with a root. A node is never moved below itself or one of its
// descendants.
class nq_Tree {
 public:
  explicit nq_Tree(const std::string& rootName);
  virtual ~nq_Tree();
  nq_Tree(const nq_Tree&) = delete;
  nq_Tree& operator=(const nq_Tree&) = delete;

  // Deletes every node (and the payloads nodes own) and creates a new root.
  void clear(const std::string& rootName);
  nq_TreeData* getRoot() const { return root_; }
  int getNodeCount() const { return static_cast<int>(nodes_.size()); }
  // True when the node belongs to this tree (a dangling pointer is never dereferenced).
  bool contains(const nq_TreeData* node) const;

  nq_TreeData* addNode(nq_TreeData* parent, const std::string& name);
  bool moveNode(nq_TreeData* newParent, nq_TreeData* node);
  bool deleteNode(nq_TreeData* node);
  // The node after the given one in creation order; the root for none; none at the end.
  nq_TreeData* nextNode(const nq_TreeData* node) const;

  // One message-only report per node, depth first: depth tabs, then "(name, deepest)".
  void Print() const;

 protected:
  // Derived trees override this to create derived node types. The constructor's root is made
  // before a derived tree exists, so only the roots that clear creates come from an override.
  virtual std::unique_ptr<nq_TreeData> newNode(const std::string& name, nq_TreeData* parent);

 private:
  using NodeList = std::list<std::unique_ptr<nq_TreeData>>;

  nq_TreeData* insertNode(std::unique_ptr<nq_TreeData> node);
  void deleteAll();
  void eraseNode(nq_TreeData* node);
  static void updateDeepestUpwards(nq_TreeData* node);
  static void shiftDepths(nq_TreeData* node, int delta);

  NodeList nodes_;
  std::unordered_map<const nq_TreeData*, NodeList::iterator> index_;
  nq_TreeData* root_ = nullptr;
};
