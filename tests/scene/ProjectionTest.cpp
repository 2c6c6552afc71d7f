#include <gtest/gtest.h>

#include <cmath>

#include <nq/scene/Projection.h>
#include "support/ErrorCapture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(ProjectionTest, ModesAndObjectKinds) {
  const nq_ProjectBase none;
  EXPECT_EQ(none.getMode(), NQ_PROJ_NONE);
  EXPECT_EQ(none.getObjectKind(), 38);
  const nq_Perspective perspective;
  EXPECT_EQ(perspective.getMode(), NQ_PROJ_PERSPECTIVE);
  EXPECT_EQ(perspective.getObjectKind(), 39);
  const nq_Frustum frustum;
  EXPECT_EQ(frustum.getMode(), NQ_PROJ_FRUSTUM);
  EXPECT_EQ(frustum.getObjectKind(), 40);
  const nq_Ortho ortho;
  EXPECT_EQ(ortho.getMode(), NQ_PROJ_ORTHO);
  EXPECT_EQ(ortho.getObjectKind(), 41);
  // Dispatch through the base sees the concrete kind.
  const nq_ProjectBase& base = ortho;
  EXPECT_EQ(base.getMode(), NQ_PROJ_ORTHO);
}

// For the three real modes the kind is 38 plus the mode. Perspective has kind 39 and ortho 41, so
// their constants must be 1 and 3; renumbering either enum breaks this sum.
TEST(ProjectionTest, ModeOutsideTheRangeIsStoredAndKeepsTheKind) {
  for (int mode : {NQ_PROJ_PERSPECTIVE, NQ_PROJ_FRUSTUM, NQ_PROJ_ORTHO}) {
    const nq_ProjectBase base(mode);
    EXPECT_EQ(base.getMode(), mode);
    EXPECT_EQ(base.getObjectKind(), 38 + mode);
  }
  // 4 and -1 lie just outside the range on either side. The mode is still stored as given, but the
  // kind falls back to 38 instead of becoming 42 or 37.
  for (int mode : {4, -1, 99}) {
    const nq_ProjectBase base(mode);
    EXPECT_EQ(base.getMode(), mode);
    EXPECT_EQ(base.getObjectKind(), 38);
  }
}

TEST(PerspectiveTest, DefaultsAndAccessors) {
  nq_Perspective p;
  EXPECT_DOUBLE_EQ(p.getFovy(), 40.0 * kPi / 180.0);
  // The line above allows a few units of rounding; this one pins the exact double, so a default
  // computed in another order could fail here.
  EXPECT_EQ(p.getFovy(), 0.6981317007977318);
  EXPECT_EQ(p.getNear(), 1.0);
  EXPECT_EQ(p.getFar(), 6000.0);
  const nq_Perspective q(0.5, 2.0, 300.0);
  EXPECT_EQ(q.getFovy(), 0.5);
  EXPECT_EQ(q.getNear(), 2.0);
  EXPECT_EQ(q.getFar(), 300.0);
  p = q;
  EXPECT_EQ(p.getFar(), 300.0);
  const nq_Perspective copy(q);
  EXPECT_EQ(copy.getNear(), 2.0);
  EXPECT_EQ(copy.getObjectKind(), 39);
}

TEST(PerspectiveTest, SettersValidateAndReport) {
  ErrorCapture capture;
  nq_Perspective p;
  // Pi itself is the largest angle accepted, and zero is already too small.
  EXPECT_TRUE(p.setFovy(kPi));
  EXPECT_EQ(p.getFovy(), kPi);
  EXPECT_TRUE(capture.empty());
  // NaN makes every ordered comparison false, so a check that only looks for values too small or
  // too large would let it through.
  for (double bad : {0.0, -0.1, 3.2, std::nan("")}) {
    EXPECT_FALSE(p.setFovy(bad));
    EXPECT_REPORT(capture, "nq_Perspective", "setFovy", 1, "Fovy Angle Error.");
    // The value kept is the last accepted one, pi, not the default.
    EXPECT_EQ(p.getFovy(), kPi);
  }
  EXPECT_FALSE(p.setNear(0.0));
  EXPECT_REPORT(capture, "nq_Perspective", "setNear", 1, "Near Plane Distance Error.");
  EXPECT_EQ(p.getNear(), 1.0);
  EXPECT_FALSE(p.setFar(-5.0));
  EXPECT_REPORT(capture, "nq_Perspective", "setFar", 1, "Far Plane Distance Error.");
  EXPECT_EQ(p.getFar(), 6000.0);
  // Near and far are not checked against each other.
  EXPECT_TRUE(p.setFar(10.0));
  EXPECT_TRUE(p.setNear(5000.0));
  EXPECT_EQ(p.getNear(), 5000.0);
  EXPECT_TRUE(capture.empty());
}

TEST(PerspectiveTest, SetAllValidatesEachValueInOrder) {
  ErrorCapture capture;
  nq_Perspective p;
  // One refused value does not stop the others: fovy and far are both reported, in argument order,
  // while near becomes 2.
  EXPECT_FALSE(p.setAll(0.0, 2.0, 0.0));
  ASSERT_EQ(capture.count(), 2u);
  EXPECT_EQ(describe(capture.records()[0]), "nq_Perspective::setFovy #1: Fovy Angle Error.");
  EXPECT_EQ(describe(capture.records()[1]), "nq_Perspective::setFar #1: Far Plane Distance Error.");
  capture.clear();
  EXPECT_EQ(p.getFovy(), nq_Perspective::kDefaultFovy);
  EXPECT_EQ(p.getNear(), 2.0);  // the valid value in the middle is taken
  EXPECT_EQ(p.getFar(), 6000.0);
  EXPECT_TRUE(p.setAll(1.0, 3.0, 4.0));
  EXPECT_EQ(p.getFovy(), 1.0);
  EXPECT_EQ(p.getNear(), 3.0);
  EXPECT_EQ(p.getFar(), 4.0);
  EXPECT_TRUE(capture.empty());
}

TEST(PerspectiveTest, ConstructorReportsRejectedValuesAndKeepsDefaults) {
  ErrorCapture capture;
  // A constructor has no return value, so the reports are the only direct sign of refusal. 4.0 is
  // above pi and -1.0 is not positive, but 50.0 is taken.
  const nq_Perspective p(4.0, -1.0, 50.0);
  ASSERT_EQ(capture.count(), 2u);
  EXPECT_EQ(describe(capture.records()[0]), "nq_Perspective::setFovy #1: Fovy Angle Error.");
  EXPECT_EQ(describe(capture.records()[1]),
            "nq_Perspective::setNear #1: Near Plane Distance Error.");
  EXPECT_EQ(p.getFovy(), nq_Perspective::kDefaultFovy);
  EXPECT_EQ(p.getNear(), nq_Perspective::kDefaultNear);
  EXPECT_EQ(p.getFar(), 50.0);
}

// The order is left, right, bottom, top, near, far. A braced list that is too short still compiles
// and fills up with zeros, so callers must write all six.
template <typename Box>
void expectPlanes(const Box& box, const double (&v)[6]) {
  EXPECT_EQ(box.getLeft(), v[0]);
  EXPECT_EQ(box.getRight(), v[1]);
  EXPECT_EQ(box.getBottom(), v[2]);
  EXPECT_EQ(box.getTop(), v[3]);
  EXPECT_EQ(box.getNear(), v[4]);
  EXPECT_EQ(box.getFar(), v[5]);
}

// Box cannot be deduced from the argument, so callers name it. The capture spans the whole
// routine, and its final check shows that no step reported anything.
template <typename Box>
void exerciseBox(const double (&defaults)[6]) {
  ErrorCapture capture;
  Box box;
  expectPlanes(box, defaults);
  // Stored without checks, even inverted or zero ranges.
  Box custom(5, -5, 3, -3, 0, -1);
  expectPlanes(custom, {5, -5, 3, -3, 0, -1});
  // Six different values make a setter that writes the wrong plane show up.
  box.setLeft(1);
  box.setRight(2);
  box.setBottom(3);
  box.setTop(4);
  box.setNear(5);
  box.setFar(6);
  expectPlanes(box, {1, 2, 3, 4, 5, 6});
  box.setAll(-1, -2, -3, -4, -5, -6);
  expectPlanes(box, {-1, -2, -3, -4, -5, -6});
  custom = box;
  expectPlanes(custom, {-1, -2, -3, -4, -5, -6});
  const Box copy(custom);
  expectPlanes(copy, {-1, -2, -3, -4, -5, -6});
  EXPECT_EQ(copy.getObjectKind(), box.getObjectKind());
  EXPECT_TRUE(capture.empty());
}

TEST(BoxProjectionTest, FrustumStoresSixPlanes) {
  exerciseBox<nq_Frustum>({-10, 10, -10, 10, 1, 6000});
}

// The default near plane is 0 here, a distance that the perspective class refuses.
TEST(BoxProjectionTest, OrthoStoresSixPlanesAndAllowsNearZero) {
  exerciseBox<nq_Ortho>({-500, 500, -500, 500, 0, 10000});
}

}  // namespace
