#include <gtest/gtest.h>

#include <nq/render/Plane.h>

namespace {

void expectVec(const nq_Vector& v, double x, double y, double z) {
  EXPECT_NEAR(v.x, x, 1e-12);
  EXPECT_NEAR(v.y, y, 1e-12);
  EXPECT_NEAR(v.z, z, 1e-12);
}

TEST(Plane, Defaults) {
  nq_Plane plane;
  EXPECT_EQ(plane.getObjectKind(), NQ_OBJ_PLANE);
  expectVec(plane.getPosition(), 0, 0, 0);
  expectVec(plane.getU(), 1, 0, 0);
  expectVec(plane.getV(), 0, 1, 0);
  expectVec(plane.getNormal(), 0, 0, 1);
}

TEST(Plane, SetPosNormalSnapsToTheZAxis) {
  nq_Plane plane;
  // For a normal along -Z, u stays on the X axis and v = n x u = (0, 0, -1) x (1, 0, 0) = (0, -1,
  // 0).
  ASSERT_TRUE(plane.setPosNormal(nq_Vector(), nq_Vector(0.0, 0.0, -1.0)));
  expectVec(plane.getU(), 1, 0, 0);
  expectVec(plane.getV(), 0, -1, 0);
  expectVec(plane.getNormal(), 0, 0, -1);
  // Plain normalising would leave y = 1e-9 / 5 = 2e-10, which the 1e-12 tolerance rejects, so this
  // passes only if the normal snaps to the axis.
  ASSERT_TRUE(plane.setPosNormal(nq_Vector(1, 2, 3), nq_Vector(0.0, 1e-9, 5.0)));
  expectVec(plane.getNormal(), 0, 0, 1);
  expectVec(plane.getV(), 0, 1, 0);
  expectVec(plane.getPosition(), 1, 2, 3);
}

TEST(Plane, SetPosNormalBuildsARightHandedFrame) {
  const nq_Vector normals[] = {{1, 0, 0}, {0, -2, 0}, {1, 1, 1}, {-0.3, 0.5, -0.8}};
  for (const nq_Vector& n : normals) {
    nq_Plane plane;
    ASSERT_TRUE(plane.setPosNormal(nq_Vector(), n));
    nq_Vector unit = n;
    unit.normalize();
    EXPECT_EQ(plane.getNormal(), unit);
    EXPECT_NEAR(plane.getU().length(), 1.0, 1e-12);
    EXPECT_NEAR(plane.getV().length(), 1.0, 1e-12);
    EXPECT_NEAR(plane.getU() * unit, 0.0, 1e-12);
    EXPECT_EQ(plane.getU() ^ plane.getV(), unit) << "u x v is the normal";
  }
  // (1, 0, 0): u = normalise(n x (1, 0, 1)) = (0, -1, 0), v = n x u = (0, 0, -1).
  nq_Plane plane;
  ASSERT_TRUE(plane.setPosNormal(nq_Vector(), nq_Vector(1, 0, 0)));
  expectVec(plane.getU(), 0, -1, 0);
  expectVec(plane.getV(), 0, 0, -1);
}

TEST(Plane, RejectedSettersLeaveThePlaneUnchanged) {
  nq_Plane plane;
  // A plane that differs from the default one also exposes a setter that resets the object before
  // it fails.
  ASSERT_TRUE(plane.setPosNormal(nq_Vector(1, 1, 1), nq_Vector(0, 1, 0)));
  const nq_Plane before = plane;
  // Three inputs that define no plane: a zero normal, three points on one line, and axes that are
  // antiparallel.
  EXPECT_FALSE(plane.setPosNormal(nq_Vector(5, 5, 5), nq_Vector()));
  EXPECT_FALSE(plane.set3Pos(nq_Vector(0, 0, 0), nq_Vector(1, 1, 1), nq_Vector(3, 3, 3)));
  EXPECT_FALSE(plane.setPosUV(nq_Vector(5, 5, 5), nq_Vector(1, 0, 0), nq_Vector(-2, 0, 0)));
  EXPECT_EQ(plane.getPosition(), before.getPosition());
  EXPECT_EQ(plane.getU(), before.getU());
  EXPECT_EQ(plane.getV(), before.getV());
  EXPECT_EQ(plane.getNormal(), before.getNormal());
}

TEST(Plane, Set3PosKeepsTheAxesAsGiven) {
  nq_Plane plane;
  // The first point is the position. u = (2, 0, 0) normalised, and v = (1, 1, 0) normalised.
  ASSERT_TRUE(plane.set3Pos(nq_Vector(1, 0, 0), nq_Vector(3, 0, 0), nq_Vector(2, 1, 0)));
  expectVec(plane.getPosition(), 1, 0, 0);
  expectVec(plane.getU(), 1, 0, 0);
  const double r = std::sqrt(0.5);
  expectVec(plane.getV(), r, r, 0);  // not made perpendicular
  expectVec(plane.getNormal(), 0, 0, r);  // u x v, not normalised again
}

TEST(Plane, SetPosUVMakesVPerpendicular) {
  nq_Plane plane;
  // v = (1, 0, 3) loses its part along u, leaving (0, 0, 3), which normalises to (0, 0, 1).
  ASSERT_TRUE(plane.setPosUV(nq_Vector(0, 0, 2), nq_Vector(2, 0, 0), nq_Vector(1, 0, 3)));
  expectVec(plane.getU(), 1, 0, 0);
  expectVec(plane.getV(), 0, 0, 1);
  expectVec(plane.getNormal(), 0, -1, 0);
}

TEST(Plane, QueriesAndPointAt) {
  nq_Plane plane;
  ASSERT_TRUE(plane.setPosNormal(nq_Vector(0, 0, 2), nq_Vector(0, 0, 1)));
  expectVec(plane.getPointAt(3, -1), 3, -1, 2);
  // The distance has no sign: the point at z = -1 lies below the plane z = 2 and still gives +3.
  EXPECT_DOUBLE_EQ(plane.distanceTo(nq_Vector(5, 5, -1)), 3.0);
  EXPECT_TRUE(plane.isParallelTo(nq_Vector(1, 1, 0)));
  EXPECT_FALSE(plane.isParallelTo(nq_Vector(0, 1, 1)));
  // Neither the length nor the direction along the normal matters here.
  EXPECT_TRUE(plane.isNormalTo(nq_Vector(0, 0, -4)));
  EXPECT_FALSE(plane.isNormalTo(nq_Vector(0, 1, 1)));
  nq_Plane wall;
  ASSERT_TRUE(wall.setPosNormal(nq_Vector(), nq_Vector(1, 0, 0)));
  EXPECT_TRUE(plane.isPerpendicularTo(wall));
  EXPECT_FALSE(plane.isPerpendicularTo(plane));
}

TEST(Plane, IntersectLine) {
  nq_Plane plane;
  ASSERT_TRUE(plane.setPosNormal(nq_Vector(1, 2, 2), nq_Vector(0, 0, 1)));
  nq_Vector out;
  ASSERT_TRUE(plane.intersectLine(nq_Vector(1, 1, 0), nq_Vector(3, 5, 4), out));
  expectVec(out, 2, 3, 2);
  // The cached distance follows a change of the plane.
  ASSERT_TRUE(plane.setPosNormal(nq_Vector(0, 0, 4), nq_Vector(0, 0, 1)));
  ASSERT_TRUE(plane.intersectLine(nq_Vector(1, 1, 0), nq_Vector(3, 5, 4), out));
  expectVec(out, 3, 5, 4);
  double a = 0, b = 0, t = 0;
  // t is measured in steps from the first point to the second and isn't limited to 0..1. z rises
  // by 2 per step, so z = 4 needs t = 2, beyond the second point.
  ASSERT_TRUE(plane.intersectLine(nq_Vector(1, 1, 0), nq_Vector(3, 5, 2), a, b, t, out));
  EXPECT_NEAR(t, 2.0, 1e-12);
  expectVec(out, 5, 9, 4);
  EXPECT_NEAR(a, 5.0, 1e-12);
  EXPECT_NEAR(b, 9.0, 1e-12);
  // Parallel lines fail and leave the output alone.
  nq_Vector keep(9, 9, 9);
  EXPECT_FALSE(plane.intersectLine(nq_Vector(0, 0, 1), nq_Vector(5, 3, 1), keep));
  EXPECT_FALSE(plane.intersectLine(nq_Vector(0, 0, 1), nq_Vector(5, 3, 1), a, b, t, keep));
  expectVec(keep, 9, 9, 9);
}

TEST(Plane, IntersectLineInPlaneCoordinatesOfASkewedPlane) {
  nq_Plane plane;
  ASSERT_TRUE(plane.set3Pos(nq_Vector(1, 1, 1), nq_Vector(2, 1, 1), nq_Vector(2, 2, 1)));
  double a = 0, b = 0, t = 0;
  nq_Vector out;
  // u and v aren't perpendicular here. The offset (3, 2, 0) needs b = 2 / sqrt(0.5), about 2.83,
  // and a = 3 - 2 = 1. Plain dot products with the axes would give a = 3, and getPointAt would
  // miss the point.
  ASSERT_TRUE(plane.intersectLine(nq_Vector(4, 3, 5), nq_Vector(4, 3, -3), a, b, t, out));
  expectVec(out, 4, 3, 1);
  EXPECT_NEAR(t, 0.5, 1e-12);
  const nq_Vector back = plane.getPointAt(a, b);
  EXPECT_NEAR((back - out).length(), 0.0, 1e-12);
}

}  // namespace
