#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <nq/framework/FrameController.h>
#include <nq/platform/ManualClock.h>

namespace {

// Every test runs on a scripted clock: sleeping only moves its time on.
class FrameControllerTest : public ::testing::Test {
 protected:
  nq_ManualClock clock_{1000};
  nq_ScopedClock scoped_{clock_};
};

TEST_F(FrameControllerTest, RaisesTheTimerResolutionForItsLifetime) {
  {
    nqut_FrameController frames(60, true);
    EXPECT_EQ(clock_.periodDepth(), 1);
    EXPECT_EQ(clock_.lastPeriod(), 1u);
    EXPECT_TRUE(frames.isSkipMode());
    EXPECT_FLOAT_EQ(frames.getMsPerFrame(), 1000.0f / 60.0f);
    EXPECT_FALSE(frames.isDrawFrame());
  }
  EXPECT_EQ(clock_.periodDepth(), 0);
}

TEST_F(FrameControllerTest, FirstTickSetsTheBaseAndDrawsAtOnce) {
  nqut_FrameController frames(60, true);
  frames.tick();
  EXPECT_TRUE(frames.isDrawFrame());
  EXPECT_EQ(frames.getBaseTime(), 1000u);
  EXPECT_EQ(frames.getFramesSinceBase(), 1u);
  EXPECT_EQ(clock_.sleepCount(), 0);
  EXPECT_EQ(clock_.time(), 1000u);
}

// With no work between ticks, each tick sleeps in 1 ms steps until just past the frame's
// scheduled start base + trunc(16.666666 * frames). The 32-bit float milliseconds per frame
// make 3 frames 49.999998 ms, so the steps alternate between 16 and 17 ms.
TEST_F(FrameControllerTest, OnTimeFramesSleepToTheFrameBoundaryInMillisecondSteps) {
  for (bool skipMode : {true, false}) {
    clock_.set(1000);
    nqut_FrameController frames(60, skipMode);
    frames.tick();
    const uint32_t expectedEnds[] = {1034, 1050, 1067, 1084, 1100, 1117, 1134};
    for (uint32_t end : expectedEnds) {
      clock_.resetCounts();
      const uint32_t before = clock_.time();
      frames.tick();
      EXPECT_TRUE(frames.isDrawFrame());
      EXPECT_EQ(clock_.time(), end) << "skip mode " << skipMode;
      EXPECT_EQ(clock_.sleepCount(), static_cast<int>(end - before)) << "1 ms per sleep";
      EXPECT_EQ(clock_.sleptMs(), end - before);
    }
    EXPECT_EQ(frames.getSkipsSinceBase(), 0u);
  }
}

TEST_F(FrameControllerTest, SkipModeDropsAFrameThatStartsAfterTheFollowingFrameStart) {
  // Frame 2 of base 1000: its start is 1033, the following frame starts at 1049.
  const struct {
    uint32_t now;
    bool drawn;
    uint32_t after;  // time when tick returns
  } cases[] = {{1020, true, 1034}, {1033, true, 1034}, {1034, true, 1034},
               {1049, true, 1049}, {1050, false, 1050}, {1400, false, 1400}};
  for (const auto& c : cases) {
    clock_.set(1000);
    nqut_FrameController frames(60, true);
    frames.tick();
    clock_.set(c.now);
    frames.tick();
    EXPECT_EQ(frames.isDrawFrame(), c.drawn) << c.now;
    EXPECT_EQ(clock_.time(), c.after) << c.now;
    EXPECT_EQ(frames.getSkipsSinceBase(), c.drawn ? 0u : 1u) << c.now;
    EXPECT_EQ(frames.getFramesSinceBase(), 2u) << "a skipped frame still counts";
  }
}

TEST_F(FrameControllerTest, WithoutSkipModeALateFrameIsDrawnAtOnce) {
  nqut_FrameController frames(60, false);
  frames.tick();
  clock_.set(1400);
  clock_.resetCounts();
  frames.tick();
  EXPECT_TRUE(frames.isDrawFrame());
  EXPECT_EQ(clock_.sleepCount(), 0);
  EXPECT_EQ(frames.getSkipsSinceBase(), 0u);
}

// The schedule stays anchored to the base: a frame that ran late but not past the following
// start is drawn at once, and the next one sleeps only up to its own scheduled start, so the
// loop catches up instead of shifting.
TEST_F(FrameControllerTest, LateFramesCatchUpWithTheSchedule) {
  nqut_FrameController frames(60, true);
  frames.tick();    // base 1000
  clock_.set(1045); // frame 2 (start 1033) is late, frame 3 starts at 1049
  clock_.resetCounts();
  frames.tick();
  EXPECT_TRUE(frames.isDrawFrame());
  EXPECT_EQ(clock_.sleepCount(), 0);
  frames.tick();  // frame 3: sleeps until past 1049
  EXPECT_TRUE(frames.isDrawFrame());
  EXPECT_EQ(clock_.time(), 1050u);
  EXPECT_EQ(clock_.sleepCount(), 5);

  // Skipped frames keep their slots: after a skip the next frame is on schedule again.
  clock_.set(1090);  // frame 4 (1066) is past frame 5's start (1083): skipped
  frames.tick();
  EXPECT_FALSE(frames.isDrawFrame());
  frames.tick();  // frame 5 (1083): past its start, before frame 6 (1099): drawn at once
  EXPECT_TRUE(frames.isDrawFrame());
  EXPECT_EQ(clock_.time(), 1090u);
  frames.tick();  // frame 6: sleeps until past 1099
  EXPECT_EQ(clock_.time(), 1100u);
  EXPECT_EQ(frames.getSkipsSinceBase(), 1u);
}

TEST_F(FrameControllerTest, EachSecondTheCountsAreTakenAndTheScheduleRestarts) {
  nqut_FrameController frames(60, true);
  frames.tick();  // frame 1 at base 1000
  // Frames 2 to 59 with two of them skipped by a stall.
  for (int frame = 2; frame <= 59; ++frame) {
    if (frame == 20 || frame == 40) clock_.advance(40);
    frames.tick();
  }
  EXPECT_EQ(frames.getFramesSinceBase(), 59u);
  EXPECT_EQ(frames.getSkipsSinceBase(), 2u);
  EXPECT_EQ(frames.getFrameCount(), 0u) << "no second completed yet";
  frames.tick();  // frame 60 ends at 2000: one second after the base
  EXPECT_EQ(clock_.time(), 2000u);
  EXPECT_EQ(frames.getFrameCount(), 60u);
  EXPECT_EQ(frames.getSkipCount(), 2u);
  EXPECT_EQ(frames.getFramesSinceBase(), 0u);
  EXPECT_EQ(frames.getSkipsSinceBase(), 0u);
  EXPECT_EQ(frames.getBaseTime(), 2000u);
  frames.tick();  // first frame of the new second: start 2016
  EXPECT_EQ(clock_.time(), 2017u);
  EXPECT_EQ(frames.getFramesSinceBase(), 1u);
  EXPECT_EQ(frames.getFrameCount(), 60u) << "kept until the next second completes";
}

TEST_F(FrameControllerTest, ALongStallCountsTheSecondAtOnce) {
  nqut_FrameController frames(60, true);
  frames.tick();
  clock_.set(3500);
  frames.tick();
  EXPECT_FALSE(frames.isDrawFrame());
  EXPECT_EQ(frames.getFrameCount(), 2u);
  EXPECT_EQ(frames.getSkipCount(), 1u);
  EXPECT_EQ(frames.getBaseTime(), 3500u);
  frames.tick();
  EXPECT_TRUE(frames.isDrawFrame());
  EXPECT_EQ(clock_.time(), 3517u);
}

TEST_F(FrameControllerTest, RateAndSkipModeCanChange) {
  nqut_FrameController frames(60, false);
  frames.setFrameRate(30);
  EXPECT_FLOAT_EQ(frames.getMsPerFrame(), 1000.0f / 30.0f);
  frames.tick();
  frames.tick();  // frame 2 of 33.333332 ms frames: start 1066
  EXPECT_EQ(clock_.time(), 1067u);
  frames.setSkipMode(true);
  EXPECT_TRUE(frames.isSkipMode());
  clock_.set(1200);  // past frame 4's start (1133)
  frames.tick();
  EXPECT_FALSE(frames.isDrawFrame());
}

TEST_F(FrameControllerTest, RateZeroDrawsEveryFrameWithoutWaiting) {
  nqut_FrameController frames(0, true);
  frames.tick();
  for (int i = 0; i < 5; ++i) {
    clock_.advance(i * 300);
    frames.tick();
    EXPECT_TRUE(frames.isDrawFrame());
  }
  EXPECT_EQ(clock_.sleepCount(), 0);
  EXPECT_EQ(frames.getSkipsSinceBase() + frames.getSkipCount(), 0u);
}

// The millisecond timer wraps after 2^32 ms; frames scheduled across the wrap keep their
// order (neither all late nor waiting for a time that never comes).
TEST_F(FrameControllerTest, ScheduleAcrossTheTimerWrap) {
  const struct {
    uint32_t base;
    uint32_t end;  // time after frame 2
  } cases[] = {{0xFFFFFFF0u, 0xFFFFFFF0u + 34u}, {0xFFFFFFFFu - 33u, 0u}, {0xFFFFFFFFu, 33u}};
  for (const auto& c : cases) {
    clock_.set(c.base);
    nqut_FrameController frames(60, true);
    frames.tick();
    clock_.resetCounts();
    frames.tick();
    EXPECT_TRUE(frames.isDrawFrame()) << c.base;
    EXPECT_EQ(clock_.time(), c.end) << c.base;
    EXPECT_EQ(clock_.sleptMs(), 34u) << c.base;
    frames.tick();
    EXPECT_EQ(clock_.time(), c.base + 50u) << c.base;
  }
}

}  // namespace
