#pragma once

#include <memory>
#include <vector>

#include <nq/fileio/BVHMotion.h>
#include <nq/model/Model.h>
#include <nq/shape/IndexFaceSet.h>

#include "viewer/Framing.h"

namespace nqview {

// Gives a motion's joint models something to draw: a ball at every joint and a square bar from
// each joint and each End Site to its parent joint, carried by the parent's model so that it
// follows the motion.
class Skeleton {
 public:
  // `radius` sizes the balls and bars (a skeleton of that bounding radius).
  Skeleton(nq_BVHMotion& motion, double radius);

  // The joint models and the bar models, for the scene.
  const std::vector<nq_Model*>& models() const { return models_; }
  // The joint whose model this is, -1 for a bar or another model.
  int jointOf(const nq_Model* model) const;

 private:
  // A bar from the parent's origin to `end` in its frame; none without a parent or length.
  void addBar(nq_Model* parent, const nq_Vector& end, double halfWidth);

  nq_BVHMotion& motion_;
  nq_IndexFaceSet ball_;
  std::vector<std::unique_ptr<nq_IndexFaceSet>> barShapes_;
  std::vector<std::unique_ptr<nq_Model>> bars_;
  std::vector<nq_Model*> models_;
};

// The sphere the joints and end sites sweep through over the motion (sampled at up to
// `samples` frames); the motion is left at frame 0.
Sphere motionBounds(nq_BVHMotion& motion, int samples = 100);

// A square bar of half-width `halfWidth` from the origin to `end`, as a quad mesh with its faces
// turned outwards; false for an end at the origin.
bool makeBar(nq_IndexFaceSet& mesh, const nq_Vector& end, double halfWidth);

}  // namespace nqview
