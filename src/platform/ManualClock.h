#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

#include <nq/platform/Clock.h>

// A clock that moves only when told to, for deterministic tests of pacing code.
// now() answers, in order: the next queued reading if any (which also becomes the current
// time), else the current time, which then advances by the step per read. sleep(ms)
// advances the time by ms at once and is counted. Period requests are counted too.
class nq_ManualClock : public nq_Clock {
 public:
  explicit nq_ManualClock(uint32_t start = 0) : time_(start) {}

  uint32_t now() override;
  void sleep(uint32_t ms) override;
  bool beginPeriod(uint32_t ms) override;
  bool endPeriod(uint32_t ms) override;

  void set(uint32_t ms) { time_ = ms; }
  void advance(uint32_t ms) { time_ += ms; }
  uint32_t time() const { return time_; }
  // Time that passes with every unqueued reading (models work done between reads).
  void setStepPerRead(uint32_t ms) { stepPerRead_ = ms; }
  // Readings now() hands out before it falls back to the current time.
  void queueReadings(std::initializer_list<uint32_t> readings);
  std::size_t queuedReadings() const { return queued_.size(); }

  int readCount() const { return readCount_; }
  int sleepCount() const { return sleepCount_; }
  uint64_t sleptMs() const { return sleptMs_; }
  int periodDepth() const { return periodDepth_; }
  uint32_t lastPeriod() const { return lastPeriod_; }
  void resetCounts();

 private:
  uint32_t time_;
  uint32_t stepPerRead_ = 0;
  std::deque<uint32_t> queued_;
  int readCount_ = 0;
  int sleepCount_ = 0;
  uint64_t sleptMs_ = 0;
  int periodDepth_ = 0;
  uint32_t lastPeriod_ = 0;
};
