#include <nq/scene/Projection.h>

#include <nq/base/Error.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
const char* const kPerspective = "nq_Perspective";

}  // namespace

nq_ProjectBase::nq_ProjectBase(int mode) : nq_BaseObject(NQ_OBJ_PROJECT_BASE) { setMode(mode); }

// An unknown mode is stored but leaves the object kind as it was.
void nq_ProjectBase::setMode(int mode) {
  mode_ = mode;
  switch (mode) {
    case NQ_PROJ_NONE:
      setObjectKind(NQ_OBJ_PROJECT_BASE);
      break;
    case NQ_PROJ_PERSPECTIVE:
      setObjectKind(NQ_OBJ_PERSPECTIVE);
      break;
    case NQ_PROJ_FRUSTUM:
      setObjectKind(NQ_OBJ_FRUSTUM);
      break;
    case NQ_PROJ_ORTHO:
      setObjectKind(NQ_OBJ_ORTHO);
      break;
    default:
      break;
  }
}

nq_Perspective::nq_Perspective(double fovy, double nearDistance, double farDistance)
    : nq_ProjectBase(NQ_PROJ_PERSPECTIVE) {
  setAll(fovy, nearDistance, farDistance);
}

bool nq_Perspective::setFovy(double fovy) {
  // Written as a negated range test so that NaN, which fails every comparison, is rejected too;
  // the old angle then stays.
  if (!(fovy > 0.0 && fovy <= kPi)) {
    nq_ReportError(kPerspective, "setFovy", 1, "Fovy Angle Error.");
    return false;
  }
  fovy_ = fovy;
  return true;
}

bool nq_Perspective::setNear(double nearDistance) {
  if (!(nearDistance > 0.0)) {
    nq_ReportError(kPerspective, "setNear", 1, "Near Plane Distance Error.");
    return false;
  }
  near_ = nearDistance;
  return true;
}

bool nq_Perspective::setFar(double farDistance) {
  if (!(farDistance > 0.0)) {
    nq_ReportError(kPerspective, "setFar", 1, "Far Plane Distance Error.");
    return false;
  }
  far_ = farDistance;
  return true;
}

// Runs all three setters before combining the results, since a direct && chain would stop at the
// first failure. setAll(0, 2, 50) reports the angle, still stores near 2 and far 50, and returns
// false.
bool nq_Perspective::setAll(double fovy, double nearDistance, double farDistance) {
  const bool fovyOk = setFovy(fovy);
  const bool nearOk = setNear(nearDistance);
  const bool farOk = setFar(farDistance);
  return fovyOk && nearOk && farOk;
}

nq_BoxProjection::nq_BoxProjection(int mode, double left, double right, double bottom,
                                   double top, double nearPlane, double farPlane)
    : nq_ProjectBase(mode),
      left_(left),
      right_(right),
      bottom_(bottom),
      top_(top),
      near_(nearPlane),
      far_(farPlane) {}

// Replaces the six planes only; mode and object kind stay as constructed.
void nq_BoxProjection::setAll(double left, double right, double bottom, double top,
                              double nearPlane, double farPlane) {
  left_ = left;
  right_ = right;
  bottom_ = bottom;
  top_ = top;
  near_ = nearPlane;
  far_ = farPlane;
}
