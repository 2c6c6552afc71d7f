#pragma once

#include <cmath>

#include <nq/math/Matrix.h>
#include <nq/math/Vector.h>

// Rotation quaternion (s; v). A rotation by theta about the unit axis a is
// (cos(theta/2); a sin(theta/2)). The default value is the zero quaternion, not the identity.
class nq_Quaternion {
 public:
  double scalarPart = 0.0;
  nq_Vector vectorPart;

  nq_Quaternion() = default;
  nq_Quaternion(double s, double x, double y, double z) : scalarPart(s), vectorPart(x, y, z) {}
  nq_Quaternion(double s, const nq_Vector& v) : scalarPart(s), vectorPart(v) {}
  nq_Quaternion(const nq_Quaternion&) = default;
  nq_Quaternion& operator=(const nq_Quaternion&) = default;

  void init() { set(1.0, 0.0, 0.0, 0.0); }
  void set(double s, double x, double y, double z) {
    scalarPart = s;
    vectorPart.set(x, y, z);
  }
  void set(double s, const nq_Vector& v) {
    scalarPart = s;
    vectorPart = v;
  }

  // Unchanged when the axis is a zero vector; the axis need not be a unit vector.
  void setRotation(double theta, const nq_Vector& axis);
  void setRotation(double theta, double x, double y, double z) {
    setRotation(theta, nq_Vector(x, y, z));
  }
  // q(-h about Y) * q(p about X) * q(-b about Z): the rotation of nq_OrthoMatrix::setEuler.
  void setEuler(double h, double p, double b);
  void setEuler(const nq_Angle& a) { setEuler(a.h, a.p, a.b); }

  nq_Angle toAngle() const;
  nq_Matrix toMatrix() const;

  double squaredNorm() const { return scalarPart * scalarPart + vectorPart.squaredLength(); }
  double magnitude() const { return std::sqrt(squaredNorm()); }
  bool normalize();
  void conjugate() { vectorPart = -vectorPart; }
  bool invert();

  nq_Quaternion& operator+=(const nq_Quaternion& r) {
    scalarPart += r.scalarPart;
    vectorPart += r.vectorPart;
    return *this;
  }
  nq_Quaternion& operator-=(const nq_Quaternion& r) {
    scalarPart -= r.scalarPart;
    vectorPart -= r.vectorPart;
    return *this;
  }
  nq_Quaternion& operator*=(double k) {
    scalarPart *= k;
    vectorPart *= k;
    return *this;
  }
  nq_Quaternion& operator/=(double k) {
    scalarPart /= k;
    vectorPart /= k;
    return *this;
  }
  nq_Quaternion& operator*=(const nq_Quaternion& r);
};

inline nq_Quaternion operator-(const nq_Quaternion& q) {
  return nq_Quaternion(-q.scalarPart, -q.vectorPart);
}
// Hamilton product: applies r first, then q.
inline nq_Quaternion operator*(const nq_Quaternion& q, const nq_Quaternion& r) {
  return nq_Quaternion(q.scalarPart * r.scalarPart - q.vectorPart * r.vectorPart,
                       q.scalarPart * r.vectorPart + r.scalarPart * q.vectorPart +
                           (q.vectorPart ^ r.vectorPart));
}
inline nq_Quaternion& nq_Quaternion::operator*=(const nq_Quaternion& r) {
  *this = *this * r;
  return *this;
}
inline nq_Quaternion operator+(const nq_Quaternion& q, const nq_Quaternion& r) {
  return nq_Quaternion(q.scalarPart + r.scalarPart, q.vectorPart + r.vectorPart);
}
inline nq_Quaternion operator-(const nq_Quaternion& q, const nq_Quaternion& r) {
  return nq_Quaternion(q.scalarPart - r.scalarPart, q.vectorPart - r.vectorPart);
}
inline nq_Quaternion operator*(const nq_Quaternion& q, double k) {
  return nq_Quaternion(q.scalarPart * k, q.vectorPart * k);
}
inline nq_Quaternion operator*(double k, const nq_Quaternion& q) { return q * k; }
inline nq_Quaternion operator/(const nq_Quaternion& q, double k) {
  return nq_Quaternion(q.scalarPart / k, q.vectorPart / k);
}
// Rotation of u for a unit quaternion; scaled by squaredNorm otherwise.
inline nq_Vector operator*(const nq_Quaternion& q, const nq_Vector& u) {
  const double s = q.scalarPart;
  const nq_Vector& v = q.vectorPart;
  return (s * s - v.squaredLength()) * u + (2.0 * s) * (v ^ u) + (2.0 * (v * u)) * v;
}

inline bool operator==(const nq_Quaternion& q, const nq_Quaternion& r) {
  return std::fabs(q.scalarPart - r.scalarPart) < NQ_TOLERANCE && q.vectorPart == r.vectorPart;
}
inline bool operator!=(const nq_Quaternion& q, const nq_Quaternion& r) { return !(q == r); }

// q.s r.s + q.v . r.v
inline double innerProduct(const nq_Quaternion& q, const nq_Quaternion& r) {
  return q.scalarPart * r.scalarPart + q.vectorPart * r.vectorPart;
}
// (s; -v) as a copy.
inline nq_Quaternion conjugate(const nq_Quaternion& q) {
  return nq_Quaternion(q.scalarPart, -q.vectorPart);
}
// (s / n; -v / n) with n = squaredNorm, or an unchanged copy when n is below NQ_TOLERANCE.
inline nq_Quaternion inverse(const nq_Quaternion& q) {
  nq_Quaternion r(q);
  r.invert();
  return r;
}

// Normalised linear interpolation.
nq_Quaternion lerp(const nq_Quaternion& q, const nq_Quaternion& r, double t);
// Spherical linear interpolation along the shorter arc.
nq_Quaternion slerp(const nq_Quaternion& q, const nq_Quaternion& r, double t);
