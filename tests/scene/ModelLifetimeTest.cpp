#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nq/model/Model.h>
#include <nq/scene/Scene.h>
#include <nq/shape/Light.h>

// Displays refer to models they do not own; these tests run under AddressSanitizer in the
// test build, so a display or model left pointing at freed memory fails here.
namespace {

using Models = std::vector<nq_Model*>;

TEST(ModelLifetime, DestroyedModelLeavesEveryListOfEveryDisplay) {
  nq_Scene first;
  nq_DisplayLink second;
  nq_Model kept;
  nq_Light light;
  auto lamp = std::make_unique<nq_Model>();
  lamp->setShape(&light);
  auto model = std::make_unique<nq_Model>();
  for (nq_DisplayLink* display : {static_cast<nq_DisplayLink*>(&first), &second}) {
    display->addModel(&kept);
    display->addModel(model.get());
    display->addModel(lamp.get());
    display->addOverlayModel(model.get());
    display->setCamera(model.get());
    display->setStereoCamera(0, model.get());
    display->setStereoCamera(1, lamp.get());
  }
  model.reset();
  lamp.reset();
  for (nq_DisplayLink* display : {static_cast<nq_DisplayLink*>(&first), &second}) {
    EXPECT_EQ(display->getModels(), Models{&kept});
    EXPECT_TRUE(display->getLights().empty());
    EXPECT_TRUE(display->getOverlayModels().empty());
    ASSERT_NE(display->getCamera(), nullptr);
    EXPECT_EQ(display->getCamera()->getObjectKind(), NQ_OBJ_MODEL) << "the built-in camera";
    EXPECT_EQ(display->getStereoCamera(0), nullptr);
    EXPECT_EQ(display->getStereoCamera(1), nullptr);
  }
}

TEST(ModelLifetime, DestroyedDisplayLeavesNothingInItsModels) {
  nq_Model model;
  nq_Model camera;
  auto display = std::make_unique<nq_Scene>();
  display->addModel(&model);
  display->addOverlayModel(&model);
  display->setCamera(&camera);
  display->setStereoCamera(1, &camera);
  display.reset();
  // The models outlive the display; their destructors must not reach it.
  EXPECT_EQ(display, nullptr);
}

TEST(ModelLifetime, RemovingFromOneListKeepsTheOthersSafe) {
  nq_DisplayLink display;
  auto model = std::make_unique<nq_Model>();
  display.addModel(model.get());
  display.addModel(model.get());
  display.addOverlayModel(model.get());
  display.setCamera(model.get());
  display.removeModel(model.get());
  EXPECT_EQ(display.getOverlayModels(), Models{model.get()});
  display.clearOverlayModels();
  EXPECT_EQ(display.getCamera(), model.get());
  model.reset();
  EXPECT_TRUE(display.getModels().empty());
  EXPECT_TRUE(display.getOverlayModels().empty());
  EXPECT_EQ(display.getCamera()->getObjectKind(), NQ_OBJ_MODEL);
  EXPECT_NE(display.getCamera(), nullptr);
}

TEST(ModelLifetime, ClearedDisplayNoLongerHearsOfItsFormerModels) {
  auto display = std::make_unique<nq_DisplayLink>();
  nq_Model model;
  display->addModel(&model);
  display->addOverlayModel(&model);
  display->setCamera(&model);
  display->setStereoCamera(0, &model);
  display->clearAll();
  display.reset();
  // model goes after the display: its destructor must find no observer left.
  EXPECT_EQ(display, nullptr);
}

}  // namespace
