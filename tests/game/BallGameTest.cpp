#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <nq/appearance/PresetMaterial.h>
#include "game/BallGame.h"
#include <nq/platform/Clock.h>
#include <nq/platform/ManualClock.h>
#include <nq/window/WindowInput.h>

namespace {

// Compares addresses, so it asks for this very model and not for an equal one.
bool listed(const std::vector<nq_Model*>& list, const nq_Model* model) {
  return std::find(list.begin(), list.end(), model) != list.end();
}

// The game under a scripted clock and scripted keys. Each frame is one pass of the main loop:
// update (key snapshot, pacing, event processing, during which the scripted key changes
// happen), then the game's step.
class BallGameTest : public ::testing::Test {
 protected:
  BallGameTest() : scopedClock_(clock_), scopedInput_(input_) {
    clock_.set(1000);
    game_ = std::make_unique<BallGame>();
  }
  // The game goes first, while the scripted clock and input are still installed.
  ~BallGameTest() override { game_.reset(); }

  // The events run inside update(), and the hook is cleared before the step so that it fires for
  // this frame only. ASSERT_TRUE returns from the enclosing function, which therefore has to
  // return void.
  void frame(const std::function<void()>& events = {}) {
    input_.onCheck(events);
    ASSERT_TRUE(game_->update());
    input_.onCheck(nullptr);
    game_->step();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Uses up one whole frame. A jump or number key acts in that frame, but an arrow moves the ball
  // only from the next one. The captured list merely refers to the caller's keys, which is enough
  // because the lambda runs before press() returns.
  void press(std::initializer_list<int> keys) {
    frame([this, keys] {
      for (int key : keys) input_.setKey(key, true);
    });
  }
  void release(std::initializer_list<int> keys) {
    frame([this, keys] {
      for (int key : keys) input_.setKey(key, false);
    });
  }

  BallGame& game() { return *game_; }
  nq_Vector ball() { return game_->getPlayer().getGlobalPosition(); }
  // Sets the position alone and runs no frame; velocity and jump state are whatever the last step
  // left.
  void placeBall(double x, double y, double z) {
    game_->getPlayer().glPosition(x, y, z);
  }

  // The declaration order matters: each scoped object takes the clock or input declared just above
  // it, and destruction runs in reverse.
  nq_ManualClock clock_;
  nq_ScopedClock scopedClock_;
  nq_ScriptedWindowInput input_;
  nq_ScopedWindowInput scopedInput_;
  std::unique_ptr<BallGame> game_;
};

void expectNear(const nq_Vector& v, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

}  // namespace

TEST_F(BallGameTest, LayoutPlacesWindowSceneAndModels) {
  EXPECT_EQ(game().getMainWindow()->w(), 800);
  EXPECT_EQ(game().getMainWindow()->h(), 600);
  EXPECT_EQ(game().getWindow()->w(), 800);
  EXPECT_EQ(game().getWindow()->h(), 600);
  const nq_Color bg = game().getScene().getBGColor();
  EXPECT_FLOAT_EQ(static_cast<float>(bg.getR()), 0.3f);
  EXPECT_FLOAT_EQ(static_cast<float>(bg.getG()), 0.6f);
  EXPECT_FLOAT_EQ(static_cast<float>(bg.getB()), 0.8f);
  EXPECT_TRUE(game().getCameraControl());
  EXPECT_TRUE(game().getMainWindow()->shown());

  const std::vector<nq_Model*>& models = game().getScene().getModels();
  EXPECT_TRUE(listed(models, &game().getPlayer()));
  EXPECT_TRUE(listed(models, &game().getFloor()));
  // The centre is one radius above the floor's top, which lies at -0.5 + 0.5 = 0.
  expectNear(game().getPlayer().getGlobalPosition(), 0.0, 10.0, 0.0);
  EXPECT_DOUBLE_EQ(game().getPlayer().radius, 10.0);
  EXPECT_EQ(*game().getPlayer().getMaterial(), PresetAmber);
  expectNear(game().getFloor().getGlobalPosition(), 0.0, -0.5, 0.0);
  EXPECT_EQ(*game().getFloor().getMaterial(), PresetBrown);
  EXPECT_EQ(game().getFloor().collider.getModel(), &game().getFloor());
  game().getFloor().collider.refresh();
  EXPECT_DOUBLE_EQ(game().getFloor().collider.getHalfSize(0), 500.0);
  EXPECT_DOUBLE_EQ(game().getFloor().collider.getHalfSize(1), 0.5);
  EXPECT_DOUBLE_EQ(game().getFloor().collider.getHalfSize(2), 500.0);
  // Targets and cubes share these columns, 60 apart: -100 + 60 * i, so index 4 is at 140. The
  // table has to hold at least kTargetCount entries.
  const double rowX[] = {-100.0, -40.0, 20.0, 80.0, 140.0};
  for (int i = 0; i < BallGame::kTargetCount; ++i) {
    SCOPED_TRACE(i);
    nqut_SphereModel& target = game().getTarget(i);
    EXPECT_TRUE(listed(models, &target));
    expectNear(target.getGlobalPosition(), rowX[i], 10.0, -50.0);
    EXPECT_DOUBLE_EQ(target.radius, 10.0);
    EXPECT_EQ(*target.getMaterial(), PresetRed);
    nqut_BlockModel& cube = game().getCube(i);
    EXPECT_TRUE(listed(models, &cube));
    // With a half size of 7.5 the cube stands on the floor and its top is at 15, so a ball resting
    // on it has its centre at 25.
    expectNear(cube.getGlobalPosition(), rowX[i], 7.5, 50.0);
    EXPECT_EQ(*cube.getMaterial(), PresetGreen);
    EXPECT_EQ(cube.collider.getModel(), &cube);
    cube.collider.refresh();
    for (int axis = 0; axis < 3; ++axis) EXPECT_DOUBLE_EQ(cube.collider.getHalfSize(axis), 7.5);
  }
  EXPECT_TRUE(listed(game().getScene().getOverlayModels(), game().getNumberUI().getSprite()));
  EXPECT_EQ(game().getNumberUI().getManager(), &game().getTaskManager());
  EXPECT_EQ(game().getTaskManager().getTaskCount(), 1u);
  // The number's anchor rides on the camera.
  EXPECT_EQ(game().getNumberUI().getSprite()->getAnchor()->getParent(), &game().getCamera());
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_READY);
  expectNear(game().getVelocity(), 0.0, 0.0, 0.0);
}

TEST_F(BallGameTest, BallRestsOnTheFloorAtTheStart) {
  frames(5);
  expectNear(ball(), 0.0, 10.0, 0.0);
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_READY);
}

TEST_F(BallGameTest, HeldArrowMovesOneUnitPerFrameFromTheSecondFrame) {
  press({FL_Right});
  expectNear(ball(), 0.0, 10.0, 0.0);
  for (int i = 1; i <= 4; ++i) {
    frame();
    expectNear(ball(), i, 10.0, 0.0);
  }
  // The ball stays at 4 through the release frame as well: an arrow counts only if it was down at
  // the snapshot and is still down after the events.
  release({FL_Right});
  frame();
  expectNear(ball(), 4.0, 10.0, 0.0);
}

TEST_F(BallGameTest, ArrowDirectionsAndPrecedence) {
  struct Case {
    std::initializer_list<int> keys;
    double dx, dz;
  };
  const Case cases[] = {
      {{FL_Up}, 0.0, -1.0},
      {{FL_Down}, 0.0, 1.0},
      {{FL_Left}, -1.0, 0.0},
      {{FL_Right}, 1.0, 0.0},
      {{FL_Up, FL_Down}, 0.0, 1.0},      // Down wins over Up
      {{FL_Left, FL_Right}, 1.0, 0.0},   // Right over Left
      {{FL_Up, FL_Left}, -1.0, -1.0},    // diagonal
  };
  // Each case takes a press frame without movement and two frames of one unit, hence the factor 2
  // below. A diagonal moves a full unit on both axes; the speed is not shared between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dz);
    placeBall(0.0, 10.0, 0.0);
    press(c.keys);
    frame();
    frame();
    expectNear(ball(), 2.0 * c.dx, 10.0, 2.0 * c.dz);
    release(c.keys);
  }
}

TEST_F(BallGameTest, JumpRisesWithTheDescribedSpeedsThenFallsAndLands) {
  press({'z'});
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_RISING);
  EXPECT_DOUBLE_EQ(game().getVelocity().y, 8.0);
  EXPECT_DOUBLE_EQ(ball().y, 18.0);
  // The speed drops by 1 per frame down to 4, then by 0.5. These steps add up to 36, which takes
  // the ball from 18 to its peak at 54.
  const double rising[] = {7, 6, 5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0};
  double height = 18.0;
  for (double vy : rising) {
    frame();
    height += vy;
    SCOPED_TRACE(vy);
    EXPECT_DOUBLE_EQ(game().getVelocity().y, vy);
    EXPECT_DOUBLE_EQ(ball().y, height);
    EXPECT_EQ(game().getJumpState(), BallGame::JUMP_RISING);
  }
  EXPECT_DOUBLE_EQ(height, 54.0);
  // vy 0 while rising turns to falling without changing the speed.
  frame();
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_FALLING);
  EXPECT_DOUBLE_EQ(game().getVelocity().y, 0.0);
  EXPECT_DOUBLE_EQ(ball().y, 54.0);
  // The fall mirrors the rise: 0.5 more per frame until -4, then 1 more. The ten steps add up to
  // -29, so the ball is at 25 here, still above the floor.
  const double falling[] = {-0.5, -1, -1.5, -2, -2.5, -3, -3.5, -4, -5, -6};
  for (double vy : falling) {
    frame();
    height += vy;
    SCOPED_TRACE(vy);
    EXPECT_DOUBLE_EQ(game().getVelocity().y, vy);
    EXPECT_DOUBLE_EQ(ball().y, height);
  }
  // Lands back on the floor, "z" still held: no new jump.
  for (int i = 0; i < 40 && game().getJumpState() != BallGame::JUMP_READY; ++i) frame();
  frames(10);
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_READY);
  EXPECT_GE(ball().y, 10.0);
  EXPECT_LT(ball().y, 10.5);
  EXPECT_DOUBLE_EQ(game().getVelocity().y, 0.0);
  // Released and pressed again, it jumps again.
  release({'z'});
  press({'z'});
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_RISING);
  EXPECT_DOUBLE_EQ(game().getVelocity().y, 8.0);
}

TEST_F(BallGameTest, PressingZInTheAirDoesNothing) {
  press({'z'});
  frames(2);
  release({'z'});
  press({'z'});  // rising: 8, 7, 6, 5 and now 4
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_RISING);
  EXPECT_DOUBLE_EQ(game().getVelocity().y, 4.0);
  release({'z'});
  // The release frame left 3.5. Seven frames bring the speed to 0, the eighth switches to falling,
  // and four more reach -2, where the next step is still 0.5.
  frames(12);
  ASSERT_EQ(game().getJumpState(), BallGame::JUMP_FALLING);
  const double vy = game().getVelocity().y;
  press({'z'});  // falling
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_FALLING);
  EXPECT_DOUBLE_EQ(game().getVelocity().y, vy - 0.5);
}

TEST_F(BallGameTest, FallingBallComesToRestOnACube) {
  placeBall(-100.0, 60.0, 50.0);
  frames(60);
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_READY);
  EXPECT_GE(ball().y, 25.0);
  EXPECT_LT(ball().y, 25.5);
  EXPECT_DOUBLE_EQ(ball().x, -100.0);
  EXPECT_DOUBLE_EQ(ball().z, 50.0);
  // Resting may leave a small gap above 25, so the later check compares with this height to show
  // that the ball does not creep or bounce.
  const double resting = ball().y;
  frames(10);
  EXPECT_DOUBLE_EQ(ball().y, resting);
}

TEST_F(BallGameTest, JumpingOntoACubeFromTheFloor) {
  placeBall(20.0, 10.0, 25.0);  // in front of cube 2
  // The jump starts in this frame and the roll in the next. Twelve frames later the ball is at its
  // peak of 54 with z = 37, well above the 25 needed to clear the cube.
  press({'z', FL_Down});
  // Roll on until above the cube's middle.
  for (int i = 0; i < 60 && ball().z < 50.0; ++i) frame();
  release({FL_Down});
  frames(60);
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_READY);
  EXPECT_GE(ball().y, 25.0);
  EXPECT_LT(ball().y, 25.5);
  EXPECT_GT(ball().z, 42.5);
  EXPECT_LT(ball().z, 57.5);
}

TEST_F(BallGameTest, RollingIntoACubeStopsAtItsFace) {
  placeBall(-100.0, 10.0, 20.0);
  press({FL_Down});
  // Twelve full steps lead from 20 to 32, which leaves only half a unit for the thirteenth; the
  // remaining frames push against the face.
  frames(30);
  // The cube's near face is at z = 42.5; the ball stops a radius before it.
  EXPECT_NEAR(ball().z, 32.5, 1e-6);
  EXPECT_NEAR(ball().y, 10.0, 1e-6);
  const double stopped = ball().z;
  frames(5);
  EXPECT_DOUBLE_EQ(ball().z, stopped);
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_READY);
  // Still free to move sideways along the face.
  release({FL_Down});
  press({FL_Right});
  frames(3);
  EXPECT_NEAR(ball().x, -97.0, 1e-9);
}

TEST_F(BallGameTest, SideContactInTheAirStopsVerticalMotionAndReadiesTheJump) {
  // Falling beside the cube's face, pushing towards it.
  placeBall(-100.0, 20.0, 32.0);
  frame();
  ASSERT_EQ(game().getJumpState(), BallGame::JUMP_FALLING);
  press({FL_Down});
  frame();  // held from here on: each frame pushes into the face
  // The frame is taken apart here because the velocity has to be read between stepJump() and
  // collideBlocks(): still falling before the collision, stopped after it.
  ASSERT_TRUE(game().update());
  game().steerFromArrows();
  game().stepJump();
  EXPECT_LT(game().getVelocity().y, 0.0);
  game().collideBlocks();
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_READY);
  EXPECT_DOUBLE_EQ(game().getVelocity().y, 0.0);
  EXPECT_LT(game().getVelocity().z, 1.0);
}

TEST_F(BallGameTest, BallBeyondTheFloorFallsForEver) {
  // The floor ends at x = 500, so at 520 the ball is clear of it by more than its radius of 10.
  placeBall(520.0, 10.0, 0.0);
  frame();
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_FALLING);
  double vy = game().getVelocity().y;
  double y = ball().y;
  for (int i = 0; i < 100; ++i) {
    frame();
    // The step depends on the speed before it: -3.5 becomes -4, but -4 becomes -5. No top speed
    // limits the fall, so 100 frames cover more than 4600 units.
    const double expected = vy > -4.0 ? vy - 0.5 : vy - 1.0;
    ASSERT_DOUBLE_EQ(game().getVelocity().y, expected) << i;
    ASSERT_DOUBLE_EQ(ball().y, y + expected) << i;
    ASSERT_EQ(game().getJumpState(), BallGame::JUMP_FALLING) << i;
    vy = expected;
    y += expected;
  }
  EXPECT_LT(ball().y, -4000.0);
}

TEST_F(BallGameTest, RollingOffTheEdgeOfTheFloorEndsInAFall) {
  placeBall(480.0, 10.0, 0.0);
  press({FL_Right});
  // Forty steps of one unit lead from 480 to 520, past the edge at 500 by more than a radius.
  frames(40);
  release({FL_Right});
  frames(60);
  EXPECT_EQ(game().getJumpState(), BallGame::JUMP_FALLING);
  EXPECT_LT(ball().y, -500.0);
  EXPECT_GT(ball().x, 510.0);
}

TEST_F(BallGameTest, TouchingATargetRemovesItFromTheSceneWithoutStoppingTheBall) {
  placeBall(-100.0, 10.0, -20.0);
  press({FL_Up});
  nqut_SphereModel& target = game().getTarget(0);
  int frame_count = 0;
  // The frame limit ends the loop if the target is never removed. From 30 units away, ten steps
  // give a distance of exactly 20, which does not count as touching; the eleventh gives 19.
  while (listed(game().getScene().getModels(), &target) && frame_count < 30) {
    frame();
    ++frame_count;
  }
  EXPECT_FALSE(listed(game().getScene().getModels(), &target));
  // Touching means closer than the two radii.
  EXPECT_LT((ball() - target.getGlobalPosition()).length(), 20.0);
  // The lower bound shows that the target went in the first frame that brought the ball closer
  // than 20.
  EXPECT_GE((ball() - target.getGlobalPosition()).length(), 19.0);
  const double z = ball().z;
  frames(30);
  EXPECT_DOUBLE_EQ(ball().z, z - 30.0);  // straight through, one unit per frame
  for (int i = 1; i < BallGame::kTargetCount; ++i) {
    EXPECT_TRUE(listed(game().getScene().getModels(), &game().getTarget(i))) << i;
  }
  // The removed target stays where it was.
  expectNear(target.getGlobalPosition(), -100.0, 10.0, -50.0);
}

TEST_F(BallGameTest, TargetContactPointsFromTheBallTowardsTheTarget) {
  placeBall(140.0, 10.0, -35.0);  // 15 from target 4
  frame();
  // The length is the overlap, 20 - 15 = 5, and the target lies towards negative z. The contact
  // does not push the ball, so its velocity stays zero.
  expectNear(game().getContact(), 0.0, 0.0, -5.0, 1e-9);
  EXPECT_FALSE(listed(game().getScene().getModels(), &game().getTarget(4)));
  expectNear(game().getVelocity(), 0.0, 0.0, 0.0);
  // Away from every target the contact is zero.
  placeBall(0.0, 10.0, 0.0);
  frame();
  expectNear(game().getContact(), 0.0, 0.0, 0.0);
}

TEST_F(BallGameTest, NumberKeysFadeTheNumberInTheSameFrame) {
  NumberUI& ui = game().getNumberUI();
  press({'1'});
  EXPECT_EQ(ui.getFadeState(), NumberUI::FADE_IN);
  EXPECT_NEAR(ui.getSprite()->getPosition().y, -40.0, 1e-9);
  EXPECT_FLOAT_EQ(static_cast<float>(ui.getSprite()->getMaterial()->getAlpha()), 0.1f);
  EXPECT_NEAR(ui.getSprite()->getScale(), 0.82, 1e-7);
  frame();  // held: no restart
  // One frame moves the number by 8, from -40 to -32; a restart would have put it back at -40.
  EXPECT_NEAR(ui.getSprite()->getPosition().y, -32.0, 1e-9);
  release({'1'});
  press({'2'});
  // The fade-in is only three frames old, yet the values below belong to the start of a fade-out:
  // the new key replaces the running fade instead of waiting for it.
  EXPECT_EQ(ui.getFadeState(), NumberUI::FADE_OUT);
  EXPECT_NEAR(ui.getSprite()->getPosition().y, 10.0, 1e-9);
  EXPECT_FLOAT_EQ(static_cast<float>(ui.getSprite()->getMaterial()->getAlpha()), 0.9f);
}

TEST_F(BallGameTest, RunEndsWhenTheWindowIsClosed) {
  input_.setKey(FL_Right, false);
  int checks = 0;
  // Right goes down during the first frame; after the fifth no window is shown any more.
  input_.onCheck([this, &checks] {
    ++checks;
    if (checks == 1) input_.setKey(FL_Right, true);
    if (checks == 6) input_.setWindowsShown(false);
  });
  game().run();
  // The hook refers to the local counter, so it has to be removed before the test returns.
  input_.onCheck(nullptr);
  // The sixth check hides the windows, and the loop ends without another game step.
  EXPECT_EQ(checks, 6);
  // Five passes ran the game: the first with Right just pressed, four with it held.
  EXPECT_DOUBLE_EQ(ball().x, 4.0);
}
