#pragma once

#include <cstdint>

// Millisecond time source behind frame pacing. The values wrap at 2^32 like a 32-bit
// millisecond timer, so callers compare them with unsigned arithmetic.
class nq_Clock {
 public:
  virtual ~nq_Clock();

  // Milliseconds since an arbitrary fixed start; never goes backwards (until it wraps).
  virtual uint32_t now() = 0;
  // Blocks for at least ms milliseconds; 0 only yields the processor.
  virtual void sleep(uint32_t ms) = 0;
  // Requests a timer/sleep resolution of ms milliseconds until the matching endPeriod.
  // Calls nest. Linux sleeps already have sub-millisecond resolution, so the system clock
  // only keeps count; a test clock may record them.
  virtual bool beginPeriod(uint32_t ms);
  virtual bool endPeriod(uint32_t ms);
};

// The machine's monotonic clock (CLOCK_MONOTONIC) and nanosleep.
class nq_SystemClock : public nq_Clock {
 public:
  uint32_t now() override;
  void sleep(uint32_t ms) override;
  bool beginPeriod(uint32_t ms) override;
  bool endPeriod(uint32_t ms) override;
  int periodDepth() const { return periodDepth_; }

 private:
  int periodDepth_ = 0;
};

// The process-wide clock that pacing code reads: the system clock unless one was set.
nq_Clock& nq_GetClock();
// Makes clock (not owned; it must outlive its use) the current clock; null restores the
// system clock. Returns the clock set before, null when that was the system clock.
nq_Clock* nq_SetClock(nq_Clock* clock);

// Shorthands for the current clock.
uint32_t nq_NowMs();
void nq_SleepMs(uint32_t ms);
bool nq_TimeBeginPeriod(uint32_t ms);
bool nq_TimeEndPeriod(uint32_t ms);

// Installs a clock for the lifetime of this object and then puts the previous one back.
class nq_ScopedClock {
 public:
  explicit nq_ScopedClock(nq_Clock& clock) : previous_(nq_SetClock(&clock)) {}
  ~nq_ScopedClock() { nq_SetClock(previous_); }
  nq_ScopedClock(const nq_ScopedClock&) = delete;
  nq_ScopedClock& operator=(const nq_ScopedClock&) = delete;

 private:
  nq_Clock* previous_;
};
