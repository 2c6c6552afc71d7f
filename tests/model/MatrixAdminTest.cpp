#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nq/math/Quaternion.h>
#include <nq/model/MatrixAdmin.h>
#include "model/ModelTestUtil.h"
#include "support/ErrorCapture.h"

using namespace model_test;

namespace {

// Gives a level object turned by head alone. With the pi/2 used most often below it faces world
// +X, and its right-hand side points to world +Z.
nq_MatrixAdmin headedAt(double head, const nq_Vector& position = nq_Vector()) {
  nq_MatrixAdmin m;
  m.glAngle(head, 0.0, 0.0);
  m.glPosition(position);
  return m;
}

TEST(MatrixAdminTest, NewPlacementIsTheIdentity) {
  nq_MatrixAdmin m;
  EXPECT_EQ(m.getObjectKind(), NQ_OBJ_NONE);
  EXPECT_EQ(nq_MatrixAdmin(NQ_OBJ_MODEL).getObjectKind(), NQ_OBJ_MODEL);
  // A tolerance of 0.0 asks for exact values: a new placement must not carry rounding from a
  // computation.
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(0, 0, 0), 0.0));
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(0, 0, -1), 0.0));
  EXPECT_TRUE(vecNear(m.getUpvec(), nq_Vector(0, 1, 0), 0.0));
  EXPECT_TRUE(angleNear(m.getAngle(), nq_Angle(0, 0, 0), 0.0));
  EXPECT_FALSE(m.isScaled());
  EXPECT_EQ(m.getScale(), 1.0);
  EXPECT_TRUE(matrixNear(m.getRigidMatrix(), nq_OrthoMatrix(), 0.0));
  EXPECT_TRUE(matrixNear(m.getMatrix(), nq_OrthoMatrix(), 0.0));
}

TEST(MatrixAdminTest, GlFocusTurnsHeadAndPitchTowardsTheTarget) {
  nq_MatrixAdmin m;
  // From the origin the target (1, 0, 0) lies along +X, a quarter turn of head away from the
  // initial -Z.
  ASSERT_TRUE(m.glFocus(1, 0, 0));
  EXPECT_TRUE(angleNear(m.getAngle(), nq_Angle(kPi / 2, 0, 0)));
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(1, 0, 0)));
  EXPECT_TRUE(placementConsistent(m));

  nq_MatrixAdmin up;
  // Straight up there is no horizontal part to give a head, so head is 0 and pitch pi/2.
  ASSERT_TRUE(up.glFocus(nq_Vector(0, 5, 0)));
  EXPECT_TRUE(angleNear(up.getAngle(), nq_Angle(0, kPi / 2, 0)));
  EXPECT_TRUE(vecNear(up.getVec(), nq_Vector(0, 1, 0)));
  EXPECT_TRUE(placementConsistent(up));

  // The target is taken relative to the position; the bank survives.
  nq_MatrixAdmin banked;
  banked.glAngle(0, 0, 0.4);
  banked.glPosition(1, 1, 1);
  // The way to the target is (1, 1, 5) - (1, 1, 1) = (0, 0, 4), which means head pi. Taken from
  // the origin instead, the direction would be wrong.
  ASSERT_TRUE(banked.glFocus(1, 1, 5));
  EXPECT_TRUE(angleNear(banked.getAngle(), nq_Angle(kPi, 0, 0.4)));
  EXPECT_TRUE(vecNear(banked.getVec(), nq_Vector(0, 0, 1)));
  EXPECT_TRUE(placementConsistent(banked));
}

TEST(MatrixAdminTest, LoFocusTakesTheTargetInTheObjectsAxes) {
  nq_MatrixAdmin m = headedAt(kPi / 2, nq_Vector(3, 0, 0));
  // The target is a local offset from the object, so its position (3, 0, 0) does not enter into
  // the direction. The head goes from pi/2 to pi.
  ASSERT_TRUE(m.loFocus(1, 0, 0));  // the object's right is world +Z here
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(0, 0, 1)));
  EXPECT_TRUE(angleNear(m.getAngle(), nq_Angle(kPi, 0, 0)));
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(3, 0, 0)));
  EXPECT_TRUE(placementConsistent(m));
}

TEST(MatrixAdminTest, UpVectorSetsTheBankUnlessParallel) {
  ErrorCapture capture;
  nq_MatrixAdmin m;
  // The object looks along -Z, and an up vector along +Z is just as unusable as one along -Z: it
  // has no part across the line of sight from which a bank could be taken.
  EXPECT_FALSE(m.glUpvec(0, 0, 1));
  EXPECT_REPORT(capture, "nq_MatrixAdmin", "glUpvec", 2, "Up Vector Parallel Error.");
  EXPECT_TRUE(vecNear(m.getUpvec(), nq_Vector(0, 1, 0), 0.0));

  // Up towards +X is a bank of pi/2, in line with the rule that positive bank tilts to that side.
  ASSERT_TRUE(m.glUpvec(1, 0, 0));
  EXPECT_NEAR(m.getAngle().b, kPi / 2, kEps);
  EXPECT_TRUE(vecNear(m.getUpvec(), nq_Vector(1, 0, 0)));
  // The tilt is now to the other side, by 45 degrees, so the bank is -pi/4. The length of the
  // vector must not matter, and the stored one has length 1.
  ASSERT_TRUE(m.glUpvec(nq_Vector(-3, 3, 0)));  // normalised on the way in
  EXPECT_NEAR(m.getAngle().b, -kPi / 4, kEps);
  EXPECT_TRUE(vecNear(m.getUpvec(), nq_Vector(-1, 1, 0) / std::sqrt(2.0)));
  EXPECT_TRUE(placementConsistent(m));

  // loUpvec turns the vector first: local +X of an object headed pi/2 is world +Z.
  nq_MatrixAdmin turned = headedAt(kPi / 2);
  ASSERT_TRUE(turned.loUpvec(1, 0, 0));
  EXPECT_TRUE(vecNear(turned.getUpvec(), nq_Vector(0, 0, 1)));
  EXPECT_NEAR(turned.getAngle().b, kPi / 2, kEps);
  EXPECT_FALSE(turned.loUpvec(0, 0, -1));  // local forward is the direction itself
  EXPECT_REPORT(capture, "nq_MatrixAdmin", "loUpvec", 2, "Up Vector Parallel Error.");
}

TEST(MatrixAdminTest, GlVecParallelToTheUpVectorGivesBankZeroAndKeepsTheUpVector) {
  ErrorCapture capture;
  nq_MatrixAdmin m;
  m.glAngle(0.3, 0.0, 0.2);
  const nq_Vector up = m.getUpvec();
  // The new direction is the old up vector, so the bank is undefined. That is no error here: bank
  // becomes 0 and the old up vector stays, now parallel to the direction.
  ASSERT_TRUE(m.glVec(up * 4.0));
  EXPECT_TRUE(capture.empty());
  EXPECT_EQ(m.getAngle().b, 0.0);
  EXPECT_TRUE(vecNear(m.getUpvec(), up, 0.0));
  EXPECT_TRUE(vecNear(m.getVec(), up));
  // With the up vector parallel to the direction it cannot match the angle, so the matrix is
  // checked alone and placementConsistent is not called.
  EXPECT_TRUE(matrixNear(m.getRigidMatrix(), expectedRigid(m)));
}

TEST(MatrixAdminTest, AnglesAndVectorsDescribeTheSameOrientation) {
  // The pitches stay clear of straight up and down, so each orientation has one angle that can be
  // recovered.
  const std::vector<nq_Angle> angles = {
      {0.3, 0.2, 0.1}, {-2.5, -1.0, 3.0}, {1.2, 0.7, -1.4}, {kPi / 2, 0.0, -kPi / 2}};
  for (const nq_Angle& a : angles) {
    nq_MatrixAdmin byAngle;
    byAngle.glAngle(a);
    EXPECT_TRUE(angleNear(byAngle.getAngle(), a, 0.0));
    EXPECT_TRUE(placementConsistent(byAngle));
    // The same orientation given as vectors recovers the angle.
    nq_MatrixAdmin byVectors;
    // The direction has to come first, since the bank is worked out from the up vector relative to
    // the current direction.
    byVectors.glVec(byAngle.getVec());
    byVectors.glUpvec(byAngle.getUpvec());
    EXPECT_TRUE(angleNear(byVectors.getAngle(), a, 1e-9)) << a.h << " " << a.p << " " << a.b;
    EXPECT_TRUE(matrixNear(byVectors.getRigidMatrix(), byAngle.getRigidMatrix()));
  }
}

TEST(MatrixAdminTest, LoAngleTurnsInTheObjectsOwnFrame) {
  nq_MatrixAdmin m = headedAt(kPi / 2);
  ASSERT_TRUE(m.loAngle(kPi / 2, 0, 0));
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(0, 0, 1)));
  // Head pi and head -pi are the same heading, and rounding may produce either, so the sign is
  // dropped.
  EXPECT_NEAR(std::fabs(m.getAngle().h), kPi, kEps);
  // A local pitch on a headed object lifts the direction in its own vertical plane.
  nq_MatrixAdmin p = headedAt(kPi / 2);
  // The object faces +X, so lifting its nose by 45 degrees gives (1, 1, 0) over the root of 2.
  // Head stays at pi/2 and bank at 0.
  ASSERT_TRUE(p.loAngle(0, kPi / 4, 0));
  EXPECT_TRUE(vecNear(p.getVec(), nq_Vector(1, 1, 0) / std::sqrt(2.0)));
  EXPECT_TRUE(angleNear(p.getAngle(), nq_Angle(kPi / 2, kPi / 4, 0)));
  EXPECT_TRUE(placementConsistent(p));
}

TEST(MatrixAdminTest, MovesInBothFrames) {
  nq_MatrixAdmin m = headedAt(kPi / 2, nq_Vector(1, 2, 3));
  // Local forward is world +X here, so x goes from 1 to 2. The same numbers given to glMove lower
  // z from 3 to 2.
  ASSERT_TRUE(m.loMove(0, 0, -1));
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(2, 2, 3)));
  ASSERT_TRUE(m.glMove(nq_Vector(0, 0, -1)));
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(2, 2, 2)));
  // The scale does not stretch a local move.
  m.setScale(5);
  ASSERT_TRUE(m.loMove(nq_Vector(0, 1, 0)));
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(2, 3, 2)));
  EXPECT_TRUE(placementConsistent(m));
}

TEST(MatrixAdminTest, GlRotateMovesThePositionOnly) {
  nq_MatrixAdmin m;
  m.glPosition(1, 0, 0);
  ASSERT_TRUE(m.glRotate(nq_Vector(0, 0, 0), NQ_AXIS_Y, kPi / 2));
  // A right-handed quarter turn about Y takes +X to -Z. The object keeps looking along -Z, as only
  // its position is turned.
  EXPECT_TRUE(vecNear(m.getPosition(), nq_Vector(0, 0, -1)));
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(0, 0, -1), 0.0));

  nq_MatrixAdmin w;
  w.glPosition(1, 0, 0);
  ASSERT_TRUE(w.glRotateWithVec(0, 0, 0, NQ_AXIS_Y, kPi / 2));
  EXPECT_TRUE(vecNear(w.getPosition(), nq_Vector(0, 0, -1)));
  // With the vectors included, the old direction -Z is turned as well and becomes -X.
  EXPECT_TRUE(vecNear(w.getVec(), nq_Vector(-1, 0, 0)));
  EXPECT_TRUE(placementConsistent(w));

  // About an origin other than zero.
  nq_MatrixAdmin o;
  o.glPosition(3, 0, 0);
  // The offset from the origin of the rotation is (1, 0, 0). It turns to (0, 1, 0) and is added
  // back to (2, 0, 0), giving (2, 1, 0).
  ASSERT_TRUE(o.glRotate(2, 0, 0, NQ_AXIS_Z, kPi / 2));
  EXPECT_TRUE(vecNear(o.getPosition(), nq_Vector(2, 1, 0)));
}

// The orbit is the right-handed rotation about the line from A towards B: compare with a
// quaternion rotation about the same axis.
TEST(MatrixAdminTest, OrbitAboutAnArbitraryLineMatchesAQuaternionRotation) {
  const nq_Vector a(1, -2, 0.5);
  const nq_Vector b(2, 0, 3);
  const nq_Vector p(4, 1, -2);
  const double theta = 0.9;
  // The order of the points sets the sense of the turn: from a towards b is the axis, and swapping
  // them would reverse the rotation. setRotation normalises the difference, so the distance
  // between the points is irrelevant.
  nq_Quaternion q;
  q.setRotation(theta, b - a);
  // The line need not pass through the origin, so the point is taken relative to a, turned, and
  // moved back.
  const nq_Vector expected = a + q * (p - a);

  nq_MatrixAdmin byVectors;
  byVectors.glPosition(p);
  ASSERT_TRUE(byVectors.glRotate(a, b, theta));
  EXPECT_TRUE(vecNear(byVectors.getPosition(), expected));
  // glRotate carries the object round without turning it, so the direction is still exactly the
  // initial one.
  EXPECT_TRUE(vecNear(byVectors.getVec(), nq_Vector(0, 0, -1), 0.0));

  nq_MatrixAdmin byScalars;
  byScalars.glPosition(p);
  ASSERT_TRUE(byScalars.glRotate(a.x, a.y, a.z, b.x, b.y, b.z, theta));
  EXPECT_TRUE(vecNear(byScalars.getPosition(), expected));

  nq_MatrixAdmin withVec;
  withVec.glPosition(p);
  ASSERT_TRUE(withVec.glRotateWithVec(a, b, theta));
  EXPECT_TRUE(vecNear(withVec.getPosition(), expected));
  // Direction and up vector are free vectors: they get the rotation but no offset from a.
  EXPECT_TRUE(vecNear(withVec.getVec(), q * nq_Vector(0, 0, -1)));
  EXPECT_TRUE(vecNear(withVec.getUpvec(), q * nq_Vector(0, 1, 0)));
  EXPECT_TRUE(placementConsistent(withVec));

  // Right-handed: a quarter turn about +Z takes +X to +Y.
  nq_MatrixAdmin rh;
  rh.glPosition(1, 0, 0);
  ASSERT_TRUE(rh.glRotateWithVec(0, 0, 0, 0, 0, 1, kPi / 2));
  EXPECT_TRUE(vecNear(rh.getPosition(), nq_Vector(0, 1, 0)));
}

// loRotate goes through the full matrix (scales included), loRotateWithVec through the rigid
// one. Object at (5, 0, 0) facing +X; the local point (0, 0, -1) lies one unit ahead of it.
TEST(MatrixAdminTest, LocalRotationsUseTheFullOrTheRigidMatrix) {
  nq_MatrixAdmin plain = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  // The local point is (6, 0, 0) in the world. Half a turn about the vertical line through it
  // takes the object from x = 5 to x = 7.
  ASSERT_TRUE(plain.loRotate(nq_Vector(0, 0, -1), NQ_AXIS_Y, kPi));
  EXPECT_TRUE(vecNear(plain.getPosition(), nq_Vector(7, 0, 0)));
  EXPECT_TRUE(vecNear(plain.getVec(), nq_Vector(1, 0, 0)));

  nq_MatrixAdmin scaled = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  scaled.setScale(2);
  // With scale 2 the full matrix puts the same local point two units ahead, at (7, 0, 0), and the
  // object ends at x = 9.
  ASSERT_TRUE(scaled.loRotate(0, 0, -1, NQ_AXIS_Y, kPi));
  EXPECT_TRUE(vecNear(scaled.getPosition(), nq_Vector(9, 0, 0)));
  EXPECT_TRUE(vecNear(scaled.getVec(), nq_Vector(1, 0, 0)));

  nq_MatrixAdmin withVec = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  withVec.setScale(2);
  // The same scale has no effect here because the rigid matrix is used, so the centre is again (6,
  // 0, 0). The half turn also reverses the direction.
  ASSERT_TRUE(withVec.loRotateWithVec(0, 0, -1, NQ_AXIS_Y, kPi));
  EXPECT_TRUE(vecNear(withVec.getPosition(), nq_Vector(7, 0, 0)));
  EXPECT_TRUE(vecNear(withVec.getVec(), nq_Vector(-1, 0, 0)));
  EXPECT_TRUE(placementConsistent(withVec));

  // Two-point local forms: the local line from (0,0,-1) upwards is the same axis.
  nq_MatrixAdmin line = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  // Both points go through the matrix, and the line between them is the vertical through (6, 0,
  // 0), so the result equals that of the axis form.
  ASSERT_TRUE(line.loRotate(nq_Vector(0, 0, -1), nq_Vector(0, 1, -1), kPi));
  EXPECT_TRUE(vecNear(line.getPosition(), nq_Vector(7, 0, 0)));
  nq_MatrixAdmin lineScalars = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  ASSERT_TRUE(lineScalars.loRotate(0, 0, -1, 0, 1, -1, kPi));
  EXPECT_TRUE(vecNear(lineScalars.getPosition(), nq_Vector(7, 0, 0)));
  nq_MatrixAdmin lineWithVec = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  ASSERT_TRUE(lineWithVec.loRotateWithVec(0, 0, -1, 0, 1, -1, kPi));
  EXPECT_TRUE(vecNear(lineWithVec.getPosition(), nq_Vector(7, 0, 0)));
  EXPECT_TRUE(vecNear(lineWithVec.getVec(), nq_Vector(-1, 0, 0)));
  nq_MatrixAdmin lineWithVec2 = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  ASSERT_TRUE(lineWithVec2.loRotateWithVec(nq_Vector(0, 0, -1), nq_Vector(0, 1, -1), kPi));
  EXPECT_TRUE(vecNear(lineWithVec2.getVec(), nq_Vector(-1, 0, 0)));
  nq_MatrixAdmin axisWithVec = headedAt(kPi / 2, nq_Vector(5, 0, 0));
  ASSERT_TRUE(axisWithVec.loRotateWithVec(nq_Vector(0, 0, -1), NQ_AXIS_Y, kPi));
  EXPECT_TRUE(vecNear(axisWithVec.getPosition(), nq_Vector(7, 0, 0)));
}

TEST(MatrixAdminTest, ScaleModeAndMatrices) {
  // The turned start matters: with an unrotated matrix, scaling rows and scaling columns would
  // give the same result.
  nq_MatrixAdmin m = headedAt(kPi / 2, nq_Vector(1, 2, 3));
  const nq_OrthoMatrix rigid = m.getRigidMatrix();
  ASSERT_TRUE(m.setScale(2));
  EXPECT_TRUE(m.isScaled());
  // Scales belong to the full matrix alone; the rigid one must not change by a single digit.
  EXPECT_TRUE(matrixNear(m.getRigidMatrix(), rigid, 0.0));
  const nq_Matrix full = m.getMatrix();
  for (unsigned r = 0; r < 3; ++r) {
    for (unsigned c = 0; c < 3; ++c) EXPECT_NEAR(full[r][c], 2.0 * rigid[r][c], kEps);
    // Column 3 is the position and is not multiplied by the scale.
    EXPECT_NEAR(full[r][3], rigid[r][3], kEps);
  }
  // At scale 1 the mode is off and the full matrix equals the rigid one exactly.
  ASSERT_TRUE(m.setScale(1));
  EXPECT_FALSE(m.isScaled());
  EXPECT_TRUE(matrixNear(m.getMatrix(), rigid, 0.0));

  // Per-axis scales multiply the uniform one column by column.
  ASSERT_TRUE(m.setScale(2, 3, 4));
  ASSERT_TRUE(m.prdScale(0.5));
  EXPECT_TRUE(m.isScaled());
  // The uniform 0.5 multiplies the axis scales 2, 3 and 4. The scales act in the axes of the
  // object, before its rotation, hence one factor per column.
  const double expected[3] = {1.0, 1.5, 2.0};
  const nq_Matrix perAxis = m.getMatrix();
  for (unsigned c = 0; c < 3; ++c) {
    for (unsigned r = 0; r < 3; ++r) EXPECT_NEAR(perAxis[r][c], expected[c] * rigid[r][c], kEps);
  }
  EXPECT_TRUE(matrixNear(m.getInverseMatrix() * m.getMatrix(), nq_OrthoMatrix()));
  EXPECT_TRUE(matrixNear(m.getInverseRigidMatrix() * m.getRigidMatrix(), nq_OrthoMatrix()));

  // Back to all ones through the products: the mode goes off again.
  ASSERT_TRUE(m.prdScale(2));
  ASSERT_TRUE(m.prdScale(0.5, 1.0 / 3.0, 0.25));
  EXPECT_FALSE(m.isScaled());
}

TEST(MatrixAdminTest, InverseOfATinyButValidScale) {
  nq_MatrixAdmin m;
  m.glPosition(1, 2, 3);
  // 1e-7 is small but still accepted, while the failure table further down has 5e-9 refused. The
  // inverse holds elements around 1e7, which magnify rounding, so both checks are given wider
  // bounds.
  ASSERT_TRUE(m.setScale(1e-7));
  EXPECT_TRUE(matrixNear(m.getInverseMatrix() * m.getMatrix(), nq_OrthoMatrix(), 1e-6));
  EXPECT_NEAR(m.getInverseMatrix()[0][0], 1e7, 1e-3);
}

TEST(MatrixAdminTest, PerAxisScaleSelectors) {
  nq_MatrixAdmin m;
  ASSERT_TRUE(m.setScale(2, NQ_AXIS_X));
  ASSERT_TRUE(m.setScale(3, NQ_AXIS_Y));
  ASSERT_TRUE(m.setScale(4, NQ_AXIS_Z));
  EXPECT_EQ(m.getScale(NQ_AXIS_X), 2.0);
  EXPECT_EQ(m.getScale(NQ_AXIS_Y), 3.0);
  EXPECT_EQ(m.getScale(NQ_AXIS_Z), 4.0);
  // An unknown axis yields 0, a value that a stored scale cannot have because setScale refuses it.
  EXPECT_EQ(m.getScale(7), 0.0);
  EXPECT_EQ(m.getScale(-1), 0.0);
  ASSERT_TRUE(m.prdScale(0.5, NQ_AXIS_Y));
  EXPECT_EQ(m.getScale(NQ_AXIS_Y), 1.5);

  // An unknown axis succeeds and changes nothing.
  nq_MatrixAdmin plain;
  EXPECT_TRUE(plain.setScale(3, 7));
  EXPECT_TRUE(plain.prdScale(3, 7));
  EXPECT_FALSE(plain.isScaled());
  EXPECT_EQ(plain.getScale(), 1.0);
  for (int axis : {NQ_AXIS_X, NQ_AXIS_Y, NQ_AXIS_Z}) EXPECT_EQ(plain.getScale(axis), 1.0);
}

TEST(MatrixAdminTest, VectorToHeadPitchReportsAZeroDirection) {
  ErrorCapture capture;
  double head = 0.25;
  double pitch = -0.5;
  // Unlike the free function nq_VectorToHeadPitch, this form reports the zero direction itself,
  // under its own class name. Both leave the outputs untouched.
  EXPECT_FALSE(nq_MatrixAdmin::VectorToHeadPitch(nq_Vector(0, 0, 0), head, pitch));
  EXPECT_REPORT(capture, "nq_MatrixAdmin", "VectorToHeadPitch", 1, "Zero Vector Error.");
  EXPECT_EQ(head, 0.25);
  EXPECT_EQ(pitch, -0.5);
  ASSERT_TRUE(nq_MatrixAdmin::VectorToHeadPitch(nq_Vector(0, 0, 2), head, pitch));
  EXPECT_NEAR(head, kPi, kEps);
  EXPECT_NEAR(pitch, 0.0, kEps);
  ASSERT_TRUE(nq_MatrixAdmin::VectorToHeadPitch(nq_Vector(-1, 0, 0), head, pitch));
  EXPECT_NEAR(head, -kPi / 2, kEps);
  EXPECT_TRUE(capture.empty());
}

// Every failure of the error table: exact report, false, placement untouched.
struct FailureCase {
  const char* method;
  int code;
  const char* message;
  std::function<bool(nq_MatrixAdmin&)> call;
  // State the case needs before the failing call, outside the comparison.
  std::function<void(nq_MatrixAdmin&)> prepare = nullptr;
};

// Holds copies of what the getters return, so it does not follow later changes. The scales are
// stored in the order uniform, X, Y, Z.
struct Snapshot {
  nq_Vector position, vec, upvec;
  nq_Angle angle;
  nq_Matrix matrix;
  double scales[4];
  bool scaled;
};

Snapshot snapshotOf(const nq_MatrixAdmin& m) {
  // The members are filled by position, so this list must keep the order of the declarations in
  // Snapshot.
  return {m.getPosition(),
          m.getVec(),
          m.getUpvec(),
          m.getAngle(),
          m.getMatrix(),
          {m.getScale(), m.getScale(NQ_AXIS_X), m.getScale(NQ_AXIS_Y), m.getScale(NQ_AXIS_Z)},
          m.isScaled()};
}

void expectUnchanged(const Snapshot& before, const nq_MatrixAdmin& m) {
  const Snapshot after = snapshotOf(m);
  // Zero tolerance throughout: a failing method that changed the state and computed it back would
  // leave rounding behind and be caught.
  EXPECT_TRUE(vecNear(after.position, before.position, 0.0));
  EXPECT_TRUE(vecNear(after.vec, before.vec, 0.0));
  EXPECT_TRUE(vecNear(after.upvec, before.upvec, 0.0));
  EXPECT_TRUE(angleNear(after.angle, before.angle, 0.0));
  EXPECT_TRUE(matrixNear(after.matrix, before.matrix, 0.0));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after.scales[i], before.scales[i]);
  EXPECT_EQ(after.scaled, before.scaled);
}

TEST(MatrixAdminTest, EveryFailureReportsExactlyAndChangesNothing) {
  const nq_Vector p(1, 2, 3);
  // Most rows fail on the start state alone. The first prdScale row needs a preparation, as the
  // limit applies to the product: 1e-5 is a valid factor, but on a scale of 1e-4 it gives 1e-9.
  // The parallel rows use opposite vectors as well, and glFocus gets the position of the object
  // itself, which leaves no direction.
  const std::vector<FailureCase> cases = {
      {"setScale", 1, "Zero Scale Error.", [](nq_MatrixAdmin& m) { return m.setScale(1e-9); }},
      {"setScale", 1, "Zero Scale Error.", [](nq_MatrixAdmin& m) { return m.setScale(-5e-9); }},
      {"setScale", 2, "Zero Scale Error.",
       [](nq_MatrixAdmin& m) { return m.setScale(0.0, NQ_AXIS_Y); }},
      {"setScale", 3, "Zero Scale Error.",
       [](nq_MatrixAdmin& m) { return m.setScale(1.0, 2.0, 1e-9); }},
      {"prdScale", 1, "Zero Scale Error.",
       [](nq_MatrixAdmin& m) { return m.prdScale(1e-5); },
       [](nq_MatrixAdmin& m) { m.setScale(1e-4); }},
      {"prdScale", 2, "Zero Scale Error.",
       [](nq_MatrixAdmin& m) { return m.prdScale(1e-9, NQ_AXIS_Z); }},
      {"prdScale", 3, "Zero Scale Error.",
       [](nq_MatrixAdmin& m) { return m.prdScale(1.0, 0.0, 1.0); }},
      {"glRotate", 1, "Zero-Vector Defined.",
       [p](nq_MatrixAdmin& m) { return m.glRotate(p, p, 1.0); }},
      {"glRotate", 2, "Zero-Vector Defined.",
       [](nq_MatrixAdmin& m) { return m.glRotate(1, 2, 3, 1, 2, 3, 1.0); }},
      {"loRotate", 1, "Zero-Vector Defined.",
       [p](nq_MatrixAdmin& m) { return m.loRotate(p, p, 1.0); }},
      {"loRotate", 2, "Zero-Vector Defined.",
       [](nq_MatrixAdmin& m) { return m.loRotate(1, 2, 3, 1, 2, 3, 1.0); }},
      {"glRotateWithVec", 1, "Zero-Vector Defined.",
       [p](nq_MatrixAdmin& m) { return m.glRotateWithVec(p, p, 1.0); }},
      {"glRotateWithVec", 2, "Zero-Vector Defined.",
       [](nq_MatrixAdmin& m) { return m.glRotateWithVec(1, 2, 3, 1, 2, 3, 1.0); }},
      {"loRotateWithVec", 1, "Zero-Vector Defined.",
       [p](nq_MatrixAdmin& m) { return m.loRotateWithVec(p, p, 1.0); }},
      {"loRotateWithVec", 2, "Zero-Vector Defined.",
       [](nq_MatrixAdmin& m) { return m.loRotateWithVec(1, 2, 3, 1, 2, 3, 1.0); }},
      {"glFocus", 1, "Zero-Vector Defined.",
       [](nq_MatrixAdmin& m) { return m.glFocus(m.getPosition()); }},
      {"loFocus", 1, "Zero-Vector Defined.",
       [](nq_MatrixAdmin& m) { return m.loFocus(0, 0, 0); }},
      {"glVec", 1, "Zero-Vector Defined.", [](nq_MatrixAdmin& m) { return m.glVec(0, 0, 0); }},
      {"glUpvec", 1, "Zero-Vector Defined.",
       [](nq_MatrixAdmin& m) { return m.glUpvec(0, 0, 0); }},
      {"glUpvec", 2, "Up Vector Parallel Error.",
       [](nq_MatrixAdmin& m) { return m.glUpvec(m.getVec() * -2.0); }},
      {"loUpvec", 1, "UpVector Undefined Error.",
       [](nq_MatrixAdmin& m) { return m.loUpvec(0, 0, 0); }},
      {"loUpvec", 2, "Up Vector Parallel Error.",
       [](nq_MatrixAdmin& m) { return m.loUpvec(0, 0, 3); }},
  };
  for (const FailureCase& c : cases) {
    // The rows share the same assertions, so the trace is what names the failing one in the
    // output.
    SCOPED_TRACE(std::string(c.method) + " code " + std::to_string(c.code));
    // Each row gets a new placement away from the identity, with unequal scales, so that a value
    // reset to its default would be noticed.
    nq_MatrixAdmin m;
    m.glPosition(1, 2, 3);
    m.glAngle(0.3, 0.2, 0.1);
    m.setScale(1.5, 1.0, 2.0);
    if (c.prepare) c.prepare(m);
    // The snapshot comes after the preparation, since that step is meant to change the state, and
    // the capture is created last so that it sees just the call under test.
    const Snapshot before = snapshotOf(m);
    ErrorCapture capture;
    EXPECT_FALSE(c.call(m));
    EXPECT_REPORT(capture, "nq_MatrixAdmin", c.method, c.code, c.message);
    expectUnchanged(before, m);
  }
}

// A target that is not a zero vector but loses enough to rounding when turned that it can no
// longer be normalised.
TEST(MatrixAdminTest, LoFocusReportsATurnedTargetThatCannotBeNormalised) {
  nq_MatrixAdmin m;
  m.glAngle(0.3, 0.2, 0.1);
  // The squares of the components are about 4.15e-13, 0.27e-13 and 5.58e-13 and add up to 1e-12,
  // right at the limit for a zero vector. The last digits therefore decide on which side the
  // turned vector falls.
  const nq_Vector target(6.4443185647814667e-07, 1.6278455124447486e-07, 7.4713370438781857e-07);
  const nq_Vector turned =
      (m.getRigidMatrix() * nq_HVector(target, 0.0)).getVector();
  // Both conditions have to hold for the second check in loFocus to be reached: the target passes
  // as given and fails once turned. The test stops here if either does not.
  ASSERT_FALSE(target.isZero());
  ASSERT_TRUE(turned.isZero()) << "rounding differs on this machine; pick another target";
  const Snapshot before = snapshotOf(m);
  ErrorCapture capture;
  EXPECT_FALSE(m.loFocus(target));
  EXPECT_REPORT(capture, "nq_MatrixAdmin", "loFocus", 2, "Vector Undefined Error.");
  expectUnchanged(before, m);
}

// Whatever sequence of operations runs, the rigid matrix is T(P) * E(angle) and the vectors are
// unit vectors that agree with the angle.
TEST(MatrixAdminTest, InvariantsHoldAfterEveryOperation) {
  nq_MatrixAdmin m;
  // All steps act on one placement, so each starts from whatever the earlier ones left behind. The
  // unequal scales set halfway stay in force, so the later local operations also run on a scaled
  // object.
  const std::vector<std::function<bool(nq_MatrixAdmin&)>> steps = {
      [](nq_MatrixAdmin& a) { return a.glPosition(1, -2, 0.5); },
      [](nq_MatrixAdmin& a) { return a.glFocus(4, 3, -7); },
      [](nq_MatrixAdmin& a) { return a.loMove(0.5, 0.25, -2); },
      [](nq_MatrixAdmin& a) { return a.loAngle(0.4, -0.3, 0.2); },
      [](nq_MatrixAdmin& a) { return a.glUpvec(0.2, 1, 0.3); },
      [](nq_MatrixAdmin& a) { return a.setScale(2, 0.5, 3); },
      [](nq_MatrixAdmin& a) { return a.loRotate(1, 1, 1, NQ_AXIS_X, 0.7); },
      [](nq_MatrixAdmin& a) { return a.glRotateWithVec(0, 1, 0, 1, 2, 2, -1.1); },
      [](nq_MatrixAdmin& a) { return a.loRotateWithVec(0, 0, -2, NQ_AXIS_Z, 0.8); },
      [](nq_MatrixAdmin& a) { return a.loFocus(1, 1, -1); },
      [](nq_MatrixAdmin& a) { return a.loUpvec(1, 1, 0); },
      [](nq_MatrixAdmin& a) { return a.glVec(-1, 0.2, 0.4); },
      [](nq_MatrixAdmin& a) { return a.glRotate(0, 0, 0, 0, 1, 1, 2.0); },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // A step that fails ends the test, because the steps after it would start from a state other
    // than the intended one.
    ASSERT_TRUE(steps[i](m));
    EXPECT_TRUE(placementConsistent(m));
  }
}

}  // namespace
