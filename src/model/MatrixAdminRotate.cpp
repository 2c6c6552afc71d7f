#include <nq/base/Error.h>
#include <nq/model/MatrixAdmin.h>

namespace {

const char* const kZeroVector = "Zero-Vector Defined.";
// Error codes of the two-point forms: the vector form and the six-double form.
constexpr int kVectorForm = 1;
constexpr int kScalarForm = 2;

nq_Matrix translation(const nq_Vector& t) {
  nq_Matrix m;
  m.setTranslation(t);
  return m;
}

}  // namespace

// T(origin) * Rot(axis, theta) * T(-origin)
nq_Matrix nq_MatrixAdmin::axisRotation(const nq_Vector& origin, int axis, double theta) {
  nq_Matrix rotation;
  rotation.setRotation(theta, axis);
  // The rightmost factor acts first. A half turn about Z through (1, 0, 0) takes (3, 0, 0) to (2,
  // 0, 0), then to (-2, 0, 0), and finally to (-1, 0, 0).
  return translation(origin) * rotation * translation(-origin);
}

// T(a) * E(h, p, theta) * E(h, p, 0)^-1 * T(-a), with (h, p) the direction from a to b.
bool nq_MatrixAdmin::orbitMatrix(const nq_Vector& a, const nq_Vector& b, double theta,
                                 const char* method, int code, nq_Matrix& out) {
  // Equal points define no direction to turn about. The caller's matrix is not written in this
  // case, so it must not be applied after a false return.
  if (a == b) {
    nq_ReportError("nq_MatrixAdmin", method, code, kZeroVector);
    return false;
  }
  double head = 0.0;
  double pitch = 0.0;
  VectorToHeadPitch(b - a, head, pitch);
  nq_OrthoMatrix turned;
  nq_OrthoMatrix level;
  // Both matrices share head and pitch, so multiplying by the inverse of the level one cancels
  // them and leaves only the bank by theta about the line. With theta 0 the two are equal and the
  // orbit is the identity.
  turned.setEuler(head, pitch, theta);
  level.setEuler(head, pitch, 0.0);
  out = translation(a) * turned * invert(level) * translation(-a);
  return true;
}

nq_Matrix nq_MatrixAdmin::localToGlobal(const nq_Matrix& x) const {
  // Reads right to left: parent to local, transform, back to parent. The scale counts here: for an
  // unrotated object at the parent origin with scale 2, a half turn about Z through local (1, 0,
  // 0) moves it to (4, 0, 0), where the rigid variant gives (2, 0, 0).
  return getMatrix() * x * getInverseMatrix();
}

nq_Matrix nq_MatrixAdmin::rigidLocalToGlobal(const nq_Matrix& x) const {
  // Leaves the scale out, so that the direction and up vectors this result is applied to are
  // turned without being stretched.
  return nq_Matrix(base_) * x * invert(base_);
}

void nq_MatrixAdmin::rotatePosition(const nq_OrthoMatrix& n) {
  nq_HVector p = n * position_;
  p.w = 1.0;
  position_ = p;
  // The angle has not changed, so rebuilding the base matrix is enough.
  refreshMatrix();
}

void nq_MatrixAdmin::rotateWithVec(const nq_OrthoMatrix& n) {
  nq_HVector p = n * position_;
  p.w = 1.0;
  position_ = p;
  // With w = 0 the translation part of n drops out, so an origin away from zero moves the position
  // but only turns the two vectors.
  direction_.set((n * nq_HVector(direction_.getVector(), 0.0)).getVector(), 0.0);
  upVector_.set((n * nq_HVector(upVector_.getVector(), 0.0)).getVector(), 0.0);
  // Must come after both vectors are updated, because the angle is derived from them and the base
  // matrix from the angle.
  refreshAngle();
}

// ---- glRotate ----

bool nq_MatrixAdmin::glRotate(const nq_Vector& origin, int axis, double theta) {
  rotatePosition(axisRotation(origin, axis, theta));
  return true;
}

bool nq_MatrixAdmin::glRotate(double ox, double oy, double oz, int axis, double theta) {
  return glRotate(nq_Vector(ox, oy, oz), axis, theta);
}

bool nq_MatrixAdmin::glRotate(const nq_Vector& a, const nq_Vector& b, double theta) {
  nq_Matrix n;
  if (!orbitMatrix(a, b, theta, "glRotate", kVectorForm, n)) return false;
  rotatePosition(n);
  return true;
}

bool nq_MatrixAdmin::glRotate(double ax, double ay, double az, double bx, double by, double bz,
                              double theta) {
  nq_Matrix n;
  if (!orbitMatrix(nq_Vector(ax, ay, az), nq_Vector(bx, by, bz), theta, "glRotate", kScalarForm,
                   n)) {
    return false;
  }
  rotatePosition(n);
  return true;
}

// ---- loRotate ----

bool nq_MatrixAdmin::loRotate(const nq_Vector& origin, int axis, double theta) {
  rotatePosition(localToGlobal(axisRotation(origin, axis, theta)));
  return true;
}

bool nq_MatrixAdmin::loRotate(double ox, double oy, double oz, int axis, double theta) {
  return loRotate(nq_Vector(ox, oy, oz), axis, theta);
}

bool nq_MatrixAdmin::loRotate(const nq_Vector& a, const nq_Vector& b, double theta) {
  nq_Matrix n;
  if (!orbitMatrix(a, b, theta, "loRotate", kVectorForm, n)) return false;
  rotatePosition(localToGlobal(n));
  return true;
}

bool nq_MatrixAdmin::loRotate(double ax, double ay, double az, double bx, double by, double bz,
                              double theta) {
  nq_Matrix n;
  if (!orbitMatrix(nq_Vector(ax, ay, az), nq_Vector(bx, by, bz), theta, "loRotate", kScalarForm,
                   n)) {
    return false;
  }
  rotatePosition(localToGlobal(n));
  return true;
}

// ---- glRotateWithVec ----

bool nq_MatrixAdmin::glRotateWithVec(const nq_Vector& origin, int axis, double theta) {
  rotateWithVec(axisRotation(origin, axis, theta));
  return true;
}

bool nq_MatrixAdmin::glRotateWithVec(double ox, double oy, double oz, int axis, double theta) {
  return glRotateWithVec(nq_Vector(ox, oy, oz), axis, theta);
}

bool nq_MatrixAdmin::glRotateWithVec(const nq_Vector& a, const nq_Vector& b, double theta) {
  nq_Matrix n;
  if (!orbitMatrix(a, b, theta, "glRotateWithVec", kVectorForm, n)) return false;
  rotateWithVec(n);
  return true;
}

bool nq_MatrixAdmin::glRotateWithVec(double ax, double ay, double az, double bx, double by,
                                     double bz, double theta) {
  nq_Matrix n;
  if (!orbitMatrix(nq_Vector(ax, ay, az), nq_Vector(bx, by, bz), theta, "glRotateWithVec",
                   kScalarForm, n)) {
    return false;
  }
  rotateWithVec(n);
  return true;
}

// ---- loRotateWithVec ----

bool nq_MatrixAdmin::loRotateWithVec(const nq_Vector& origin, int axis, double theta) {
  // The frame change is computed from the old base matrix before rotateWithVec replaces it. With a
  // zero origin the object turns in place.
  rotateWithVec(rigidLocalToGlobal(axisRotation(origin, axis, theta)));
  return true;
}

bool nq_MatrixAdmin::loRotateWithVec(double ox, double oy, double oz, int axis, double theta) {
  return loRotateWithVec(nq_Vector(ox, oy, oz), axis, theta);
}

bool nq_MatrixAdmin::loRotateWithVec(const nq_Vector& a, const nq_Vector& b, double theta) {
  nq_Matrix n;
  if (!orbitMatrix(a, b, theta, "loRotateWithVec", kVectorForm, n)) return false;
  rotateWithVec(rigidLocalToGlobal(n));
  return true;
}

bool nq_MatrixAdmin::loRotateWithVec(double ax, double ay, double az, double bx, double by,
                                     double bz, double theta) {
  nq_Matrix n;
  if (!orbitMatrix(nq_Vector(ax, ay, az), nq_Vector(bx, by, bz), theta, "loRotateWithVec",
                   kScalarForm, n)) {
    return false;
  }
  rotateWithVec(rigidLocalToGlobal(n));
  return true;
}
