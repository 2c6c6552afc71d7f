#include <gtest/gtest.h>

#include <nq/platform/Clock.h>
#include <nq/platform/ManualClock.h>

namespace {

TEST(SystemClockTest, NeverGoesBackAndSleepsAtLeastTheTimeAsked) {
  nq_SystemClock clock;
  const uint32_t before = clock.now();
  clock.sleep(5);
  const uint32_t after = clock.now();
  EXPECT_GE(static_cast<uint32_t>(after - before), 5u);
  // A reading that went back by 1 ms would wrap to 4294967295 and fail this upper bound.
  EXPECT_LE(static_cast<uint32_t>(clock.now() - after), 1000u) << "readings must not jump back";
}

TEST(SystemClockTest, PeriodRequestsNestAndMustBalance) {
  nq_SystemClock clock;
  EXPECT_FALSE(clock.endPeriod(1)) << "ending a period that was never begun";
  EXPECT_FALSE(clock.beginPeriod(0));
  EXPECT_TRUE(clock.beginPeriod(1));
  EXPECT_TRUE(clock.beginPeriod(1));
  // Two begins give a depth of 2, so each needs an end of its own before the request is gone.
  EXPECT_EQ(clock.periodDepth(), 2);
  EXPECT_TRUE(clock.endPeriod(1));
  EXPECT_TRUE(clock.endPeriod(1));
  EXPECT_EQ(clock.periodDepth(), 0);
  EXPECT_FALSE(clock.endPeriod(1));
}

TEST(CurrentClockTest, SystemByDefaultReplacedAndRestored) {
  nq_Clock& system = nq_GetClock();
  EXPECT_NE(dynamic_cast<nq_SystemClock*>(&system), nullptr);

  nq_ManualClock first(100);
  nq_ManualClock second(5000);
  // The system clock is reported as null, so the result can be passed back to nq_SetClock to
  // restore it.
  EXPECT_EQ(nq_SetClock(&first), nullptr) << "the previous clock was the system clock";
  EXPECT_EQ(&nq_GetClock(), &first);
  EXPECT_EQ(nq_NowMs(), 100u);
  {
    nq_ScopedClock scoped(second);
    EXPECT_EQ(nq_NowMs(), 5000u);
    nq_SleepMs(7);
    EXPECT_EQ(second.time(), 5007u);
    EXPECT_TRUE(nq_TimeBeginPeriod(1));
    EXPECT_EQ(second.periodDepth(), 1);
    EXPECT_TRUE(nq_TimeEndPeriod(1));
  }
  EXPECT_EQ(&nq_GetClock(), &first) << "the scope puts the earlier clock back";
  // The sleep inside the scope went to the second clock alone.
  EXPECT_EQ(first.sleepCount(), 0);
  EXPECT_EQ(nq_SetClock(nullptr), &first);
  EXPECT_EQ(&nq_GetClock(), &system);
  // Setting the system clock explicitly is the same as setting none.
  nq_SetClock(&system);
  EXPECT_EQ(nq_SetClock(nullptr), nullptr);
}

TEST(ManualClockTest, QueuedReadingsComeFirstThenTimeAdvancesByStep) {
  nq_ManualClock clock(10);
  clock.queueReadings({20, 25});
  clock.setStepPerRead(3);
  EXPECT_EQ(clock.now(), 20u);
  EXPECT_EQ(clock.now(), 25u);
  EXPECT_EQ(clock.queuedReadings(), 0u);
  EXPECT_EQ(clock.now(), 25u) << "the last queued reading became the current time";
  // A reading returns the current time and adds the step afterwards, hence 25 and then 28. Queued
  // readings do not add the step.
  EXPECT_EQ(clock.now(), 28u);
  EXPECT_EQ(clock.readCount(), 4);
}

TEST(ManualClockTest, SleepAdvancesAndIsCounted) {
  nq_ManualClock clock;
  clock.sleep(1);
  clock.sleep(4);
  EXPECT_EQ(clock.time(), 5u);
  EXPECT_EQ(clock.sleepCount(), 2);
  EXPECT_EQ(clock.sleptMs(), 5u);
  clock.resetCounts();
  EXPECT_EQ(clock.sleepCount(), 0);
  EXPECT_EQ(clock.sleptMs(), 0u);
  EXPECT_EQ(clock.time(), 5u);
}

TEST(ManualClockTest, WrapsLikeA32BitTimerSoUnsignedDifferencesHold) {
  // Two below the 32-bit limit, so advancing by 5 wraps to 3, and 3 minus the start is still 5 in
  // unsigned arithmetic.
  nq_ManualClock clock(0xFFFFFFFEu);
  const uint32_t before = clock.now();
  clock.advance(5);
  EXPECT_EQ(clock.now(), 3u);
  EXPECT_EQ(static_cast<uint32_t>(clock.now() - before), 5u);
}

TEST(ManualClockTest, PacingLoopRunsWithoutRealSleeping) {
  // The shape of a frame wait: sleep in 1 ms steps while now <= target.
  nq_ManualClock clock(1000);
  nq_ScopedClock scoped(clock);
  // The target itself still sleeps: readings 1000 to 1016 give 17 sleeps, and the loop ends at
  // 1017.
  const uint32_t target = 1016;
  while (nq_NowMs() <= target) nq_SleepMs(1);
  EXPECT_EQ(clock.sleepCount(), 17);
  EXPECT_EQ(clock.time(), 1017u);
}

TEST(ManualClockTest, PeriodRequestsAreRecorded) {
  nq_ManualClock clock;
  EXPECT_FALSE(clock.endPeriod(1));
  EXPECT_TRUE(clock.beginPeriod(1));
  EXPECT_EQ(clock.periodDepth(), 1);
  EXPECT_EQ(clock.lastPeriod(), 1u);
  EXPECT_TRUE(clock.endPeriod(1));
  EXPECT_EQ(clock.periodDepth(), 0);
}

}  // namespace
