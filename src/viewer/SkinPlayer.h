#pragma once

#include <nq/shape/IndexFaceSet.h>

#include "viewer/Framing.h"

class nq_D3DXAnimation;

namespace nqview {

// Plays the skin animation a DirectX file gave its mesh: the key times' whole range in a loop of
// kLoopSeconds, since the file's time unit is its exporter's choice.
class SkinPlayer {
 public:
  static constexpr double kLoopSeconds = 3.0;

  // Nothing to play unless the mesh carries a DirectX animation with keys.
  explicit SkinPlayer(nq_IndexFaceSet& mesh);

  bool playing() const { return animation_ != nullptr && last_ > first_; }
  double firstKey() const { return first_; }
  double lastKey() const { return last_; }
  // Moves `seconds` on in the loop and poses the mesh.
  void advance(double seconds);
  // Poses the mesh `seconds` into the loop.
  void pose(double seconds);
  // The sphere the mesh sweeps through over the loop (sampled); the mesh is left at the start.
  Sphere sweptBounds(int samples = 16);
  // The key time `seconds` into the loop.
  double keyTime(double seconds) const;

 private:
  nq_IndexFaceSet& mesh_;
  const nq_D3DXAnimation* animation_ = nullptr;
  double first_ = 0.0;
  double last_ = 0.0;
  double elapsed_ = 0.0;
};

}  // namespace nqview
