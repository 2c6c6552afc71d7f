#include <gtest/gtest.h>

#include <FL/Enumerations.H>

#include <cmath>
#include <memory>

#include <nq/framework/CameraController.h>
#include <nq/math/Vector.h>
#include <nq/model/Model.h>
#include <nq/window/Window.h>
#include <nq/window/WindowInput.h>

namespace {

constexpr double kEps = 1e-9;

// EXPECT rather than ASSERT, so a wrong x still lets y and z be reported. Failures point at these
// lines and not at the caller, so `what` has to tell which step of the test went wrong.
void expectNear(const nq_Vector& actual, const nq_Vector& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
  EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// A camera at (0, 0, 100) looking at the origin, a drawing window at (0, 0) so that mouse
// positions are window pixels, and scripted mouse and keys.
class CameraControllerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: input_ before scoped_, which is given it, and window_
  // and camera_ before controller_, which takes pointers to both. Declaring controller_ earlier
  // would hand it a window_ that is not set yet.
  CameraControllerTest()
      : scoped_(input_),
        window_(new nq_Window(0, 0, 400, 300, "camera test")),
        controller_(window_.get(), &camera_) {
    camera_.glPosition(0.0, 0.0, 100.0);
    camera_.glFocus(0.0, 0.0, 0.0);
    camera_.glUpvec(0.0, 1.0, 0.0);
  }

  // Only stores the values; nothing moves until pan(), zoom() or orbit() reads them. y grows
  // downwards, and buttons of 0 means all are released.
  void mouse(int x, int y, int buttons) {
    input_.setEventPosition(x, y);
    input_.setEventState(buttons);
  }

  // The camera looks at the target (direction parallel to target - position).
  void expectLooksAtTarget() {
    nq_Vector towards = controller_.getTarget() - camera_.getPosition();
    // getVec() is compared as a unit vector, so the difference is scaled to length 1 first. If
    // that fails, ASSERT_TRUE leaves only this helper and the calling test goes on.
    ASSERT_TRUE(towards.normalize());
    expectNear(camera_.getVec(), towards, "direction towards the target");
  }

  nq_ScriptedWindowInput input_;
  nq_ScopedWindowInput scoped_;
  std::unique_ptr<nq_Window> window_;
  nq_Model camera_;
  nqut_CameraController controller_;
};

TEST_F(CameraControllerTest, StartsIdleWithTheTargetAtTheOrigin) {
  EXPECT_EQ(controller_.getWindow(), window_.get());
  EXPECT_EQ(controller_.getCamera(), &camera_);
  expectNear(controller_.getTarget(), nq_Vector(0, 0, 0), "target");
  EXPECT_FALSE(controller_.isPanning());
  EXPECT_FALSE(controller_.isZooming());
  EXPECT_FALSE(controller_.isRotating());
}

// The camera moves against a horizontal drag at 0.1 unit per pixel: 10 px right give -1 in x, and
// 30 px down give +3 in y. The target gets the same offset, which keeps the viewing direction.
TEST_F(CameraControllerTest, MiddleDragPansCameraAndTargetTogether) {
  mouse(100, 100, FL_BUTTON2);
  controller_.pan();  // first step of the drag: records only
  EXPECT_TRUE(controller_.isPanning());
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 100), "after the first step");

  mouse(110, 100, FL_BUTTON2);  // 10 pixels right
  controller_.pan();
  expectNear(camera_.getPosition(), nq_Vector(-1, 0, 100), "one unit along local -x");
  expectNear(controller_.getTarget(), nq_Vector(-1, 0, 0), "target moved alike");
  expectLooksAtTarget();

  mouse(110, 130, FL_BUTTON2);  // 30 pixels down: the camera rises 3 units
  controller_.pan();
  expectNear(camera_.getPosition(), nq_Vector(-1, 3, 100), "down-drag");
  expectNear(controller_.getTarget(), nq_Vector(-1, 3, 0), "target after the down-drag");

  controller_.pan();  // button still down, mouse still: nothing moves
  expectNear(camera_.getPosition(), nq_Vector(-1, 3, 100), "no motion");

  // The mouse also jumps 90 px right and 70 px down, so a step that moved before checking the
  // button would end at (-10, 10, 100).
  mouse(200, 200, 0);
  controller_.pan();  // released: the gesture ends without moving
  EXPECT_FALSE(controller_.isPanning());
  expectNear(camera_.getPosition(), nq_Vector(-1, 3, 100), "release");

  mouse(50, 50, FL_BUTTON2);  // a new drag far away records again before moving
  controller_.pan();
  expectNear(camera_.getPosition(), nq_Vector(-1, 3, 100), "new drag, first step");
}

TEST_F(CameraControllerTest, PanFollowsTheCameraAxesWhenTurned) {
  camera_.glFocus(-100.0, 0.0, 100.0);  // looking along -x: local x is world -z
  mouse(0, 0, FL_BUTTON2);
  controller_.pan();
  // 20 px right are 2 units along local -x. Local x is world -z here, so z grows from 100 to 102.
  mouse(20, 0, FL_BUTTON2);
  controller_.pan();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 102), "two units along local -x");
  expectNear(controller_.getTarget(), nq_Vector(0, 0, 2), "target");
}

TEST_F(CameraControllerTest, RightDragOrbitsAboutTheTarget) {
  struct Case {
    int dx, dy;
    nq_Vector position;
    const char* what;
  };
  // 200 px make 1 radian on a circle of radius 100, so the camera lands about 84.15 to the side
  // and 54.03 in depth.
  const double s = std::sin(1.0) * 100.0;
  const double c = std::cos(1.0) * 100.0;
  const Case cases[] = {
      {-200, 0, nq_Vector(s, 0, c), "200 px left: 1 radian about the vertical"},
      {200, 0, nq_Vector(-s, 0, c), "200 px right: -1 radian"},
      {0, 200, nq_Vector(0, s, c), "200 px down: over the top"},
      {0, -200, nq_Vector(0, -s, c), "200 px up: from below"},
  };
  for (const Case& k : cases) {
    // One controller serves all cases, so the camera is put back by hand. The target needs no
    // reset, because orbiting leaves it at the origin.
    camera_.glPosition(0.0, 0.0, 100.0);
    camera_.glFocus(0.0, 0.0, 0.0);
    mouse(100, 100, FL_BUTTON3);
    controller_.orbit();
    EXPECT_TRUE(controller_.isRotating());
    expectNear(camera_.getPosition(), nq_Vector(0, 0, 100), "first step records only");
    mouse(100 + k.dx, 100 + k.dy, FL_BUTTON3);
    controller_.orbit();
    expectNear(camera_.getPosition(), k.position, k.what);
    expectLooksAtTarget();
    // Ends the rotation. Without this step the next case's press at (100, 100) would count as one
    // more drag step and turn the camera before the recording check.
    mouse(0, 0, 0);
    controller_.orbit();
    EXPECT_FALSE(controller_.isRotating()) << k.what;
  }
}

TEST_F(CameraControllerTest, OrbitTurnsAboutTheTargetLeftByPanning) {
  mouse(100, 100, FL_BUTTON2);
  controller_.pan();
  mouse(110, 100, FL_BUTTON2);
  controller_.pan();
  mouse(110, 100, 0);
  controller_.pan();

  mouse(300, 100, FL_BUTTON3);
  controller_.orbit();
  // 200 px left turn by +1 radian about the panned target, so x becomes -1 + 84.15 = 83.15.
  mouse(100, 100, FL_BUTTON3);
  controller_.orbit();
  const nq_Vector target(-1, 0, 0);
  expectNear(camera_.getPosition(), target + nq_Vector(std::sin(1.0), 0, std::cos(1.0)) * 100.0,
             "about the vertical through (-1, 0, 0)");
  EXPECT_NEAR((camera_.getPosition() - target).length(), 100.0, kEps);
  expectLooksAtTarget();
}

// The limit is tested on the position after the move: 10 - 5 = 5 stays, while 8 - 5 = 3 is too
// near and goes back to 8. From 3, a notch backwards ends at 8 and passes.
TEST_F(CameraControllerTest, WheelNotchesMoveFiveUnitsAndStopFiveUnitsShort) {
  struct Case {
    double startZ;
    int notches;
    double endZ;
    const char* what;
  };
  const Case cases[] = {
      {100, 1, 105, "a notch towards the user moves back 5 units"},
      {100, -2, 90, "two notches away move forward 10 units"},
      {10, -1, 5, "ending exactly 5 units from the target is allowed"},
      {8, -1, 8, "nearer than 5 units is undone"},
      {3, 1, 8, "moving away from a near target is allowed"},
      {4, 0, 4, "no wheel, no motion even inside the limit"},
  };
  for (const Case& k : cases) {
    camera_.glPosition(0.0, 0.0, k.startZ);
    input_.setWheel(k.notches);
    // A wheel move takes effect in this very call, with no recording step and no button, which is
    // why isZooming() stays false.
    controller_.zoom();
    expectNear(camera_.getPosition(), nq_Vector(0, 0, k.endZ), k.what);
    EXPECT_EQ(input_.wheel(), 0) << "the wheel amount is taken: " << k.what;
    EXPECT_FALSE(controller_.isZooming());
  }
}

TEST_F(CameraControllerTest, ShiftRightDragZoomsDownToTheMinimumDistance) {
  input_.setKey(FL_Shift_L);
  mouse(100, 100, FL_BUTTON3);
  controller_.zoom();
  EXPECT_TRUE(controller_.isZooming());
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 100), "first step records only");

  mouse(100, 120, FL_BUTTON3);  // 20 px down: 2 units back
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 102), "down-drag");
  mouse(130, 120, FL_BUTTON3);  // 30 px right: 3 units forward
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 99), "right-drag");

  camera_.glPosition(0.0, 0.0, 3.0);
  // The previous mouse position is still (130, 120), so this reads as 20 px up: 3 - 2 = 1. Drags
  // may come closer than the wheel, which stops at 5.
  mouse(130, 100, FL_BUTTON3);  // 2 units forward: exactly the minimum distance
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 1), "down to the minimum distance");
  mouse(130, 95, FL_BUTTON3);  // half a unit more would pass it: undone
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 1), "nearer than the minimum is undone");
  // 10 px down from y = 95 give 1 + 1 = 2. Counting from y = 100, the last step that took effect,
  // would give 1.5.
  mouse(130, 105, FL_BUTTON3);  // counted from the blocked step's mouse position
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 2), "the blocked step's motion is lost");

  input_.setKey(FL_Shift_L, false);
  // The 95 px of motion would move the camera back 9.5 units if the zoom drag were still on.
  mouse(130, 200, FL_BUTTON3);  // Shift let go: the zoom drag ends (the orbit may go on)
  controller_.zoom();
  EXPECT_FALSE(controller_.isZooming());
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 2), "no zoom without Shift");
}

TEST_F(CameraControllerTest, RightShiftAndLeftPlusRightAlsoZoom) {
  input_.setKey(FL_Shift_R);
  mouse(0, 0, FL_BUTTON3);
  controller_.zoom();
  mouse(0, 10, FL_BUTTON3);
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 101), "right Shift");
  // Key and button both go up, so the left-plus-right drag below begins with its own recording
  // step.
  input_.releaseKeys();
  mouse(0, 10, 0);
  controller_.zoom();
  EXPECT_FALSE(controller_.isZooming());

  mouse(0, 0, FL_BUTTON1 | FL_BUTTON3);
  controller_.zoom();
  EXPECT_TRUE(controller_.isZooming());
  mouse(10, 0, FL_BUTTON1 | FL_BUTTON3);
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 100), "left and right buttons");

  mouse(10, 0, FL_BUTTON1);  // right let go
  controller_.zoom();
  EXPECT_FALSE(controller_.isZooming());
  mouse(50, 50, FL_BUTTON3);  // right alone, no Shift: no zoom drag
  controller_.zoom();
  EXPECT_FALSE(controller_.isZooming());
}

TEST_F(CameraControllerTest, ABlockedDragAlsoUndoesTheSameStepsWheelMove) {
  camera_.glPosition(0.0, 0.0, 20.0);
  mouse(0, 0, FL_BUTTON1 | FL_BUTTON3);
  controller_.zoom();
  input_.setWheel(-1);                          // 5 units forward, allowed by itself
  // The wheel brings 20 to 15 and the drag would bring 15 to 0. The camera returns to 20, where
  // the step began, not to the 15 that the wheel alone had reached.
  mouse(0, -150, FL_BUTTON1 | FL_BUTTON3);     // 15 more would reach the target
  controller_.zoom();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 20), "both moves of the step undone");
  EXPECT_EQ(input_.wheel(), 0);
}

TEST_F(CameraControllerTest, AZoomDragTakesTheMotionBeforeTheOrbitSeesIt) {
  // Shift + right: the zoom drag and the orbit both start. The gestures share the previous
  // mouse position, and zoom runs before orbit in a frame, so the orbit finds no motion
  // left: a zoom drag does not also turn the camera.
  input_.setKey(FL_Shift_L);
  mouse(100, 100, FL_BUTTON3);
  controller_.pan();
  controller_.zoom();
  controller_.orbit();
  EXPECT_TRUE(controller_.isZooming());
  EXPECT_TRUE(controller_.isRotating());
  EXPECT_FALSE(controller_.isPanning());
  // 10 px down are 1 unit back and 20 px right are 2 units forward, so the distance goes from 100
  // to 99.
  mouse(120, 110, FL_BUTTON3);
  controller_.pan();
  controller_.zoom();
  controller_.orbit();
  expectNear(camera_.getPosition(), nq_Vector(0, 0, 99), "zoomed by 1 - 2, not turned");
  expectNear(camera_.getVec(), nq_Vector(0, 0, -1), "direction kept");

  // Shift let go: the same right-drag now orbits.
  input_.releaseKeys();
  // The mouse stays where it was, so this frame just ends the zoom. The orbit has been on since
  // the press and needs no new recording step.
  mouse(120, 110, FL_BUTTON3);
  controller_.pan();
  controller_.zoom();
  controller_.orbit();
  EXPECT_FALSE(controller_.isZooming());
  EXPECT_TRUE(controller_.isRotating());
  // 20 px down turn by 0.1 radian, which lifts the camera to y = 99 * sin(0.1), about 9.88.
  mouse(120, 130, FL_BUTTON3);
  controller_.pan();
  controller_.zoom();
  controller_.orbit();
  EXPECT_NEAR(camera_.getPosition().length(), 99.0, kEps) << "orbiting keeps the distance";
  EXPECT_GT(camera_.getPosition().y, 0.0);
  expectLooksAtTarget();
}

TEST(CameraControllerUnboundTest, StepsWithoutWindowOrCameraDoNothing) {
  nq_ScriptedWindowInput input;
  nq_ScopedWindowInput scoped(input);
  nq_Window window(0, 0, 100, 100, "unbound");
  nq_Model camera;
  camera.glPosition(0.0, 0.0, 10.0);
  // All three buttons are held, enough to start a pan, a zoom drag and an orbit in a bound
  // controller. The flags must stay false, so the missing pointer has to be noticed before a
  // gesture begins.
  input.setEventState(FL_BUTTON1 | FL_BUTTON2 | FL_BUTTON3);
  input.setWheel(1);
  nqut_CameraController noCamera(&window, nullptr);
  nqut_CameraController noWindow(nullptr, &camera);
  for (nqut_CameraController* c : {&noCamera, &noWindow}) {
    for (int i = 0; i < 2; ++i) {
      c->pan();
      c->zoom();
      c->orbit();
      input.setEventPosition(50, 50);
    }
    EXPECT_FALSE(c->isPanning());
    EXPECT_FALSE(c->isZooming());
    EXPECT_FALSE(c->isRotating());
  }
  // zoom() has to return before it takes the wheel amount; otherwise this would read 0.
  EXPECT_EQ(input.wheel(), 1) << "nothing took the wheel";
  expectNear(camera.getPosition(), nq_Vector(0, 0, 10), "camera untouched");
}

}  // namespace
