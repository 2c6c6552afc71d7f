// DirectX text files read into a mesh, which takes the file's skin as its animation. Every
// bone, key, skin weight and skin-map entry is read, and the mesh is posed at the rest time, at
// the animations' start and beyond their end.
#include <cstddef>
#include <cstdint>

#include <nq/fileio/D3DXAnimation.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

namespace {

volatile double sink = 0;

void touchAnimation(const nq_D3DXAnimation& animation, int vertices) {
  double total = 0;
  const int frames = animation.getFrameNum();
  const int skins = static_cast<int>(animation.getSkinData().size());
  const int keyed = static_cast<int>(animation.getFrameAnimations().size());
  for (int i = 0; i < frames; ++i) {
    const nq_D3DXFrame& frame = *animation.getFrame(i);
    if (frame.parent < -1 || frame.parent >= i || frame.animation >= keyed || frame.skin >= skins) {
      __builtin_trap();
    }
    total += frame.combinedMatrix[0][3] + frame.skinMatrix[1][3] +
             static_cast<double>(frame.name.size());
  }
  for (const nq_D3DXFrameAnimation& keys : animation.getFrameAnimations()) {
    if (keys.rotations.size() != keys.rotationTimes.size() ||
        keys.scales.size() != keys.scaleTimes.size() ||
        keys.translations.size() != keys.translationTimes.size()) {
      __builtin_trap();
    }
    total += keys.getStartTime() + keys.evaluate(0.5)[2][3];
  }
  for (const nq_D3DXSkinData& skin : animation.getSkinData()) {
    if (skin.weights.size() != skin.vertices.size()) __builtin_trap();
    for (int v : skin.vertices) total += v;
  }
  const auto& map = animation.getSkinMapTable();
  if (map.size() > static_cast<std::size_t>(vertices)) __builtin_trap();
  for (const auto& shares : map) {
    for (const nq_D3DXSkinMap& share : shares) {
      if (share.bone < 0 || share.bone >= frames) __builtin_trap();
      total += share.weight;
    }
  }
  sink = sink + total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string& path = nq_fuzz::writeScratchFile(data, size);
  nq_IndexFaceSet mesh;
  if (!mesh.readD3DXFile(path)) return 0;
  nq_fuzz::touchMesh(mesh);
  if (auto* skin = dynamic_cast<nq_D3DXAnimation*>(mesh.getAnimation())) {
    touchAnimation(*skin, mesh.getPosSize());
  }
  for (double time : {-1.0, 0.0, 1e6}) {
    mesh.setAnimationTime(time);
    nq_fuzz::touchMesh(mesh);
  }
  return 0;
}
