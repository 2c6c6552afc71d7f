#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include <nq/base/Error.h>
#include <nq/math/Matrix.h>
#include <nq/math/Vector.h>
#include "support/ErrorCapture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectNear(const nq_Vector& actual, const nq_Vector& expected, double eps = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(VectorTest, ValueTypesDoNotGrow) {
  // A virtual method would add a hidden pointer to each value and break these sizes. nq_Vector
  // does carry one, because nq_HVector derives from it and overrides its methods.
  EXPECT_EQ(sizeof(nq_FVector), 3 * sizeof(float));
  EXPECT_EQ(sizeof(nq_Angle), 3 * sizeof(double));
  EXPECT_TRUE(std::has_virtual_destructor<nq_Vector>::value);
  EXPECT_FALSE(std::is_polymorphic<nq_Angle>::value);
  EXPECT_FALSE(std::is_polymorphic<nq_FVector>::value);
}

TEST(VectorTest, ConstructionAndConversions) {
  nq_Vector d;
  EXPECT_EQ(d.x, 0.0);
  EXPECT_EQ(d.y, 0.0);
  EXPECT_EQ(d.z, 0.0);
  nq_Vector v(1.5, -2.0, 3.25);
  // These three values have exact float forms, so narrowing loses nothing.
  nq_FVector f(v);
  EXPECT_EQ(f.x, 1.5f);
  EXPECT_EQ(f.y, -2.0f);
  EXPECT_EQ(f.z, 3.25f);
  nq_FVector narrowed;
  narrowed = nq_Vector(0.1, 0.2, 0.3);
  EXPECT_EQ(narrowed.x, 0.1f);
  nq_Vector widened(narrowed);
  // Widening keeps the error made when 0.1 was narrowed, so the value equals 0.1f and not the
  // double 0.1.
  EXPECT_EQ(widened.x, static_cast<double>(0.1f));
  EXPECT_NE(widened.x, 0.1);
  nq_Vector assigned;
  assigned = f;
  EXPECT_EQ(assigned.z, 3.25);
  assigned.init();
  EXPECT_EQ(assigned, nq_Vector());
}

TEST(VectorTest, NormalizeGuardIsTheSquaredLength) {
  // The squared length is what the guard sees: 1e-7 gives 1e-14 and counts as zero, 1e-5 gives
  // 1e-10 and passes. A refused vector keeps its components.
  nq_Vector tiny(1e-7, 0, 0);
  EXPECT_FALSE(tiny.normalize());
  EXPECT_EQ(tiny.x, 1e-7);
  EXPECT_TRUE(tiny.isZero());
  nq_Vector small(1e-5, 0, 0);
  EXPECT_FALSE(small.isZero());
  EXPECT_TRUE(small.normalize());
  EXPECT_DOUBLE_EQ(small.x, 1.0);
  nq_Vector v(3, 4, 12);
  EXPECT_DOUBLE_EQ(v.length(), 13.0);
  EXPECT_DOUBLE_EQ(v.squaredLength(), 169.0);
  ASSERT_TRUE(v.normalize());
  expectNear(v, nq_Vector(3.0 / 13, 4.0 / 13, 12.0 / 13));
}

TEST(VectorTest, EqualityComparesSquaredDistanceWithTolerance) {
  // Vectors are equal while their squared distance stays below 1e-12, which is 1e-6 in length:
  // 9.99e-7 squares to 9.98e-13 and passes, 1.001e-6 squares to 1.002e-12 and fails.
  struct Case {
    double dx;
    bool equal;
  } cases[] = {{5e-7, true}, {9.99e-7, true}, {1.001e-6, false}, {2e-6, false}, {-5e-7, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(nq_Vector(0, 0, 0) == nq_Vector(c.dx, 0, 0), c.equal) << c.dx;
    EXPECT_EQ(nq_Vector(0, 0, 0) != nq_Vector(c.dx, 0, 0), !c.equal) << c.dx;
  }
  // The distance, not each component, is compared: 8e-7 on two axes is 1.28e-12 squared.
  EXPECT_FALSE(nq_Vector(0, 0, 0) == nq_Vector(8e-7, 8e-7, 0));
}

TEST(VectorTest, OrderUsesPerComponentScalarTolerance) {
  const nq_Vector o(0, 0, 0);
  // Order and equality use different tolerances, 1e-12 per component against 1e-6 in distance, so
  // a vector can be less than another and equal to it at once. Code that sorts with < must not
  // expect == to agree about ties.
  EXPECT_TRUE(o < nq_Vector(5e-7, 0, 0));
  EXPECT_TRUE(o == nq_Vector(5e-7, 0, 0));
  EXPECT_FALSE(o < nq_Vector(5e-13, 0, 0));
  EXPECT_FALSE(o > nq_Vector(-5e-13, 0, 0));
  // Within the tolerance neither vector is greater, so both <= and >= hold.
  EXPECT_TRUE(o <= nq_Vector(5e-13, 0, 0));
  EXPECT_TRUE(o >= nq_Vector(5e-13, 0, 0));
  EXPECT_TRUE(o > nq_Vector(-2e-12, 0, 0));

  // Components are compared in the order x, y, z, and the first pair that differs by more than the
  // tolerance decides; later components no longer matter.
  struct Case {
    nq_Vector u, v;
    bool less, greater;
  } cases[] = {
      {{1, 9, 9}, {2, 0, 0}, true, false},      // x decides
      {{2, 0, 9}, {2, 1, 0}, true, false},      // y decides
      {{2, 1, 0}, {2, 1, 1}, true, false},      // z decides
      {{2, 1, 1}, {2, 1, 0}, false, true},
      {{2, 1e-13, 5}, {2, 0, 4}, false, true},  // y within tolerance, z decides
      {{1, 2, 3}, {1, 2, 3}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.u < c.v, c.less);
    EXPECT_EQ(c.u > c.v, c.greater);
    // The two inclusive operators are the negations of the strict ones.
    EXPECT_EQ(c.u <= c.v, !c.greater);
    EXPECT_EQ(c.u >= c.v, !c.less);
  }
}

TEST(VectorTest, ArithmeticOperators) {
  const nq_Vector u(1, 2, 3);
  const nq_Vector v(-4, 5, 0.5);
  expectNear(u + v, nq_Vector(-3, 7, 3.5));
  expectNear(u - v, nq_Vector(5, -3, 2.5));
  expectNear(-u, nq_Vector(-1, -2, -3));
  // Between two vectors * is the dot product; here it gives 7.5.
  EXPECT_DOUBLE_EQ(u * v, -4 + 10 + 1.5);
  expectNear(u * 2.0, nq_Vector(2, 4, 6));
  expectNear(2.0 * u, nq_Vector(2, 4, 6));
  expectNear(u / 4.0, nq_Vector(0.25, 0.5, 0.75));
  // The operator ^ is the cross product, but it keeps its low C++ precedence, below + and even ==,
  // so mixed expressions need parentheses.
  expectNear(nq_Vector(1, 0, 0) ^ nq_Vector(0, 1, 0), nq_Vector(0, 0, 1));
  expectNear(nq_Vector(0, 1, 0) ^ nq_Vector(1, 0, 0), nq_Vector(0, 0, -1));
  // Worked out, the cross product is (-14, -12.5, 13).
  expectNear(u ^ v, nq_Vector(2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4));

  // Step by step: (-3, 7, 3.5), then (-4, 6, 2.5), doubled to (-8, 12, 5), and a quarter of that.
  nq_Vector w(u);
  w += v;
  w -= nq_Vector(1, 1, 1);
  w *= 2.0;
  w /= 4.0;
  expectNear(w, nq_Vector(-2, 3, 1.25));
  nq_Vector z(1, 1, 1);
  z /= 0.0;  // unguarded: follows floating point
  EXPECT_TRUE(std::isinf(z.x));
}

TEST(VectorTest, ProjectionGuardIsLooseTolerance) {
  const nq_Vector u(3, 4, 5);
  // The length of the target vector cancels out: the dot product 6 over the squared length 4,
  // times 2, gives 3.
  expectNear(u.projection(nq_Vector(2, 0, 0)), nq_Vector(3, 0, 0));
  expectNear(u.perpendicular(nq_Vector(2, 0, 0)), nq_Vector(0, 4, 5));
  // This guard lies between 5e-9 and 2e-8 in squared length, far looser than the one in normalize.
  // Below it the projection is zero and the perpendicular part is the whole of u, so the two parts
  // still add up to u.
  const nq_Vector tinyV(std::sqrt(5e-9), 0, 0);  // squared length 5e-9
  expectNear(u.projection(tinyV), nq_Vector(0, 0, 0), 0.0);
  expectNear(u.perpendicular(tinyV), u, 0.0);
  const nq_Vector smallV(std::sqrt(2e-8), 0, 0);
  expectNear(u.projection(smallV), nq_Vector(3, 0, 0), 1e-9);
}

TEST(VectorTest, PositionTimesMatrixUsesTranslation) {
  nq_OrthoMatrix T;
  // A plain vector is multiplied as a position, with w taken as 1, which is why the translation
  // applies.
  T.setTranslation(1, 2, 3);
  nq_Vector p(1, 1, 1);
  p *= T;
  expectNear(p, nq_Vector(2, 3, 4));
  nq_Matrix S;
  S.setScaling(2, 3, 4);
  nq_Vector q(1, 1, 1);
  q *= S;
  expectNear(q, nq_Vector(2, 3, 4));
}

TEST(HVectorTest, ConstructionSetAndW) {
  nq_HVector h;
  EXPECT_EQ(h.getVector(), nq_Vector());
  EXPECT_EQ(h.getW(), 1.0);
  nq_HVector dir(nq_Vector(1, 2, 3), 0.0);
  EXPECT_EQ(dir.w, 0.0);
  dir = nq_Vector(4, 5, 6);  // an nq_Vector always becomes a position
  EXPECT_EQ(dir.w, 1.0);
  EXPECT_EQ(dir.x, 4.0);
  nq_HVector copy;
  copy = nq_HVector(nq_Vector(1, 1, 1), 0.5);
  EXPECT_EQ(copy.w, 0.5);

  // Starting with w = 0 makes it visible that the call through the base reference reached the
  // override, which sets w to 1.
  nq_HVector s(nq_Vector(), 0.0);
  nq_Vector& base = s;
  base.set(7, 8, 9);  // virtual: the override sets w too
  EXPECT_EQ(s.w, 1.0);
  s.set(1, 2, 3, 4);
  EXPECT_EQ(s.w, 4.0);
  s.set(nq_Vector(1, 1, 1));
  EXPECT_EQ(s.w, 1.0);
  s.set(nq_Vector(1, 1, 1), 0.25);
  EXPECT_EQ(s.w, 0.25);
  s.markDirection();
  EXPECT_EQ(s.getW(), 0.0);
  s.markPosition();
  EXPECT_EQ(s.getW(), 1.0);
  // The same check for init, with w = 3 beforehand.
  s.setW(3);
  base.init();
  EXPECT_EQ(s.getVector(), nq_Vector());
  EXPECT_EQ(s.w, 1.0);
}

TEST(HVectorTest, EqualityIncludesWAndDotHasFourTerms) {
  const nq_Vector v(1, 2, 3);
  EXPECT_FALSE(nq_HVector(v, 1.0) == nq_HVector(v, 0.0));
  EXPECT_TRUE(nq_HVector(v, 1.0) != nq_HVector(v, 0.0));
  // The tolerances are separate again: the vector part passes by distance at 5e-7, while w is held
  // to 1e-12.
  EXPECT_TRUE(nq_HVector(v, 1.0) == nq_HVector(v + nq_Vector(5e-7, 0, 0), 1.0 + 5e-13));
  EXPECT_FALSE(nq_HVector(v, 1.0) == nq_HVector(v, 1.0 + 2e-12));
  // w takes part in the dot product: 5 + 12 + 21 + 32 = 70.
  EXPECT_DOUBLE_EQ(nq_HVector(1, 2, 3, 4) * nq_HVector(5, 6, 7, 8), 5 + 12 + 21 + 32);
}

TEST(PrintTest, VectorTextsAreMessageOnly) {
  ErrorCapture capture;
  nq_Vector(1, 2.5, -3).Print();
  ASSERT_EQ(capture.count(), 1u);
  EXPECT_FALSE(capture.last().full);
  EXPECT_EQ(capture.last().message, "Vector = (1, 2.5, -3)");
  // Numbers come out with up to six significant digits, switching to an exponent when very small
  // or large.
  nq_Vector(1e-7, 0, 123456789).Print("a");
  EXPECT_EQ(capture.last().message, "Vector[a] = (1e-07, 0, 1.23457e+08)");
  nq_HVector(1, 2, 3, 0).Print();
  EXPECT_EQ(capture.last().message, "HVector = (1, 2, 3, 0)");
  nq_HVector(1, 2, 3, 1).Print("a");
  EXPECT_EQ(capture.last().message, "HVector(a) = (1, 2, 3, 1)");
  // Through the base: the override prints.
  const nq_HVector h(4, 5, 6, 1);
  static_cast<const nq_Vector&>(h).Print("b");
  EXPECT_EQ(capture.last().message, "HVector(b) = (4, 5, 6, 1)");
  EXPECT_EQ(capture.count(), 5u);
  for (const auto& r : capture.records()) EXPECT_FALSE(r.full);
}

TEST(PrintTest, AngleTextsAreFullReports) {
  ErrorCapture capture;
  nq_Angle(0.5, -1.25, 3).Print();
  EXPECT_REPORT(capture, "nq_Angle", "Print", 1, "Angle = (0.5, -1.25, 3)");
  // The named form differs from the plain one in more than the name: code 2, six fixed decimals
  // and a newline at the end.
  nq_Angle(0.5, -1.25, 3).Print("cam");
  EXPECT_REPORT(capture, "nq_Angle", "Print", 2, "Angle(cam) = (0.500000, -1.250000, 3.000000)\n");
}

TEST(PrintTest, NothingReachesTheReporterInModeNone) {
  // No capture is created here on purpose. The assertion makes sure the mode really is
  // NQ_ERR_NONE, otherwise the silence checked below would prove nothing.
  ASSERT_EQ(nq_GetErrorOutput(), NQ_ERR_NONE);
  nq_Vector(1, 2, 3).Print();
  nq_Angle().Print();
  EXPECT_FALSE(nq_FlushError());
}

TEST(AngleTest, SetAndCopy) {
  nq_Angle a;
  EXPECT_EQ(a.h, 0.0);
  a.set(1, 2, 3);
  nq_Angle b(a);
  EXPECT_EQ(b.h, 1.0);
  EXPECT_EQ(b.p, 2.0);
  EXPECT_EQ(b.b, 3.0);
}

// Direction and up vector of an orientation, through the Euler matrix.
nq_Vector directionOf(const nq_Angle& a) {
  // Turns the local forward vector (0, 0, -1) by the Euler matrix, with w = 0 so that it is
  // handled as a direction.
  nq_OrthoMatrix E;
  E.setEuler(a);
  return (E * nq_HVector(nq_Vector(0, 0, -1), 0.0)).getVector();
}

TEST(AngleTest, DirectionConvention) {
  expectNear(directionOf(nq_Angle(kPi / 2, 0, 0)), nq_Vector(1, 0, 0));
  expectNear(directionOf(nq_Angle(0, kPi / 2, 0)), nq_Vector(0, 1, 0));
  // Bank turns about the line of sight, so the direction does not change.
  expectNear(directionOf(nq_Angle(0, 0, 1.0)), nq_Vector(0, 0, -1));
  const double h = 0.7, p = -0.4;
  expectNear(directionOf(nq_Angle(h, p, 0.3)),
             nq_Vector(std::sin(h) * std::cos(p), std::sin(p), -std::cos(h) * std::cos(p)));
  nq_OrthoMatrix E;
  E.setEuler(0, 0, 0.3);  // positive bank tilts the up vector towards +X
  EXPECT_GT((E * nq_HVector(nq_Vector(0, 1, 0), 0.0)).x, 0.0);
}

TEST(HeadPitchTest, ConversionAndVerticalSnap) {
  // Head is measured from -Z towards +X, so +X has head pi/2 and +Z has pi; the length of the
  // vector plays no part. In the row with x = 2e-8 and z = 5e-9 the small z is dropped for the
  // head, which becomes pi/2 and not about 1.82, while the pitch falls short of pi/2 by the
  // horizontal length, about 2.06e-8.
  struct Case {
    nq_Vector dir;
    double head, pitch;
  } cases[] = {
      {{0, 0, -1}, 0, 0},
      {{1, 0, 0}, kPi / 2, 0},
      {{-3, 0, 0}, -kPi / 2, 0},
      {{0, 0, 2}, kPi, 0},
      {{0, 5, 0}, 0, kPi / 2},
      {{0, -1, 0}, 0, -kPi / 2},
      {{1e-9, 1, 0}, 0, kPi / 2},          // |x| and |z| below 1e-8: head 0
      {{2e-8, 1, 5e-9}, kPi / 2, kPi / 2 - 2.06e-8},  // |z| below 1e-8 only: head snaps
      {{1, 0, -1}, kPi / 4, 0},
      {{0, 1, -1}, 0, kPi / 4},
  };
  for (const Case& c : cases) {
    // Neither 9 is a possible result, so an output that was not written shows up.
    double head = 9, pitch = 9;
    ASSERT_TRUE(nq_VectorToHeadPitch(c.dir, head, pitch));
    EXPECT_NEAR(head, c.head, 1e-12) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
    EXPECT_NEAR(pitch, c.pitch, 1e-9) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
  }
  for (double h : {-3.0, -1.5, -0.2, 0.0, 0.4, 2.0, 3.1}) {
    for (double p : {-1.4, -0.5, 0.0, 0.9, 1.5}) {
      double head = 0, pitch = 0;
      // The bank of 0.2 must have no influence on the result. A pitch of 1.5 is steep but leaves a
      // horizontal part of about 0.07, far from the snap.
      ASSERT_TRUE(nq_VectorToHeadPitch(directionOf(nq_Angle(h, p, 0.2)), head, pitch));
      EXPECT_NEAR(head, h, 1e-9);
      EXPECT_NEAR(pitch, p, 1e-9);
    }
  }
}

TEST(HeadPitchTest, ZeroDirectionLeavesOutputsAndReportsNothing) {
  ErrorCapture capture;
  // Values that differ from 0 show that the outputs were left alone. The free function is silent,
  // and reporting is up to its callers.
  double head = 0.3, pitch = -0.2;
  EXPECT_FALSE(nq_VectorToHeadPitch(nq_Vector(1e-7, 0, 0), head, pitch));
  EXPECT_EQ(head, 0.3);
  EXPECT_EQ(pitch, -0.2);
  EXPECT_TRUE(capture.empty());
}

}  // namespace
