#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ApplicationTestSupport.h"
#include <nq/platform/ExeFolder.h>

namespace {

// The tolerance of 1e-9 leaves room for rounding in computed directions, and the text names the
// vector in a failure.
void expectVector(const nq_Vector& v, double x, double y, double z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-9) << what;
  EXPECT_NEAR(v.y, y, 1e-9) << what;
  EXPECT_NEAR(v.z, z, 1e-9) << what;
}

// Returns an empty string when getcwd fails, for example because the path does not fit into 4096
// bytes.
std::string currentDir() {
  std::vector<char> buffer(4096);
  return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string();
}

TEST_F(ApplicationTest, ConstructionBuildsWindowsSceneCameraAndLight) {
  const std::string startDir = currentDir();
  // Moving to the root first gives the check its value: the application has to change the
  // directory itself for the comparison below to hold.
  ASSERT_EQ(chdir("/"), 0);
  create();
  EXPECT_EQ(currentDir(), nq_GetExeFolder()) << "working directory = the program's folder";
  // Two empty strings would also have compared equal, since currentDir returns one on failure.
  EXPECT_FALSE(nq_GetExeFolder().empty());
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  ASSERT_EQ(chdir(startDir.c_str()), 0);

  Fl_Window* main = app_->getMainWindow();
  nq_Window* window = app_->getWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(main->label(), "NQUT Window");
  EXPECT_EQ(main->w(), 512);
  EXPECT_EQ(main->h(), 512);
  EXPECT_EQ(main->parent(), nullptr);
  EXPECT_FALSE(main->shown());
  EXPECT_STREQ(window->label(), "NQ Window");
  // The inner window is a child that fills the main one. FLTK places a child window relative to
  // its parent, hence the position 0, 0.
  EXPECT_EQ(window->parent(), main);
  EXPECT_EQ(window->x(), 0);
  EXPECT_EQ(window->y(), 0);
  EXPECT_EQ(window->w(), 512);
  EXPECT_EQ(window->h(), 512);
  EXPECT_EQ(window->getEngine().getScene(), &app_->getScene());

  nq_Model& camera = app_->getCamera();
  expectVector(camera.getPosition(), 0, 0, 100, "camera position");
  expectVector(camera.getVec(), 0, 0, -1, "camera looks at the origin");
  expectVector(camera.getUpvec(), 0, 1, 0, "camera up");

  nq_Model& light = app_->getLightModel();
  // Each component of the unit vector along (1, 1, 1) is 1 / sqrt(3), about 0.577; the light
  // points the opposite way.
  const double k = 1.0 / std::sqrt(3.0);
  expectVector(light.getPosition(), 0, 0, 0, "light position");
  expectVector(light.getVec(), -k, -k, -k, "light direction");
  EXPECT_EQ(light.getShape(), &app_->getLight());
  EXPECT_EQ(app_->getLight().getLightType(), NQ_LIGHT_DIRECTIONAL);
  EXPECT_TRUE(light.isMaterialSet());
  const nq_Material* material = light.getMaterial();
  for (const nq_Color* c : {material->getAmbient(), material->getDiffuse()}) {
    EXPECT_EQ(c->getR(), 1.0);
    EXPECT_EQ(c->getG(), 1.0);
    EXPECT_EQ(c->getB(), 1.0);
  }

  nq_Scene& scene = app_->getScene();
  EXPECT_TRUE(scene.getBlendMode());
  EXPECT_EQ(scene.getCamera(), &camera);
  EXPECT_EQ(scene.getLights(), std::vector<nq_Model*>{&light});
  EXPECT_TRUE(scene.getModels().empty());

  EXPECT_EQ(app_->getFrameRate(), 60u);
  EXPECT_TRUE(app_->getFrameController().isSkipMode());
  // Sixty frames a second leave about 16.67 ms for each frame.
  EXPECT_FLOAT_EQ(app_->getFrameController().getMsPerFrame(), 1000.0f / 60.0f);
  EXPECT_EQ(clock_.periodDepth(), 1) << "timer resolution raised";
  EXPECT_FALSE(app_->getCameraControl());
  EXPECT_EQ(app_->getCameraController().getWindow(), window);
  EXPECT_EQ(app_->getCameraController().getCamera(), &camera);
  EXPECT_FALSE(app_->isJoystickAvailable());
  EXPECT_FALSE(app_->getFullScreen().isActive());

  // Destroying the application while the test still runs lets the clock be checked afterwards: the
  // depth has to go from 1 back to 0.
  app_.reset();
  EXPECT_EQ(clock_.periodDepth(), 0) << "timer resolution restored";
}

// Construction takes a first reading of the keys, so a key that is already down shows no change
// and skips the pressed state.
TEST_F(ApplicationTest, AKeyHeldAtConstructionReadsHeldAtOnce) {
  input_.keys = {'q', FL_Left};
  create();
  EXPECT_EQ(app_->getKeyState('q'), NQUT_KEY_HELD);
  EXPECT_EQ(app_->getSpecialKeyState(NQ_LEFT), NQUT_KEY_HELD);
  EXPECT_EQ(app_->getKeyState('w'), NQUT_KEY_UP);
}

// A state comes from two successive readings: up then down is pressed, down then down is held,
// down then up is released, and up twice is up. Pressed and released therefore last one frame
// each. The input uses FLTK codes such as FL_Up, while the special key query takes NQ_UP.
TEST_F(ApplicationTest, KeyEdgeStatesFollowTheFrames) {
  createAndOpen();
  ASSERT_TRUE(app_->update());
  EXPECT_EQ(app_->getKeyState('z'), NQUT_KEY_UP);
  EXPECT_EQ(app_->getSpecialKeyState(NQ_UP), NQUT_KEY_UP);

  // Keys that go down during a frame's event processing read as just pressed after it.
  input_.onCheck = [this] { input_.keys = {'z', FL_Up}; };
  ASSERT_TRUE(app_->update());
  input_.onCheck = nullptr;
  EXPECT_EQ(app_->getKeyState('z'), NQUT_KEY_PRESSED);
  EXPECT_EQ(app_->getSpecialKeyState(NQ_UP), NQUT_KEY_PRESSED);
  EXPECT_EQ(app_->getKeyState('x'), NQUT_KEY_UP);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(app_->update());
    EXPECT_EQ(app_->getKeyState('z'), NQUT_KEY_HELD) << frame;
    EXPECT_EQ(app_->getSpecialKeyState(NQ_UP), NQUT_KEY_HELD) << frame;
  }

  // The keys go up during event processing as well, so this same frame already reports them as
  // released.
  input_.onCheck = [this] { input_.keys.clear(); };
  ASSERT_TRUE(app_->update());
  input_.onCheck = nullptr;
  EXPECT_EQ(app_->getKeyState('z'), NQUT_KEY_RELEASED);
  EXPECT_EQ(app_->getSpecialKeyState(NQ_UP), NQUT_KEY_RELEASED);
  ASSERT_TRUE(app_->update());
  EXPECT_EQ(app_->getKeyState('z'), NQUT_KEY_UP);
  EXPECT_EQ(app_->getSpecialKeyState(NQ_UP), NQUT_KEY_UP);
}

TEST_F(ApplicationTest, SetWindowSizeKeepsThePositionAndFillsTheMainWindow) {
  // Both orders have to work: resizing a window that is on the screen, and setting the size before
  // the window is opened.
  for (bool openFirst : {false, true}) {
    create();
    if (openFirst) {
      app_->open();
      settleWindows();
    }
    Fl_Window* main = app_->getMainWindow();
    const int x = main->x();
    const int y = main->y();
    app_->setWindowSize(800, 600);
    if (!openFirst) app_->open();
    settleWindows();
    if (openFirst) {  // an unshown window has no place on the screen yet
      EXPECT_EQ(main->x(), x);
      EXPECT_EQ(main->y(), y);
    }
    EXPECT_EQ(main->w(), 800);
    EXPECT_EQ(main->h(), 600);
    nq_Window* window = app_->getWindow();
    EXPECT_EQ(window->x(), 0);
    EXPECT_EQ(window->y(), 0);
    EXPECT_EQ(window->w(), 800);
    EXPECT_EQ(window->h(), 600);
    app_.reset();
    settleWindows();
  }
}

TEST_F(ApplicationTest, SceneServicesReachTheScene) {
  create();
  app_->setBGColor(0.3, 0.6, 0.8);
  const nq_Color bg = app_->getScene().getBGColor();
  EXPECT_EQ(bg.getR(), 0.3f);
  EXPECT_EQ(bg.getG(), 0.6f);
  EXPECT_EQ(bg.getB(), 0.8f);

  nq_Model a;
  nq_Model b;
  app_->addModel(&a);
  app_->addModel(&b);
  EXPECT_EQ(app_->getScene().getModels(), (std::vector<nq_Model*>{&a, &b}));
  app_->removeModel(&a);
  EXPECT_EQ(app_->getScene().getModels(), std::vector<nq_Model*>{&b});
  // The scene holds plain pointers to these two local models, so both are taken out before they go
  // out of scope.
  app_->removeModel(&b);

  // The guide has no shapes yet: showing it adds nothing.
  app_->showGuide(15);
  EXPECT_TRUE(app_->getScene().getModels().empty());
  EXPECT_EQ(app_->getScene().getLights().size(), 1u);
}

TEST_F(ApplicationTest, ClosingTheMainWindowEndsTheLoop) {
  createAndOpen();
  ASSERT_TRUE(app_->update());
  app_->getMainWindow()->hide();  // as FLTK does when the user closes it
  // The count is taken after hiding, so an input check made by the next update would change it.
  const int checks = input_.checks;
  EXPECT_FALSE(app_->update());
  EXPECT_EQ(input_.checks, checks) << "nothing after the wait runs";
  EXPECT_FALSE(app_->update());
}

TEST_F(ApplicationTest, NoWindowLeftAfterTheEventsEndsTheFrameAtOnce) {
  createAndOpen();
  app_->setCameraControl(true);
  // The wheel amount serves as a marker. The camera control step uses it up, so a value still at 1
  // means the step was not reached, and 0 after the later frame means it was.
  input_.wheelAmount = 1;
  input_.windowsShown = false;
  EXPECT_FALSE(app_->update());
  EXPECT_EQ(input_.wheelAmount, 1) << "the camera control step did not run";
  EXPECT_EQ(app_->getCamera().getPosition().z, 100.0);
  input_.windowsShown = true;
  EXPECT_TRUE(app_->update());
  EXPECT_EQ(input_.wheelAmount, 0);
}

TEST_F(ApplicationTest, WithAnotherWindowOpenUpdateWaitsForAnEvent) {
  createAndOpen();
  Fl_Window other(100, 100, 50, 50, "other");
  // FLTK makes a new window the current group, so without this call widgets created later would
  // become its children.
  other.end();
  other.show();
  settleWindows();
  // Hiding the main window leaves the other one shown, so update must go on returning true until
  // that one is closed too.
  app_->getMainWindow()->hide();
  settleWindows();
  bool woke = false;
  Fl_Timeout_Handler wake = [](void* flag) { *static_cast<bool*>(flag) = true; };
  // The timeout gives the event loop something to wake up for after 0.05 seconds, so the wait in
  // update can end without user input.
  Fl::add_timeout(0.05, wake, &woke);
  EXPECT_TRUE(app_->update());
  other.hide();
  settleWindows();
  EXPECT_FALSE(app_->update());
  // A timeout that has not fired yet still holds the address of the local flag, so it must be gone
  // before the function returns.
  Fl::remove_timeout(wake, &woke);
}

TEST_F(ApplicationTest, UpdateBeforeOpenWithNoWindowShownIsFalse) {
  create();
  EXPECT_FALSE(app_->update());
}

TEST_F(ApplicationTest, TeardownInAnyStateLeavesNothingBehind) {
  // Taken as a baseline, so that the checks do not depend on the count being zero at the start.
  const int windowsBefore = nq_Window::getWindowCount();
  // Round 0 destroys an application that was never opened; round 1 destroys one that has been
  // shown and has run a frame.
  for (int round = 0; round < 2; ++round) {
    create();
    EXPECT_EQ(nq_Window::getWindowCount(), windowsBefore + 1);
    if (round == 1) {
      app_->open();
      settleWindows();
      ASSERT_TRUE(app_->update());
    }
    app_.reset();
    EXPECT_EQ(nq_Window::getWindowCount(), windowsBefore);
    EXPECT_EQ(clock_.periodDepth(), 0);
    settleWindows();
    // FLTK's list of shown windows has to be empty once pending window events have been handled.
    EXPECT_EQ(Fl::first_window(), nullptr);
  }
}

}  // namespace
