// The viewer's window: what the status line says, what lies under the mouse, a motion playing.
#include <gtest/gtest.h>

#include "viewer/Content.h"
#include "viewer/Viewer.h"

namespace {

std::string data(const std::string& name) { return std::string(NQ_TEST_DATA_DIR) + "/" + name; }

nqview::Content load(const std::string& name) {
  nqview::Content content;
  std::string error;
  EXPECT_TRUE(nqview::readContent(data(name), nqview::formatFromPath(name), content, error))
      << error;
  return content;
}

TEST(ViewerWindow, StatusCountsAndTheFaceUnderTheMouse) {
  nqview::Content content = load("viewer/pyramid.stl");
  nqview::Viewer viewer(content, "pyramid.stl");
  EXPECT_EQ(viewer.status(), "pyramid.stl: 5 vertices, 6 faces, 0 materials");
  viewer.open();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(viewer.frame(false));
  // The pyramid fills the middle of the view; the corner shows only the background.
  const std::string middle = viewer.pickAt(nqview::Viewer::kWidth / 2, nqview::Viewer::kHeight / 2);
  EXPECT_EQ(middle.rfind("face ", 0), 0u) << middle;
  EXPECT_EQ(viewer.pickAt(5, 5), "");
}

TEST(ViewerWindow, TheDocumentsMaterialsAreCounted) {
  nqview::Content content = load("viewer/pyramid.mqo");
  ASSERT_EQ(content.meshes.size(), 1u);
  nqview::Viewer viewer(content, "pyramid.mqo");
  EXPECT_EQ(viewer.status(), "pyramid.mqo: 5 vertices, 6 faces, 1 material");
}

TEST(ViewerWindow, AMotionPlaysOnItsSkeleton) {
  nqview::Content content = load("viewer/walk.bvh");
  nqview::Viewer viewer(content, "walk.bvh");
  EXPECT_EQ(viewer.status(), "walk.bvh: 7 joints, 4 frames");
  viewer.open();
  // Frame time 0.25 s: at 60 passes a second the motion is past its first frame after 20.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(viewer.frame(false));
  EXPECT_GT(content.motion->getCurrentFrame(), 0);
}

}  // namespace
