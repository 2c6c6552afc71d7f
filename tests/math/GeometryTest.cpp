#include <gtest/gtest.h>

#include <cmath>

#include <nq/math/Geometry.h>

namespace {

using V = nq_Vector;

TEST(PointOnSegmentTest, InteriorEndsAndOffLine) {
  const V a(0, 0, 0), b(2, 0, 0);
  EXPECT_TRUE(pointOnSegment(a, b, V(1, 0, 0), false));
  EXPECT_TRUE(pointOnSegment(a, b, V(1, 0, 0), true));
  EXPECT_FALSE(pointOnSegment(a, b, V(2, 0, 0), false));
  EXPECT_TRUE(pointOnSegment(a, b, V(2, 0, 0), true));
  EXPECT_TRUE(pointOnSegment(a, b, V(5e-7, 0, 0), true));  // equal to a under the tolerance
  EXPECT_FALSE(pointOnSegment(a, b, V(5e-7, 0, 0), false));
  EXPECT_FALSE(pointOnSegment(a, b, V(1, 0.001, 0), false));
  EXPECT_FALSE(pointOnSegment(a, b, V(1, 0.001, 0), true));
  EXPECT_FALSE(pointOnSegment(a, b, V(3, 0, 0), true));   // on the line, outside
  EXPECT_FALSE(pointOnSegment(a, b, V(-1, 0, 0), true));
  // Angular tolerance: the unit vectors to the ends must be antiparallel within 1e-8 of -1.
  EXPECT_TRUE(pointOnSegment(a, b, V(1, 1e-5, 0), false));   // cos ~ -1 + 1e-10
  EXPECT_FALSE(pointOnSegment(a, b, V(1, 1e-3, 0), false));  // cos ~ -1 + 1e-6
}

TEST(SegmentsCrossTest, ProperCrossingAndOffsetPlanes) {
  const V a(0, 0, 0), b(2, 0, 0);
  EXPECT_TRUE(segmentsCross(a, b, V(1, -1, 0), V(1, 1, 0), false));
  EXPECT_TRUE(segmentsCross(a, b, V(1, -1, 0), V(1, 1, 0), true));
  EXPECT_FALSE(segmentsCross(a, b, V(1, -1, 0.5), V(1, 1, 0.5), false));
  EXPECT_FALSE(segmentsCross(a, b, V(1, -1, 0.5), V(1, 1, 0.5), true));
  EXPECT_FALSE(segmentsCross(a, b, V(3, -1, 0), V(3, 1, 0), true));  // lines meet beyond b
  // Skew lines whose distance is within the 1e-8 bound still cross.
  EXPECT_TRUE(segmentsCross(a, b, V(1, -1, 5e-9), V(1, 1, 5e-9), false));
}

TEST(SegmentsCrossTest, SharedEndsCountOnlyWhenAsked) {
  const V a(0, 0, 0), b(1, 0, 0), d(1, 1, 0);
  EXPECT_FALSE(segmentsCross(a, b, b, d, false));
  EXPECT_TRUE(segmentsCross(a, b, b, d, true));
  EXPECT_FALSE(segmentsCross(a, b, d, b, false));
  EXPECT_TRUE(segmentsCross(a, b, d, b, true));
  // A T-junction: the second segment ends on the first's interior.
  EXPECT_TRUE(segmentsCross(V(0, 0, 0), V(2, 0, 0), V(1, 0, 0), V(1, 1, 0), true));
  EXPECT_FALSE(segmentsCross(V(0, 0, 0), V(2, 0, 0), V(1, 0, 0), V(1, 1, 0), false));
}

TEST(SegmentsCrossTest, CollinearSegments) {
  EXPECT_TRUE(segmentsCross(V(0, 0, 0), V(2, 0, 0), V(1, 0, 0), V(3, 0, 0), false));
  EXPECT_FALSE(segmentsCross(V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(3, 0, 0), false));
  EXPECT_FALSE(segmentsCross(V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(3, 0, 0), true));
  // c outside, d inside the first segment.
  EXPECT_TRUE(segmentsCross(V(0, 0, 0), V(2, 0, 0), V(-1, 0, 0), V(1, 0, 0), false));
  // Parallel but apart.
  EXPECT_FALSE(segmentsCross(V(0, 0, 0), V(2, 0, 0), V(1, 1, 0), V(3, 1, 0), true));
}

TEST(SegmentsCrossTest, CrossingInAPlaneThatContainsTheDiagonal) {
  // The plane x = y holds (1, 1, 1): these two segments cross at (1, 1, 0).
  const V a(0, 0, 0), b(2, 2, 0), c(1, 1, -1), d(1, 1, 1);
  EXPECT_TRUE(segmentsCross(a, b, c, d, false));
  EXPECT_TRUE(segmentsCross(a, b, c, d, true));
  EXPECT_FALSE(segmentsCross(a, b, V(3, 3, -1), V(3, 3, 1), true));
  EXPECT_FALSE(segmentsCross(a, b, V(1, 1, 0.5), V(1, 1, 2), true));
}

TEST(SegmentHitsTriangleTest, HitParametersAndBounds) {
  const V a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  V uvt(-9, -9, -9);
  EXPECT_TRUE(segmentHitsTriangle(V(0.2, 0.2, 1), V(0.2, 0.2, -1), a, b, c, &uvt));
  EXPECT_NEAR(uvt.x, 0.2, 1e-15);
  EXPECT_NEAR(uvt.y, 0.2, 1e-15);
  EXPECT_NEAR(uvt.z, 0.5, 1e-15);
  EXPECT_TRUE(segmentHitsTriangle(V(0.2, 0.2, 1), V(0.2, 0.2, -1), a, b, c));

  struct Case {
    V p, q;
    bool hit;
  } cases[] = {
      {{0.2, 0.2, 1}, {0.2, 0.2, 0.5}, false},   // stops above the plane
      {{0.2, 0.2, 1}, {0.2, 0.2, 0}, true},      // ends on the triangle (t = 1)
      {{0.8, 0.8, 1}, {0.8, 0.8, -1}, false},    // outside the hypotenuse
      {{0.5, 0.5, 1}, {0.5, 0.5, -1}, true},     // on the hypotenuse
      {{0, 0, 1}, {0, 0, -1}, true},             // through a corner
      {{-0.1, 0.2, 1}, {-0.1, 0.2, -1}, false},  // beside the triangle
      {{0.2, 0.2, 1}, {0.3, 0.2, 1}, false},     // parallel to the plane
  };
  for (const Case& k : cases) {
    EXPECT_EQ(segmentHitsTriangle(k.p, k.q, a, b, c), k.hit)
        << k.p.x << "," << k.p.y << "," << k.p.z << " -> " << k.q.x << "," << k.q.y << ","
        << k.q.z;
  }
}

TEST(SegmentHitsTriangleTest, SingularSystemLeavesTheReceiver) {
  V uvt(7, 8, 9);
  // Degenerate triangle.
  EXPECT_FALSE(segmentHitsTriangle(V(0, 0, 1), V(0, 0, -1), V(0, 0, 0), V(1, 0, 0), V(2, 0, 0),
                                   &uvt));
  EXPECT_EQ(uvt, V(7, 8, 9));
  // A miss with a regular system still fills it.
  EXPECT_FALSE(segmentHitsTriangle(V(2, 2, 1), V(2, 2, -1), V(0, 0, 0), V(1, 0, 0), V(0, 1, 0),
                                   &uvt));
  EXPECT_NEAR(uvt.x, 2.0, 1e-15);
  EXPECT_NEAR(uvt.y, 2.0, 1e-15);
}

TEST(CosineBetweenTest, UnitDotOrZero) {
  EXPECT_DOUBLE_EQ(cosineBetween(V(2, 0, 0), V(0, 3, 0)), 0.0);
  EXPECT_DOUBLE_EQ(cosineBetween(V(2, 0, 0), V(-5, 0, 0)), -1.0);
  EXPECT_NEAR(cosineBetween(V(1, 0, 0), V(1, 1, 0)), std::sqrt(0.5), 1e-15);
  EXPECT_EQ(cosineBetween(V(1e-7, 0, 0), V(1, 0, 0)), 0.0);
  EXPECT_EQ(cosineBetween(V(1, 0, 0), V(0, 0, 0)), 0.0);
}

}  // namespace
