#include <nq/platform/Clock.h>

#include <sched.h>

#include <cerrno>
#include <ctime>

nq_Clock::~nq_Clock() = default;
bool nq_Clock::beginPeriod(uint32_t) { return true; }
bool nq_Clock::endPeriod(uint32_t) { return true; }

uint32_t nq_SystemClock::now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Computed in 64 bits and cut only at the end: 4294968 s is 4294968000 ms, which wraps to 704.
  const uint64_t ms =
      static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);  // wraps like a 32-bit millisecond timer
}

void nq_SystemClock::sleep(uint32_t ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  // 1500 ms becomes 1 s and 500000000 ns, as nanosleep rejects a nanosecond part of a full second.
  timespec request{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
  // A signal cuts nanosleep short; carry on with the time that remains.
  while (nanosleep(&request, &request) == -1 && errno == EINTR) {
  }
}

bool nq_SystemClock::beginPeriod(uint32_t ms) {
  if (ms == 0) return false;
  ++periodDepth_;
  return true;
}

// Only the count is matched, not the ms value passed to beginPeriod.
bool nq_SystemClock::endPeriod(uint32_t ms) {
  if (ms == 0 || periodDepth_ == 0) return false;
  --periodDepth_;
  return true;
}

namespace {
nq_SystemClock& systemClock() {
  static nq_SystemClock clock;
  return clock;
}
nq_Clock* currentClock = nullptr;  // null: the system clock
}  // namespace

nq_Clock& nq_GetClock() { return currentClock ? *currentClock : systemClock(); }

nq_Clock* nq_SetClock(nq_Clock* clock) {
  nq_Clock* previous = currentClock;
  // Stored as null so that a later call reports the system clock as null however it was set.
  currentClock = clock == &systemClock() ? nullptr : clock;
  return previous;
}

uint32_t nq_NowMs() { return nq_GetClock().now(); }
void nq_SleepMs(uint32_t ms) { nq_GetClock().sleep(ms); }
bool nq_TimeBeginPeriod(uint32_t ms) { return nq_GetClock().beginPeriod(ms); }
bool nq_TimeEndPeriod(uint32_t ms) { return nq_GetClock().endPeriod(ms); }
