#include <nq/platform/ManualClock.h>

uint32_t nq_ManualClock::now() {
  ++readCount_;
  if (!queued_.empty()) {
    time_ = queued_.front();
    queued_.pop_front();
    return time_;
  }
  // The step applies after the reading: from time 100 with step 5, two reads give 100 and 105.
  const uint32_t reading = time_;
  time_ += stepPerRead_;
  return reading;
}

void nq_ManualClock::sleep(uint32_t ms) {
  ++sleepCount_;
  sleptMs_ += ms;
  time_ += ms;
}

bool nq_ManualClock::beginPeriod(uint32_t ms) {
  if (ms == 0) return false;
  ++periodDepth_;
  lastPeriod_ = ms;
  return true;
}

bool nq_ManualClock::endPeriod(uint32_t ms) {
  if (ms == 0 || periodDepth_ == 0) return false;
  --periodDepth_;
  lastPeriod_ = ms;
  return true;
}

void nq_ManualClock::queueReadings(std::initializer_list<uint32_t> readings) {
  queued_.insert(queued_.end(), readings.begin(), readings.end());
}

void nq_ManualClock::resetCounts() {
  readCount_ = 0;
  sleepCount_ = 0;
  sleptMs_ = 0;
}
