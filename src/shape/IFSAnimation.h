#pragma once

#include <nq/math/Vector.h>

// The vertex animation an indexed face set applies to its rest pose. This base is the empty
// animation: it remembers the time and leaves every vertex at its rest position. The skinned
// animation of the DirectX reader derives from it and poses the vertices for real.
class nq_IFSAnimation {
 public:
  nq_IFSAnimation() = default;
  nq_IFSAnimation(const nq_IFSAnimation&) = delete;
  nq_IFSAnimation& operator=(const nq_IFSAnimation&) = delete;
  virtual ~nq_IFSAnimation();

  // Poses the animation at time t.
  virtual void setTime(double t) { time_ = t; }
  double getTime() const { return time_; }

  // Where vertex `vertex`, whose rest position is `rest`, lies at the current time.
  virtual nq_Vector getSkinnedPosition(int vertex, const nq_Vector& rest) const;

 private:
  double time_ = 0.0;
};
