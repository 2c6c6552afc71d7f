#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nq/model/Tree.h>
#include "support/ErrorCapture.h"

namespace {

// Payload that tells when it dies.
class Probe : public nq_TreeBaseObject {
 public:
  // The counter belongs to the test and must outlive the probe, whose destructor writes to it.
  explicit Probe(int* deaths) : deaths_(deaths) {}
  ~Probe() override { ++*deaths_; }

 private:
  int* deaths_;
};

// Print reports through the same channel as errors, so capturing that channel yields the output,
// one record for each line. Each record must have its full flag unset.
std::vector<std::string> printed(const nq_Tree& tree) {
  ErrorCapture capture;
  tree.Print();
  std::vector<std::string> lines;
  for (const auto& record : capture.records()) {
    EXPECT_FALSE(record.full);
    lines.push_back(record.message);
  }
  return lines;
}

TEST(TreeTest, NewTreeHasOnlyTheRoot) {
  nq_Tree tree("modelTree");
  nq_TreeData* root = tree.getRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "modelTree");
  EXPECT_EQ(root->getDepth(), 0);
  EXPECT_EQ(root->getDeepest(), 0);
  EXPECT_EQ(root->getParent(), nullptr);
  EXPECT_EQ(root->getTree(), &tree);
  EXPECT_EQ(tree.getNodeCount(), 1);
  // Null starts a walk and null ends it, which gives the loop form used further down.
  EXPECT_EQ(tree.nextNode(nullptr), root);
  EXPECT_EQ(tree.nextNode(root), nullptr);
}

TEST(TreeTest, AddNodeSetsDepthAndRaisesDeepestUpTheChain) {
  nq_Tree tree("root");
  nq_TreeData* a = tree.addNode(tree.getRoot(), "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getDepth(), 1);
  EXPECT_EQ(a->getParent(), tree.getRoot());
  EXPECT_EQ(tree.getRoot()->getDeepest(), 1);
  nq_TreeData* b = tree.addNode(a, "b");
  nq_TreeData* c = tree.addNode(b, "c");
  EXPECT_EQ(c->getDepth(), 3);
  // Deepest is an absolute depth, not a height: root, a, b and c all report 3 because c lies at
  // depth 3. A leaf therefore reports its own depth.
  EXPECT_EQ(tree.getRoot()->getDeepest(), 3);
  EXPECT_EQ(a->getDeepest(), 3);
  EXPECT_EQ(b->getDeepest(), 3);
  EXPECT_EQ(c->getDeepest(), 3);
  nq_TreeData* d = tree.addNode(tree.getRoot(), "d");
  EXPECT_EQ(d->getDeepest(), 1);
  // Adding d at depth 1 must not lower the root's figure, which still comes from the other branch.
  EXPECT_EQ(tree.getRoot()->getDeepest(), 3);
}

TEST(TreeTest, AddNodeRefusesParentsOfOtherTrees) {
  nq_Tree tree("t");
  nq_Tree other("o");
  // The parent must be a node of the tree that is asked, and a refusal adds nothing to either
  // tree.
  EXPECT_EQ(tree.addNode(other.getRoot(), "x"), nullptr);
  EXPECT_EQ(tree.addNode(nullptr, "x"), nullptr);
  EXPECT_EQ(tree.getNodeCount(), 1);
  EXPECT_EQ(other.getNodeCount(), 1);
}

TEST(TreeTest, IterationOverNodesChildrenAndSiblings) {
  nq_Tree tree("root");
  nq_TreeData* root = tree.getRoot();
  nq_TreeData* a = tree.addNode(root, "a");
  nq_TreeData* b = tree.addNode(root, "b");
  nq_TreeData* a1 = tree.addNode(a, "a1");
  nq_TreeData* c = tree.addNode(root, "c");

  std::vector<nq_TreeData*> order;
  for (nq_TreeData* n = tree.nextNode(nullptr); n; n = tree.nextNode(n)) order.push_back(n);
  // The walk follows the order in which nodes were added, not the depth: b comes before a1
  // although a1 is a child of a.
  EXPECT_EQ(order, (std::vector<nq_TreeData*>{root, a, b, a1, c}));

  EXPECT_EQ(root->nextChild(nullptr), a);
  EXPECT_EQ(root->nextChild(a), b);
  EXPECT_EQ(root->nextChild(b), c);
  EXPECT_EQ(root->nextChild(c), nullptr);
  // a1 is a grandchild of the root, so it is no valid position among the root's children and the
  // result is null.
  EXPECT_EQ(root->nextChild(a1), nullptr);
  EXPECT_EQ(c->nextChild(nullptr), nullptr);

  EXPECT_EQ(a->nextSibling(), b);
  EXPECT_EQ(b->nextSibling(), c);
  EXPECT_EQ(c->nextSibling(), nullptr);
  EXPECT_EQ(a1->nextSibling(), nullptr);
  EXPECT_EQ(root->nextSibling(), nullptr);

  nq_Tree other("o");
  EXPECT_EQ(tree.nextNode(other.getRoot()), nullptr);
}

TEST(TreeTest, MoveNodeUnderItsOwnDescendantIsRefused) {
  nq_Tree tree("root");
  nq_TreeData* a = tree.addNode(tree.getRoot(), "a");
  nq_TreeData* b = tree.addNode(a, "b");
  nq_TreeData* c = tree.addNode(b, "c");
  // The printed form shows names, nesting and deepest, so one comparison later proves that the
  // refused moves changed none of them.
  const std::vector<std::string> before = printed(tree);

  // Moving a node below itself would cut the subtree off from the root and close a parent loop.
  // Arguments are the new parent first, then the node to move.
  EXPECT_FALSE(tree.moveNode(b, a));  // under its child
  EXPECT_FALSE(tree.moveNode(c, a));  // under its grandchild
  EXPECT_FALSE(tree.moveNode(a, a));  // under itself
  // The root cannot be moved either, as every other node lies below it.
  EXPECT_FALSE(tree.moveNode(a, tree.getRoot()));
  EXPECT_EQ(printed(tree), before);
  EXPECT_EQ(b->getParent(), a);
  EXPECT_EQ(a->getParent(), tree.getRoot());
}

TEST(TreeTest, MoveNodeRefusesForeignNodes) {
  nq_Tree tree("root");
  nq_Tree other("other");
  nq_TreeData* a = tree.addNode(tree.getRoot(), "a");
  nq_TreeData* x = other.addNode(other.getRoot(), "x");
  // The first call has a foreign parent, the second a foreign node; both must belong to this tree.
  EXPECT_FALSE(tree.moveNode(other.getRoot(), a));
  EXPECT_FALSE(tree.moveNode(tree.getRoot(), x));
  EXPECT_FALSE(tree.moveNode(nullptr, a));
  EXPECT_FALSE(tree.moveNode(tree.getRoot(), nullptr));
  EXPECT_EQ(a->getParent(), tree.getRoot());
  EXPECT_EQ(x->getParent(), other.getRoot());
}

TEST(TreeTest, MoveNodeUpdatesDepthsAndDeepestOnBothSides) {
  nq_Tree tree("root");
  nq_TreeData* root = tree.getRoot();
  nq_TreeData* a = tree.addNode(root, "a");
  nq_TreeData* b = tree.addNode(a, "b");
  nq_TreeData* c = tree.addNode(b, "c");
  nq_TreeData* d = tree.addNode(root, "d");

  ASSERT_TRUE(tree.moveNode(d, b));  // b (with c) moves from a to d, at the same depth
  EXPECT_EQ(b->getParent(), d);
  EXPECT_EQ(a->nextChild(nullptr), nullptr);
  // With b and c gone, a falls back to its own depth of 1, while d rises from 1 to 3.
  EXPECT_EQ(a->getDeepest(), 1);
  EXPECT_EQ(d->getDeepest(), 3);
  EXPECT_EQ(c->getDepth(), 3);

  nq_TreeData* e = tree.addNode(c, "e");
  // The chain is now root 0, d 1, b 2, c 3, e 4, so a lands at 5 and that value must climb all the
  // way to the root.
  ASSERT_TRUE(tree.moveNode(e, a));  // a, now childless, goes below e at depth 5
  EXPECT_EQ(a->getDepth(), 5);
  EXPECT_EQ(a->getDeepest(), 5);
  EXPECT_EQ(root->getDeepest(), 5);

  ASSERT_TRUE(tree.moveNode(root, b));  // b's subtree comes up: b 1, c 2, e 3, a 4
  EXPECT_EQ(b->getDepth(), 1);
  EXPECT_EQ(c->getDepth(), 2);
  EXPECT_EQ(e->getDepth(), 3);
  EXPECT_EQ(a->getDepth(), 4);
  EXPECT_EQ(b->getDeepest(), 4);
  EXPECT_EQ(e->getDeepest(), 4);
  // d has lost its whole subtree and drops from 5 to 1, while the root drops to 4, the new depth
  // of a.
  EXPECT_EQ(d->getDeepest(), 1);
  EXPECT_EQ(root->getDeepest(), 4);
  EXPECT_EQ(root->nextChild(nullptr), d);
  // A moved node goes behind the existing children of its new parent.
  EXPECT_EQ(root->nextChild(d), b);
}

TEST(TreeTest, DeleteNodeRemovesTheSubtreeAndUpdatesDeepest) {
  nq_Tree tree("root");
  nq_TreeData* root = tree.getRoot();
  nq_TreeData* a = tree.addNode(root, "a");
  nq_TreeData* b = tree.addNode(a, "b");
  tree.addNode(b, "c");
  nq_TreeData* d = tree.addNode(root, "d");
  EXPECT_FALSE(tree.deleteNode(nullptr));
  // The root cannot be deleted on its own; clear replaces it instead.
  EXPECT_FALSE(tree.deleteNode(root));
  nq_Tree other("o");
  EXPECT_FALSE(tree.deleteNode(other.getRoot()));
  EXPECT_EQ(tree.getNodeCount(), 5);

  EXPECT_TRUE(tree.deleteNode(a));
  // Deleting a takes b and c with it, so five nodes become two.
  EXPECT_EQ(tree.getNodeCount(), 2);
  EXPECT_EQ(root->getDeepest(), 1);
  EXPECT_EQ(root->nextChild(nullptr), d);
  EXPECT_EQ(d->nextSibling(), nullptr);
  // The node behind b no longer exists. Its address may only be compared with those of live nodes,
  // never followed.
  EXPECT_FALSE(tree.contains(b));
  EXPECT_EQ(tree.nextNode(root), d);
  EXPECT_TRUE(tree.deleteNode(d));
  EXPECT_EQ(root->getDeepest(), 0);
  EXPECT_EQ(tree.nextNode(root), nullptr);
}

TEST(TreeTest, DeletingDeletesOwnedPayloadsOnly) {
  int deaths = 0;
  // Lives outside the block so that it outlasts the tree, which holds it without owning it.
  Probe survivor(&deaths);
  {
    nq_Tree tree("root");
    nq_TreeData* a = tree.addNode(tree.getRoot(), "a");
    nq_TreeData* b = tree.addNode(a, "b");
    nq_TreeData* c = tree.addNode(b, "c");
    nq_TreeData* keep = tree.addNode(tree.getRoot(), "keep");
    a->setObject(new Probe(&deaths), true);
    c->setObject(new Probe(&deaths), true);
    b->setObject(&survivor, false);
    keep->setObject(new Probe(&deaths), true);
    EXPECT_TRUE(c->ownsObject());
    EXPECT_FALSE(b->ownsObject());
    EXPECT_EQ(b->getObject(), &survivor);

    EXPECT_TRUE(tree.deleteNode(a));
    EXPECT_EQ(deaths, 2);  // a's and c's, not the survivor
    // Clearing deletes the remaining nodes with their owned payloads, then leaves a single new
    // root with the given name.
    tree.clear("again");
    EXPECT_EQ(deaths, 3);  // keep's
    EXPECT_EQ(tree.getRoot()->getName(), "again");
    EXPECT_EQ(tree.getNodeCount(), 1);
    tree.getRoot()->setObject(new Probe(&deaths), true);
  }
  EXPECT_EQ(deaths, 4);  // the new root's payload went with the tree
}

TEST(TreeTest, ReplacingAnOwnedPayloadDeletesTheOldOne) {
  int deaths = 0;
  nq_Tree tree("root");
  nq_TreeData* node = tree.addNode(tree.getRoot(), "n");
  Probe* first = new Probe(&deaths);
  node->setObject(first, true);
  // Deleting the old payload before noticing that it is the same object would leave the node with
  // a dead pointer.
  node->setObject(first, true);  // same object again: kept
  EXPECT_EQ(deaths, 0);
  node->setObject(new Probe(&deaths), true);
  EXPECT_EQ(deaths, 1);
  Probe outside(&deaths);
  node->setObject(&outside, false);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(node->getObject(), &outside);
  // The node goes first because the outside probe, declared after the tree, is destroyed before
  // it. The count stays at 2 since that probe was not owned.
  tree.deleteNode(node);
  EXPECT_EQ(deaths, 2);
}

TEST(TreeTest, ModelTreeObjectHoldsTheModelWithoutOwningIt) {
  nq_ModelTreeObject object;
  EXPECT_EQ(object.getModel(), nullptr);
  // Serves as a recognisable address only. It is stored and compared, never used as a model.
  nq_Model* fake = reinterpret_cast<nq_Model*>(&object);
  object.setModel(fake);
  EXPECT_EQ(object.getModel(), fake);
}

TEST(TreeTest, PrintRootWithOneChild) {
  nq_Tree tree("modelTree");
  tree.addNode(tree.getRoot(), "m1");
  // Each line holds the name and the deepest value, with one tab for each level of depth.
  EXPECT_EQ(printed(tree), (std::vector<std::string>{"(modelTree, 1)", "\t(m1, 1)"}));
}

TEST(TreeTest, PrintIsDepthFirstInChildOrder) {
  nq_Tree tree("r");
  nq_TreeData* a = tree.addNode(tree.getRoot(), "a");
  tree.addNode(tree.getRoot(), "b");
  tree.addNode(a, "a1");
  EXPECT_EQ(printed(tree),
            (std::vector<std::string>{"(r, 2)", "\t(a, 2)", "\t\t(a1, 2)", "\t(b, 1)"}));
}

// A derived tree whose nodes carry extra data.
class TaggedNode : public nq_TreeData {
 public:
  using nq_TreeData::nq_TreeData;
  // A value that a plain node does not have, showing that the derived constructor ran.
  int tag = 42;
};

class TaggedTree : public nq_Tree {
 public:
  // While the base constructor runs, virtual calls cannot reach this class's newNode. That is why
  // the test looks at the root's type only after clear.
  TaggedTree() : nq_Tree("base") {}

 protected:
  // The factory method through which the tree obtains its nodes; the returned pointer hands
  // ownership to the caller.
  std::unique_ptr<nq_TreeData> newNode(const std::string& name, nq_TreeData* parent) override {
    return std::make_unique<TaggedNode>(this, name, parent);
  }
};

TEST(TreeTest, DerivedTreesCreateTheirOwnNodes) {
  TaggedTree tree;
  nq_TreeData* node = tree.addNode(tree.getRoot(), "n");
  ASSERT_NE(dynamic_cast<TaggedNode*>(node), nullptr);
  EXPECT_EQ(static_cast<TaggedNode*>(node)->tag, 42);
  tree.clear("fresh");
  EXPECT_NE(dynamic_cast<TaggedNode*>(tree.getRoot()), nullptr);
}

}  // namespace
