#include <nq/framework/FrameController.h>

#include <cmath>

#include <nq/platform/Clock.h>

namespace {

// Timer values wrap at 2^32 ms (about 49.7 days). Comparing by signed difference keeps the
// order right across the wrap; plain unsigned comparison would call every frame late, or
// wait forever for a target of 0xFFFFFFFF, when the schedule straddles it.
bool isAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

}  // namespace

nqut_FrameController::nqut_FrameController(unsigned fps, bool skipMode)
    : skipMode_(skipMode), firstTickPending_(true) {
  setFrameRate(fps);
  nq_TimeBeginPeriod(1);
}

nqut_FrameController::~nqut_FrameController() { nq_TimeEndPeriod(1); }

void nqut_FrameController::setFrameRate(unsigned fps) {
  msPerFrame_ = fps == 0 ? 0.0f : 1000.0f / static_cast<float>(fps);
}

uint32_t nqut_FrameController::scheduledStart(uint32_t frames) const {
  // The product in extended precision, truncated towards zero; adding the integral base
  // after truncating gives the same milliseconds as truncating the sum.
  const long double offset = static_cast<long double>(msPerFrame_) * frames;
  return baseTime_ + static_cast<uint32_t>(static_cast<uint64_t>(std::trunc(offset)));
}

void nqut_FrameController::tick() {
  ++framesSinceBase_;
  if (firstTickPending_) {
    baseTime_ = nq_NowMs();
    drawFrame_ = true;
    firstTickPending_ = false;
    return;
  }
  if (msPerFrame_ <= 0.0f) {
    drawFrame_ = true;  // no rate: nothing to wait for, nothing is late
  } else if (skipMode_ && isAfter(nq_NowMs(), scheduledStart(framesSinceBase_ + 1))) {
    ++skipsSinceBase_;
    drawFrame_ = false;
  } else {
    const uint32_t start = scheduledStart(framesSinceBase_);
    while (!isAfter(nq_NowMs(), start)) nq_SleepMs(1);
    drawFrame_ = true;
  }
  countSecond();
}

void nqut_FrameController::countSecond() {
  if (nq_NowMs() - baseTime_ < 1000) return;
  baseTime_ = nq_NowMs();
  framesLastSecond_ = framesSinceBase_;
  framesSinceBase_ = 0;
  skipsLastSecond_ = skipsSinceBase_;
  skipsSinceBase_ = 0;
}
