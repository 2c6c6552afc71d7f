#include "viewer/SkinPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nq/fileio/D3DXAnimation.h>

namespace nqview {

SkinPlayer::SkinPlayer(nq_IndexFaceSet& mesh) : mesh_(mesh) {
  animation_ = dynamic_cast<const nq_D3DXAnimation*>(mesh.getAnimation());
  if (!animation_) return;
  bool any = false;
  for (const nq_D3DXFrameAnimation& bone : animation_->getFrameAnimations()) {
    for (const std::vector<double>* times :
         {&bone.rotationTimes, &bone.scaleTimes, &bone.translationTimes}) {
      if (times->empty()) continue;
      first_ = any ? std::min(first_, times->front()) : times->front();
      last_ = any ? std::max(last_, times->back()) : times->back();
      any = true;
    }
  }
}

double SkinPlayer::keyTime(double seconds) const {
  const double phase = std::fmod(seconds, kLoopSeconds) / kLoopSeconds;
  return first_ + phase * (last_ - first_);
}

void SkinPlayer::advance(double seconds) { pose(elapsed_ + seconds); }

void SkinPlayer::pose(double seconds) {
  if (!playing()) return;
  elapsed_ = std::fmod(seconds, kLoopSeconds);
  mesh_.setAnimationTime(keyTime(elapsed_));
}

Sphere SkinPlayer::sweptBounds(int samples) {
  Sphere bounds = boundingSphere(mesh_);
  if (!playing()) return bounds;
  for (int i = 0; i <= samples; ++i) {
    pose(kLoopSeconds * i / (samples + 1));
    bounds = joinSpheres(bounds, boundingSphere(mesh_));
  }
  pose(0.0);
  return bounds;
}

}  // namespace nqview
