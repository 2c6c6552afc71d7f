#include <gtest/gtest.h>

#include <nq/model/Model.h>
#include <nq/render/Picking.h>
#include <nq/render/Plane.h>
#include <nq/scene/Scene.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/appearance/Material.h>
#include <nq/window/WindowInput.h>
#include "support/TestMaterials.h"
#include "WindowTestUtil.h"

using window_test::Host;
using window_test::Rgba;
using window_test::RecordingWindow;

namespace {

using Calls = std::vector<std::string>;

TEST(WindowConstruction, KindLabelModeSizeAndEngine) {
  // The window count is shared by the whole program, so the test compares with the value found
  // here instead of a fixed number. The inner block ends the window's life, after which the count
  // must be back.
  const int before = nq_Window::getWindowCount();
  {
    std::string label = "NQ Window";
    nq_Window window(5, 6, 70, 50, label);
    label = "changed";  // the window keeps its own copy
    EXPECT_EQ(window.getObjectKind(), NQ_OBJ_WINDOW);
    EXPECT_STREQ(window.label(), "NQ Window");
    EXPECT_EQ(window.mode(), FL_RGB | FL_DEPTH | FL_DOUBLE);
    EXPECT_EQ(window.x(), 5);
    EXPECT_EQ(window.y(), 6);
    EXPECT_EQ(window.getEngine().getWidth(), 70);
    EXPECT_EQ(window.getEngine().getHeight(), 50);
    EXPECT_FALSE(window.isDrawn());
    EXPECT_FALSE(window.isStereoMode());
    EXPECT_EQ(window.getFrameMode(), 0);
    EXPECT_EQ(window.getFrameInterval(), 0);
    EXPECT_EQ(window.getSkipCount(), 0);
    EXPECT_EQ(nq_Window::getWindowCount(), before + 1);
    // Widgets made after the drawing window do not end up inside it.
    EXPECT_NE(Fl_Group::current(), &window);
  }
  EXPECT_EQ(nq_Window::getWindowCount(), before);
}

// The FLTK widget and the engine each hold a size, so one call has to change both; a mismatch
// would leave the engine rendering for the old 40 x 30 area.
TEST(WindowConstruction, SetPlacementStoresAndResizesBoth) {
  nq_Window window(0, 0, 40, 30, "w");
  EXPECT_EQ(window.setPlacement(3, 4, 90, 60), 1);
  EXPECT_EQ(window.x(), 3);
  EXPECT_EQ(window.y(), 4);
  EXPECT_EQ(window.w(), 90);
  EXPECT_EQ(window.h(), 60);
  EXPECT_EQ(window.getEngine().getWidth(), 90);
  EXPECT_EQ(window.getEngine().getHeight(), 60);
}

TEST(WindowConstruction, AResizeByTheParentReachesTheEngine) {
  Fl_Window top(0, 0, 100, 80, "top");
  nq_Window* window = new nq_Window(0, 0, 100, 80, "w");
  top.end();
  top.resizable(window);
  top.resize(0, 0, 200, 150);
  EXPECT_EQ(window->w(), 200);
  EXPECT_EQ(window->getEngine().getWidth(), 200);
  EXPECT_EQ(window->getEngine().getHeight(), 150);
}

TEST(WindowDraw, FirstDrawInitialisesThenLaterDrawsDoNot) {
  Host<> host(10, 10, 64, 48);
  // The three flags start at the opposite of what is expected, so a hook that never runs fails the
  // test instead of passing by accident.
  bool depthBeforeInit = true;
  bool depthAfterInit = false;
  host.inner->onBeforeInit = [&] { depthBeforeInit = glIsEnabled(GL_DEPTH_TEST); };
  host.inner->onAfterInit = [&] { depthAfterInit = glIsEnabled(GL_DEPTH_TEST); };
  bool drawnInAfterDraw = true;
  host.inner->onAfterDraw = [&] { drawnInAfterDraw = host.inner->isDrawn(); };

  ASSERT_TRUE(host.showAndDraw());
  EXPECT_EQ(host.inner->calls, (Calls{"beforeInit", "afterInit", "beforeDraw", "afterDraw"}));
  // The engine's initial state is applied between the two init hooks.
  EXPECT_FALSE(depthBeforeInit);
  EXPECT_TRUE(depthAfterInit);
  EXPECT_FALSE(drawnInAfterDraw) << "drawn is set after afterDraw";
  EXPECT_TRUE(host.inner->isDrawn());

  // The log is emptied so that the next comparison sees the second frame alone.
  host.inner->calls.clear();
  ASSERT_TRUE(host.redrawAndWait());
  EXPECT_EQ(host.inner->calls, (Calls{"beforeDraw", "afterDraw"}));

  // A new size invalidates the context's state: the init hooks run again.
  host.inner->calls.clear();
  host.inner->setPlacement(10, 10, 50, 40);
  ASSERT_TRUE(host.redrawAndWait());
  EXPECT_EQ(host.inner->calls, (Calls{"beforeInit", "afterInit", "beforeDraw", "afterDraw"}));
}

// A red ball in front of a blue background, read back from the back buffer inside afterDraw.
class WindowSceneTest : public ::testing::Test {
 protected:
  static constexpr int kW = 64;
  static constexpr int kH = 48;

  // The camera stands at z = 20 and the ball at the origin, so the ball covers the middle of the
  // window while the corner shows background. The window, scene and model are given addresses of
  // fixture members, so these have to stay in place while frames are drawn.
  WindowSceneTest() : host(8, 12, kW, kH) {
    EXPECT_TRUE(ball.makeSphere(16, 3.0));
    ballModel.setShape(&ball);
    ballModel.setMaterial(makeMaterial(1.0, 0.0, 0.0));
    ballModel.setPickable(true);
    camera.glPosition(0.0, 0.0, 20.0);
    scene.setCamera(&camera);
    scene.setBGColor(0.0f, 0.0f, 1.0f);
    scene.addModel(&ballModel);
    host.inner->setScene(&scene);
    // Each frame overwrites both samples, so a test reads the colours of the latest draw.
    host.inner->onAfterDraw = [this] {
      centre = window_test::backPixel(kH, kW / 2, kH / 2);
      corner = window_test::backPixel(kH, 1, 1);
    };
  }

  Host<> host;
  nq_IndexFaceSet ball;
  nq_Model ballModel;
  nq_Model camera;
  nq_Scene scene;
  Rgba centre{};
  Rgba corner{};
};

TEST_F(WindowSceneTest, SceneIsDrawnIntoTheWindow) {
  ASSERT_TRUE(host.showAndDraw());
  EXPECT_TRUE(window_test::near(centre, Rgba{255, 0, 0, 255})) << int(centre[0]) << ","
                                                               << int(centre[1]) << ","
                                                               << int(centre[2]);
  EXPECT_TRUE(window_test::near(corner, Rgba{0, 0, 255, 255}));

  // A changed scene shows on the next frame.
  scene.setBGColor(0.0f, 1.0f, 0.0f);
  ASSERT_TRUE(host.redrawAndWait());
  EXPECT_TRUE(window_test::near(corner, Rgba{0, 255, 0, 255}));
}

// The test does not depend on which clear colour is used without a scene: any ball left in the
// picture would make the centre differ from the corner.
TEST_F(WindowSceneTest, NoSceneOnlyClears) {
  host.inner->setScene(nullptr);
  ASSERT_TRUE(host.showAndDraw());
  EXPECT_TRUE(window_test::near(centre, corner));
}

TEST_F(WindowSceneTest, PickFindsTheBallAndConversionsRoundTrip) {
  ASSERT_TRUE(host.showAndDraw());
  nq_PickData hits;
  host.inner->pick(&hits, 4, kW / 2, kH / 2);
  ASSERT_GE(hits.getSize(), 1);
  EXPECT_EQ(hits.getModel(0), &ballModel);
  // The same list is passed again, so a size of 0 shows that a pick which finds nothing also
  // removes the hits of the pick before.
  host.inner->pick(false, &hits, 4, 1, 1);
  EXPECT_EQ(hits.getSize(), 0);

  nq_Vector screen;
  // The origin projects to about (32, 24), the middle of the 64 x 48 window.
  ASSERT_TRUE(host.inner->worldToScreen(nq_Vector(0.0, 0.0, 0.0), &screen));
  EXPECT_NEAR(screen.x, kW / 2.0, 1.0);
  EXPECT_NEAR(screen.y, kH / 2.0, 1.0);

  nq_Plane ground;
  ASSERT_TRUE(ground.setPosNormal(nq_Vector(0.0, 0.0, 0.0), nq_Vector(0.0, 0.0, 1.0)));
  nq_Vector onPlane;
  // Sending that pixel back onto the plane z = 0 should return near the origin. x and y may be off
  // by what rounding on the screen costs, while z is fixed by the plane and gets a much tighter
  // limit.
  ASSERT_TRUE(host.inner->screenToPlane(screen.x, screen.y, ground, &onPlane));
  EXPECT_NEAR(onPlane.x, 0.0, 0.2);
  EXPECT_NEAR(onPlane.y, 0.0, 0.2);
  EXPECT_NEAR(onPlane.z, 0.0, 1e-9);

  nq_Vector atDistance;
  // Five units ahead of a camera at z = 20 lies z = 15, since it looks towards the origin.
  ASSERT_TRUE(host.inner->screenToDistance(screen.x, screen.y, 5.0, &atDistance));
  EXPECT_NEAR(atDistance.z, 15.0, 0.05);
}

TEST_F(WindowSceneTest, PickFormsWithWaitClickPickAtTheClick) {
  ASSERT_TRUE(host.showAndDraw());
  nq_ScriptedWindowInput input;
  nq_ScopedWindowInput scoped(input);
  // The pointer over the drawing window; each wait for a click ends in a left click at `at`.
  input.setPointerPosition(Host<>::kTopX + 8 + 1, Host<>::kTopY + 12 + 1);
  int clickX = 0;
  int clickY = 0;
  // Event positions are relative to the top-level window, so the inner window's offset (8, 12) is
  // added here. A click meant for (32, 24) is sent as (40, 36), and the window subtracts the
  // offset again.
  input.onCheck([&] {
    input.setEventPosition(8 + clickX, 12 + clickY);
    input.setEventState(FL_BUTTON1);
  });
  nq_PickData hits;
  // Releases the button as well, so that each wait starts with no button down and is ended by the
  // press made in the next check, not by the previous click.
  auto clickAt = [&](int x, int y) {
    clickX = x;
    clickY = y;
    input.setEventState(0);
  };

  clickAt(kW / 2, kH / 2);
  host.inner->pick(&hits, 4);
  EXPECT_EQ(input.checkCount(), 1);
  ASSERT_GE(hits.getSize(), 1);
  EXPECT_EQ(hits.getModel(0), &ballModel);
  clickAt(1, 1);
  host.inner->pick(&hits, 4);
  EXPECT_EQ(hits.getSize(), 0);

  // Wait-click true ignores the given position, false uses it without waiting.
  clickAt(kW / 2, kH / 2);
  host.inner->pick(true, &hits, 4, 1, 1);
  // Two earlier waits and this one make three checks. The hit proves that the click was used,
  // because the position passed in, (1, 1), misses the ball.
  EXPECT_EQ(input.checkCount(), 3);
  EXPECT_GE(hits.getSize(), 1);
  clickAt(1, 1);
  host.inner->pick(false, &hits, 4, kW / 2, kH / 2);
  // Still three checks: this form did not wait. Here the scripted click would miss and only the
  // given position hits.
  EXPECT_EQ(input.checkCount(), 3);
  EXPECT_GE(hits.getSize(), 1);
}

TEST(WindowEngineForwarding, WithoutShownWindowNothingHappens) {
  nq_Window window(0, 0, 32, 32, "hidden");
  nq_PickData hits;
  // A stale entry is put in first, to show that a pick empties the list even when the window
  // cannot render.
  hits.append(nullptr, 1, 0, 0.0, 1.0);
  window.pick(&hits, 4, 5, 5);
  EXPECT_EQ(hits.getSize(), 0);
  window.pick(nullptr, 4, 5, 5);
  // The value 7 is a marker: failed conversions must leave the output as it was.
  nq_Vector out(7.0, 7.0, 7.0);
  EXPECT_FALSE(window.worldToScreen(nq_Vector(), &out));
  EXPECT_FALSE(window.screenToDistance(1.0, 1.0, 1.0, &out));
  EXPECT_FALSE(window.screenToPlane(1.0, 1.0, nq_Plane(), &out));
  EXPECT_EQ(out.x, 7.0);
  nq_Image image;
  EXPECT_FALSE(window.snapImage(&image, 1));
  EXPECT_FALSE(window.snapImage(&image, 2));
}

// Settings are read from the engine as well as the window, which catches a setter that only stores
// its value in the window.
TEST(WindowEngineForwarding, ArrayModeAndBindCacheReachTheEngine) {
  nq_Window window(0, 0, 32, 32, "w");
  window.setArrayMode(false);
  EXPECT_FALSE(window.getArrayMode());
  EXPECT_FALSE(window.getEngine().getArrayMode());
  window.setArrayMode(true);
  EXPECT_TRUE(window.getEngine().getArrayMode());
  window.setTextureBindCache(false);
  EXPECT_FALSE(window.getTextureBindCache());
  EXPECT_FALSE(window.getEngine().getTextureBindCache());
  window.setTextureBindCache(true);
  EXPECT_TRUE(window.getTextureBindCache());
  EXPECT_EQ(window.getTextureMemory(), window.getEngine().getTextureMemory());
}

TEST_F(WindowSceneTest, StereoFallsBackToMonoWithoutStereoBuffers) {
  ASSERT_TRUE(host.showAndDraw());
  // The counter must grow even though stereo is refused in the end, because changing the mode
  // gives up the old context before the new one is tried.
  const unsigned int contexts = nq_GraphicsEngine::getContextCounter();
  host.inner->setStereoMode(true);
  EXPECT_GT(nq_GraphicsEngine::getContextCounter(), contexts) << "the context is released first";
  GLboolean stereo = GL_TRUE;
  host.inner->make_current();
  glGetBooleanv(GL_STEREO, &stereo);
  // With real stereo buffers there is no fallback to observe, so the rest of the test does not
  // apply.
  if (stereo) GTEST_SKIP() << "this display has stereo buffers";
  EXPECT_FALSE(host.inner->isStereoMode());
  EXPECT_EQ(host.inner->mode() & FL_STEREO, 0);
  EXPECT_TRUE(host.outer->shown());

  // Frames stay mono: no eye hooks, and the scene is still drawn.
  host.inner->calls.clear();
  ASSERT_TRUE(host.redrawAndWait());
  for (const std::string& call : host.inner->calls) EXPECT_EQ(call.find("Left"), std::string::npos);
  EXPECT_TRUE(window_test::near(centre, Rgba{255, 0, 0, 255}));

  host.inner->setStereoMode(false);
  EXPECT_FALSE(host.inner->isStereoMode());
}

}  // namespace
