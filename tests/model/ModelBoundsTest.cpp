#include <gtest/gtest.h>

#include <cmath>

#include <nq/math/Quaternion.h>
#include <nq/model/Model.h>
#include "model/ModelTestUtil.h"
#include "support/ErrorCapture.h"

using namespace model_test;

namespace {

TEST(ModelSnapshotTest, RestoreNeedsASnapshotAndAValidT) {
  nq_Model m;
  EXPECT_FALSE(m.restoreSnapshot());
  EXPECT_FALSE(m.restoreSnapshot(0.5));
  m.takeSnapshot();
  EXPECT_TRUE(m.isSnapshotTaken());
  m.glPosition(2, 0, 0);
  ErrorCapture capture;
  for (double t : {0.0, 5e-9, -0.5, 1.0001}) {
    EXPECT_FALSE(m.restoreSnapshot(t)) << t;
    EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(2, 0, 0), 0.0));
  }
  EXPECT_TRUE(capture.empty()) << "out of range is a plain refusal: " << capture.texts();
  EXPECT_FALSE(m.restoreSnapshot(std::nan("")));
  EXPECT_REPORT(capture, "nq_Model", "restoreSnapshot", 1, "Value Error.");
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(2, 0, 0), 0.0));
  EXPECT_TRUE(m.restoreSnapshot(1.000000005));  // just above 1 still counts as 1
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(2, 0, 0), 1e-7));
}

TEST(ModelSnapshotTest, FullRestoreReturnsToTheSnapshot) {
  nq_Model m;
  m.glPosition(1, 2, 3);
  m.glAngle(0.4, -0.2, 0.3);
  m.takeSnapshot();
  EXPECT_TRUE(vecNear(m.getSnapshotPosition(), nq_Vector(1, 2, 3), 0.0));
  EXPECT_TRUE(angleNear(m.getSnapshotAngle(), nq_Angle(0.4, -0.2, 0.3), 0.0));
  m.glPosition(-5, 0, 0);
  m.glFocus(0, 10, 0);
  ASSERT_TRUE(m.restoreSnapshot());
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(1, 2, 3), 0.0));
  EXPECT_TRUE(angleNear(m.getAngle(), nq_Angle(0.4, -0.2, 0.3), 0.0));
  EXPECT_TRUE(placementConsistent(m));
}

TEST(ModelSnapshotTest, InterpolatedRestore) {
  nq_Model m;
  m.takeSnapshot();
  m.glPosition(2, 0, 0);
  m.glAngle(kPi / 2, 0, 0);
  ASSERT_TRUE(m.restoreSnapshot(0.5));
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(1, 0, 0)));
  EXPECT_TRUE(angleNear(m.getAngle(), nq_Angle(kPi / 4, 0, 0)));
  EXPECT_TRUE(placementConsistent(m));

  // Against an independent slerp of two general orientations.
  nq_Model g;
  g.glAngle(0.3, 0.5, -0.2);
  g.glPosition(1, 1, 1);
  g.takeSnapshot();
  g.glAngle(-0.8, 0.1, 0.9);
  g.glPosition(5, -3, 1);
  nq_Quaternion q0;
  nq_Quaternion q1;
  q0.setEuler(0.3, 0.5, -0.2);
  q1.setEuler(-0.8, 0.1, 0.9);
  const nq_Quaternion q = slerp(q0, q1, 0.25);
  ASSERT_TRUE(g.restoreSnapshot(0.25));
  EXPECT_TRUE(vecNear(g.getPosition(), nq_Vector(2, 0, 1)));
  EXPECT_TRUE(vecNear(g.getVec(), q * nq_Vector(0, 0, -1), 1e-9));
  EXPECT_TRUE(vecNear(g.getUpvec(), q * nq_Vector(0, 1, 0), 1e-9));
  EXPECT_TRUE(placementConsistent(g));
}

TEST(ModelSnapshotTest, SnapshotStoresTheGlobalPositionToo) {
  nq_Model parent;
  parent.glPosition(10, 0, 0);
  nq_Model m;
  m.setParent(&parent, false);
  m.glPosition(1, 0, 0);
  m.takeSnapshot();
  EXPECT_TRUE(vecNear(m.getSnapshotPosition(), nq_Vector(1, 0, 0), 0.0));
  EXPECT_TRUE(vecNear(m.getSnapshotGlobalPosition(), nq_Vector(11, 0, 0), 0.0));
  EXPECT_EQ(m.getSnapshotGlobalPosition().w, 1.0);
}

TEST(ModelBoundsTest, BoundRadiusAndOverlap) {
  nq_Model a;
  nq_Model b;
  a.setBoundRadius(1);
  a.setBoundRadius(0);
  a.setBoundRadius(-2);
  EXPECT_EQ(a.getBoundRadius(), 1.0);
  b.setBoundRadius(1);
  b.glPosition(2, 0, 0);
  EXPECT_TRUE(a.overlaps(&b));
  EXPECT_TRUE(b.overlaps(&a));
  b.glPosition(2.000001, 0, 0);
  EXPECT_FALSE(a.overlaps(&b));
  EXPECT_FALSE(a.overlaps(nullptr));
  // World positions count: a parent carries b back into reach.
  nq_Model parent;
  parent.glPosition(-1, 0, 0);
  b.setParent(&parent, false);
  EXPECT_TRUE(a.overlaps(&b));
}

// a sweeps from x = -10 to +10 past b, which sits still beside the line.
struct Sweep {
  nq_Model a;
  nq_Model b;
  explicit Sweep(double offset) {
    a.setBoundRadius(1);
    b.setBoundRadius(1);
    a.glPosition(-10, 0, 0);
    b.glPosition(0, offset, 0);
    a.takeSnapshot();
    b.takeSnapshot();
    a.glPosition(10, 0, 0);
  }
};

TEST(ModelBoundsTest, SweptCollisionAlongALine) {
  Sweep near(1.5);
  EXPECT_FALSE(near.a.overlaps(&near.b));  // neither end overlaps
  EXPECT_TRUE(near.a.collides(&near.b));
  EXPECT_TRUE(near.b.collides(&near.a));
  Sweep grazing(2.0);
  EXPECT_TRUE(grazing.a.collides(&grazing.b));
  Sweep far(2.01);
  EXPECT_FALSE(far.a.collides(&far.b));
}

TEST(ModelBoundsTest, CollidesNeedsBothSnapshots) {
  nq_Model a;
  nq_Model b;
  a.setBoundRadius(1);
  b.setBoundRadius(1);
  EXPECT_FALSE(a.collides(&b));  // overlapping, but no snapshots
  a.takeSnapshot();
  EXPECT_FALSE(a.collides(&b));
  EXPECT_EQ(a.collisionTime(&b), 0.0);
  b.takeSnapshot();
  EXPECT_TRUE(a.collides(&b));  // overlapping at the start
  EXPECT_FALSE(a.collides(nullptr));
  EXPECT_EQ(a.collisionTime(nullptr), 0.0);
}

// The test looks at the whole line of relative motion, so spheres moving apart along a line
// that passes close by still collide.
TEST(ModelBoundsTest, SpheresMovingApartAlongACloseLineCollide) {
  nq_Model a;
  nq_Model b;
  a.setBoundRadius(1);
  b.setBoundRadius(1);
  b.glPosition(3, 0.5, 0);
  a.takeSnapshot();
  b.takeSnapshot();
  b.glPosition(6, 0.5, 0);
  EXPECT_FALSE(a.overlaps(&b));
  EXPECT_TRUE(a.collides(&b));
  // Relative motion too small to count, though its line runs straight through c: no collision.
  nq_Model c;
  c.setBoundRadius(1);
  c.glPosition(3, 0, 0);
  c.takeSnapshot();
  a.glMove(1e-5, 0, 0);
  EXPECT_FALSE(a.collides(&c));
  EXPECT_EQ(a.collisionTime(&c), 0.0);
}

TEST(ModelBoundsTest, CollisionTimeIsTheFirstContact) {
  nq_Model a;
  nq_Model b;
  a.setBoundRadius(1);
  b.setBoundRadius(1);
  b.glPosition(10, 0, 0);
  a.takeSnapshot();
  b.takeSnapshot();
  b.glPosition(0, 0, 0);
  ASSERT_TRUE(a.collides(&b));
  EXPECT_NEAR(a.collisionTime(&b), 0.8, 1e-12);  // centres 2 apart at x = 2
  EXPECT_NEAR(b.collisionTime(&a), 0.8, 1e-12);

  // Both moving: a from 0 to 4, b from 10 to 4; contact when 10 - 10t = 2.
  nq_Model c;
  nq_Model d;
  c.setBoundRadius(0.5);
  d.setBoundRadius(1.5);
  d.glPosition(10, 0, 0);
  c.takeSnapshot();
  d.takeSnapshot();
  c.glPosition(4, 0, 0);
  d.glPosition(4, 0, 0);
  EXPECT_NEAR(c.collisionTime(&d), 0.8, 1e-12);
}

// Where the spheres never touch there is no contact time; the answer stays finite (the time of
// closest approach) rather than NaN.
TEST(ModelBoundsTest, CollisionTimeWithoutContactIsFinite) {
  Sweep far(5.0);
  ASSERT_FALSE(far.a.collides(&far.b));
  const double t = far.a.collisionTime(&far.b);
  EXPECT_TRUE(std::isfinite(t));
  EXPECT_NEAR(t, 0.5, 1e-12);
}

}  // namespace
