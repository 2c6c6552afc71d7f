#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nq/shape/Light.h>
#include <nq/model/Model.h>
#include <nq/scene/Scene.h>

namespace {

using Models = std::vector<nq_Model*>;

// What makes lamp a light is its shape; a and b have none and count as ordinary models. The light
// is declared before lamp so that it is destroyed after it, and lamp's shape pointer stays valid
// for all of lamp's life.
struct LitModels {
  nq_Light light;
  nq_Model lamp;
  nq_Model a;
  nq_Model b;
  LitModels() { lamp.setShape(&light); }
};

TEST(DisplayLink, AddingAgainMovesToTheEndWithoutDuplicates) {
  nq_DisplayLink display;
  LitModels m;
  display.addModel(&m.a);
  display.addModel(&m.b);
  display.addModel(&m.a);
  display.addModel(nullptr);
  // The outer parentheses keep the preprocessor from splitting the braced list at its comma into
  // two macro arguments.
  EXPECT_EQ(display.getModels(), (Models{&m.b, &m.a}));
  EXPECT_TRUE(display.getLights().empty());
}

TEST(DisplayLink, LightModelsGoToTheLightListOnly) {
  nq_DisplayLink display;
  LitModels m;
  display.addModel(&m.lamp);
  display.addModel(&m.a);
  EXPECT_EQ(display.getLights(), Models{&m.lamp});
  EXPECT_EQ(display.getModels(), Models{&m.a});
  display.addOverlayModel(&m.lamp);
  EXPECT_TRUE(display.getOverlayModels().empty()) << "a light is never an overlay";
  // The same call removes lights and ordinary models; only the light list changes here.
  display.removeModel(&m.lamp);
  EXPECT_TRUE(display.getLights().empty());
  EXPECT_EQ(display.getModels(), Models{&m.a});
}

TEST(DisplayLink, OverlaysAreSeparateAndMoveToTheEnd) {
  nq_DisplayLink display;
  LitModels m;
  display.addOverlayModel(&m.a);
  display.addOverlayModel(&m.b);
  display.addOverlayModel(&m.a);
  EXPECT_EQ(display.getOverlayModels(), (Models{&m.b, &m.a}));
  EXPECT_TRUE(display.getModels().empty());
  display.removeOverlayModel(&m.b);
  EXPECT_EQ(display.getOverlayModels(), Models{&m.a});
  display.clearOverlayModels();
  EXPECT_TRUE(display.getOverlayModels().empty());
}

TEST(DisplayLink, ProjectionIsCopiedAndCounted) {
  nq_DisplayLink display;
  EXPECT_EQ(display.getProjection()->getMode(), NQ_PROJ_PERSPECTIVE);
  // The display starts with a perspective projection, but that one is not counted.
  EXPECT_EQ(display.getProjectionCount(), 0);

  nq_Ortho ortho(-1, 1, -2, 2, 0, 10);
  display.setProjection(&ortho);
  ortho.setLeft(-99);
  // This must stop the test on a mismatch, because the static_cast below does no check of its own.
  ASSERT_EQ(display.getProjection()->getMode(), NQ_PROJ_ORTHO);
  EXPECT_DOUBLE_EQ(static_cast<nq_Ortho*>(display.getProjection())->getLeft(), -1.0)
      << "the display keeps its own copy";
  EXPECT_EQ(display.getProjectionCount(), 1);

  nq_ProjectBase none;
  display.setProjection(&none);
  EXPECT_EQ(display.getProjection()->getMode(), NQ_PROJ_ORTHO) << "kind none changes nothing";
  EXPECT_EQ(display.getProjectionCount(), 2) << "but still counts";
  // Null is ignored completely, unlike kind none, which still raises the count.
  display.setProjection(nullptr);
  EXPECT_EQ(display.getProjectionCount(), 2);
}

TEST(DisplayLink, ClearAllResetsListsCameraAndProjection) {
  nq_DisplayLink display;
  LitModels m;
  nq_Model camera;
  display.addModel(&m.a);
  display.addModel(&m.lamp);
  display.addOverlayModel(&m.b);
  display.setCamera(&camera);
  display.setStereoCamera(0, &camera);
  nq_Frustum frustum(-1, 1, -1, 1, 1, 100);
  display.setProjection(&frustum);
  // The count is 1 here. Clearing adds one more instead of starting again at zero, so comparing
  // counts reveals the reset.
  const int before = display.getProjectionCount();
  display.clearAll();
  EXPECT_TRUE(display.getModels().empty());
  EXPECT_TRUE(display.getLights().empty());
  EXPECT_TRUE(display.getOverlayModels().empty());
  EXPECT_NE(display.getCamera(), &camera);
  EXPECT_NE(display.getCamera(), nullptr);
  EXPECT_EQ(display.getProjection()->getMode(), NQ_PROJ_PERSPECTIVE);
  EXPECT_EQ(display.getProjectionCount(), before + 1);
  EXPECT_EQ(display.getStereoCamera(0), nullptr);
  // Eye 1 never had a projection of its own, so it follows the main one. Cameras have no such
  // fallback: an eye without one answers null, as eye 0 does above.
  EXPECT_EQ(display.getStereoProjection(1), display.getProjection());
}

TEST(DisplayLink, CameraNoneSelectsTheBuiltInCamera) {
  nq_DisplayLink display;
  nq_Model* builtIn = display.getCamera();
  ASSERT_NE(builtIn, nullptr);
  EXPECT_EQ(builtIn->getVec(), nq_Vector(0, 0, -1));
  nq_Model camera;
  display.setCamera(&camera);
  EXPECT_EQ(display.getCamera(), &camera);
  display.setCamera(nullptr);
  // The same pointer must come back, so the built-in camera outlives the time another one is
  // selected.
  EXPECT_EQ(display.getCamera(), builtIn);
}

TEST(DisplayLink, StereoEyesOutsideZeroAndOneAreIgnored) {
  nq_DisplayLink display;
  nq_Model left;
  display.setStereoCamera(2, &left);
  display.setStereoCamera(-1, &left);
  // A bad eye index gives null even for the projection, where a valid eye without its own would
  // give the main one.
  EXPECT_EQ(display.getStereoCamera(2), nullptr);
  EXPECT_EQ(display.getStereoProjection(2), nullptr);
  display.setStereoCamera(0, &left);
  EXPECT_EQ(display.getStereoCamera(0), &left);
  EXPECT_EQ(display.getStereoCamera(1), nullptr);

  nq_Perspective narrow(0.3, 2, 50);
  display.setStereoProjection(1, &narrow);
  ASSERT_NE(display.getStereoProjection(1), display.getProjection());
  EXPECT_DOUBLE_EQ(static_cast<nq_Perspective*>(display.getStereoProjection(1))->getFovy(), 0.3);
  EXPECT_DOUBLE_EQ(static_cast<nq_Perspective*>(display.getProjection())->getFovy(),
                   nq_Perspective::kDefaultFovy)
      << "an eye's projection is its own copy";
  // Null drops the eye's own projection and returns it to the main one.
  display.setStereoProjection(1, nullptr);
  EXPECT_EQ(display.getStereoProjection(1), display.getProjection());

  // The main projection becomes ortho before the clearing, so the mode check shows that an eye
  // follows the current projection and not the perspective default.
  nq_Ortho ortho;
  display.setProjection(&ortho);
  display.clearStereo();
  EXPECT_EQ(display.getStereoProjection(0), display.getProjection());
  EXPECT_EQ(display.getStereoProjection(0)->getMode(), NQ_PROJ_ORTHO);
  EXPECT_TRUE(display.getStereoOverlayMode());
}

TEST(DisplayLink, DisplayIDsAreUniqueAndReturnedOnDestruction) {
  auto first = std::make_unique<nq_DisplayLink>();
  nq_DisplayLink second;
  const int firstID = first->getDisplayID();
  EXPECT_NE(firstID, second.getDisplayID());
  // Destroying the first link frees its ID. The second is still alive, so the third can only get
  // the freed one.
  first.reset();
  nq_DisplayLink third;
  EXPECT_EQ(third.getDisplayID(), firstID);
}

TEST(Scene, DefaultsAndBackground) {
  nq_Scene scene;
  EXPECT_EQ(scene.getObjectKind(), NQ_OBJ_SCENE);
  EXPECT_EQ(scene.getBGColor(), nq_Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(scene.getBlendMode());
  EXPECT_EQ(scene.getFogMode(), 3);
  EXPECT_TRUE(scene.isFogChanged());

  // Three components set alpha to 1; the four-component colour below brings its own.
  scene.setBGColor(0.25f, 0.5f, 0.75f);
  EXPECT_EQ(scene.getBGColor(), nq_Color(0.25f, 0.5f, 0.75f, 1.0f));
  scene.setBGColor(nq_Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(static_cast<float>(scene.getBGColor().getA()), 0.4f);
  scene.setBlendMode(true);
  EXPECT_TRUE(scene.getBlendMode());
  EXPECT_EQ(nq_DisplayLink().getObjectKind(), NQ_OBJ_DISPLAY_LINK);
}

}  // namespace
