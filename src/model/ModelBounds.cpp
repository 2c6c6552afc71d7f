#include <cmath>

#include <nq/base/Error.h>
#include <nq/math/Quaternion.h>
#include <nq/model/Model.h>

namespace {

// Interpolation parameters a little above 1 still count as 1.
constexpr double kMaxSnapshotT = 1.00000001;

}  // namespace

// ---- snapshot ----

void nq_Model::takeSnapshot() {
  snapshotPosition_.set(getPosition(), 1.0);
  snapshotGlobalPosition_.set(getGlobalPosition(), 1.0);
  snapshotAngle_ = getAngle();
  snapshotTaken_ = true;
}

bool nq_Model::restoreSnapshot() {
  if (!snapshotTaken_) return false;
  glAngle(snapshotAngle_);
  glPosition(snapshotPosition_.getVector());
  return true;
}

bool nq_Model::restoreSnapshot(double t) {
  if (std::isnan(t)) {
    nq_ReportError("nq_Model", "restoreSnapshot", 1, "Value Error.");
    return false;
  }
  if (!snapshotTaken_ || t < NQ_LOOSE_TOLERANCE || t > kMaxSnapshotT) return false;
  nq_Quaternion from;
  nq_Quaternion to;
  from.setEuler(snapshotAngle_);
  to.setEuler(getAngle());
  const nq_Vector position = t * getPosition() + (1.0 - t) * snapshotPosition_.getVector();
  glAngle(slerp(from, to, t).toAngle());
  glPosition(position);
  return true;
}

// ---- bounds ----

void nq_Model::setBoundRadius(double r) {
  if (r > 0.0) boundRadius_ = r;
}

bool nq_Model::overlaps(const nq_Model* other) const {
  if (other == nullptr) return false;
  const double reach = boundRadius_ + other->boundRadius_;
  return (getGlobalPosition() - other->getGlobalPosition()).squaredLength() <= reach * reach;
}

void nq_Model::sweep(const nq_Model& other, nq_Vector& d, nq_Vector& v, double& r) const {
  const nq_Vector a1 = snapshotGlobalPosition_.getVector();
  const nq_Vector a2 = other.snapshotGlobalPosition_.getVector();
  const nq_Vector b1 = getGlobalPosition();
  const nq_Vector b2 = other.getGlobalPosition();
  r = boundRadius_ + other.boundRadius_;
  d = a2 - a1;
  v = (b2 - a2) - (b1 - a1);
}

// Closest approach along the whole line of relative motion, not only between the snapshots.
bool nq_Model::collides(const nq_Model* other) const {
  if (other == nullptr || !snapshotTaken_ || !other->snapshotTaken_) return false;
  nq_Vector d;
  nq_Vector v;
  double r = 0.0;
  sweep(*other, d, v, r);
  const double dd = d.squaredLength();
  if (dd <= r * r) return true;
  const double vv = v.squaredLength();
  if (vv < NQ_LOOSE_TOLERANCE) return false;
  const double vd = v * d;
  return r * r >= dd - vd * vd / vv;
}

// First root of |D + tV| = R. Where the spheres never touch, the root's argument is negative;
// it is taken as 0 then, which gives the time of closest approach instead of NaN (and keeps a
// grazing contact that rounding pushed just below 0 finite).
double nq_Model::collisionTime(const nq_Model* other) const {
  if (other == nullptr || !snapshotTaken_ || !other->snapshotTaken_) return 0.0;
  nq_Vector d;
  nq_Vector v;
  double r = 0.0;
  sweep(*other, d, v, r);
  const double vv = v.squaredLength();
  if (vv < NQ_LOOSE_TOLERANCE) return 0.0;
  const double vd = v * d;
  const double discriminant = vd * vd - vv * (d.squaredLength() - r * r);
  return (-vd - std::sqrt(discriminant > 0.0 ? discriminant : 0.0)) / vv;
}
