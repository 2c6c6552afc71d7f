#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nq/model/Model.h>
#include "model/ModelTestUtil.h"
#include <nq/model/Tree.h>
#include "support/ErrorCapture.h"

using namespace model_test;

namespace {

// Passing null to nextChild yields the first child and passing a child yields the one after it, so
// the result is in list order. The list must not change during the walk, since each step looks up
// the previous child again.
std::vector<nq_Model*> childrenOf(const nq_Model& m) {
  std::vector<nq_Model*> list;
  for (nq_Model* c = m.nextChild(nullptr); c != nullptr; c = m.nextChild(c)) list.push_back(c);
  return list;
}

// A registered model without a parent hangs under this node, although its getParent returns null.
// Tests use it to tell "top-level in the tree" from "attached to a model".
const nq_TreeData* rootNode() { return nq_Model::getModelTree().getRoot(); }

TEST(ModelHierarchyTest, KeepGlobalReparentingReexpressesThePlacement) {
  nq_Model parent;
  parent.glPosition(2, 0, 0);
  parent.glAngle(kPi / 2, 0, 0);
  nq_Model m;
  m.glPosition(5, 0, 0);
  ASSERT_TRUE(m.setParent(&parent, true));
  EXPECT_EQ(m.getParent(), &parent);
  // The world offset from the parent is (5,0,0) - (2,0,0) = (3,0,0). The parent's quarter turn
  // takes local -z to world +x, so undoing it gives (0,0,-3).
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(0, 0, -3)));
  EXPECT_TRUE(vecNear(m.getGlobalPosition(), nq_Vector(5, 0, 0)));
  // The same turn takes local -x to world -z, so the local direction has to become (-1,0,0) for
  // the world direction to stay at (0,0,-1).
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(-1, 0, 0)));
  EXPECT_TRUE(vecNear(m.getGlobalVec(), nq_Vector(0, 0, -1)));
  EXPECT_TRUE(vecNear(m.getGlobalUpvec(), nq_Vector(0, 1, 0)));
  EXPECT_TRUE(angleNear(m.getGlobalAngle(), nq_Angle(0, 0, 0)));
  EXPECT_TRUE(placementConsistent(m));

  // Leaving with keep-global restores the world placement as local placement.
  ASSERT_TRUE(m.removeParent(true));
  EXPECT_EQ(m.getParent(), nullptr);
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(5, 0, 0)));
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(0, 0, -1)));
}

TEST(ModelHierarchyTest, WithoutKeepGlobalTheModelMovesWithItsParent) {
  nq_Model parent;
  parent.glPosition(2, 0, 0);
  parent.glAngle(kPi / 2, 0, 0);
  nq_Model m;
  m.glPosition(5, 0, 0);
  ASSERT_TRUE(m.setParent(&parent, false));
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(5, 0, 0), 0.0));
  // Here the local numbers stay and the world ones change: the parent's turn takes (5,0,0) to
  // (0,0,5), and its position adds (2,0,0).
  EXPECT_TRUE(vecNear(m.getGlobalPosition(), nq_Vector(2, 0, 5)));
  EXPECT_TRUE(vecNear(m.getGlobalVec(), nq_Vector(1, 0, 0)));
  EXPECT_TRUE(angleNear(m.getGlobalAngle(), nq_Angle(kPi / 2, 0, 0)));
  // Only the parent is moved, so the child's new height shows that its global position follows
  // later changes to the parent.
  parent.glMove(0, 1, 0);
  EXPECT_TRUE(vecNear(m.getGlobalPosition(), nq_Vector(2, 1, 5)));
  ASSERT_TRUE(m.removeParent(false));
  EXPECT_TRUE(vecNear(m.getGlobalPosition(), nq_Vector(5, 0, 0), 0.0));
  // The first call already detached the model, and removing a parent that isn't there reports
  // false.
  EXPECT_FALSE(m.removeParent(false));
}

TEST(ModelHierarchyTest, KeepGlobalAcrossTwoParentsAndScaledFrames) {
  nq_Model a;
  a.glPosition(1, 2, 3);
  a.glAngle(0.4, 0.3, -0.2);
  a.setScale(2);
  nq_Model b;
  b.glPosition(-4, 0, 1);
  b.glAngle(-1.0, 0.1, 0.5);
  nq_Model m;
  m.glPosition(3, -1, 2);
  m.glAngle(0.7, -0.2, 0.3);
  // Taken while the model is still top-level, these are the reference that both keep-global moves
  // below must preserve.
  const nq_Vector position = m.getGlobalPosition();
  const nq_Angle angle = m.getGlobalAngle();

  ASSERT_TRUE(m.setParent(&a, true));
  EXPECT_TRUE(vecNear(m.getGlobalPosition(), position, 1e-9));
  // The scaled parent lengthens the global direction but not its orientation.
  EXPECT_NEAR(m.getGlobalVec().length(), 2.0, 1e-9);
  EXPECT_TRUE(angleNear(m.getGlobalAngle(), angle, 1e-9));
  ASSERT_TRUE(m.setParent(&b, true));  // leaves a first, with keep-global
  EXPECT_EQ(a.nextChild(nullptr), nullptr);
  EXPECT_TRUE(vecNear(m.getGlobalPosition(), position, 1e-9));
  EXPECT_TRUE(angleNear(m.getGlobalAngle(), angle, 1e-9));
}

TEST(ModelHierarchyTest, CyclesAreRefusedAndLeaveTheModelTopLevel) {
  nq_Model old;
  nq_Model a;
  nq_Model b;
  nq_Model c;
  ASSERT_TRUE(a.setParent(&old, false));
  ASSERT_TRUE(b.setParent(&a, false));
  ASSERT_TRUE(c.setParent(&b, false));
  // c already hangs under a by way of b, so this would close a loop. The old parent is left before
  // the refusal, so a failed call still changes the model's place.
  EXPECT_FALSE(a.setParent(&c, false));
  EXPECT_EQ(a.getParent(), nullptr);  // it had already left `old`
  EXPECT_EQ(a.getTreeNode()->getParent(), rootNode());
  EXPECT_EQ(old.nextChild(nullptr), nullptr);
  EXPECT_EQ(c.getParent(), &b);
  EXPECT_EQ(b.getParent(), &a);

  EXPECT_FALSE(a.setParent(&a, true));
  EXPECT_EQ(a.getParent(), nullptr);
  EXPECT_FALSE(a.addChild(&a, false));
  // The same loop tried from the parent's side: addChild must refuse it as setParent does.
  EXPECT_FALSE(c.addChild(&a, false));
  EXPECT_EQ(a.getParent(), nullptr);
}

TEST(ModelHierarchyTest, ChildListsKeepAttachmentOrder) {
  nq_Model parent;
  nq_Model x;
  nq_Model y;
  nq_Model z;
  nq_Model stranger;
  EXPECT_EQ(parent.nextChild(nullptr), nullptr);  // never registered
  // A null child counts as success with nothing attached, unlike removeChild below, which returns
  // false for null.
  EXPECT_TRUE(parent.addChild(nullptr, false));
  ASSERT_TRUE(parent.addChild(&x, false));
  ASSERT_TRUE(parent.addChild(&y, false));
  ASSERT_TRUE(z.setParent(&parent, false));
  EXPECT_EQ(childrenOf(parent), (std::vector<nq_Model*>{&x, &y, &z}));
  EXPECT_EQ(parent.nextChild(&stranger), nullptr);  // not in the tree at all
  stranger.removeParent(false);                     // registers it, still no parent
  EXPECT_TRUE(stranger.isInTree());
  EXPECT_EQ(parent.nextChild(&stranger), nullptr);  // in the tree, not a child

  // Attaching again moves the child to the end.
  ASSERT_TRUE(x.setParent(&parent, false));
  EXPECT_EQ(childrenOf(parent), (std::vector<nq_Model*>{&y, &z, &x}));
  EXPECT_FALSE(parent.removeChild(&stranger, false));
  EXPECT_FALSE(parent.removeChild(nullptr, false));
  EXPECT_TRUE(parent.removeChild(&z, false));
  EXPECT_EQ(z.getParent(), nullptr);
  EXPECT_EQ(childrenOf(parent), (std::vector<nq_Model*>{&y, &x}));
  parent.removeAllChildren(false);
  EXPECT_TRUE(childrenOf(parent).empty());
  EXPECT_EQ(x.getParent(), nullptr);
  EXPECT_EQ(y.getParent(), nullptr);
  // setParent(none) is removeParent and succeeds even without a parent.
  EXPECT_TRUE(x.setParent(nullptr, false));
}

TEST(ModelHierarchyTest, RemoveAllChildrenWithKeepGlobal) {
  nq_Model parent;
  parent.glPosition(10, 0, 0);
  nq_Model a;
  nq_Model b;
  a.setParent(&parent, false);
  b.setParent(&parent, false);
  a.glPosition(1, 0, 0);
  parent.removeAllChildren(true);
  // Each child takes its own world position as its new local one: 10 + 1 = 11 for a, and 10 + 0 =
  // 10 for b.
  EXPECT_TRUE(vecNear(a.getPosition(), nq_Vector(11, 0, 0)));
  EXPECT_TRUE(vecNear(b.getPosition(), nq_Vector(10, 0, 0)));
}

TEST(ModelHierarchyTest, TreeNodesAreNamedAfterTheID) {
  const nq_Tree& tree = nq_Model::getModelTree();
  EXPECT_EQ(rootNode()->getName(), "modelTree");
  // Counts are compared with a starting value because the tree is shared, and the static models of
  // another test can still be registered in it.
  const int before = tree.getNodeCount();
  {
    nq_Model parent;
    nq_Model child;
    ASSERT_TRUE(child.setParent(&parent, false));
    // One setParent call adds two nodes, as the parent is registered along with the child.
    EXPECT_EQ(tree.getNodeCount(), before + 2);
    const nq_TreeData* node = child.getTreeNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "m" + std::to_string(child.getID()));
    EXPECT_EQ(node->getParent(), parent.getTreeNode());
    EXPECT_EQ(parent.getTreeNode()->getParent(), rootNode());
    EXPECT_EQ(parent.getTreeNode()->getName(), "m" + std::to_string(parent.getID()));
    const auto* payload = dynamic_cast<const nq_ModelTreeObject*>(node->getObject());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->getModel(), &child);
    // The node owns the payload object, but the payload merely points to the model, which is a
    // local variable here and must outlive neither its scope nor be freed by the tree.
    EXPECT_TRUE(node->ownsObject());
  }
  EXPECT_EQ(tree.getNodeCount(), before);
}

// A destroyed model leaves no trace: its children become top-level, its parent forgets it.
// AddressSanitizer catches any pointer left behind.
TEST(ModelHierarchyTest, DestructionDetachesChildrenAndLeavesTheParent) {
  const nq_Tree& tree = nq_Model::getModelTree();
  const int before = tree.getNodeCount();
  nq_Model top;
  // Held by pointer so that it can be destroyed while its parent and both children are still
  // alive.
  auto middle = std::make_unique<nq_Model>();
  nq_Model leaf1;
  nq_Model leaf2;
  middle->glPosition(0, 5, 0);
  ASSERT_TRUE(middle->setParent(&top, false));
  ASSERT_TRUE(leaf1.setParent(middle.get(), false));
  ASSERT_TRUE(leaf2.setParent(middle.get(), false));
  leaf1.glPosition(1, 0, 0);
  EXPECT_TRUE(vecNear(leaf1.getGlobalPosition(), nq_Vector(1, 5, 0)));
  EXPECT_EQ(tree.getNodeCount(), before + 4);

  middle.reset();
  // Just the destroyed model's own node goes; the leaves keep theirs and move up to the root.
  EXPECT_EQ(tree.getNodeCount(), before + 3);
  EXPECT_EQ(top.nextChild(nullptr), nullptr);
  for (nq_Model* leaf : {&leaf1, &leaf2}) {
    EXPECT_EQ(leaf->getParent(), nullptr);
    EXPECT_EQ(leaf->getTreeNode()->getParent(), rootNode());
  }
  // Local placement kept; the world follows it now.
  EXPECT_TRUE(vecNear(leaf1.getGlobalPosition(), nq_Vector(1, 0, 0), 0.0));
  // The position was read as (1,5,0) while attached, so a value left over from then would show up
  // here as the extra 5.
  EXPECT_TRUE(vecNear(leaf1.getGlobalMatrix().getCol(3).getVector(), nq_Vector(1, 0, 0), 0.0));
  // The survivors can form new hierarchies.
  ASSERT_TRUE(leaf2.setParent(&leaf1, false));
  EXPECT_EQ(childrenOf(leaf1), (std::vector<nq_Model*>{&leaf2}));
}

TEST(ModelHierarchyTest, DestroyingAChildRemovesItFromItsParentsList) {
  nq_Model parent;
  nq_Model first;
  auto second = std::make_unique<nq_Model>();
  nq_Model third;
  first.setParent(&parent, false);
  second->setParent(&parent, false);
  third.setParent(&parent, false);
  second.reset();
  EXPECT_EQ(childrenOf(parent), (std::vector<nq_Model*>{&first, &third}));
}

// Models that live until the program exits are destroyed after main, in either order relative to
// their parents; the model tree must still be there for them.
TEST(ModelHierarchyTest, ModelsDestroyedAtProgramExit) {
  // Statics are destroyed in reverse order of construction. childAfter therefore goes before its
  // parent parentFirst, while parentAfter goes before its child childFirst, which covers both
  // orders.
  static nq_Model parentFirst;
  static nq_Model childAfter;
  static nq_Model childFirst;
  static nq_Model parentAfter;
  ASSERT_TRUE(childAfter.setParent(&parentFirst, false));
  ASSERT_TRUE(childFirst.setParent(&parentAfter, false));
  EXPECT_EQ(parentFirst.nextChild(nullptr), &childAfter);
  EXPECT_EQ(parentAfter.nextChild(nullptr), &childFirst);
}

TEST(ModelHierarchyTest, GlobalMatricesThroughTheChain) {
  nq_Model a;
  a.glPosition(1, 2, 3);
  a.glAngle(0.5, 0.2, -0.3);
  a.setScale(2, 1, 0.5);
  nq_Model b;
  b.glPosition(-1, 0, 4);
  b.glAngle(-0.7, 0.4, 0.1);
  b.setScale(3);
  nq_Model c;
  c.glPosition(0.5, 0.5, -2);
  c.glAngle(1.1, -0.2, 0.6);
  ASSERT_TRUE(b.setParent(&a, false));
  ASSERT_TRUE(c.setParent(&b, false));

  // The outermost parent stands on the left, so a point in c's frame passes through c, then b,
  // then a.
  const nq_Matrix expected = a.getMatrix() * b.getMatrix() * c.getMatrix();
  EXPECT_TRUE(matrixNear(c.getGlobalMatrix(), expected));
  EXPECT_TRUE(matrixNear(c.getGlobalInverseMatrix() * c.getGlobalMatrix(), nq_OrthoMatrix()));
  const nq_OrthoMatrix rigid = a.getRigidMatrix() * b.getRigidMatrix() * c.getRigidMatrix();
  EXPECT_TRUE(matrixNear(c.getGlobalRigidMatrix(), rigid));
  EXPECT_TRUE(matrixNear(c.getGlobalInverseRigidMatrix() * rigid, nq_OrthoMatrix()));
  EXPECT_TRUE(vecNear(c.getGlobalPosition(), expected.getCol(3).getVector()));
  // Direction and up vector go through the parents' full matrices (scales included).
  const nq_Matrix parents = a.getMatrix() * b.getMatrix();
  // The w of 0 keeps the parents' translations out of a direction. Just a and b are applied,
  // because getVec already includes c's own angle.
  EXPECT_TRUE(vecNear(c.getGlobalVec(), (parents * nq_HVector(c.getVec(), 0.0)).getVector()));
  EXPECT_TRUE(
      vecNear(c.getGlobalUpvec(), (parents * nq_HVector(c.getUpvec(), 0.0)).getVector()));
  // A top-level model answers with its own placement.
  EXPECT_TRUE(matrixNear(a.getGlobalMatrix(), a.getMatrix(), 0.0));
  EXPECT_TRUE(angleNear(a.getGlobalAngle(), a.getAngle(), 0.0));
}

TEST(ModelHierarchyTest, GlobalAngleComposesHeads) {
  nq_Model parent;
  parent.glAngle(kPi / 2, 0, 0);
  nq_Model child;
  child.glAngle(kPi / 4, 0, 0);
  child.setParent(&parent, false);
  // With heads alone the turns share an axis and simply add: pi/2 + pi/4 = 3pi/4.
  EXPECT_TRUE(angleNear(child.getGlobalAngle(), nq_Angle(3 * kPi / 4, 0, 0)));
  child.glAngle(0, 0, 0.3);
  EXPECT_TRUE(angleNear(child.getGlobalAngle(), nq_Angle(kPi / 2, 0, 0.3)));
}

}  // namespace
