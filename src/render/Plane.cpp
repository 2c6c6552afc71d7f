#include <nq/render/Plane.h>

#include <cmath>

#include <nq/math/Matrix.h>

namespace {
constexpr double kParallelBound = 0.99999999;
}  // namespace

nq_Plane::nq_Plane() : nq_BaseObject(NQ_OBJ_PLANE) {}

bool nq_Plane::setPosNormal(const nq_Vector& point, const nq_Vector& normal) {
  nq_Vector n = normal;
  if (!n.normalize()) return false;
  base_ = point;
  if (std::fabs(n.z) > kParallelBound) {
    u_ = nq_Vector(1.0, 0.0, 0.0);
    if (n.z > 0.0) {
      v_ = nq_Vector(0.0, 1.0, 0.0);
      normal_ = nq_Vector(0.0, 0.0, 1.0);
    } else {
      // v is flipped together with the normal, so that u x v still equals it.
      v_ = nq_Vector(0.0, -1.0, 0.0);
      normal_ = nq_Vector(0.0, 0.0, -1.0);
    }
  } else {
    normal_ = n;
    // This equals n x (0, 0, 1), which vanishes as n nears the z axis, hence the branch above. For
    // n = (1, 0, 0), u is (0, -1, 0) and v is (0, 0, -1).
    u_ = n ^ nq_Vector(n.x, n.y, n.z + 1.0);
    u_.normalize();
    v_ = n ^ u_;
    v_.normalize();
  }
  changed();
  return true;
}

bool nq_Plane::set3Pos(const nq_Vector& p0, const nq_Vector& p1, const nq_Vector& p2) {
  nq_Vector a = p1 - p0;
  nq_Vector b = p2 - p0;
  if ((a ^ b).squaredLength() < NQ_LOOSE_TOLERANCE) return false;
  a.normalize();
  b.normalize();
  base_ = p0;
  u_ = a;
  v_ = b;
  normal_ = u_ ^ v_;
  changed();
  return true;
}

bool nq_Plane::setPosUV(const nq_Vector& point, const nq_Vector& u, const nq_Vector& v) {
  if ((u ^ v).squaredLength() < NQ_LOOSE_TOLERANCE) return false;
  nq_Vector nu = u;
  nu.normalize();
  // Removes the part of v along u: u = (1, 0, 0) and v = (1, 1, 0) leave (0, 1, 0).
  nq_Vector nv = v - nu * (v * nu);
  nv.normalize();
  base_ = point;
  u_ = nu;
  v_ = nv;
  normal_ = u_ ^ v_;
  changed();
  return true;
}

nq_Vector nq_Plane::getPointAt(double a, double b) const { return base_ + a * u_ + b * v_; }

double nq_Plane::distanceTo(const nq_Vector& p) const { return std::fabs((p - base_) * normal_); }

bool nq_Plane::isParallelTo(const nq_Vector& v) const {
  return std::fabs(normal_ * v) < NQ_LOOSE_TOLERANCE;
}

bool nq_Plane::isNormalTo(const nq_Vector& v) const {
  return (normal_ ^ v).squaredLength() < NQ_LOOSE_TOLERANCE;
}

bool nq_Plane::isPerpendicularTo(const nq_Plane& other) const {
  return std::fabs(normal_ * other.normal_) < NQ_LOOSE_TOLERANCE;
}

double nq_Plane::distance() const {
  if (!distanceCurrent_) {
    distance_ = base_ * normal_;
    distanceCurrent_ = true;
  }
  return distance_;
}

bool nq_Plane::intersectLine(const nq_Vector& p, const nq_Vector& q, nq_Vector& out) const {
  const nq_Vector e = q - p;
  const double ne = normal_ * e;
  if (std::fabs(ne) < NQ_LOOSE_TOLERANCE) return false;
  // For the plane z = 2, p = (0, 0, 0) and q = (0, 0, 4), t is 2 / 4 = 0.5. It is not clamped, so
  // points beyond p or q count too.
  const double t = (distance() - normal_ * p) / ne;
  out = (1.0 - t) * p + t * q;
  return true;
}

bool nq_Plane::intersectLine(const nq_Vector& p, const nq_Vector& q, double& a, double& b,
                             double& t, nq_Vector& out) const {
  const nq_Vector w = p - q;
  if (std::fabs(normal_ * w) < NQ_LOOSE_TOLERANCE) return false;
  // a u + b v + t (p - q) = p - base
  nq_Matrix m;
  m.setCol(0, u_);
  m.setCol(1, v_);
  m.setCol(2, w);
  if (!m.invert()) return false;
  // Solving for the three unknowns together gives correct a and b even when u and v are not
  // perpendicular, as set3Pos may leave them.
  const nq_HVector s = m * nq_HVector(p - base_, 0.0);
  a = s.x;
  b = s.y;
  t = s.z;
  out = (1.0 - t) * p + t * q;
  return true;
}
