#include <nq/model/MatrixAdmin.h>

#include <cmath>

#include <nq/base/Error.h>

namespace {

const char* const kClass = "nq_MatrixAdmin";
const char* const kZeroVector = "Zero-Vector Defined.";
const char* const kParallel = "Up Vector Parallel Error.";
constexpr double kParallelBound = 0.99999999;
constexpr double kHalfPi = 1.57079632679489661923;

// Turns a direction (w = 0) by the rotation part of m.
nq_Vector turn(const nq_OrthoMatrix& m, const nq_Vector& v) {
  return (m * nq_HVector(v, 0.0)).getVector();
}

}  // namespace

nq_MatrixAdmin::nq_MatrixAdmin(int kind) : nq_BaseObject(kind) { refreshAngle(); }

// ---- queries ----

nq_Matrix nq_MatrixAdmin::getMatrix() const {
  nq_Matrix m(base_);
  if (scaleMode_) {
    nq_Matrix s;
    s.setScaling(scale_ * xScale_, scale_ * yScale_, scale_ * zScale_);
    // Scale goes on the right, so points are scaled along the object's own axes before base_ turns
    // and moves them, and the position itself is not scaled.
    m *= s;
  }
  return m;
}

// Computed as S^-1 * B^-1: the scales are never below 1e-8, so this is exact where a general
// elimination could call a tiny but valid scale singular.
nq_Matrix nq_MatrixAdmin::getInverseMatrix() const {
  nq_Matrix m(invert(base_));
  if (scaleMode_) {
    nq_Matrix s;
    s.setScaling(1.0 / (scale_ * xScale_), 1.0 / (scale_ * yScale_), 1.0 / (scale_ * zScale_));
    // The order is reversed against getMatrix. With an x scale of 2 and position (3, 0, 0), x = 1
    // maps to 5; the way back subtracts 3 first and then halves, giving 1.
    m = s * m;
  }
  return m;
}

double nq_MatrixAdmin::getScale(int axis) const {
  switch (axis) {
    case NQ_AXIS_X:
      return xScale_;
    case NQ_AXIS_Y:
      return yScale_;
    case NQ_AXIS_Z:
      return zScale_;
    default:
      // The setters refuse factors this small, so 0.0 stands apart from anything they store.
      return 0.0;
  }
}

// ---- refresh steps ----

void nq_MatrixAdmin::refreshMatrix() {
  nq_OrthoMatrix euler;
  euler.setEuler(angle_);
  // setTranslation resets base_ completely, so rounding errors do not build up over many changes.
  // Multiplying the rotation on the right leaves the position in the fourth column unturned.
  base_.setTranslation(position_);
  base_ *= euler;
}

void nq_MatrixAdmin::refreshAngle() {
  VectorsToAngle(direction_.getVector(), upVector_.getVector(), angle_);
  refreshMatrix();
}

void nq_MatrixAdmin::vectorsFromAngle() {
  nq_OrthoMatrix euler;
  euler.setEuler(angle_);
  // The explicit 0.0 marks a direction; the one-argument set would store w = 1.
  direction_.set(turn(euler, nq_Vector(0.0, 0.0, -1.0)), 0.0);
  upVector_.set(turn(euler, nq_Vector(0.0, 1.0, 0.0)), 0.0);
}

bool nq_MatrixAdmin::VectorToHeadPitch(const nq_Vector& v, double& head, double& pitch) {
  if (!nq_VectorToHeadPitch(v, head, pitch)) {
    nq_ReportError(kClass, "VectorToHeadPitch", 1, "Zero Vector Error.");
    return false;
  }
  return true;
}

void nq_MatrixAdmin::VectorsToAngle(const nq_Vector& direction, const nq_Vector& up,
                                    nq_Angle& angle) {
  // After a zero direction angle.h and angle.p keep their former values, and the bank is worked
  // out against those.
  VectorToHeadPitch(direction, angle.h, angle.p);
  nq_OrthoMatrix undoPitch;
  nq_OrthoMatrix undoHead;
  undoPitch.setRotation(-angle.p, NQ_AXIS_X);
  undoHead.setRotation(angle.h, NQ_AXIS_Y);
  // Removing head and then pitch leaves the bank as the tilt of the up vector in the XY plane.
  // Direction (0, 0, -1) with up (1, 0, 0) gives w = (1, 0, 0) and a bank of pi/2.
  const nq_Vector w = turn(undoPitch * undoHead, up);
  if (std::fabs(w.y) < NQ_LOOSE_TOLERANCE) {
    if (std::fabs(w.x) < NQ_LOOSE_TOLERANCE) {
      angle.b = 0.0;
    } else {
      angle.b = w.x > 0.0 ? kHalfPi : -kHalfPi;
    }
  } else {
    angle.b = std::atan2(w.x, w.y);
  }
}

// ---- position ----

bool nq_MatrixAdmin::glPosition(const nq_Vector& p) {
  position_.set(p, 1.0);
  refreshMatrix();
  return true;
}

bool nq_MatrixAdmin::glMove(const nq_Vector& v) {
  return glPosition(position_.getVector() + v);
}

bool nq_MatrixAdmin::loMove(const nq_Vector& v) {
  // base_ carries no scale, so v is a step along the object's axes in unscaled units.
  return glPosition(position_.getVector() + turn(base_, v));
}

// ---- orientation ----

bool nq_MatrixAdmin::glAngle(const nq_Angle& a) {
  angle_ = a;
  vectorsFromAngle();
  // refreshMatrix is enough here, and it keeps the angles as given; refreshAngle would replace a
  // head of 2 pi by its equivalent near 0.
  refreshMatrix();
  return true;
}

bool nq_MatrixAdmin::loAngle(const nq_Angle& a) {
  nq_OrthoMatrix turnBy;
  turnBy.setEuler(a);
  // turnBy on the right turns about the object's own axes; on the left it would turn about the
  // global ones. The new angles are read back from the turned vectors because Euler angles cannot
  // simply be added.
  const nq_OrthoMatrix total = base_ * turnBy;
  direction_.set(turn(total, nq_Vector(0.0, 0.0, -1.0)), 0.0);
  upVector_.set(turn(total, nq_Vector(0.0, 1.0, 0.0)), 0.0);
  refreshAngle();
  return true;
}

bool nq_MatrixAdmin::glVec(const nq_Vector& v) {
  nq_Vector d(v);
  if (!d.normalize()) {
    nq_ReportError(kClass, "glVec", 1, kZeroVector);
    return false;
  }
  // The up vector stays as it was and need not be perpendicular to the new direction; only its
  // part across the direction decides the bank.
  direction_.set(d, 0.0);
  refreshAngle();
  return true;
}

bool nq_MatrixAdmin::setUpVector(nq_Vector v, const char* method, int zeroCode,
                                 const char* zeroMessage) {
  if (!v.normalize()) {
    nq_ReportError(kClass, method, zeroCode, zeroMessage);
    return false;
  }
  // v has unit length by now, so the product can be held against a cosine bound, and fabs catches
  // the opposite direction too.
  if (std::fabs(v * direction_.getVector()) > kParallelBound) {
    nq_ReportError(kClass, method, 2, kParallel);
    return false;
  }
  upVector_.set(v, 0.0);
  refreshAngle();
  return true;
}

bool nq_MatrixAdmin::glUpvec(const nq_Vector& v) {
  return setUpVector(v, "glUpvec", 1, kZeroVector);
}

bool nq_MatrixAdmin::loUpvec(const nq_Vector& v) {
  return setUpVector(turn(base_, v), "loUpvec", 1, "UpVector Undefined Error.");
}

void nq_MatrixAdmin::focusDirection(const nq_Vector& v) {
  // The bank is left alone, so the object keeps its roll while the vectors are rebuilt from the
  // angles. Unlike glVec, this also renews the up vector. Callers must have ruled out a zero
  // vector.
  VectorToHeadPitch(v, angle_.h, angle_.p);
  vectorsFromAngle();
  refreshAngle();
}

bool nq_MatrixAdmin::glFocus(const nq_Vector& p) {
  const nq_Vector v = p - position_.getVector();
  // isZero tests the squared length, so a target closer than 1e-6 to the position is refused.
  if (v.isZero()) {
    nq_ReportError(kClass, "glFocus", 1, kZeroVector);
    return false;
  }
  focusDirection(v);
  return true;
}

bool nq_MatrixAdmin::loFocus(const nq_Vector& p) {
  if (p.isZero()) {
    nq_ReportError(kClass, "loFocus", 1, kZeroVector);
    return false;
  }
  nq_Vector v = turn(base_, p);
  if (!v.normalize()) {
    nq_ReportError(kClass, "loFocus", 2, "Vector Undefined Error.");
    return false;
  }
  focusDirection(v);
  return true;
}

// ---- scale ----

void nq_MatrixAdmin::updateScaleMode() {
  // Looks at all four factors, so setting them back to 1 switches scaling off again.
  auto off = [](double s) { return std::fabs(s - 1.0) >= NQ_TOLERANCE; };
  scaleMode_ = off(scale_) || off(xScale_) || off(yScale_) || off(zScale_);
}

namespace {

// Written as a negated >= so that NaN, which fails every comparison, also counts as too small.
// Negative factors pass if their size is sufficient.
bool tooSmall(double s) { return !(std::fabs(s) >= NQ_LOOSE_TOLERANCE); }

double* axisScale(int axis, double& x, double& y, double& z) {
  switch (axis) {
    case NQ_AXIS_X:
      return &x;
    case NQ_AXIS_Y:
      return &y;
    case NQ_AXIS_Z:
      return &z;
    default:
      return nullptr;
  }
}

}  // namespace

bool nq_MatrixAdmin::setScale(double s) {
  if (tooSmall(s)) {
    nq_ReportError(kClass, "setScale", 1, "Zero Scale Error.");
    return false;
  }
  scale_ = s;
  updateScaleMode();
  refreshMatrix();
  return true;
}

bool nq_MatrixAdmin::setScale(double s, int axis) {
  if (tooSmall(s)) {
    nq_ReportError(kClass, "setScale", 2, "Zero Scale Error.");
    return false;
  }
  // An unknown axis stores nothing, yet the call still returns true; prdScale answers likewise.
  if (double* target = axisScale(axis, xScale_, yScale_, zScale_)) *target = s;
  updateScaleMode();
  refreshMatrix();
  return true;
}

bool nq_MatrixAdmin::setScale(double x, double y, double z) {
  // All three are tested before the first is stored, so a refused call leaves no half-changed
  // scale.
  if (tooSmall(x) || tooSmall(y) || tooSmall(z)) {
    nq_ReportError(kClass, "setScale", 3, "Zero Scale Error.");
    return false;
  }
  xScale_ = x;
  yScale_ = y;
  zScale_ = z;
  updateScaleMode();
  refreshMatrix();
  return true;
}

bool nq_MatrixAdmin::prdScale(double s) {
  // The product is tested, not s: 1e-5 times 1e-4 is refused though each alone would pass. Testing
  // here also makes the report name prdScale, not setScale.
  if (tooSmall(scale_ * s)) {
    nq_ReportError(kClass, "prdScale", 1, "Zero Scale Error.");
    return false;
  }
  return setScale(scale_ * s);
}

bool nq_MatrixAdmin::prdScale(double s, int axis) {
  double* target = axisScale(axis, xScale_, yScale_, zScale_);
  // Must come before target is read, since axisScale returns null for an unknown axis.
  if (target == nullptr) return true;
  if (tooSmall(*target * s)) {
    nq_ReportError(kClass, "prdScale", 2, "Zero Scale Error.");
    return false;
  }
  return setScale(*target * s, axis);
}

bool nq_MatrixAdmin::prdScale(double x, double y, double z) {
  if (tooSmall(xScale_ * x) || tooSmall(yScale_ * y) || tooSmall(zScale_ * z)) {
    nq_ReportError(kClass, "prdScale", 3, "Zero Scale Error.");
    return false;
  }
  return setScale(xScale_ * x, yScale_ * y, zScale_ * z);
}
