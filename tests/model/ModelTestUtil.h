#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include <nq/math/Matrix.h>
#include <nq/math/Vector.h>
#include <nq/model/MatrixAdmin.h>

namespace model_test {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-9;

// The tolerance applies to each component separately, not to the distance between the points. A
// difference equal to eps still passes, so 0.0 asks for exact equality.
inline ::testing::AssertionResult vecNear(const nq_Vector& actual, const nq_Vector& expected,
                                          double eps = kEps) {
  if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
      std::fabs(actual.z - expected.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Compares the stored numbers without wrapping, so two angles a full turn apart count as
// different.
inline ::testing::AssertionResult angleNear(const nq_Angle& actual, const nq_Angle& expected,
                                            double eps = kEps) {
  if (std::fabs(actual.h - expected.h) <= eps && std::fabs(actual.p - expected.p) <= eps &&
      std::fabs(actual.b - expected.b) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.h << ", " << actual.p << ", " << actual.b
                                       << ") != (" << expected.h << ", " << expected.p << ", "
                                       << expected.b << ")";
}

inline ::testing::AssertionResult matrixNear(const nq_OrthoMatrix& actual,
                                             const nq_OrthoMatrix& expected, double eps = kEps) {
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned c = 0; c < 4; ++c) {
      // Stops at the first element out of tolerance, going row by row, so the message names one
      // element only.
      if (std::fabs(actual[r][c] - expected[r][c]) > eps) {
        return ::testing::AssertionFailure() << "element [" << r << "][" << c << "] is "
                                             << actual[r][c] << ", expected " << expected[r][c];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// T(P) * E(angle): what the rigid matrix must be after every operation.
inline nq_OrthoMatrix expectedRigid(const nq_MatrixAdmin& m) {
  nq_OrthoMatrix t;
  nq_OrthoMatrix e;
  t.setTranslation(m.getPosition());
  e.setEuler(m.getAngle());
  return t * e;
}

// The placement invariants: rigid matrix from position and angle, unit direction and up vector,
// and a direction that agrees with the angle.
inline ::testing::AssertionResult placementConsistent(const nq_MatrixAdmin& m) {
  auto rigid = matrixNear(m.getRigidMatrix(), expectedRigid(m));
  if (!rigid) return rigid << " (rigid matrix is not T(P) * E(angle))";
  // The order of checks matters for the message: the first broken rule is the one reported.
  if (std::fabs(m.getVec().length() - 1.0) > kEps) {
    return ::testing::AssertionFailure() << "direction is not a unit vector";
  }
  if (std::fabs(m.getUpvec().length() - 1.0) > kEps) {
    return ::testing::AssertionFailure() << "up vector is not a unit vector";
  }
  nq_OrthoMatrix e;
  e.setEuler(m.getAngle());
  // Rotates the default view direction (0, 0, -1) by the angle. The fourth component of 0 marks it
  // as a direction, which a translation would not move.
  const nq_Vector forward = (e * nq_HVector(0.0, 0.0, -1.0, 0.0)).getVector();
  // The tolerance is a hundred times wider than kEps for this comparison.
  auto dir = vecNear(forward, m.getVec(), 1e-7);
  if (!dir) return dir << " (direction does not follow the angle)";
  return ::testing::AssertionSuccess();
}

}  // namespace model_test
