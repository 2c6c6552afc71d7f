#include <nq/base/Error.h>
#include <nq/framework/BoxCollider.h>

#include <algorithm>
#include <cmath>

#include <nq/math/Matrix.h>
#include <nq/model/Model.h>

namespace {

// Extra length each offset term carries so that a pushed-back sphere ends just clear of the
// face rather than exactly on it.
constexpr double kFaceMargin = 1e-8;

// Unit length, or left as it is when it has none.
void makeUnit(nq_Vector& v) {
  const double len = v.length();
  if (len > 0.0) v /= len;
}

}  // namespace

void nqut_BoxCollider::setSize(double x, double y, double z) {
  halfSizes_[0] = x / 2.0;
  halfSizes_[1] = y / 2.0;
  halfSizes_[2] = z / 2.0;
}

bool nqut_BoxCollider::setStep(double step) {
  // A step of zero would never advance the march.
  if (!std::isfinite(step) || step < NQ_LOOSE_TOLERANCE) {
    nq_ReportError("nqut_BoxCollider", "setStep", 1, "Step Value Error.");
    return false;
  }
  step_ = step;
  return true;
}

nq_Vector nqut_BoxCollider::getAxis(int i) const {
  return i >= 0 && i < 3 ? axes_[i] : nq_Vector();
}

double nqut_BoxCollider::getHalfSize(int i) const {
  return i >= 0 && i < 3 ? halfSizes_[i] : 0.0;
}

bool nqut_BoxCollider::refresh() {
  if (model_ == nullptr) return false;
  centre_ = model_->getGlobalPosition();
  // The stored up vector need not be perpendicular to the direction (a new direction keeps
  // the old up vector), and a scaled parent changes both lengths; the model is drawn with the
  // up vector's part perpendicular to the direction, so the box takes that frame.
  nq_Vector direction = model_->getGlobalVec();
  makeUnit(direction);
  nq_Vector up = model_->getGlobalUpvec();
  up -= direction * (up * direction);
  if (up.squaredLength() < NQ_TOLERANCE) {
    // Direction along the up vector: the drawn frame has bank 0 then.
    up = model_->getGlobalRigidMatrix().getCol(1).getVector();
    up -= direction * (up * direction);
  }
  makeUnit(up);
  axes_[2] = direction;
  axes_[1] = up;
  axes_[0] = up ^ direction;
  return true;
}

nq_Vector nqut_BoxCollider::offsetToBox(const nq_Vector& p) const {
  nq_Vector result;
  const nq_Vector rel = p - centre_;
  for (int i = 0; i < 3; ++i) {
    const double c = halfSizes_[i];
    if (!(c >= NQ_LOOSE_TOLERANCE)) continue;
    const double d = rel * axes_[i];
    const double e = std::fabs(d / c);
    if (e > 1.0) {
      const double sign = e / (d / c);
      result += axes_[i] * (sign * (1.0 - e) * (c + kFaceMargin));
    }
  }
  return result;
}

nq_Vector nqut_BoxCollider::closestOffset(const nq_Vector& p) {
  if (!refresh()) return nq_Vector();
  return offsetToBox(p);
}

bool nqut_BoxCollider::overlap(const nq_Vector& p, double r, nq_Vector& out,
                               double& dist) const {
  out = offsetToBox(p);
  dist = out.length();
  if (dist < r) {
    if (dist > 0.0) out /= dist;
    out *= r - dist + kFaceMargin;
    return true;
  }
  out.set(0.0, 0.0, 0.0);
  return false;
}

bool nqut_BoxCollider::sphereTest(const nq_Vector& p, double r, nq_Vector* out) {
  nq_Vector scratch;
  nq_Vector& result = out != nullptr ? *out : scratch;
  if (!refresh()) {
    // Without a box there is nothing to overlap.
    result.set(0.0, 0.0, 0.0);
    return false;
  }
  double dist = 0.0;
  return overlap(p, r, result, dist);
}

double nqut_BoxCollider::distanceScale() const {
  // Each offset term is the true one times (1 + 1e-8 / c), so the offset overstates the
  // distance by at most that factor for the smallest half size in use.
  double smallest = 0.0;
  for (double c : halfSizes_) {
    if (c >= NQ_LOOSE_TOLERANCE && (smallest == 0.0 || c < smallest)) smallest = c;
  }
  return smallest == 0.0 ? 1.0 : smallest / (smallest + kFaceMargin);
}

bool nqut_BoxCollider::sweptTest(const nq_Vector& p, double r, const nq_Vector& v,
                                 nq_Vector* out) {
  if (!refresh()) return false;
  nq_Vector scratch;
  nq_Vector& result = out != nullptr ? *out : scratch;
  const double len = v.length();
  if (!std::isfinite(len)) {
    // An endless motion has no steps to march.
    result.set(0.0, 0.0, 0.0);
    nq_ReportError("nqut_BoxCollider", "sweptTest", 1, "Motion Value Error.");
    return false;
  }
  double dist = 0.0;
  if (len < NQ_LOOSE_TOLERANCE) return overlap(p, r, result, dist);
  if (len < step_) return overlap(p + v, r, result, dist);

  const nq_Vector dir = v / len;
  // Whole steps that fit into the motion: len - last * step >= 0 > len - (last + 1) * step.
  double last = std::max(1.0, std::floor(len / step_));
  if (len - (last + 1.0) * step_ >= 0.0) last += 1.0;
  if (last > 1.0 && len - last * step_ < 0.0) last -= 1.0;

  const double scale = distanceScale();
  double k = 1.0;
  for (;;) {
    const double travelled = k * step_;
    if (overlap(p + dir * travelled, r, result, dist)) {
      result += dir * (len - travelled);
      return true;
    }
    if (k >= last) break;
    // The distance to the box shrinks by at most one step length per step, so the steps that
    // cannot bring it below r would all fail: they are passed over untested (one is kept as a
    // margin for rounding). Far boxes thus cost a few tests, not one per step.
    const double skip = std::floor((dist * scale - r) / step_) - 1.0;
    k = std::min(last, k + 1.0 + (skip > 0.0 ? skip : 0.0));
  }
  return overlap(p + v, r, result, dist);
}
