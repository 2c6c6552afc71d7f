// BVH motion files: every joint, channel and stored pose is read, and every frame is played
// onto the joints' models (by index, stepping and by time).
#include <cstddef>
#include <cstdint>

#include <nq/fileio/BVHMotion.h>
#include <nq/model/Model.h>
#include "support/FuzzSupport.h"

namespace {

volatile double sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  nq_BVHMotion motion;
  if (!motion.readBVHFile(nq_fuzz::writeScratchFile(data, size))) return 0;
  const int joints = motion.getJointNum();
  double total = motion.getFrameTime();
  for (int j = 0; j < joints; ++j) {
    const int parent = motion.getJointParent(j);
    if (parent < -1 || parent >= j || motion.getJointModel(j) == nullptr) __builtin_trap();
    if (motion.getJointModel(motion.getJointName(j)) == nullptr) __builtin_trap();
    total += motion.getJointOffset(j).x;
  }
  for (int c = 0; c < motion.getChannelNum(); ++c) {
    const nq_BVHMotion::Channel channel = motion.getChannel(c);
    if (channel.joint < 0 || channel.joint >= joints || channel.type < NQ_BVH_IGNORED ||
        channel.type > NQ_BVH_ZROTATION) {
      __builtin_trap();
    }
  }
  const int frames = motion.getFrameNum();
  for (int f = 0; f < frames; ++f) {
    for (int j = 0; j < joints; ++j) {
      total += motion.getFramePosition(f, j).y + motion.getFrameAngle(f, j).h;
    }
    if (motion.nextFrame() != (f + 1) % frames) __builtin_trap();
  }
  for (double time : {-1.0, 0.0, 0.5, 1e9}) {
    motion.setTime(time);
    for (int j = 0; j < joints; ++j) total += motion.getJointModel(j)->getPosition().z;
  }
  sink = sink + total;
  return 0;
}
