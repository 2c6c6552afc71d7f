#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl.H>

#include <vector>

#include "ApplicationTestSupport.h"
#include <nq/platform/KeyCodes.h>
#include <nq/platform/Keyboard.h>

namespace {

TEST_F(ApplicationTest, LateFramesAreNotRedrawnButTheFrameStillRuns) {
  createAndOpen();
  ASSERT_TRUE(app_->update());
  ASSERT_FALSE(input_.redrawMarks.empty());
  EXPECT_TRUE(input_.redrawMarks.back()) << "the first frame is drawn";
  ASSERT_TRUE(app_->update());
  EXPECT_TRUE(input_.redrawMarks.back()) << "an on-time frame is drawn";
  EXPECT_TRUE(app_->getWindow()->isDrawn());

  clock_.advance(100);  // the next frame starts after the one following it was due
  int checks = input_.checks;
  EXPECT_TRUE(app_->update());
  EXPECT_FALSE(app_->getFrameController().isDrawFrame());
  EXPECT_FALSE(input_.redrawMarks.back()) << "a late frame is not redrawn";
  EXPECT_EQ(input_.checks, checks + 1) << "events are still processed";

  // Late once more, but forced: only the drawing changes, and isDrawFrame() still answers false
  // although the window is marked.
  clock_.advance(100);
  EXPECT_TRUE(app_->update(true));
  EXPECT_FALSE(app_->getFrameController().isDrawFrame());
  EXPECT_TRUE(input_.redrawMarks.back()) << "force redraws a late frame";

  // Without pacing every frame is drawn and no time is waited.
  app_->setFrameRate(0);
  // Only the three manual advances may move the clock, 3 * 100 = 300; a paced wait would push it
  // further, as the next test shows.
  const uint32_t before = clock_.time();
  for (int i = 0; i < 3; ++i) {
    clock_.advance(100);
    EXPECT_TRUE(app_->update());
    EXPECT_TRUE(input_.redrawMarks.back()) << i;
  }
  EXPECT_EQ(clock_.time(), before + 300);
}

TEST_F(ApplicationTest, OnTimeFramesWaitForTheirStart) {
  createAndOpen();
  ASSERT_TRUE(app_->update());
  const uint32_t base = clock_.time();
  for (int frame = 2; frame <= 4; ++frame) {
    ASSERT_TRUE(app_->update());
    EXPECT_TRUE(input_.redrawMarks.back());
    // The frame starts once the clock is past trunc(frame * ms per frame) after the base.
    const long double start = static_cast<long double>(1000.0f / 60.0f) * frame;
    // Frames 2, 3 and 4 start at base + 34, + 50 and + 67. The float quotient lies just below
    // 16.6667, so three frames make 49.999998, which truncates to 49; dividing in double could
    // give 51 instead of 50.
    EXPECT_EQ(clock_.time(), base + static_cast<uint32_t>(start) + 1) << frame;
  }
}

TEST_F(ApplicationTest, AltEnterTogglesFullScreenOncePerPress) {
  createAndOpen();
  // The hook removes itself, so the keys go down in exactly one frame. It holds a copy of the keys
  // because it runs after this lambda has returned.
  auto pressDuringNextFrame = [this](std::vector<int> keys) {
    input_.onCheck = [this, keys] {
      input_.keys.insert(keys.begin(), keys.end());
      input_.onCheck = nullptr;
    };
  };
  nqut_FullScreen& fullScreen = app_->getFullScreen();

  input_.keys = {FL_Alt_L};
  ASSERT_TRUE(app_->update());
  pressDuringNextFrame({FL_Enter});
  ASSERT_TRUE(app_->update());
  EXPECT_TRUE(fullScreen.isActive()) << "Enter pressed while Alt is held";
  EXPECT_EQ(display_.changes, 1);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(app_->update());  // both held: no new toggle
    EXPECT_TRUE(fullScreen.isActive());
  }
  // A frame with Enter up has to pass before the next press counts; Alt stays held throughout.
  input_.keys.erase(FL_Enter);
  ASSERT_TRUE(app_->update());
  pressDuringNextFrame({FL_Enter});
  ASSERT_TRUE(app_->update());
  EXPECT_FALSE(fullScreen.isActive()) << "the next press leaves full-screen mode";
  EXPECT_EQ(display_.restores, 1);

  input_.keys.clear();
  ASSERT_TRUE(app_->update());
  pressDuringNextFrame({FL_Enter});
  ASSERT_TRUE(app_->update());
  EXPECT_FALSE(fullScreen.isActive()) << "Enter alone does nothing";
  input_.keys.clear();
  ASSERT_TRUE(app_->update());
  pressDuringNextFrame({FL_Alt_R, FL_Enter});
  ASSERT_TRUE(app_->update());
  EXPECT_TRUE(fullScreen.isActive()) << "right Alt, both going down in the same frame";
  EXPECT_EQ(display_.changes, 2);
  EXPECT_TRUE(boxes_.empty());
}

// xdotool's alt+Return: Alt goes down, then Enter goes down and up and Alt up, all within a few
// milliseconds. Each key shows its own presses and releases one per frame, so Alt may show as
// released in the very frame that shows Enter's press; that still toggles. Alt let go a frame
// before Enter does not.
TEST_F(ApplicationTest, AQuickAltEnterTogglesFullScreen) {
  createAndOpen();
  nqut_FullScreen& fullScreen = app_->getFullScreen();
  const auto tapEnter = [this] {
    nq_PressRecord& enter = input_.records[FL_Enter];
    enter.changes += 2;  // down and up again before anyone looked
  };
  ASSERT_TRUE(app_->update());
  input_.onCheck = [this] { input_.keys.insert(FL_Alt_L); };
  ASSERT_TRUE(app_->update());
  input_.onCheck = [&] {
    tapEnter();
    input_.keys.erase(FL_Alt_L);
  };
  ASSERT_TRUE(app_->update());
  input_.onCheck = nullptr;
  EXPECT_EQ(app_->getSpecialKeyState(NQ_ALT_L), NQUT_KEY_RELEASED);
  EXPECT_TRUE(fullScreen.isActive());
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(app_->update());
  EXPECT_TRUE(fullScreen.isActive()) << "Enter's release toggles nothing";

  input_.onCheck = tapEnter;  // Alt is up for a frame already
  ASSERT_TRUE(app_->update());
  input_.onCheck = nullptr;
  EXPECT_EQ(app_->getSpecialKeyState(NQ_ENTER), NQUT_KEY_PRESSED);
  EXPECT_TRUE(fullScreen.isActive());
  EXPECT_EQ(display_.changes, 1);
}

// Full screen centres the picture in the black screen; the mouse queries measure from there.
TEST_F(ApplicationTest, InFullScreenTheMouseQueriesFollowTheCentredPicture) {
  createAndOpen();
  ASSERT_TRUE(app_->getFullScreen().enter());
  settleWindows();
  nq_Window* window = app_->getWindow();
  const Fl_Window* main = app_->getMainWindow();
  ASSERT_GT(window->x(), 0) << "a 1024 x 768 screen around the 512 x 512 picture";
  input_.pointerSet = true;
  input_.pointerX = main->x() + window->x() + 1;
  input_.pointerY = main->y() + window->y() + 1;
  EXPECT_TRUE(window->isMouseInside());
  input_.pointerX = main->x() + window->x() - 2;
  EXPECT_FALSE(window->isMouseInside()) << "left of the picture, on the black screen";
  app_->getFullScreen().leave();
}

TEST_F(ApplicationTest, LosingTheFocusLeavesFullScreenMode) {
  createAndOpen();
  nqut_FullScreen& fullScreen = app_->getFullScreen();
  input_.keys = {FL_Alt_L};
  ASSERT_TRUE(app_->update());
  input_.onCheck = [this] { input_.keys.insert(FL_Enter); };
  ASSERT_TRUE(app_->update());
  // This hook does not remove itself, so it must be cleared before the keys are, or the next check
  // would press Enter again.
  input_.onCheck = nullptr;
  ASSERT_TRUE(fullScreen.isActive());
  input_.keys.clear();
  ASSERT_TRUE(app_->update());
  EXPECT_TRUE(fullScreen.isActive()) << "focus kept";

  input_.focus = false;  // another program was switched to
  ASSERT_TRUE(app_->update());
  EXPECT_FALSE(fullScreen.isActive());
  EXPECT_EQ(display_.restores, 1);

  // Without the focus, entering is undone within the same frame.
  input_.keys = {FL_Alt_L};
  ASSERT_TRUE(app_->update());
  input_.onCheck = [this] { input_.keys.insert(FL_Enter); };
  ASSERT_TRUE(app_->update());
  EXPECT_FALSE(fullScreen.isActive());
  // Both counts rise to 2, so the display really was switched and then restored; the key press was
  // not simply ignored.
  EXPECT_EQ(display_.changes, 2);
  EXPECT_EQ(display_.restores, 2);
}

TEST_F(ApplicationTest, TeardownInFullScreenModeEndsCleanly) {
  createAndOpen();
  input_.keys = {FL_Alt_L};
  ASSERT_TRUE(app_->update());
  input_.onCheck = [this] { input_.keys.insert(FL_Enter); };
  ASSERT_TRUE(app_->update());
  ASSERT_TRUE(app_->getFullScreen().isActive());
  // check() dereferences the watched window, so the pointer has to go before the application
  // destroys it.
  input_.watched = nullptr;
  app_.reset();
  settleWindows();
  EXPECT_EQ(Fl::first_window(), nullptr);
}

TEST_F(ApplicationTest, TheJoystickIsPolledEveryFrame) {
  nq_ScriptedKeyboard keyboard;
  nq_ScopedKeyboard scopedKeyboard(keyboard);
  createAndOpen();
  ASSERT_TRUE(app_->isJoystickAvailable());
  EXPECT_EQ(app_->getJoystick().x[0], 0);
  EXPECT_EQ(app_->getJoystick().hat, -1);
  EXPECT_EQ(app_->getPreviousJoystick().x[0], 0);

  keyboard.setDown(NQ_KC_RIGHT);
  ASSERT_TRUE(app_->update());
  EXPECT_EQ(app_->getJoystick().x[0], 1000);
  EXPECT_EQ(app_->getJoystick().right, 1);
  EXPECT_EQ(app_->getPreviousJoystick().x[0], 0);
  keyboard.setUp(NQ_KC_RIGHT);
  keyboard.setDown(NQ_KC_LEFT);
  ASSERT_TRUE(app_->update());
  EXPECT_EQ(app_->getJoystick().x[0], -1000);
  // The previous state is the one polled in the frame before: +1000 from the right key, while the
  // current one already shows the left key.
  EXPECT_EQ(app_->getPreviousJoystick().x[0], 1000);
  EXPECT_EQ(app_->getPreviousJoystick().right, 1);
}

TEST_F(ApplicationTest, AKeyboardThatCannotBeReadLeavesTheJoystickUnavailable) {
  nq_ScriptedKeyboard keyboard;
  nq_ScopedKeyboard scopedKeyboard(keyboard);
  keyboard.setFailing(true);
  keyboard.setDown(NQ_KC_RIGHT);
  createAndOpen();
  EXPECT_FALSE(app_->isJoystickAvailable());
  // Counted after opening, and the keyboard is made readable again before the update, so an
  // unchanged count shows that a later frame does not retry.
  const int reads = keyboard.readCount();
  keyboard.setFailing(false);
  ASSERT_TRUE(app_->update());
  EXPECT_EQ(keyboard.readCount(), reads) << "never polled";
  EXPECT_EQ(app_->getJoystick().x[0], 0);
  EXPECT_EQ(app_->getJoystick().hat, -1);
  EXPECT_TRUE(boxes_.empty()) << "nothing is shown";
}

TEST_F(ApplicationTest, CameraControlRunsOnlyWhenOn) {
  createAndOpen();
  input_.wheelAmount = 2;
  ASSERT_TRUE(app_->update());
  EXPECT_EQ(app_->getCamera().getPosition().z, 100.0);
  EXPECT_EQ(input_.wheelAmount, 2) << "the wheel is not taken while control is off";

  app_->setCameraControl(true);
  EXPECT_TRUE(app_->getCameraControl());
  // The 2 notches left over from the frame before are taken now: z goes from 100 to 110, 5 for
  // each notch, and the wheel is reset.
  ASSERT_TRUE(app_->update());
  EXPECT_NEAR(app_->getCamera().getPosition().z, 110.0, 1e-9);
  EXPECT_EQ(input_.wheelAmount, 0);

  app_->setCameraControl(false);
  input_.wheelAmount = -1;
  ASSERT_TRUE(app_->update());
  EXPECT_NEAR(app_->getCamera().getPosition().z, 110.0, 1e-9);
}

}  // namespace
