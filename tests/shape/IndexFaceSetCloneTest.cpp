#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "IndexFaceSetTestUtil.h"
#include <nq/shape/IndexFaceSet.h>

using ifs_test::snapshot;

namespace {

// Shifts every vertex along x by the current time; counts its instances to catch leaks and
// double deletions.
class ShiftAnimation : public nq_IFSAnimation {
 public:
  explicit ShiftAnimation(int* alive) : alive_(alive) { ++*alive_; }
  ~ShiftAnimation() override { --*alive_; }
  nq_Vector getSkinnedPosition(int, const nq_Vector& rest) const override {
    return rest + nq_Vector(getTime(), 0, 0);
  }

 private:
  int* alive_;
};

TEST(IndexFaceSetClone, CopiesGeometryButNotPaletteOrAttributes) {
  nq_IndexFaceSet source;
  ASSERT_TRUE(source.makeSphere(3, 2));
  ASSERT_TRUE(source.setElemMaterialID(4, 2));
  source.pushPalette(nq_Material());
  source.setAttrII(1, 5);
  ASSERT_TRUE(source.moveVPosition(3, 0, 0, 0));  // a pending move is copied too

  nq_IndexFaceSet clone;
  clone.cloneShape(&source);
  EXPECT_TRUE(snapshot(clone) == snapshot(source));
  EXPECT_EQ(clone.getPaletteSize(), 0);
  EXPECT_FALSE(clone.existAttrII(1));
  EXPECT_NE(clone.getPaletteData(), source.getPaletteData());
  EXPECT_TRUE(clone.isClone());
  EXPECT_EQ(clone.getCloneSource(), &source);
  EXPECT_EQ(source.getClones(), (std::vector<nq_IndexFaceSet*>{&clone}));
  EXPECT_FALSE(source.isClone());

  // Each lives on its own arrays; the copied pending move is applied in each.
  clone.updateVertexNormals();
  source.updateVertexNormals();
  EXPECT_TRUE(snapshot(clone) == snapshot(source));
  ASSERT_TRUE(clone.moveVPosition(0, 0, 5, 0));
  clone.updateVertexNormals();
  EXPECT_EQ(source.getPosVec(0).y, 2.0);
  nq_IndexFaceSet fresh;
  ifs_test::rebuildFresh(clone, fresh);
  EXPECT_TRUE(ifs_test::flatten(clone.getVertexNormalArray()) ==
              ifs_test::flatten(fresh.getVertexNormalArray()));
}

TEST(IndexFaceSetClone, SelfAndNullDoNothing) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeCone(4, 1, 1));
  const ifs_test::MeshState before = snapshot(m);
  m.cloneShape(&m);
  m.cloneShape(nullptr);
  EXPECT_TRUE(snapshot(m) == before);
  EXPECT_FALSE(m.isClone());
  EXPECT_TRUE(m.getClones().empty());
}

TEST(IndexFaceSetClone, SharesTheAnimation) {
  int alive = 0;
  nq_IndexFaceSet source;
  ASSERT_TRUE(source.makeBlock(2, 2, 2));
  source.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  nq_IndexFaceSet clone;
  clone.cloneShape(&source);
  EXPECT_EQ(clone.getAnimation(), source.getAnimation());
  EXPECT_TRUE(clone.isClone());
  clone.setAnimationTime(3);
  EXPECT_EQ(clone.getPosVec(0).x, 4.0);
  EXPECT_EQ(source.getPosVec(0).x, 1.0);
  EXPECT_EQ(alive, 1);
}

TEST(IndexFaceSetClone, DestroyingACloneLeavesTheSourceList) {
  int alive = 0;
  nq_IndexFaceSet source;
  ASSERT_TRUE(source.makeBlock(1, 1, 1));
  source.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  {
    nq_IndexFaceSet a;
    nq_IndexFaceSet b;
    a.cloneShape(&source);
    b.cloneShape(&source);
    EXPECT_EQ(source.getClones().size(), 2u);
  }
  EXPECT_TRUE(source.getClones().empty());
  EXPECT_EQ(alive, 1);
  EXPECT_NE(source.getAnimation(), nullptr);
}

TEST(IndexFaceSetClone, DestroyingTheSourceDetachesClones) {
  int alive = 0;
  auto source = std::make_unique<nq_IndexFaceSet>();
  ASSERT_TRUE(source->makeBlock(1, 1, 1));
  source->setAnimation(std::make_unique<ShiftAnimation>(&alive));
  nq_IndexFaceSet clone;
  clone.cloneShape(source.get());
  source.reset();
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(clone.isClone());
  EXPECT_EQ(clone.getCloneSource(), nullptr);
  // The borrowed animation went with its owner; nothing moves.
  const ifs_test::MeshState before = snapshot(clone);
  clone.setAnimationTime(2);
  EXPECT_TRUE(snapshot(clone) == before);
  EXPECT_EQ(clone.getPosSize(), 8);
}

// A clone that loaded its own animation is no longer a clone, but still sits in its source's
// list; it must leave that list when it goes, or the source would touch freed memory.
TEST(IndexFaceSetClone, CloneWithItsOwnAnimationLeavesTheSourceList) {
  int alive = 0;
  nq_IndexFaceSet source;
  ASSERT_TRUE(source.makeBlock(1, 1, 1));
  source.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  {
    nq_IndexFaceSet clone;
    clone.cloneShape(&source);
    clone.setAnimation(std::make_unique<ShiftAnimation>(&alive));
    EXPECT_FALSE(clone.isClone());
    EXPECT_NE(clone.getAnimation(), source.getAnimation());
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 1);
  EXPECT_TRUE(source.getClones().empty());
}

// Detaching does not take away an animation the clone owns.
TEST(IndexFaceSetClone, DetachKeepsAnOwnedAnimation) {
  int alive = 0;
  nq_IndexFaceSet clone;
  {
    nq_IndexFaceSet source;
    ASSERT_TRUE(source.makeBlock(1, 1, 1));
    clone.cloneShape(&source);
    clone.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  }
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(clone.getCloneSource(), nullptr);
  clone.setAnimationTime(1);
  EXPECT_EQ(clone.getPosVec(0).x, 1.5);
}

// A clone of a clone borrows the first source's animation through the middle one.
TEST(IndexFaceSetClone, ChainsLetGoWhenTheOwnerGoes) {
  int alive = 0;
  auto a = std::make_unique<nq_IndexFaceSet>();
  ASSERT_TRUE(a->makeBlock(1, 1, 1));
  a->setAnimation(std::make_unique<ShiftAnimation>(&alive));
  auto b = std::make_unique<nq_IndexFaceSet>();
  b->cloneShape(a.get());
  nq_IndexFaceSet c;
  c.cloneShape(b.get());
  EXPECT_EQ(c.getAnimation(), a->getAnimation());
  a.reset();
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(b->isClone());
  // c still belongs to b but borrows nothing any more.
  EXPECT_EQ(c.getCloneSource(), b.get());
  const ifs_test::MeshState before = snapshot(c);
  c.setAnimationTime(5);
  EXPECT_TRUE(snapshot(c) == before);
  b.reset();
  EXPECT_EQ(c.getCloneSource(), nullptr);
  EXPECT_FALSE(c.isClone());
}

TEST(IndexFaceSetClone, ReCloningMovesToTheNewSource) {
  int alive = 0;
  nq_IndexFaceSet first;
  nq_IndexFaceSet second;
  ASSERT_TRUE(first.makeBlock(1, 1, 1));
  ASSERT_TRUE(second.makeCone(5, 1, 1));
  second.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  nq_IndexFaceSet clone;
  clone.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  EXPECT_EQ(alive, 2);
  clone.cloneShape(&first);
  // Its own animation was dropped for the (absent) one of the source.
  EXPECT_EQ(alive, 1);
  clone.cloneShape(&second);
  EXPECT_TRUE(first.getClones().empty());
  EXPECT_EQ(second.getClones(), (std::vector<nq_IndexFaceSet*>{&clone}));
  EXPECT_EQ(clone.getPosSize(), 7);
  EXPECT_EQ(clone.getAnimation(), second.getAnimation());
}

// Clones chained into a circle must still come apart safely, whatever goes first.
TEST(IndexFaceSetClone, CircularClonesComeApart) {
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    int alive = 0;
    auto a = std::make_unique<nq_IndexFaceSet>();
    auto b = std::make_unique<nq_IndexFaceSet>();
    auto c = std::make_unique<nq_IndexFaceSet>();
    ASSERT_TRUE(a->makeBlock(1, 1, 1));
    a->setAnimation(std::make_unique<ShiftAnimation>(&alive));
    b->cloneShape(a.get());
    c->cloneShape(b.get());
    b->cloneShape(c.get());  // b and c now borrow from each other; a owns the animation
    EXPECT_TRUE(a->getClones().empty());
    b->setAnimationTime(1);
    c->setAnimationTime(2);
    if (order == 0) a.reset();
    if (order == 1) b.reset();
    if (order == 2) c.reset();
    if (b) b->setAnimationTime(3);
    if (c) c->setAnimationTime(3);
    a.reset();
    b.reset();
    c.reset();
    EXPECT_EQ(alive, 0);
  }
}

TEST(IndexFaceSetAnimation, EmptyAnimationCreatedOnRequest) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeBlock(2, 2, 2));
  // Without an animation, setting a time does nothing at all.
  m.setAnimationTime(1);
  EXPECT_TRUE(m.getSavedPositionArray().empty());
  EXPECT_FALSE(m.isModified());
  nq_IFSAnimation* anim = m.getAnimation();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(m.getAnimation(), anim);
  m.setAnimationTime(4);
  EXPECT_EQ(anim->getTime(), 4.0);
  EXPECT_EQ(m.getSavedPositionArray().size(), 8u);
  EXPECT_EQ(m.getPosVec(0).x, 1.0);
}

TEST(IndexFaceSetAnimation, TimesApplyToTheRestPose) {
  int alive = 0;
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(3, 1));
  m.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  m.setAnimationTime(2);
  EXPECT_EQ(m.getPosVec(0).x, 2.0);
  EXPECT_TRUE(m.isModified());
  m.setAnimationTime(0.5);
  EXPECT_EQ(m.getPosVec(0).x, 0.5);
  EXPECT_EQ(m.getSavedPositionArray()[0].x, 0.0f);
  // The poses arrive as moves, so the normals follow.
  m.updateVertexNormals();
  nq_IndexFaceSet fresh;
  ifs_test::rebuildFresh(m, fresh);
  EXPECT_TRUE(ifs_test::flatten(m.getVertexNormalArray()) ==
              ifs_test::flatten(fresh.getVertexNormalArray()));
  // A rebuild starts a new rest pose.
  ASSERT_TRUE(m.makeSphere(3, 4));
  EXPECT_TRUE(m.getSavedPositionArray().empty());
  m.setAnimationTime(1);
  EXPECT_EQ(m.getPosVec(0).y, 4.0);
  EXPECT_EQ(m.getPosVec(0).x, 1.0);
}

TEST(IndexFaceSetAnimation, ReplacingTheAnimationCarriesSharingClones) {
  int alive = 0;
  nq_IndexFaceSet source;
  ASSERT_TRUE(source.makeBlock(1, 1, 1));
  source.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  nq_IndexFaceSet clone;
  clone.cloneShape(&source);
  source.setAnimation(std::make_unique<ShiftAnimation>(&alive));
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(clone.getAnimation(), source.getAnimation());
  source.setAnimation(nullptr);
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(clone.isClone());
  // The clone had nothing left to borrow; asking makes it one of its own.
  ASSERT_NE(clone.getAnimation(), nullptr);
  EXPECT_FALSE(clone.isClone());
}

}  // namespace
