#pragma once

#include <cstdint>

// Paces a loop to a fixed frame rate. tick() is called once per frame: it sleeps in 1 ms
// steps until the frame's scheduled start, or, in skip mode, marks a frame that started after
// the following frame's start as not to be drawn (the caller then still runs its logic, so
// the logic keeps its rate while drawing drops). The schedule is anchored to a base time that
// moves to the present once a second, when the per-second counts are taken.
//
// Time comes from the process-wide platform clock (nq_GetClock), read afresh at each use, so
// tests script it with nq_ManualClock. Construction raises the timer resolution to 1 ms and
// destruction lowers it again.
class nqut_FrameController {
 public:
  nqut_FrameController(unsigned fps, bool skipMode);
  ~nqut_FrameController();
  nqut_FrameController(const nqut_FrameController&) = delete;
  nqut_FrameController& operator=(const nqut_FrameController&) = delete;

  void tick();
  // Milliseconds per frame = 1000 / fps. A rate of 0 switches pacing off: every tick is
  // drawn at once.
  void setFrameRate(unsigned fps);
  void setSkipMode(bool skipMode) { skipMode_ = skipMode; }
  // Whether the frame of the latest tick is to be drawn.
  bool isDrawFrame() const { return drawFrame_; }

  bool isSkipMode() const { return skipMode_; }
  float getMsPerFrame() const { return msPerFrame_; }
  // Frames and skipped frames of the last completed second.
  uint32_t getFrameCount() const { return framesLastSecond_; }
  uint32_t getSkipCount() const { return skipsLastSecond_; }
  // Frames and skipped frames counted since the base time.
  uint32_t getFramesSinceBase() const { return framesSinceBase_; }
  uint32_t getSkipsSinceBase() const { return skipsSinceBase_; }
  uint32_t getBaseTime() const { return baseTime_; }

 private:
  // Base time + trunc(ms per frame * frames), in wrapping millisecond arithmetic.
  uint32_t scheduledStart(uint32_t frames) const;
  void countSecond();

  uint32_t baseTime_ = 0;
  uint32_t framesLastSecond_ = 0;
  uint32_t skipsLastSecond_ = 0;
  float msPerFrame_ = 0.0f;
  bool drawFrame_ = false;
  bool skipMode_ = false;
  bool firstTickPending_ = false;
  uint32_t framesSinceBase_ = 0;
  uint32_t skipsSinceBase_ = 0;
};
