// The guide the game shows, seen in a picture of its window: the red, green and blue axes and
// the lines of the ground grid.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/BallGame.h"
#include <nq/image/Image.h>
#include <nq/platform/ManualClock.h>
#include <nq/window/WindowInput.h>
#include "support/EventWait.h"

namespace {

class BallGameGuideTest : public ::testing::Test {
 protected:
  BallGameGuideTest() : scopedClock_(clock_), scopedInput_(input_) {
    clock_.set(1000);
    game_ = std::make_unique<BallGame>();
  }

  // A few frames seen from above and in front, then a picture of what was drawn.
  void shoot() {
    game_->getCamera().glPosition(20.0, 60.0, 110.0);
    game_->getCamera().glFocus(0.0, 0.0, 0.0);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(game_->update(true));
      game_->step();
    }
    // The frame pacing may have dropped the last frame: draw the state reached, for real.
    nq_Window* window = game_->getWindow();
    ASSERT_TRUE(waitForDrawing(window, [window] { return window->isDrawn(); }));
    window->drawFrame();
    ASSERT_TRUE(window->snapImage(&image_, 1));
  }
  // Pixels within 2 of the projected points p + t * d (t = 0 .. 1 in 40 steps) that pass test.
  template <typename Test>
  int countAlong(const nq_Vector& p, const nq_Vector& d, Test test) {
    int hits = 0;
    for (int i = 0; i <= 40; ++i) {
      nq_Vector s;
      if (!game_->getWindow()->worldToScreen(p + d * (i / 40.0), &s)) continue;
      bool hit = false;
      for (int dy = -2; dy <= 2 && !hit; ++dy)
        for (int dx = -2; dx <= 2 && !hit; ++dx) {
          const int x = int(std::lround(s.x)) + dx, y = int(std::lround(s.y)) + dy;
          if (x < 0 || y < 0 || x >= image_.getWidth() || y >= image_.getHeight()) continue;
          hit = test(image_.getR(x, y), image_.getG(x, y), image_.getB(x, y));
        }
      hits += hit ? 1 : 0;
    }
    return hits;
  }

  nq_ManualClock clock_;
  nq_ScopedClock scopedClock_;
  nq_ScriptedWindowInput input_;
  nq_ScopedWindowInput scopedInput_;
  std::unique_ptr<BallGame> game_;
  nq_Image image_;
};

bool pureRed(int r, int g, int b) { return r > 230 && g < 30 && b < 30; }
bool pureGreen(int r, int g, int b) { return g > 230 && r < 30 && b < 30; }
bool pureBlue(int r, int g, int b) { return b > 230 && r < 30 && g < 30; }

TEST_F(BallGameGuideTest, AxesAndGroundGridShow) {
  shoot();
  ASSERT_EQ(image_.getWidth(), 800);
  // Beyond the ball (radius 10 at the origin) along each axis.
  EXPECT_GT(countAlong({15, 0, 0}, {30, 0, 0}, pureRed), 30);
  EXPECT_GT(countAlong({0, 22, 0}, {0, 25, 0}, pureGreen), 30);
  EXPECT_GT(countAlong({0, 0, 15}, {0, 0, 30}, pureBlue), 30);

  // The grid: the floor shows inside a cell, the grid's colour along the grid lines.
  nq_Vector between;
  ASSERT_TRUE(game_->getWindow()->worldToScreen({-22.5, 0, 22.5}, &between));
  const int bx = int(std::lround(between.x)), by = int(std::lround(between.y));
  const int floor[3] = {image_.getR(bx, by), image_.getG(bx, by), image_.getB(bx, by)};
  auto notFloor = [floor](int r, int g, int b) {
    return std::abs(r - floor[0]) + std::abs(g - floor[1]) + std::abs(b - floor[2]) > 90;
  };
  EXPECT_EQ(countAlong({-23.8, 0, 21.2}, {2.6, 0, 2.6}, notFloor), 0) << "inside one cell";
  EXPECT_GT(countAlong({-25, 0, 15}, {0, 0, 20}, notFloor), 30) << "on the grid line x = -25";
  EXPECT_GT(countAlong({-40, 0, 25}, {20, 0, 0}, notFloor), 30) << "on the grid line z = 25";
}

}  // namespace
