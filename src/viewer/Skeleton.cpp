#include "viewer/Skeleton.h"

#include <algorithm>
#include <cmath>

#include <nq/appearance/PresetMaterial.h>
#include <nq/shape/DrawMode.h>

namespace nqview {

namespace {

nq_Vector cross(const nq_Vector& a, const nq_Vector& b) {
  return nq_Vector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

nq_Vector unit(const nq_Vector& v) { return v * (1.0 / v.length()); }

constexpr double kBallShare = 0.025;
constexpr double kBarShare = 0.01;

}  // namespace

bool makeBar(nq_IndexFaceSet& mesh, const nq_Vector& end, double halfWidth) {
  const double length = end.length();
  if (length < 1e-12 || halfWidth <= 0.0) return false;
  const nq_Vector d = end * (1.0 / length);
  const nq_Vector helper = std::fabs(d.x) < 0.9 ? nq_Vector(1, 0, 0) : nq_Vector(0, 1, 0);
  // u x v = d, so the ring u+v, -u+v, -u-v, u-v runs counter-clockwise about d.
  const nq_Vector u = unit(cross(d, helper)) * halfWidth;
  const nq_Vector v = cross(d, u * (1.0 / halfWidth)) * halfWidth;
  const nq_Vector ring[4] = {u + v, u * -1.0 + v, (u + v) * -1.0, u - v};
  std::vector<nq_Vector> positions;
  for (const nq_Vector& p : ring) positions.push_back(p);
  for (const nq_Vector& p : ring) positions.push_back(end + p);
  // Start ring 1..4, end ring 5..8.
  std::vector<std::vector<int>> faces = {{4, 3, 2, 1}, {5, 6, 7, 8}};
  for (int k = 0; k < 4; ++k) {
    const int next = (k + 1) % 4;
    faces.push_back({k + 1, next + 1, next + 5, k + 5});
  }
  return mesh.makeIFSet(&positions, &faces);
}

Sphere motionBounds(nq_BVHMotion& motion, int samples) {
  std::vector<nq_Vector> points;
  const int frames = std::max(1, motion.getFrameNum());
  const int step = std::max(1, frames / std::max(1, samples));
  for (int f = 0; f < frames; f += step) {
    motion.setFrame(f);
    for (int j = 0; j < motion.getJointNum(); ++j) {
      if (const nq_Model* model = motion.getJointModel(j)) {
        points.push_back(model->getGlobalPosition());
      }
    }
    for (int i = 0; i < motion.getEndSiteNum(); ++i) {
      const nq_BVHMotion::EndSite site = motion.getEndSite(i);
      if (const nq_Model* model = motion.getJointModel(site.joint)) {
        nq_Vector end = site.offset;
        end *= model->getGlobalMatrix();
        points.push_back(end);
      }
    }
  }
  motion.setFrame(0);
  return boundingSphere(points);
}

Skeleton::Skeleton(nq_BVHMotion& motion, double radius) : motion_(motion) {
  const double size = radius > 1e-9 ? radius : 1.0;
  ball_.makeSphere(12, size * kBallShare);
  for (int j = 0; j < motion.getJointNum(); ++j) {
    nq_Model* joint = motion.getJointModel(j);
    if (!joint) continue;
    joint->setShape(&ball_);
    joint->setMaterial(PresetGlossyYellow);
    joint->setPickable(true);
    models_.push_back(joint);
    addBar(motion.getJointModel(motion.getJointParent(j)), motion.getJointOffset(j),
           size * kBarShare);
  }
  // The bones that end without a joint (head, finger and toe tips).
  for (int i = 0; i < motion.getEndSiteNum(); ++i) {
    const nq_BVHMotion::EndSite site = motion.getEndSite(i);
    addBar(motion.getJointModel(site.joint), site.offset, size * kBarShare);
  }
}

void Skeleton::addBar(nq_Model* parent, const nq_Vector& end, double halfWidth) {
  if (!parent) return;
  auto shape = std::make_unique<nq_IndexFaceSet>();
  if (!makeBar(*shape, end, halfWidth)) return;
  auto bar = std::make_unique<nq_Model>();
  bar->setShape(shape.get());
  bar->setMaterial(PresetLightGray);
  bar->setParent(parent, false);
  models_.push_back(bar.get());
  barShapes_.push_back(std::move(shape));
  bars_.push_back(std::move(bar));
}

int Skeleton::jointOf(const nq_Model* model) const {
  for (int j = 0; j < motion_.getJointNum(); ++j) {
    if (model && motion_.getJointModel(j) == model) return j;
  }
  return -1;
}

}  // namespace nqview
