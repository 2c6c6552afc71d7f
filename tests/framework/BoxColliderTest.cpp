#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <nq/framework/CubicModel.h>
#include <nq/math/Matrix.h>
#include "support/ErrorCapture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

::testing::AssertionResult vecNear(const nq_Vector& a, const nq_Vector& e, double tolerance) {
  // Each component is compared on its own and the bound is inclusive, so a tolerance of 0.0 asks
  // for equal values. A NaN component fails its comparison and is reported as a mismatch.
  if (std::fabs(a.x - e.x) <= tolerance && std::fabs(a.y - e.y) <= tolerance &&
      std::fabs(a.z - e.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within " << tolerance
         << " of (" << e.x << ", " << e.y << ", " << e.z << ")";
}

// Being a macro, it reports the line of the calling test, and further text can be streamed onto
// it. A failure does not end the test.
#define EXPECT_VEC_NEAR(actual, expected, tolerance) \
  EXPECT_TRUE(vecNear((actual), (expected), (tolerance)))

// A block model with its collider set up the way an owner does it.
void setUpBlock(nqut_BlockModel& block, double x, double y, double z, const nq_Vector& at) {
  // The size goes to the model and to the collider separately, and the two are meant to agree. The
  // placement may come after setModel() because the collider reads it when queried. A failed
  // ASSERT leaves only this helper; the calling test carries on.
  ASSERT_TRUE(block.makeBlock(x, y, z));
  block.collider.setSize(x, y, z);
  block.collider.setModel(&block);
  ASSERT_TRUE(block.glPosition(at));
}

// Checks unit lengths and the dot products of the pairs 0-1, 1-2 and 2-0, which (i + 1) % 3 walks
// through.
void expectOrthonormal(const nqut_BoxCollider& c) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(c.getAxis(i).length(), 1.0, 1e-12) << "axis " << i;
    EXPECT_NEAR(c.getAxis(i) * c.getAxis((i + 1) % 3), 0.0, 1e-12) << "axes " << i;
  }
  // Right-handed: axis 0 = axis 1 x axis 2.
  EXPECT_VEC_NEAR(c.getAxis(1) ^ c.getAxis(2), c.getAxis(0), 1e-12);
}

// ---- state and refresh -------------------------------------------------------------------

TEST(BoxColliderTest, NewColliderIsEmpty) {
  nqut_BoxCollider c;
  EXPECT_VEC_NEAR(c.getCentre(), nq_Vector(), 0.0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_VEC_NEAR(c.getAxis(i), nq_Vector(), 0.0);
    EXPECT_EQ(c.getHalfSize(i), 0.0);
  }
  EXPECT_EQ(c.getModel(), nullptr);
  EXPECT_EQ(c.getStep(), 1.0);
  EXPECT_FALSE(c.refresh());
}

TEST(BoxColliderTest, SizeIsStoredAsHalfSizes) {
  nqut_BoxCollider c;
  c.setSize(1000, 1, 15);
  EXPECT_EQ(c.getHalfSize(0), 500.0);
  EXPECT_EQ(c.getHalfSize(1), 0.5);
  EXPECT_EQ(c.getHalfSize(2), 7.5);
  // Indices outside 0 to 2 are answered with zero, or with a zero vector for the axes.
  EXPECT_EQ(c.getHalfSize(3), 0.0);
  EXPECT_EQ(c.getHalfSize(-1), 0.0);
  EXPECT_VEC_NEAR(c.getAxis(3), nq_Vector(), 0.0);
}

TEST(BoxColliderTest, StepRefusesValuesThatCannotAdvance) {
  nqut_BoxCollider c;
  ErrorCapture capture;
  for (double bad : {0.0, -1.0, 1e-9, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(c.setStep(bad)) << bad;
    EXPECT_REPORT(capture, "nqut_BoxCollider", "setStep", 1, "Step Value Error.");
    EXPECT_EQ(c.getStep(), 1.0);
  }
  EXPECT_TRUE(c.setStep(0.25));
  EXPECT_EQ(c.getStep(), 0.25);
}

TEST(BoxColliderTest, RefreshReadsTheInitialPlacement) {
  nqut_BlockModel block;
  setUpBlock(block, 2, 4, 6, nq_Vector(1, 2, 3));
  EXPECT_EQ(block.collider.getModel(), &block);
  ASSERT_TRUE(block.collider.refresh());
  EXPECT_VEC_NEAR(block.collider.getCentre(), nq_Vector(1, 2, 3), 1e-12);
  // An unturned block looks along -z. Axis 2 is that direction, axis 1 is up, and axis 0 is their
  // product up x direction: (0, 1, 0) x (0, 0, -1) = (-1, 0, 0), hence the minus sign on x.
  EXPECT_VEC_NEAR(block.collider.getAxis(0), nq_Vector(-1, 0, 0), 1e-12);
  EXPECT_VEC_NEAR(block.collider.getAxis(1), nq_Vector(0, 1, 0), 1e-12);
  EXPECT_VEC_NEAR(block.collider.getAxis(2), nq_Vector(0, 0, -1), 1e-12);
  block.collider.setModel(nullptr);
  EXPECT_FALSE(block.collider.refresh());
}

TEST(BoxColliderTest, RefreshFollowsTheParentChain) {
  nqut_BlockModel parent;
  ASSERT_TRUE(parent.glPosition(10, 0, 0));
  ASSERT_TRUE(parent.glRotateWithVec(nq_Vector(10, 0, 0), NQ_AXIS_Y, kPi / 2));
  nqut_BlockModel child;
  setUpBlock(child, 2, 2, 2, nq_Vector(0, 0, -5));
  // With false the child's numbers are kept and read as local to the parent, so (0, 0, -5) becomes
  // 10 - 5 = 5 on the global x axis.
  ASSERT_TRUE(child.setParent(&parent, false));
  ASSERT_TRUE(child.collider.refresh());
  // The parent looks along -x, so the child's local -z is global -x.
  EXPECT_VEC_NEAR(child.collider.getCentre(), nq_Vector(5, 0, 0), 1e-9);
  EXPECT_VEC_NEAR(child.collider.getAxis(2), nq_Vector(-1, 0, 0), 1e-9);
  EXPECT_VEC_NEAR(child.collider.getAxis(0), nq_Vector(0, 0, 1), 1e-9);
}

TEST(BoxColliderTest, AxesStayUnitUnderAScaledParent) {
  nqut_BlockModel parent;
  ASSERT_TRUE(parent.setScale(2.0));
  nqut_BlockModel child;
  setUpBlock(child, 2, 2, 2, nq_Vector(5, 0, 0));
  ASSERT_TRUE(child.setParent(&parent, false));
  ASSERT_TRUE(child.collider.refresh());
  // The parent's scale reaches the centre, 5 * 2 = 10, but must not reach the axes, which have to
  // stay of length 1.
  EXPECT_VEC_NEAR(child.collider.getCentre(), nq_Vector(10, 0, 0), 1e-9);
  expectOrthonormal(child.collider);
  EXPECT_VEC_NEAR(child.collider.getAxis(2), nq_Vector(0, 0, -1), 1e-12);
}

TEST(BoxColliderTest, AxesFollowTheDrawnFrameWhenTheUpVectorIsNotPerpendicular) {
  nqut_BlockModel block;
  setUpBlock(block, 2, 2, 2, nq_Vector());
  // A new direction keeps the old up vector, which is then not perpendicular to it.
  ASSERT_TRUE(block.glVec(0, -1, -1));
  ASSERT_TRUE(block.collider.refresh());
  expectOrthonormal(block.collider);
  // The normalized direction is (0, -h, -h). Taking its share out of the old up vector (0, 1, 0)
  // leaves (0, 0.5, -0.5), which normalizes to (0, h, -h): axis 1 is corrected while the direction
  // is kept.
  const double h = std::sqrt(0.5);
  EXPECT_VEC_NEAR(block.collider.getAxis(2), nq_Vector(0, -h, -h), 1e-12);
  EXPECT_VEC_NEAR(block.collider.getAxis(1), nq_Vector(0, h, -h), 1e-12);
  EXPECT_VEC_NEAR(block.collider.getAxis(0), nq_Vector(-1, 0, 0), 1e-12);
  // The same frame the model is drawn with.
  const nq_OrthoMatrix& drawn = block.getRigidMatrix();
  EXPECT_VEC_NEAR(block.collider.getAxis(1), drawn.getCol(1).getVector(), 1e-9);
  // Axis 0 points opposite to the drawn x column, as it does for an unturned block, so the column
  // is negated.
  EXPECT_VEC_NEAR(block.collider.getAxis(0), -drawn.getCol(0).getVector(), 1e-9);

  // Looking straight along the up vector still gives a proper frame.
  ASSERT_TRUE(block.glVec(0, 1, 0));
  // Direction and up are parallel here, so their cross product is zero and up cannot supply the
  // other axes. The test fixes the direction, the orthonormality and the agreement with the drawn
  // frame, but not which perpendicular is chosen.
  ASSERT_TRUE(block.collider.refresh());
  expectOrthonormal(block.collider);
  EXPECT_VEC_NEAR(block.collider.getAxis(2), nq_Vector(0, 1, 0), 1e-12);
  EXPECT_VEC_NEAR(block.collider.getAxis(1), block.getRigidMatrix().getCol(1).getVector(),
                  1e-9);
}

// ---- closest offset ----------------------------------------------------------------------

TEST(BoxColliderTest, ClosestOffsetOfTheUnitCube) {
  nqut_BlockModel cube;
  setUpBlock(cube, 1, 1, 1, nq_Vector());
  struct Case {
    nq_Vector p;
    nq_Vector expected;
    const char* what;
  } cases[] = {
      {{3, 0, 0}, {-2.5, 0, 0}, "outside a face"},
      {{-3, 0, 0}, {2.5, 0, 0}, "outside the opposite face"},
      {{0, -0.7, 0}, {0, 0.2, 0}, "just below"},
      {{0.2, 0.1, 0}, {0, 0, 0}, "inside"},
      {{0, 0, 0}, {0, 0, 0}, "centre"},
      {{0.5, 0.3, -0.5}, {0, 0, 0}, "on an edge of the surface"},
      {{0.5, 0.5, 0.5}, {0, 0, 0}, "on a corner"},
      {{2, 2, 0}, {-1.5, -1.5, 0}, "beyond an edge"},
      {{0.1, -2, 4}, {0, 1.5, -3.5}, "beyond another edge"},
      {{-1, 2, -3}, {0.5, -1.5, 2.5}, "beyond a corner"},
      {{0.75, 0.75, 0.75}, {-0.25, -0.25, -0.25}, "near a corner"},
  };
  for (const Case& c : cases) {
    // Each axis is handled separately: a coordinate within the half-size gives 0, the others lead
    // back to the face. The offset runs slightly past the face, at most 7e-8 here (4 on a
    // half-size of 0.5), so the tolerance must stay above that.
    EXPECT_VEC_NEAR(cube.collider.closestOffset(c.p), c.expected, 1e-7) << c.what;
  }
}

TEST(BoxColliderTest, OffsetEndsJustInsideTheFace) {
  nqut_BlockModel cube;
  setUpBlock(cube, 1, 1, 1, nq_Vector());
  const nq_Vector p(3, 0, 0);
  const nq_Vector reached = p + cube.collider.closestOffset(p);
  // e = 6: the extra is (e - 1) * 1e-8 past the face.
  EXPECT_NEAR(reached.x, 0.5 - 5e-8, 1e-12);
  // Ending inside is what makes a second query return exactly zero; a point left on the outer side
  // by rounding would get another tiny offset.
  EXPECT_EQ(cube.collider.closestOffset(reached).length(), 0.0);
}

TEST(BoxColliderTest, ClosestOffsetOfAPlacedBoxFollowsItsTurn) {
  nqut_BlockModel block;
  setUpBlock(block, 2, 4, 6, nq_Vector(10, 0, 0));
  // Before: x in [9, 11], y in [-2, 2], z in [-3, 3].
  EXPECT_VEC_NEAR(block.collider.closestOffset(nq_Vector(10, 0, 5)), nq_Vector(0, 0, -2), 1e-7);
  EXPECT_VEC_NEAR(block.collider.closestOffset(nq_Vector(14, 0, 0)), nq_Vector(-3, 0, 0), 1e-7);
  EXPECT_VEC_NEAR(block.collider.closestOffset(nq_Vector(10, 5, 0)), nq_Vector(0, -3, 0), 1e-7);
  // A quarter turn about the vertical through its centre: x in [7, 13], z in [-1, 1].
  ASSERT_TRUE(block.glRotateWithVec(nq_Vector(10, 0, 0), NQ_AXIS_Y, kPi / 2));
  // The half-sizes 1 and 3 have changed places between x and z, so z = 5 is now 4 away from the
  // face at 1, where it was 2 away from the face at 3.
  EXPECT_VEC_NEAR(block.collider.closestOffset(nq_Vector(10, 0, 5)), nq_Vector(0, 0, -4), 1e-7);
  EXPECT_VEC_NEAR(block.collider.closestOffset(nq_Vector(14, 0, 0)), nq_Vector(-1, 0, 0), 1e-7);
  EXPECT_VEC_NEAR(block.collider.closestOffset(nq_Vector(12, 0, 0)), nq_Vector(), 1e-7);
  // Moving the model moves the box at the next test.
  ASSERT_TRUE(block.glMove(0, 10, 0));
  // The box now spans y from 8 to 12, so the point at y = 5 lies 3 below it.
  EXPECT_VEC_NEAR(block.collider.closestOffset(nq_Vector(10, 5, 0)), nq_Vector(0, 3, 0), 1e-7);
}

TEST(BoxColliderTest, TinyOrNegativeHalfSizesLeaveTheirAxisOpen) {
  nqut_BlockModel slab;
  setUpBlock(slab, 1, 0, 1, nq_Vector());
  // A zero half-size puts no limit on y, so a point 100 above counts as inside. The other axes
  // still work: x = 2 is brought back to 0.5 below.
  EXPECT_VEC_NEAR(slab.collider.closestOffset(nq_Vector(0, 100, 0)), nq_Vector(), 0.0);
  EXPECT_VEC_NEAR(slab.collider.closestOffset(nq_Vector(2, 100, 0)), nq_Vector(-1.5, 0, 0),
                  1e-7);
  slab.collider.setSize(1, -4, 1);
  EXPECT_VEC_NEAR(slab.collider.closestOffset(nq_Vector(0, -50, 0)), nq_Vector(), 0.0);
}

TEST(BoxColliderTest, WithoutAModelNothingIsNearOrHit) {
  nqut_BoxCollider c;
  c.setSize(1, 1, 1);
  EXPECT_VEC_NEAR(c.closestOffset(nq_Vector(3, 0, 0)), nq_Vector(), 0.0);
  nq_Vector out(7, 7, 7);
  EXPECT_FALSE(c.sphereTest(nq_Vector(3, 0, 0), 5.0, &out));
  EXPECT_VEC_NEAR(out, nq_Vector(), 0.0);
  // Without a model the two tests treat the output differently: sphereTest() zeroes it,
  // sweptTest() leaves it as it was. Callers have to go by the return value.
  out.set(7, 7, 7);
  EXPECT_FALSE(c.sweptTest(nq_Vector(3, 0, 0), 5.0, nq_Vector(-3, 0, 0), &out));
  EXPECT_VEC_NEAR(out, nq_Vector(7, 7, 7), 0.0);
}

// ---- sphere test -------------------------------------------------------------------------

TEST(BoxColliderTest, SphereTestGivesThePenetrationTowardsTheBox) {
  nqut_BlockModel cube;
  setUpBlock(cube, 1, 1, 1, nq_Vector());
  nq_Vector out;
  // The ball's centre is 2.5 from the face at x = 0.5, so a radius of 3 overlaps by 0.5, pointing
  // to -x.
  EXPECT_TRUE(cube.collider.sphereTest(nq_Vector(3, 0, 0), 3.0, &out));
  EXPECT_VEC_NEAR(out, nq_Vector(-0.5, 0, 0), 1e-7);
  // Beyond an edge the push is along the diagonal.
  EXPECT_TRUE(cube.collider.sphereTest(nq_Vector(1.5, 1.5, 0), 2.0, &out));
  // The nearest edge is at (0.5, 0.5), which makes the offset (-1, -1, 0) with length 1.414.
  // Scaling by (2 - 1.414) / 1.414 = 0.414 shortens it to the overlap of 0.586.
  const double gap = std::sqrt(2.0);
  EXPECT_VEC_NEAR(out, nq_Vector(-1, -1, 0) * ((2.0 - gap) / gap), 1e-7);
  // The penetration vector's length is the overlap plus 1e-8.
  EXPECT_NEAR(out.length(), 2.0 - gap + 1e-8, 1e-7);
}

TEST(BoxColliderTest, SphereTestIsStrict) {
  nqut_BlockModel cube;
  setUpBlock(cube, 1, 1, 1, nq_Vector());
  const nq_Vector p(3, 0, 0);
  // The distance is asked from the collider because it is slightly more than 2.5. A radius of
  // exactly this distance is a miss, and 1e-9 more is a hit.
  const double dist = cube.collider.closestOffset(p).length();
  nq_Vector out(7, 7, 7);
  EXPECT_FALSE(cube.collider.sphereTest(p, dist, &out));
  EXPECT_VEC_NEAR(out, nq_Vector(), 0.0);
  EXPECT_FALSE(cube.collider.sphereTest(p, 1.0, &out));
  EXPECT_VEC_NEAR(out, nq_Vector(), 0.0);
  EXPECT_TRUE(cube.collider.sphereTest(p, dist + 1e-9, &out));
  EXPECT_LT(out.x, 0.0);
}

TEST(BoxColliderTest, CentreInsideOverlapsWithAZeroVector) {
  nqut_BlockModel cube;
  setUpBlock(cube, 1, 1, 1, nq_Vector());
  nq_Vector out(7, 7, 7);
  // With the centre inside there is no direction to push in, so the test reports a hit with a zero
  // vector. A zero contact therefore does not mean a miss.
  EXPECT_TRUE(cube.collider.sphereTest(nq_Vector(0.2, 0.1, 0), 1.0, &out));
  EXPECT_VEC_NEAR(out, nq_Vector(), 0.0);
  // A null output is allowed.
  EXPECT_TRUE(cube.collider.sphereTest(nq_Vector(0.2, 0.1, 0), 1.0, nullptr));
  EXPECT_FALSE(cube.collider.sphereTest(nq_Vector(5, 0, 0), 1.0, nullptr));
}

// ---- swept test --------------------------------------------------------------------------

class FloorTest : public ::testing::Test {
 protected:
  // Centred at -0.5 with half-height 0.5, the floor has its top face at y = 0, so a ball of radius
  // 10 rests at y = 10.
  void SetUp() override { setUpBlock(floor_, 1000, 1, 1000, nq_Vector(0, -0.5, 0)); }
  nqut_BlockModel floor_;
};

TEST_F(FloorTest, FallFromThirtyMarchesToTheTopFace) {
  const nq_Vector p(0, 30, 0);
  const nq_Vector v(0, -30, 0);
  nq_Vector out;
  ASSERT_TRUE(floor_.collider.sweptTest(p, 10.0, v, &out));
  // The contact is the overlap of 1 at y = 9 plus the 9 units of motion not yet used, 10 in all,
  // so 20 of the 30 remain allowed.
  EXPECT_VEC_NEAR(v - out, nq_Vector(0, -20, 0), 1e-6);
  EXPECT_NEAR((p + v - out).y, 10.0, 1e-6);
  // The first touching step is y = 9, with 9 units of the motion left.
  nq_Vector atNine;
  EXPECT_FALSE(floor_.collider.sphereTest(nq_Vector(0, 10, 0), 10.0, nullptr));
  ASSERT_TRUE(floor_.collider.sphereTest(nq_Vector(0, 9, 0), 10.0, &atNine));
  EXPECT_VEC_NEAR(out - atNine, nq_Vector(0, -9, 0), 1e-9);
}

TEST_F(FloorTest, RestingBallStaysPut) {
  const nq_Vector v(0, -0.5, 0);
  nq_Vector out;
  // The motion is shorter than one step, so only its end at y = 9.5 is tested. The overlap of 0.5
  // cancels the motion completely.
  ASSERT_TRUE(floor_.collider.sweptTest(nq_Vector(0, 10, 0), 10.0, v, &out));
  EXPECT_VEC_NEAR(v - out, nq_Vector(), 1e-6);
}

TEST_F(FloorTest, ShortAndZeroMotionsTestOnePlace) {
  nq_Vector swept, still;
  // Zero motion: the test at the start.
  EXPECT_TRUE(floor_.collider.sweptTest(nq_Vector(0, 9, 0), 10.0, nq_Vector(), &swept));
  ASSERT_TRUE(floor_.collider.sphereTest(nq_Vector(0, 9, 0), 10.0, &still));
  EXPECT_VEC_NEAR(swept, still, 0.0);
  // Shorter than a step: the test at the end only, even when the start overlaps.
  EXPECT_FALSE(floor_.collider.sweptTest(nq_Vector(0, 9.5, 0), 10.0, nq_Vector(0, 0.9, 0),
                                         &swept));
  EXPECT_VEC_NEAR(swept, nq_Vector(), 0.0);
  EXPECT_TRUE(floor_.collider.sweptTest(nq_Vector(0, 10.5, 0), 10.0, nq_Vector(0, -0.9, 0),
                                        &swept));
  ASSERT_TRUE(floor_.collider.sphereTest(nq_Vector(0, 9.6, 0), 10.0, &still));
  EXPECT_VEC_NEAR(swept, still, 1e-12);
}

TEST_F(FloorTest, SmallerStepsRestOnTheSameFace) {
  ASSERT_TRUE(floor_.collider.setStep(0.25));
  const nq_Vector p(3, 30, -4);
  const nq_Vector v(0, -30, 0);
  nq_Vector out;
  // The march now first overlaps at y = 9.75, with an overlap of 0.25 and 9.75 left over. The sum
  // is again 10, so the resting place does not depend on the step.
  ASSERT_TRUE(floor_.collider.sweptTest(p, 10.0, v, &out));
  EXPECT_VEC_NEAR(p + v - out, nq_Vector(3, 10, -4), 1e-6);
}

TEST_F(FloorTest, MotionAboveTheFloorDoesNotHit) {
  nq_Vector out(7, 7, 7);
  // At y = 10 the ball touches without overlapping, and the test is strict, so rolling along the
  // floor is not a contact.
  EXPECT_FALSE(floor_.collider.sweptTest(nq_Vector(0, 10, 0), 10.0, nq_Vector(5, 0, -3), &out));
  EXPECT_VEC_NEAR(out, nq_Vector(), 0.0);
  // Past the edge of the floor nothing holds the ball.
  EXPECT_FALSE(floor_.collider.sweptTest(nq_Vector(520, 5, 0), 10.0, nq_Vector(0, -30, 0),
                                         &out));
}

TEST_F(FloorTest, EndlessMotionIsRefused) {
  nq_Vector out(7, 7, 7);
  ErrorCapture capture;
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(floor_.collider.sweptTest(nq_Vector(0, 30, 0), 10.0, nq_Vector(0, -inf, 0),
                                         &out));
  EXPECT_REPORT(capture, "nqut_BoxCollider", "sweptTest", 1, "Motion Value Error.");
  EXPECT_VEC_NEAR(out, nq_Vector(), 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(floor_.collider.sweptTest(nq_Vector(0, 30, 0), 10.0, nq_Vector(nan, 0, 0),
                                         &out));
  EXPECT_REPORT(capture, "nqut_BoxCollider", "sweptTest", 1, "Motion Value Error.");
}

TEST(BoxColliderTest, VeryLongMotionsFinishAndStopAtTheBox) {
  nqut_BlockModel cube;
  setUpBlock(cube, 1, 1, 1, nq_Vector());
  const nq_Vector p(-1e9, 0, 0);
  const nq_Vector v(2e9, 0, 0);
  nq_Vector out;
  // At the default step of 1 this motion has two billion steps, so the sweep cannot test every one
  // of them and has to pass over the empty stretch.
  ASSERT_TRUE(cube.collider.sweptTest(p, 1.0, v, &out));
  // First touching step at x = -1, pushed back to one radius before the face.
  EXPECT_NEAR((p + v - out).x, -1.5, 1e-5);
  // Far past the box: no hit, and no billion steps to get there.
  EXPECT_FALSE(cube.collider.sweptTest(nq_Vector(-1e9, 50, 0), 1.0, v, &out));
}

// ---- a ball among the game's blocks ------------------------------------------------------

// The game's per-frame resolution: every collider tests the unchanged start against the
// velocity as corrected by the earlier ones, and a contact stops the vertical motion.
class BallAmongBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUpBlock(floor_, 1000, 1, 1000, nq_Vector(0, -0.5, 0));
    // The cube stands on the floor: its top is at y = 15 and its sides at x and z = 7.5 either
    // way.
    setUpBlock(cube_, 15, 15, 15, nq_Vector(0, 7.5, 0));
  }

  // Returns whether any collider touched.
  bool frame(nq_Vector& position, nq_Vector& velocity) {
    bool touched = false;
    for (nqut_BlockModel* block : {&floor_, &cube_}) {
      nq_Vector contact;
      if (block->collider.sweptTest(position, kRadius, velocity, &contact)) {
        // Taking off the contact leaves the allowed motion. Zeroing y afterwards also drops the
        // allowed vertical part, so only sideways motion survives a contact.
        velocity -= contact;
        velocity.y = 0.0;
        touched = true;
      }
    }
    // The position moves once, after both blocks have been tested from the same start; moving it
    // inside the loop would apply the motion twice.
    position += velocity;
    return touched;
  }

  static constexpr double kRadius = 10.0;
  nqut_BlockModel floor_;
  nqut_BlockModel cube_;
};

TEST_F(BallAmongBlocksTest, FallingOntoTheCubeComesToRestOnItsTop) {
  // A contact drops the rest of that frame's vertical motion, so the ball settles over a few
  // frames while the pull downwards goes on.
  nq_Vector position(2, 40, -3);
  nq_Vector velocity;
  int contacts = 0;
  // The speed grows by 0.5 a frame, so seven frames fall 0.5 * (1 + ... + 7) = 14, from 40 to 26.
  // The eighth would reach 22, touches and is dropped. The ball then settles at 15 + 10 = 25 and
  // touches in nearly every later frame.
  for (int i = 0; i < 60; ++i) {
    velocity.y -= 0.5;
    contacts += frame(position, velocity) ? 1 : 0;
  }
  EXPECT_GT(contacts, 40);
  EXPECT_NEAR(position.y, 25.0, 1e-6);
  EXPECT_NEAR(position.x, 2.0, 1e-9);
  EXPECT_NEAR(position.z, -3.0, 1e-9);
}

TEST_F(BallAmongBlocksTest, OneFallStopsOnTheCubeTop) {
  const nq_Vector p(0, 40, 0);
  const nq_Vector v(0, -20, 0);
  nq_Vector out;
  ASSERT_TRUE(cube_.collider.sweptTest(p, kRadius, v, &out));
  EXPECT_VEC_NEAR(v - out, nq_Vector(0, -15, 0), 1e-6);
}

TEST_F(BallAmongBlocksTest, RollingIntoTheSideStopsAtTheFace) {
  nq_Vector position(-30, 10, 0);
  for (int i = 0; i < 40; ++i) {
    // The velocity starts afresh each frame. Twelve frames lead from -30 to -18; the thirteenth is
    // cut to 0.5 and ends at -7.5 - 10 = -17.5, and from there the contact takes the whole motion.
    nq_Vector velocity(1, 0, 0);
    frame(position, velocity);
    // Never inside the cube by more than the test tolerance.
    EXPECT_GE(-7.5 - position.x, kRadius - 1e-6) << "frame " << i;
  }
  EXPECT_NEAR(position.x, -17.5, 1e-6);
  EXPECT_NEAR(position.y, 10.0, 1e-12);
}

TEST_F(BallAmongBlocksTest, OneSideMoveStopsAtTheFace) {
  const nq_Vector v(5, 0, 0);
  nq_Vector out;
  ASSERT_TRUE(cube_.collider.sweptTest(nq_Vector(-20, 10, 0), kRadius, v, &out));
  EXPECT_VEC_NEAR(v - out, nq_Vector(2.5, 0, 0), 1e-6);
}

// ---- the march against a step-by-step reference ---------------------------------------

// Every step tested in turn, as the march is defined.
bool referenceSweep(nqut_BoxCollider& c, const nq_Vector& p, double r, const nq_Vector& v,
                    nq_Vector* out) {
  // On a hit the output is added to, so it must not be null here. If the refresh fails it stays
  // untouched, as with sweptTest().
  if (!c.refresh()) return false;
  const double len = v.length();
  const double step = c.getStep();
  if (len < 1e-8) return c.sphereTest(p, r, out);
  if (len < step) return c.sphereTest(p + v, r, out);
  const nq_Vector dir = v / len;
  nq_Vector q = p;
  // The first step is taken before the loop, and the start itself is not tested. A length of 2.5
  // with step 1 tests the places at 1 and 2, and then the end at 2.5.
  double remaining = len - step;
  q += dir * step;
  bool hit = c.sphereTest(q, r, out);
  while (!hit && remaining >= step) {
    remaining -= step;
    q += dir * step;
    hit = c.sphereTest(q, r, out);
  }
  // The unused motion is added to the overlap, so that subtracting the contact from the velocity
  // stops the ball at the touching place and not a leftover further on.
  if (hit) {
    *out += dir * remaining;
    return true;
  }
  return c.sphereTest(q + dir * remaining, r, out);
}

TEST(BoxColliderTest, MarchMatchesTestingEveryStep) {
  nqut_BlockModel block;
  setUpBlock(block, 6, 2, 4, nq_Vector(1, 2, -1));
  // A turn about a slanted axis keeps the box's axes away from the global ones, so mixed-up axes
  // would show.
  ASSERT_TRUE(block.glRotateWithVec(nq_Vector(1, 2, -1), nq_Vector(2, 3, 1), 0.7));
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> coord(-40.0, 40.0);
  std::uniform_real_distribution<double> radius(0.2, 8.0);
  const double steps[] = {1.0, 0.25, 0.7, 3.0};
  int hits = 0;
  for (int i = 0; i < 800; ++i) {
    ASSERT_TRUE(block.collider.setStep(steps[i % 4]));
    const nq_Vector p(coord(rng), coord(rng), coord(rng));
    // Aim near the box most of the time so that hits, grazes and misses all occur.
    const nq_Vector target(coord(rng) / 8 + 1, coord(rng) / 8 + 2, coord(rng) / 8 - 1);
    // The target lies within 5 of the block's centre on each axis. Every third motion is doubled
    // and runs on past its target; the others end there. With four step sizes in turn, all twelve
    // combinations occur.
    const nq_Vector v = (target - p) * (i % 3 == 0 ? 2.0 : 1.0);
    const double r = radius(rng);
    // Both outputs start from the same odd value, so a sweep that wrongly leaves its output alone
    // shows up as a difference.
    nq_Vector expected(7, 7, 7);
    nq_Vector actual(7, 7, 7);
    const bool expectedHit = referenceSweep(block.collider, p, r, v, &expected);
    const bool actualHit = block.collider.sweptTest(p, r, v, &actual);
    ASSERT_EQ(actualHit, expectedHit) << "case " << i;
    EXPECT_VEC_NEAR(actual, expected, 1e-9);
    hits += actualHit ? 1 : 0;
  }
  // The bounds make sure that both outcomes occur often; if nearly all cases were hits or misses,
  // the agreement would say little.
  EXPECT_GT(hits, 100);
  EXPECT_LT(hits, 700);
}

}  // namespace
