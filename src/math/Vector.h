#pragma once

#include <cmath>

#include <nq/math/Tolerance.h>

class nq_OrthoMatrix;
struct nq_FVector;

// Three-component double vector. Polymorphic so that derived value types (nq_HVector) can
// override set, init and Print; otherwise a plain value that never allocates.
class nq_Vector {
 public:
  double x;
  double y;
  double z;

  nq_Vector(double x = 0.0, double y = 0.0, double z = 0.0) : x(x), y(y), z(z) {}
  nq_Vector(const nq_Vector&) = default;
  nq_Vector(const nq_FVector& v);
  virtual ~nq_Vector() = default;

  virtual void set(double nx, double ny, double nz) {
    x = nx;
    y = ny;
    z = nz;
  }
  virtual void init() { set(0.0, 0.0, 0.0); }
  virtual void Print(const char* tag) const;
  virtual void Print() const;

  double squaredLength() const { return x * x + y * y + z * z; }
  double length() const { return std::sqrt(squaredLength()); }
  bool isZero() const { return squaredLength() < NQ_TOLERANCE; }
  bool normalize() {
    if (squaredLength() < NQ_TOLERANCE) return false;
    const double len = length();
    x /= len;
    y /= len;
    z /= len;
    return true;
  }
  nq_Vector projection(const nq_Vector& v) const;
  nq_Vector perpendicular(const nq_Vector& v) const;

  nq_Vector& operator=(const nq_Vector&) = default;
  nq_Vector& operator=(const nq_FVector& v);
  nq_Vector& operator+=(const nq_Vector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  nq_Vector& operator-=(const nq_Vector& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  nq_Vector& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  nq_Vector& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  // Treats this vector as a position: it becomes the x, y, z of M * (x, y, z, 1).
  // Defined in math/Matrix.h (works for nq_Matrix too).
  inline nq_Vector& operator*=(const nq_OrthoMatrix& M);
};

// Single-precision storage form for large vertex and normal arrays; arithmetic happens in
// nq_Vector.
struct nq_FVector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  nq_FVector() = default;
  nq_FVector(const nq_FVector&) = default;
  nq_FVector(double x, double y, double z)
      : x(static_cast<float>(x)), y(static_cast<float>(y)), z(static_cast<float>(z)) {}
  nq_FVector(const nq_Vector& v)
      : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}
  nq_FVector& operator=(const nq_FVector&) = default;
  nq_FVector& operator=(const nq_Vector& v) {
    x = static_cast<float>(v.x);
    y = static_cast<float>(v.y);
    z = static_cast<float>(v.z);
    return *this;
  }
};

inline nq_Vector::nq_Vector(const nq_FVector& v) : x(v.x), y(v.y), z(v.z) {}
inline nq_Vector& nq_Vector::operator=(const nq_FVector& v) {
  x = v.x;
  y = v.y;
  z = v.z;
  return *this;
}

inline nq_Vector operator-(const nq_Vector& u) { return nq_Vector(-u.x, -u.y, -u.z); }
inline nq_Vector operator+(const nq_Vector& u, const nq_Vector& v) {
  return nq_Vector(u.x + v.x, u.y + v.y, u.z + v.z);
}
inline nq_Vector operator-(const nq_Vector& u, const nq_Vector& v) {
  return nq_Vector(u.x - v.x, u.y - v.y, u.z - v.z);
}
// Dot product.
inline double operator*(const nq_Vector& u, const nq_Vector& v) {
  return u.x * v.x + u.y * v.y + u.z * v.z;
}
// Cross product.
inline nq_Vector operator^(const nq_Vector& u, const nq_Vector& v) {
  return nq_Vector(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}
inline nq_Vector operator*(const nq_Vector& u, double s) {
  return nq_Vector(u.x * s, u.y * s, u.z * s);
}
inline nq_Vector operator*(double s, const nq_Vector& u) { return u * s; }
inline nq_Vector operator/(const nq_Vector& u, double s) {
  return nq_Vector(u.x / s, u.y / s, u.z / s);
}

// Equal when the squared distance is below NQ_TOLERANCE, so vectors up to 1e-6 apart are equal.
inline bool operator==(const nq_Vector& u, const nq_Vector& v) {
  return (u - v).squaredLength() < NQ_TOLERANCE;
}
inline bool operator!=(const nq_Vector& u, const nq_Vector& v) { return !(u == v); }

// Tolerant three-way comparison of scalars: 0 equal (|a - b| < NQ_TOLERANCE), 1 greater, -1 less.
inline int nq_CompareScalar(double a, double b) {
  if (std::fabs(a - b) < NQ_TOLERANCE) return 0;
  return a > b ? 1 : -1;
}

// Lexicographic order on (x, y, z) with the per-component tolerance. It is deliberately not
// consistent with ==, which uses the squared distance.
inline bool operator>(const nq_Vector& u, const nq_Vector& v) {
  int c = nq_CompareScalar(u.x, v.x);
  if (c == 0) c = nq_CompareScalar(u.y, v.y);
  if (c == 0) c = nq_CompareScalar(u.z, v.z);
  return c > 0;
}
inline bool operator>=(const nq_Vector& u, const nq_Vector& v) {
  int c = nq_CompareScalar(u.x, v.x);
  if (c == 0) c = nq_CompareScalar(u.y, v.y);
  if (c == 0) c = nq_CompareScalar(u.z, v.z);
  return c >= 0;
}
inline bool operator<(const nq_Vector& u, const nq_Vector& v) { return !(u >= v); }
inline bool operator<=(const nq_Vector& u, const nq_Vector& v) { return !(u > v); }

inline nq_Vector nq_Vector::projection(const nq_Vector& v) const {
  const double d = v.squaredLength();
  if (d < NQ_LOOSE_TOLERANCE) return nq_Vector();
  return v * ((*this * v) / d);
}
inline nq_Vector nq_Vector::perpendicular(const nq_Vector& v) const {
  return *this - projection(v);
}

// Homogeneous vector: w is 1 for a position, 0 for a direction.
class nq_HVector : public nq_Vector {
 public:
  double w;

  nq_HVector() : nq_Vector(), w(1.0) {}
  nq_HVector(double x, double y, double z, double w = 1.0) : nq_Vector(x, y, z), w(w) {}
  nq_HVector(const nq_Vector& v, double w) : nq_Vector(v), w(w) {}
  nq_HVector(const nq_HVector&) = default;
  ~nq_HVector() override = default;

  nq_HVector& operator=(const nq_HVector&) = default;
  nq_HVector& operator=(const nq_Vector& v) {
    set(v);
    return *this;
  }

  void set(double nx, double ny, double nz) override { set(nx, ny, nz, 1.0); }
  void set(double nx, double ny, double nz, double nw) {
    nq_Vector::set(nx, ny, nz);
    w = nw;
  }
  void set(const nq_Vector& v) { set(v.x, v.y, v.z, 1.0); }
  void set(const nq_Vector& v, double nw) { set(v.x, v.y, v.z, nw); }
  void init() override { set(0.0, 0.0, 0.0, 1.0); }
  void Print(const char* tag) const override;
  void Print() const override;

  void setW(double nw) { w = nw; }
  double getW() const { return w; }
  void markPosition() { w = 1.0; }
  void markDirection() { w = 0.0; }
  nq_Vector getVector() const { return nq_Vector(x, y, z); }

  // h becomes M * h, all four components. Defined in math/Matrix.h.
  inline nq_HVector& operator*=(const nq_OrthoMatrix& M);
};

inline bool operator==(const nq_HVector& u, const nq_HVector& v) {
  return u.getVector() == v.getVector() && std::fabs(u.w - v.w) < NQ_TOLERANCE;
}
inline bool operator!=(const nq_HVector& u, const nq_HVector& v) { return !(u == v); }
// Four-component dot product.
inline double operator*(const nq_HVector& u, const nq_HVector& v) {
  return u.x * v.x + u.y * v.y + u.z * v.z + u.w * v.w;
}

// Euler angles in radians: head about the vertical axis, pitch (elevation), bank (roll).
// (h, p, b) stands for Ry(-h) * Rx(p) * Rz(-b); zero angles look along -Z with +Y up.
struct nq_Angle {
  double h;
  double p;
  double b;

  nq_Angle(double h = 0.0, double p = 0.0, double b = 0.0) : h(h), p(p), b(b) {}
  nq_Angle(const nq_Angle&) = default;
  nq_Angle& operator=(const nq_Angle&) = default;

  void set(double nh, double np, double nb) {
    h = nh;
    p = np;
    b = nb;
  }
  void Print() const;
  void Print(const char* tag) const;
};

// Head and pitch of a direction: pitch = asin(y) and head = atan2(x, -z) of the normalised
// direction, head snapping to 0 or +-pi/2 when the direction is (nearly) vertical. Returns false
// and leaves head and pitch untouched when the direction is a zero vector; the caller reports
// that under its own class name.
bool nq_VectorToHeadPitch(const nq_Vector& direction, double& head, double& pitch);
