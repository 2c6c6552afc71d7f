#include <algorithm>

#include <nq/shape/IndexFaceSet.h>

// A clone lives on its own arrays and borrows its source's animation (clone flag 1). The
// source keeps a list of its clones so that it can detach them when it goes; a clone keeps
// its source so that it can leave that list when it goes, whether or not it still borrows.

void nq_IndexFaceSet::cloneShape(nq_IndexFaceSet* source) {
  if (!source || source == this) return;
  dropOwnAnimation();
  leaveCloneSource();

  positions_ = source->positions_;
  savedPositions_ = source->savedPositions_;
  vertexNormals_ = source->vertexNormals_;
  faceNormals_ = source->faceNormals_;
  faceIndices_ = source->faceIndices_;
  edges_ = source->edges_;
  vfStart_ = source->vfStart_;
  vfFaces_ = source->vfFaces_;
  modified_ = source->modified_;
  vertexNormalFlags_ = source->vertexNormalFlags_;
  flaggedVertices_ = source->flaggedVertices_;
  facePassFlags_ = source->facePassFlags_;
  modifiedVertices_ = source->modifiedVertices_;
  vertexMoved_ = source->vertexMoved_;
  faceMaterials_ = source->faceMaterials_;
  materialFlag_ = source->materialFlag_;
  vertexCount_ = source->vertexCount_;
  faceCount_ = source->faceCount_;
  faceType_ = source->faceType_;

  animation_ = source->animation_;
  cloneFlag_ = 1;
  cloneSource_ = source;
  source->clones_.push_back(this);
}

void nq_IndexFaceSet::leaveCloneSource() {
  if (!cloneSource_) return;
  std::vector<nq_IndexFaceSet*>& list = cloneSource_->clones_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  cloneSource_ = nullptr;
}

void nq_IndexFaceSet::detachClones() {
  for (nq_IndexFaceSet* clone : clones_) {
    if (clone->cloneFlag_) {
      // What the clone borrowed goes, for it and for whoever borrowed it from the clone.
      clone->redirectSharedAnimation(clone->animation_.get(), nullptr);
      clone->animation_.reset();
      clone->cloneFlag_ = 0;
    }
    clone->cloneSource_ = nullptr;
  }
  clones_.clear();
}

void nq_IndexFaceSet::redirectSharedAnimation(const nq_IFSAnimation* from,
                                              const std::shared_ptr<nq_IFSAnimation>& to) {
  // A redirected clone no longer holds `from`, so every mesh is visited at most once even
  // when clones were chained into a circle.
  if (!from || from == to.get()) return;
  for (nq_IndexFaceSet* clone : clones_) {
    if (clone->cloneFlag_ && clone->animation_.get() == from) {
      clone->animation_ = to;
      clone->redirectSharedAnimation(from, to);
    }
  }
}

void nq_IndexFaceSet::dropOwnAnimation() {
  if (cloneFlag_ || !animation_) return;
  redirectSharedAnimation(animation_.get(), nullptr);
  animation_.reset();
}

nq_IFSAnimation* nq_IndexFaceSet::getAnimation() {
  if (!animation_) {
    animation_ = std::make_shared<nq_IFSAnimation>();
    cloneFlag_ = 0;
  }
  return animation_.get();
}

void nq_IndexFaceSet::setAnimation(std::unique_ptr<nq_IFSAnimation> animation) {
  std::shared_ptr<nq_IFSAnimation> next(std::move(animation));
  if (!cloneFlag_) redirectSharedAnimation(animation_.get(), next);
  animation_ = std::move(next);
  cloneFlag_ = 0;
}

void nq_IndexFaceSet::setAnimationTime(double time) {
  if (!animation_) return;
  if (savedPositions_.size() != positions_.size()) savedPositions_ = positions_;
  animation_->setTime(time);
  for (size_t i = 0; i < savedPositions_.size(); ++i) {
    const int vertex = static_cast<int>(i);
    moveVPosition(vertex, animation_->getSkinnedPosition(vertex, savedPositions_[i]), 0);
  }
}
