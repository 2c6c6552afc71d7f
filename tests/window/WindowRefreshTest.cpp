#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <memory>

#include <nq/platform/ManualClock.h>
#include <nq/window/Window.h>
#include <nq/window/WindowInput.h>
#include "support/EventWait.h"

namespace {

// A drawing window inside a shown parent, a scripted clock and a scripted event wait
// that moves the clock by the time it was asked to wait.
class WindowRefreshTest : public ::testing::Test {
 protected:
  WindowRefreshTest()
      : clock(1000), scopedClock(clock), scopedInput(input),
        parent(std::make_unique<Fl_Window>(0, 0, 100, 100)) {
    window = new nq_Window(0, 0, 50, 50, "w");
    parent->end();
    // FLTK records damage only on shown windows.
    parent->show();
    waitForEvents([&] { return parent->shown() && window->shown(); });
    Fl::check();
    input.onWait([this](double seconds) {
      waits.push_back(seconds);
      clock.advance(static_cast<uint32_t>(seconds * 1000.0 + 0.5));
    });
  }

  // Whether refresh marked the window for redrawing (and clears the mark).
  bool redrawn() {
    const bool damaged = window->damage() != 0;
    window->clear_damage();
    return damaged;
  }

  nq_ManualClock clock;
  nq_ScopedClock scopedClock;
  nq_ScriptedWindowInput input;
  nq_ScopedWindowInput scopedInput;
  std::unique_ptr<Fl_Window> parent;
  nq_Window* window = nullptr;  // owned by parent
  std::vector<double> waits;
};

TEST_F(WindowRefreshTest, WithoutParentReturnsZeroAndDoesNothing) {
  nq_Window alone(0, 0, 10, 10, "alone");
  alone.setFrameMode(NQ_FRAME_SKIP | NQ_FRAME_WAIT);
  alone.setFrameInterval(10);
  const int reads = clock.readCount();
  alone.clear_damage();
  EXPECT_EQ(alone.refresh(true), 0);
  EXPECT_EQ(alone.damage(), 0);
  EXPECT_EQ(clock.readCount(), reads);
}

TEST_F(WindowRefreshTest, DrawFalseReturnsOneWithoutRedraw) {
  window->setFrameMode(NQ_FRAME_WAIT);
  window->setFrameInterval(100);
  const int reads = clock.readCount();
  redrawn();
  EXPECT_EQ(window->refresh(false), 1);
  EXPECT_FALSE(redrawn());
  EXPECT_EQ(clock.readCount(), reads);
  EXPECT_TRUE(waits.empty());
}

TEST_F(WindowRefreshTest, ModeZeroRedrawsWithoutReadingTheClock) {
  redrawn();
  const int reads = clock.readCount();
  EXPECT_EQ(window->refresh(), 1);
  EXPECT_TRUE(redrawn());
  EXPECT_EQ(clock.readCount(), reads);
}

TEST_F(WindowRefreshTest, FrameIntervalRefusesNegativeValues) {
  window->setFrameInterval(16);
  window->setFrameInterval(-5);
  EXPECT_EQ(window->getFrameInterval(), 16);
  window->setFrameInterval(0);
  EXPECT_EQ(window->getFrameInterval(), 0);
}

TEST_F(WindowRefreshTest, WaitModeWaitsInTheEventLoopUntil25msBeforeTarget) {
  window->setFrameInterval(100);
  window->setFrameMode(NQ_FRAME_WAIT);  // last draw time = 1000
  EXPECT_EQ(window->getFrameMode(), NQ_FRAME_WAIT);
  clock.set(1010);
  redrawn();
  EXPECT_EQ(window->refresh(), 1);
  // target 1100: wait (1100 - 1010 - 25) ms, then the clock says 1075, not before 1075.
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_DOUBLE_EQ(waits[0], 0.065);
  EXPECT_TRUE(redrawn());

  // Next target is 1075 + 100; readings that creep forward make several shorter waits.
  waits.clear();
  input.onWait([this](double seconds) { waits.push_back(seconds); });
  clock.queueReadings({1080, 1100, 1140, 1151});
  window->refresh();
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_DOUBLE_EQ(waits[0], 0.070);
  EXPECT_DOUBLE_EQ(waits[1], 0.050);
  EXPECT_DOUBLE_EQ(waits[2], 0.010);
  // The frame after starts from 1151, the last reading.
  waits.clear();
  clock.queueReadings({1230});
  window->refresh();
  EXPECT_TRUE(waits.empty()) << "1230 + 25 is not before 1251";
  clock.queueReadings({1300, 1400});
  window->refresh();
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_DOUBLE_EQ(waits[0], (1330 - 1300 - 25) / 1000.0);
}

TEST_F(WindowRefreshTest, WaitModeDoesNotWaitWhenAlreadyLate) {
  window->setFrameInterval(50);
  window->setFrameMode(NQ_FRAME_WAIT);
  clock.set(2000);
  redrawn();
  window->refresh();
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(redrawn());
}

TEST_F(WindowRefreshTest, SkipModeDropsLateFramesAndCountsThem) {
  window->setFrameInterval(10);
  window->setFrameMode(NQ_FRAME_SKIP);  // last draw time = 1000
  clock.set(1005);
  redrawn();
  window->refresh();  // 1 * 10 + 1000 < 1005 is false: drawn
  EXPECT_TRUE(redrawn());
  EXPECT_EQ(window->getSkipCount(), 0);

  // Last draw time is now 1005. At 1016, 10 + 1005 < 1016: late, dropped.
  clock.set(1016);
  window->refresh();
  EXPECT_FALSE(redrawn());
  EXPECT_EQ(window->getSkipCount(), 1);
  // 2 * 10 + 1005 < 1030: still late; the last draw time stays at 1005.
  clock.set(1030);
  window->refresh();
  EXPECT_FALSE(redrawn());
  EXPECT_EQ(window->getSkipCount(), 2);
  // 3 * 10 + 1005 = 1035 is not before 1035: drawn, counter back to one.
  clock.set(1035);
  window->refresh();
  EXPECT_TRUE(redrawn());
  EXPECT_EQ(window->getSkipCount(), 0);
  // Exactly on time is never late.
  clock.set(1045);
  window->refresh();
  EXPECT_TRUE(redrawn());
  EXPECT_TRUE(waits.empty()) << "skip mode alone never waits";
}

TEST_F(WindowRefreshTest, SkipAndWaitTogether) {
  window->setFrameInterval(100);
  window->setFrameMode(NQ_FRAME_SKIP | NQ_FRAME_WAIT);  // 1000
  clock.set(1020);
  window->refresh();  // on time: waits 55 ms, drawn at 1075
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_TRUE(redrawn());
  clock.set(1200);  // 100 + 1075 < 1200: dropped without waiting
  window->refresh();
  EXPECT_FALSE(redrawn());
  EXPECT_EQ(window->getSkipCount(), 1);
  EXPECT_EQ(waits.size(), 1u);
}

TEST_F(WindowRefreshTest, SettingAModeRestartsPacingFromNow) {
  window->setFrameInterval(10);
  clock.set(5000);
  window->setFrameMode(NQ_FRAME_SKIP);
  clock.set(5008);
  redrawn();
  window->refresh();
  EXPECT_TRUE(redrawn()) << "without the restart 5008 would be far too late";
  // Mode 0 leaves the last draw time alone and stops pacing.
  window->setFrameMode(0);
  clock.set(9000);
  window->refresh();
  EXPECT_TRUE(redrawn());
  EXPECT_EQ(window->getSkipCount(), 0);
}

}  // namespace
