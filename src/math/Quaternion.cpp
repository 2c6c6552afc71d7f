#include <nq/math/Quaternion.h>

#include <algorithm>

#include <nq/base/Error.h>

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

nq_Quaternion rotationAbout(double theta, double x, double y, double z) {
  nq_Quaternion q;
  q.setRotation(theta, x, y, z);
  return q;
}

// Bank of an up vector from which head and pitch have been taken out.
double bankOf(const nq_Vector& u) {
  // With both components near zero atan2 would turn rounding noise into an angle, so the bank is
  // fixed at 0.
  if (std::fabs(u.y) < NQ_TOLERANCE) {
    if (std::fabs(u.x) < NQ_TOLERANCE) return 0.0;
    return u.x > 0.0 ? kHalfPi : -kHalfPi;
  }
  return std::atan2(u.x, u.y);
}

}  // namespace

void nq_Quaternion::setRotation(double theta, const nq_Vector& axis) {
  const double len = axis.length();
  if (len < NQ_TOLERANCE) return;
  scalarPart = std::cos(theta / 2.0);
  // Dividing by len lets the axis have any length: theta = pi about (0, 0, 2) gives (0; 0, 0, 1).
  vectorPart = axis * (std::sin(theta / 2.0) / len);
}

void nq_Quaternion::setEuler(double h, double p, double b) {
  *this = rotationAbout(-h, 0.0, 1.0, 0.0) * rotationAbout(p, 1.0, 0.0, 0.0) *
          rotationAbout(-b, 0.0, 0.0, 1.0);
}

bool nq_Quaternion::normalize() {
  // The test is on the squared norm, so magnitudes below 1e-6 are refused.
  if (squaredNorm() < NQ_TOLERANCE) return false;
  const double mag = magnitude();
  scalarPart /= mag;
  vectorPart /= mag;
  return true;
}

bool nq_Quaternion::invert() {
  const double n = squaredNorm();
  if (n < NQ_TOLERANCE) return false;
  scalarPart /= n;
  // The divisor is the squared norm, not the magnitude, which keeps the inverse right for non-unit
  // input: (2; 0, 0, 0) becomes (0.5; 0, 0, 0).
  vectorPart = -vectorPart / n;
  return true;
}

nq_Angle nq_Quaternion::toAngle() const {
  nq_Quaternion q(*this);
  q.normalize();
  const nq_Vector direction = q * nq_Vector(0.0, 0.0, -1.0);
  const nq_Vector up = q * nq_Vector(0.0, 1.0, 0.0);
  double head = 0.0;
  double pitch = 0.0;
  if (!nq_VectorToHeadPitch(direction, head, pitch)) {
    nq_ReportError("nq_Quaternion", "VectorToHeadPitch", 1, "Zero Vector Error.");
  }
  // Undoes head first, then pitch, which leaves the up vector as (sin b, cos b, 0) for bankOf to
  // read. A zero quaternion gets here with zero vectors and yields zero angles after the report.
  const nq_Quaternion undo = rotationAbout(-pitch, 1.0, 0.0, 0.0) *
                             rotationAbout(head, 0.0, 1.0, 0.0);
  return nq_Angle(head, pitch, bankOf(undo * up));
}

nq_Matrix nq_Quaternion::toMatrix() const {
  nq_Quaternion q(*this);
  q.normalize();
  nq_Matrix M;
  M.setEuler(q.toAngle());
  return M;
}

nq_Quaternion lerp(const nq_Quaternion& q, const nq_Quaternion& r, double t) {
  nq_Quaternion result = (1.0 - t) * q + t * r;
  result.normalize();
  return result;
}

nq_Quaternion slerp(const nq_Quaternion& q, const nq_Quaternion& r, double t) {
  if (q == r || q == -r) return q;
  // r and -r are the same rotation; a negative inner product means that -r is the nearer one.
  const nq_Quaternion near = innerProduct(q, r) >= 0.0 ? r : -r;
  nq_Quaternion qHat(q);
  nq_Quaternion rHat(near);
  qHat.normalize();
  rHat.normalize();
  // Rounding can push the product just past 1, where acos returns NaN.
  const double c = std::clamp(innerProduct(qHat, rHat), -1.0, 1.0);
  const double theta = std::acos(c);
  const double sinTheta = std::sin(theta);
  if (std::fabs(sinTheta) < NQ_TOLERANCE) return lerp(q, near, t);
  return qHat * (std::sin((1.0 - t) * theta) / sinTheta) +
         rHat * (std::sin(t * theta) / sinTheta);
}
