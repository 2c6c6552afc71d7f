#include <gtest/gtest.h>

#include <cmath>

#include <nq/math/Quaternion.h>
#include "support/ErrorCapture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectNear(const nq_Vector& a, const nq_Vector& b, double eps = 1e-12) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Compares components, so q and -q count as different here even though they describe the same
// rotation.
void expectNear(const nq_Quaternion& a, const nq_Quaternion& b, double eps = 1e-12) {
  EXPECT_NEAR(a.scalarPart, b.scalarPart, eps);
  expectNear(a.vectorPart, b.vectorPart, eps);
}

void expectMatrixNear(const nq_OrthoMatrix& A, const nq_OrthoMatrix& B, double eps) {
  for (unsigned int i = 0; i < 4; ++i) {
    for (unsigned int j = 0; j < 4; ++j) EXPECT_NEAR(A[i][j], B[i][j], eps) << i << "," << j;
  }
}

nq_Quaternion euler(double h, double p, double b) {
  nq_Quaternion q;
  q.setEuler(h, p, b);
  return q;
}

// An axis of zero length would leave the default quaternion in place, which is zero and not the
// identity, so callers pass a real axis.
nq_Quaternion rotation(double theta, const nq_Vector& axis) {
  nq_Quaternion q;
  q.setRotation(theta, axis);
  return q;
}

TEST(QuaternionTest, DefaultIsZeroAndInitIsIdentity) {
  // Unlike a default matrix, a default quaternion is not the identity: it is zero until init or
  // one of the setters runs.
  nq_Quaternion q;
  EXPECT_EQ(q.scalarPart, 0.0);
  EXPECT_EQ(q.vectorPart, nq_Vector());
  EXPECT_EQ(q.squaredNorm(), 0.0);
  q.init();
  EXPECT_EQ(q, nq_Quaternion(1, 0, 0, 0));
  q.set(2, nq_Vector(3, 4, 5));
  EXPECT_EQ(q, nq_Quaternion(2, 3, 4, 5));
  q.set(1, 2, 3, 4);
  EXPECT_EQ(q, nq_Quaternion(1, nq_Vector(2, 3, 4)));
}

TEST(QuaternionTest, SetRotationNormalisesTheAxisAndIgnoresZero) {
  // The starting value is no rotation a setter would produce, so a call that was ignored can be
  // recognised by it.
  nq_Quaternion q(0.5, 1, 2, 3);
  q.setRotation(1.0, nq_Vector(0, 0, 0));
  EXPECT_EQ(q, nq_Quaternion(0.5, 1, 2, 3));
  // An axis of length 5e-13 counts as zero, and the old value stays.
  q.setRotation(1.0, 5e-13, 0, 0);
  EXPECT_EQ(q, nq_Quaternion(0.5, 1, 2, 3));
  // The axis has length 7 and is normalised first. The quaternion carries half the angle, so a
  // quarter turn gives cos(pi/4) and sin(pi/4).
  q.setRotation(kPi / 2, 0, 0, 7);
  expectNear(q, nq_Quaternion(std::cos(kPi / 4), 0, 0, std::sin(kPi / 4)));
  expectNear(q * nq_Vector(1, 0, 0), nq_Vector(0, 1, 0));
  EXPECT_NEAR(q.squaredNorm(), 1.0, 1e-15);
}

TEST(QuaternionTest, NormsAndInversion) {
  nq_Quaternion q(1, 2, 2, 4);
  EXPECT_DOUBLE_EQ(q.squaredNorm(), 25.0);
  EXPECT_DOUBLE_EQ(q.magnitude(), 5.0);
  // The inverse is the conjugate divided by the squared norm: 1 + 4 + 4 + 16 = 25, so the parts
  // become 1/25 = 0.04, -2/25 = -0.08 and -4/25 = -0.16.
  nq_Quaternion inv = inverse(q);
  expectNear(q * inv, nq_Quaternion(1, 0, 0, 0));
  expectNear(inv, nq_Quaternion(0.04, -0.08, -0.08, -0.16));
  EXPECT_EQ(q, nq_Quaternion(1, 2, 2, 4));  // the copy form leaves the operand
  EXPECT_TRUE(q.invert());
  EXPECT_EQ(q, inv);
  // After the inversion q has length 0.2, so normalize has real work to do.
  ASSERT_TRUE(q.normalize());
  EXPECT_NEAR(q.magnitude(), 1.0, 1e-15);

  // The guard looks at the squared norm. The length itself, about 7e-7, would be far above a bound
  // of 1e-12.
  nq_Quaternion tiny(5e-7, 5e-7, 0, 0);  // squared norm 5e-13
  const nq_Quaternion before = tiny;
  EXPECT_FALSE(tiny.normalize());
  EXPECT_FALSE(tiny.invert());
  // Fields are compared one by one because == forgives about 1e-6 in the vector part, enough to
  // hide the loss of the whole 5e-7.
  EXPECT_EQ(tiny.scalarPart, before.scalarPart);
  EXPECT_EQ(tiny.vectorPart.x, before.vectorPart.x);
  const nq_Quaternion tinyInverse = inverse(tiny);
  EXPECT_EQ(tinyInverse.scalarPart, before.scalarPart);

  nq_Quaternion c(1, 2, 3, 4);
  EXPECT_EQ(conjugate(c), nq_Quaternion(1, -2, -3, -4));
  c.conjugate();
  EXPECT_EQ(c, nq_Quaternion(1, -2, -3, -4));
  EXPECT_EQ(-c, nq_Quaternion(-1, 2, 3, 4));
}

TEST(QuaternionTest, ArithmeticAndHamiltonProduct) {
  const nq_Quaternion i(0, 1, 0, 0), j(0, 0, 1, 0), k(0, 0, 0, 1), one(1, 0, 0, 0);
  // Multiplication does not commute: swapping the unit factors flips the sign.
  EXPECT_EQ(i * j, k);
  EXPECT_EQ(j * i, -k);
  EXPECT_EQ(i * i, -one);
  EXPECT_EQ(j * k, i);
  const nq_Quaternion q(1, 2, 3, 4), r(-2, 0.5, 1, -1);
  // Scalar part s1 s2 - v1 . v2, vector part s1 v2 + s2 v1 + v1 x v2. With these numbers the
  // product is (-2, -10.5, -1, -8.5).
  EXPECT_EQ(q * r, nq_Quaternion(1 * -2 - (2 * 0.5 + 3 * 1 + 4 * -1),
                                 nq_Vector(1 * 0.5 + -2 * 2 + (3 * -1 - 4 * 1),
                                           1 * 1 + -2 * 3 + (4 * 0.5 - 2 * -1),
                                           1 * -1 + -2 * 4 + (2 * 1 - 3 * 0.5))));
  nq_Quaternion a = q;
  a *= r;
  EXPECT_EQ(a, q * r);
  EXPECT_EQ(q + r, nq_Quaternion(-1, 2.5, 4, 3));
  EXPECT_EQ(q - r, nq_Quaternion(3, 1.5, 2, 5));
  EXPECT_EQ(q * 2.0, nq_Quaternion(2, 4, 6, 8));
  EXPECT_EQ(2.0 * q, q * 2.0);
  EXPECT_EQ(q / 2.0, nq_Quaternion(0.5, 1, 1.5, 2));
  // Adding and subtracting r cancels, and times 4 over 2 leaves twice q.
  a = q;
  a += r;
  a -= r;
  a *= 4.0;
  a /= 2.0;
  EXPECT_EQ(a, q * 2.0);
  EXPECT_DOUBLE_EQ(innerProduct(q, r), -2 + 1 + 3 - 4);
}

TEST(QuaternionTest, EqualityTolerances) {
  const nq_Quaternion q(1, 2, 3, 4);
  // Two tolerances are at work: the scalar parts may differ by 1e-12, the vector parts by a
  // squared distance of 1e-12. So 5e-7 in x passes (2.5e-13), while 2e-6 does not (4e-12).
  EXPECT_TRUE(q == nq_Quaternion(1 + 9e-13, 2 + 5e-7, 3, 4));
  EXPECT_FALSE(q == nq_Quaternion(1 + 2e-12, 2, 3, 4));
  EXPECT_TRUE(q != nq_Quaternion(1, 2 + 2e-6, 3, 4));
}

TEST(QuaternionTest, VectorProductRotatesAndScalesByNorm) {
  const nq_Quaternion q = rotation(kPi / 2, nq_Vector(0, 0, 1));
  expectNear(q * nq_Vector(1, 0, 0), nq_Vector(0, 1, 0));
  // The quaternion enters the product twice, once conjugated, so a factor of 3 on it stretches the
  // vector by 9.
  expectNear((q * 3.0) * nq_Vector(1, 0, 0), nq_Vector(0, 9, 0));
  const nq_Quaternion r = rotation(0.8, nq_Vector(1, -2, 0.5));
  const nq_Vector u(0.3, -1, 2);
  // The definition written out: the vector becomes a quaternion with scalar part 0 between r and
  // its conjugate, which for a unit quaternion is also its inverse.
  const nq_Quaternion image = r * nq_Quaternion(0, u) * conjugate(r);
  expectNear(r * u, image.vectorPart);
}

TEST(QuaternionTest, EulerMatchesTheMatrixForm) {
  for (const nq_Angle& a : {nq_Angle(0.4, 0.5, 0.6), nq_Angle(-2.9, -1.3, 2.2), nq_Angle(1, 0, 0)}) {
    nq_Matrix E;
    E.setEuler(a);
    const nq_Quaternion q = euler(a.h, a.p, a.b);
    for (const nq_Vector& v : {nq_Vector(1, 0, 0), nq_Vector(0, 1, 0), nq_Vector(0.3, -2, 5)}) {
      // For a vector, *= with a matrix replaces it by matrix times vector, so a copy is turned and
      // v stays available for the quaternion.
      nq_Vector byMatrix = v;
      byMatrix *= E;
      expectNear(q * v, byMatrix);
    }
    nq_Quaternion q2;
    q2.setEuler(a);
    EXPECT_EQ(q, q2);
  }
}

TEST(QuaternionTest, AngleRoundTripOverATable) {
  const double heads[] = {-3.1, -2.0, -kPi / 2, -0.3, 0.0, 0.25, 1.0, kPi / 2, 2.5, 3.1};
  // Pitch stops at 1.5, short of pi/2, where head and bank could no longer be told apart. Head and
  // bank stay within pi on both sides, so the angle that comes back is the one that went in and
  // not an equivalent one.
  const double pitches[] = {-1.5, -1.0, -0.2, 0.0, 0.4, 1.2, 1.5};
  const double banks[] = {-3.0, -kPi / 2, -0.7, 0.0, 0.5, kPi / 2, 2.9};
  for (double h : heads) {
    for (double p : pitches) {
      for (double b : banks) {
        const nq_Angle a = euler(h, p, b).toAngle();
        EXPECT_NEAR(a.h, h, 1e-9) << h << " " << p << " " << b;
        EXPECT_NEAR(a.p, p, 1e-9) << h << " " << p << " " << b;
        EXPECT_NEAR(a.b, b, 1e-9) << h << " " << p << " " << b;
      }
    }
  }
}

TEST(QuaternionTest, StraightUpKeepsTheRotation) {
  // Head cannot be told from bank when looking straight up or down: head becomes 0, bank
  // carries the rest, and the rotation is the same.
  for (double p : {kPi / 2, -kPi / 2}) {
    const nq_Quaternion q = euler(0.7, p, 0.2);
    const nq_Angle a = q.toAngle();
    EXPECT_EQ(a.h, 0.0);
    EXPECT_NEAR(a.p, p, 1e-7);
    nq_Matrix expected;
    expected.setEuler(0.7, p, 0.2);
    // The angles differ from the input by design, so the matrix is what has to agree with the
    // original head, pitch and bank.
    expectMatrixNear(q.toMatrix(), expected, 1e-7);
  }
}

TEST(QuaternionTest, ToMatrixIgnoresTheNorm) {
  const nq_Quaternion unit = euler(0.3, -0.6, 1.9);
  nq_Matrix expected;
  expected.setEuler(0.3, -0.6, 1.9);
  expectMatrixNear(unit.toMatrix(), expected, 1e-12);
  // The factor -2 covers the sign as well as the length: neither may change the matrix or the
  // angles.
  for (double scale : {3.0, 0.01, -2.0}) {
    const nq_Quaternion q = unit * scale;
    expectMatrixNear(q.toMatrix(), unit.toMatrix(), 1e-12);
    const nq_Angle a = q.toAngle();
    EXPECT_NEAR(a.h, 0.3, 1e-12);
    EXPECT_NEAR(a.p, -0.6, 1e-12);
    EXPECT_NEAR(a.b, 1.9, 1e-12);
  }
  nq_Quaternion identity;
  identity.init();
  EXPECT_EQ(identity.toMatrix(), nq_Matrix());
}

TEST(QuaternionTest, ZeroQuaternionReportsZeroDirection) {
  ErrorCapture capture;
  const nq_Angle a = nq_Quaternion().toAngle();
  EXPECT_REPORT(capture, "nq_Quaternion", "VectorToHeadPitch", 1, "Zero Vector Error.");
  EXPECT_EQ(a.h, 0.0);
  EXPECT_EQ(a.p, 0.0);
  EXPECT_EQ(a.b, 0.0);
  // A squared norm of 1e-14 is as good as zero, so the same report appears, and the matrix falls
  // back to the identity, the one that belongs to three zero angles.
  const nq_Matrix M = nq_Quaternion(1e-7, 0, 0, 0).toMatrix();
  EXPECT_REPORT(capture, "nq_Quaternion", "VectorToHeadPitch", 1, "Zero Vector Error.");
  EXPECT_EQ(M, nq_Matrix());
}

TEST(QuaternionTest, LerpNormalises) {
  // A head difference of 1.0 puts the quaternions 0.5 apart, so their plain average has length
  // cos(0.25), about 0.97, and needs the normalisation. At t = 0.5 the two inputs weigh the same,
  // and the head lands exactly halfway.
  const nq_Quaternion q = euler(0, 0, 0), r = euler(1.0, 0, 0);
  const nq_Quaternion mid = lerp(q, r, 0.5);
  EXPECT_NEAR(mid.magnitude(), 1.0, 1e-15);
  EXPECT_NEAR(mid.toAngle().h, 0.5, 1e-12);
  expectNear(lerp(q * 2.0, q * 2.0, 0.3), q);
}

TEST(QuaternionTest, SlerpFollowsTheShortArc) {
  const nq_Quaternion q = euler(0.2, 0, 0), r = euler(1.4, 0, 0);
  // The head moves evenly with t: from 0.2 by 1.2 in all, so t = 0.25 gives 0.5.
  for (double t : {0.0, 0.25, 0.5, 1.0}) {
    const nq_Quaternion s = slerp(q, r, t);
    EXPECT_NEAR(s.magnitude(), 1.0, 1e-12);
    EXPECT_NEAR(s.toAngle().h, 0.2 + 1.2 * t, 1e-12) << t;
    // -r is the same rotation; the interpolation takes the same path.
    EXPECT_NEAR(slerp(q, -r, t).toAngle().h, 0.2 + 1.2 * t, 1e-12) << t;
  }
  // Not normalised again: the ends are the unit forms of the inputs.
  expectNear(slerp(q * 2.0, r * 3.0, 0.0), q);
  expectNear(slerp(q * 2.0, r * 3.0, 1.0), r);
}

TEST(QuaternionTest, SlerpOfOppositeOrEqualReturnsTheFirst) {
  // The length of 2 is there on purpose: the first operand comes back as it is, not normalised,
  // even for t outside 0 to 1.
  const nq_Quaternion q = euler(0.4, -0.3, 1.0) * 2.0;
  for (double t : {-1.0, 0.0, 0.3, 0.5, 1.0, 2.0}) {
    const nq_Quaternion s = slerp(q, -q, t);
    EXPECT_EQ(s.scalarPart, q.scalarPart) << t;
    EXPECT_EQ(s.vectorPart.x, q.vectorPart.x) << t;
    const nq_Quaternion e = slerp(q, q, t);
    EXPECT_EQ(e.scalarPart, q.scalarPart) << t;
  }
}

TEST(QuaternionTest, SlerpOfNearlyEqualFallsBackToLerp) {
  const nq_Quaternion q(1, 0, 0, 0);
  // Doubling keeps the direction but makes the two unequal, so this does not take the path of
  // equal operands above. With an angle of 0 a division by its sine is impossible; the fallback
  // also brings the length to 1, where plain averaging would give 1.5.
  const nq_Quaternion r = q * 2.0;  // same direction: theta is 0
  const nq_Quaternion s = slerp(q, r, 0.5);
  expectNear(s, lerp(q, r, 0.5));
  EXPECT_NEAR(s.magnitude(), 1.0, 1e-15);
}

}  // namespace
