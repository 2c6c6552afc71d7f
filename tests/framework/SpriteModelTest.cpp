#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <nq/shape/Light.h>
#include <nq/framework/SpriteModel.h>
#include <nq/image/Image.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/scene/Projection.h>
#include <nq/scene/Scene.h>
#include "support/EngineWindowFixture.h"
#include "support/ErrorCapture.h"
#include "support/GlTestWindow.h"

namespace {

using Rgba = GlTestWindow::Rgba;

// Writes a PNG of w x h pixels; the top half `top`, the bottom half `bottom`.
std::string writeImage(const std::string& name, int w, int h, const Rgba& top,
                       const Rgba& bottom) {
  nq_Image image(w, h);
  // With an odd height the middle row goes to `bottom`: h = 5 gives two rows of `top` and three of
  // `bottom`.
  for (int y = 0; y < h; ++y) {
    const Rgba& c = y < h / 2 ? top : bottom;
    for (int x = 0; x < w; ++x) image.setRGBA(x, y, c[0], c[1], c[2], c[3]);
  }
  const std::string path = ::testing::TempDir() + name;
  // EXPECT, because ASSERT cannot be used in a function that returns a value. The path is returned
  // even after a failed write, and the caller's loadImage check then reports it.
  EXPECT_TRUE(image.writePNG(path, true));
  return path;
}

std::string writeImage(const std::string& name, int w, int h, const Rgba& colour) {
  return writeImage(name, w, h, colour, colour);
}

void expectCoord(const nq_TexCoord& c, double s, double t) {
  EXPECT_NEAR(c.getS(), s, 1e-6);
  EXPECT_NEAR(c.getT(), t, 1e-6);
}

void expectSize(const nqut_SpriteModel& sprite, double w, double h) {
  double width = 0.0;
  double height = 0.0;
  sprite.getTexture()->getTextureSize(width, height);
  EXPECT_DOUBLE_EQ(width, w);
  EXPECT_DOUBLE_EQ(height, h);
}

void expectVector(const nq_Vector& v, double x, double y, double z, double tol = 1e-9) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

}  // namespace

TEST(SpriteModelTest, ConstructionHangsATexturedSelfLitRectangleBelowTheAnchor) {
  nqut_SpriteModel sprite;
  // The chain is sprite, anchor, camera. The anchor has no parent until fitToCamera hangs it below
  // the scene's camera.
  EXPECT_EQ(sprite.getParent(), sprite.getAnchor());
  EXPECT_EQ(sprite.getAnchor()->getParent(), nullptr);
  EXPECT_EQ(sprite.getShape(), sprite.getTexture());
  EXPECT_EQ(sprite.getTexture()->getTextureMode(), NQ_TEXTURE_MODULATE);
  EXPECT_EQ(sprite.getTexture()->getTexRendMode(), NQ_TEXREND_LINEAR);
  EXPECT_NE(sprite.getDrawMode() & NQ_DRAW_TEXTURE, 0);
  EXPECT_TRUE(sprite.isMaterialSet());
  const nq_Material* m = sprite.getMaterial();
  // Black ambient and diffuse with white emission mean that scene lights add nothing. Modulating
  // the texture with white then shows the image in its own colours.
  EXPECT_FLOAT_EQ(m->getAmbient()->getR(), 0.0f);
  EXPECT_FLOAT_EQ(m->getDiffuse()->getG(), 0.0f);
  EXPECT_FLOAT_EQ(m->getEmission()->getR(), 1.0f);
  EXPECT_FLOAT_EQ(m->getEmission()->getB(), 1.0f);
  EXPECT_DOUBLE_EQ(m->getAlpha(), 1.0);
  EXPECT_EQ(sprite.getTexture()->getImage(), nullptr);
}

TEST(SpriteModelTest, LoadImageSizesTheSpriteToTheImage) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_load.png", 280, 36, {255, 0, 0, 255})));
  expectSize(sprite, 280.0, 36.0);
  ASSERT_NE(sprite.getTexture()->getImage(), nullptr);
  EXPECT_EQ(sprite.getTexture()->getImage()->getWidth(), 280);
}

TEST(SpriteModelTest, LoadImageOfAMissingFileFailsAndKeepsTheSize) {
  nqut_SpriteModel sprite;
  // A size set beforehand makes it visible whether the failed load below changes it.
  ASSERT_TRUE(sprite.setSpriteSize(40.0, 30.0));
  EXPECT_FALSE(sprite.loadImage(::testing::TempDir() + "no_such_sprite.png"));
  expectSize(sprite, 40.0, 30.0);
}

TEST(SpriteModelTest, NegativeSpriteSidesTakeTheImageSides) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_sides.png", 100, 50, {0, 0, 255, 255})));
  EXPECT_TRUE(sprite.setSpriteSize(-1.0, 20.0));
  expectSize(sprite, 100.0, 20.0);
  EXPECT_TRUE(sprite.setSpriteSize(30.0, -5.0));
  expectSize(sprite, 30.0, 50.0);
  // Zero is taken as given; only a side below zero is replaced by the image's.
  EXPECT_TRUE(sprite.setSpriteSize(0.0, 0.0));
  expectSize(sprite, 0.0, 0.0);
}

TEST(SpriteModelTest, SetCellShowsTheCellAndSizesTheSprite) {
  struct Case {
    double x, y, w, h;
    double s0, t0, s1, t1;
  };
  // On a 280 x 36 sheet; t counts upwards from the image's bottom row.
  const Case cases[] = {
      {0, 0, 28, 36, 0.0, 0.0, 0.1, 1.0},
      {28, 0, 28, 36, 0.1, 0.0, 0.2, 1.0},
      {252, 0, 28, 36, 0.9, 0.0, 1.0, 1.0},
      {0, 9, 28, 18, 0.0, 0.25, 0.1, 0.75},
  };
  const std::string sheet = writeImage("sprite_sheet.png", 280, 36, {255, 255, 255, 255});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
    nqut_SpriteModel sprite;
    ASSERT_TRUE(sprite.loadImage(sheet));
    // Cells are given in pixels and divided by the image's sides: x = 252 and w = 28 on a sheet
    // 280 wide give s from 252 / 280 = 0.9 to 280 / 280 = 1.
    sprite.setCell(c.x, c.y, c.w, c.h);
    expectCoord(sprite.getTexture()->getTextureCoord(0), c.s0, c.t0);
    expectCoord(sprite.getTexture()->getTextureCoord(1), c.s1, c.t1);
    expectSize(sprite, c.w, c.h);
  }
}

TEST(SpriteModelTest, SetCellIgnoresSmallCellsAndSmallImages) {
  const std::string sheet = writeImage("sprite_small_cells.png", 280, 36, {255, 255, 255, 255});
  const std::string tiny = writeImage("sprite_tiny.png", 7, 36, {255, 255, 255, 255});
  struct Case {
    const std::string* file;
    double w, h;
  };
  // Each row has one side that is too small: 5, 7.9, -7 (judged by its length), and in the last
  // row an image just 7 pixels wide. The texture coordinates and the size must then stay as
  // loaded.
  const Case cases[] = {{&sheet, 5, 36}, {&sheet, 28, 7.9}, {&sheet, -7, 36}, {&tiny, 7, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << *c.file << " " << c.w << " x " << c.h);
    nqut_SpriteModel sprite;
    ASSERT_TRUE(sprite.loadImage(*c.file));
    double w0 = 0.0;
    double h0 = 0.0;
    sprite.getTexture()->getTextureSize(w0, h0);
    sprite.setCell(0, 0, c.w, c.h);
    expectCoord(sprite.getTexture()->getTextureCoord(0), 0.0, 0.0);
    expectCoord(sprite.getTexture()->getTextureCoord(1), 1.0, 1.0);
    expectSize(sprite, w0, h0);
  }
  // Without an image there is nothing to cut.
  nqut_SpriteModel empty;
  empty.setSpriteSize(10.0, 10.0);
  empty.setCell(0, 0, 28, 36);
  expectSize(empty, 10.0, 10.0);
}

TEST(SpriteModelTest, SetCellOutsideTheImageReportsAndStillSizes) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_outside.png", 280, 36, {255, 255, 255, 255})));
  // Created after the load, so what it captures comes from setCell.
  ErrorCapture capture;
  // The cell ends at 270 + 28 = 298 on an image 280 wide, so s would be about 1.06, beyond the
  // limit of 1. The corner stays at 1, 1 while the size still becomes that of the cell.
  sprite.setCell(270, 0, 28, 36);
  EXPECT_REPORT(capture, "nq_RectTexture", "setTextureCoord", 1, "Texture Coord Error.");
  expectCoord(sprite.getTexture()->getTextureCoord(1), 1.0, 1.0);
  expectSize(sprite, 28.0, 36.0);
}

TEST(SpriteModelTest, NegativeCellSidesSizeTheSpriteByTheirLength) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_negative.png", 280, 36, {255, 255, 255, 255})));
  // Negative sides run backwards from the start: s goes from 56 / 280 = 0.2 down to 28 / 280 = 0.1
  // and t from 1 to 0, which mirrors the picture. The sprite's size uses 28 and 36 without the
  // sign.
  sprite.setCell(56, 36, -28, -36);
  expectCoord(sprite.getTexture()->getTextureCoord(0), 0.2, 1.0);
  expectCoord(sprite.getTexture()->getTextureCoord(1), 0.1, 0.0);
  expectSize(sprite, 28.0, 36.0);
}

TEST(SpriteModelTest, FitToCameraPlacesTheAnchorForEachProjection) {
  // Half the field of view, since the visible height at distance d is 2 * d * tan(fovy / 2).
  const double tan20 = std::tan(nq_Perspective::kDefaultFovy / 2.0);
  struct Case {
    const char* name;
    nq_ProjectBase* projection;  // none keeps the scene's default perspective
    double x, y, z;
    double sx, sy;
  };
  // The anchor goes one unit beyond the near plane, here 3 + 1 = 4 in front of the camera. The
  // visible height there, 2 * 4 * tan(0.6), is divided by the 600 window rows to give the size of
  // one pixel.
  nq_Perspective wide(1.2, 3.0, 500.0);
  // The volume is 800 x 300 on a window of 800 x 600, so the scales are 800 / 800 = 1 and 300 /
  // 600 = 0.5. The two axes are scaled independently.
  nq_Ortho ortho(-400.0, 400.0, -150.0, 150.0, 0.0, 1000.0);
  nq_Ortho offCentre(0.0, 1600.0, 0.0, 600.0, 5.0, 1000.0);
  // The bounds grow by 3 / 2 from the near plane to the anchor's distance. The anchor moves to
  // their middle, (-3 + 6) / 2 = 1.5 across and (-1.5 + 4.5) / 2 = 1.5 up.
  nq_Frustum frustum(-2.0, 4.0, -1.0, 3.0, 2.0, 100.0);
  const Case cases[] = {
      {"default perspective", nullptr, 0, 0, -2, tan20 * 2 * 2 / 600, tan20 * 2 * 2 / 600},
      {"perspective", &wide, 0, 0, -4, std::tan(0.6) * 4 * 2 / 600, std::tan(0.6) * 4 * 2 / 600},
      {"ortho", &ortho, 0, 0, -1, 1.0, 0.5},
      // The orthographic volume's offset is not followed.
      {"off-centre ortho", &offCentre, 0, 0, -6, 2.0, 1.0},
      // Bounds carried out to d = 3: l -3, r 6, b -1.5, t 4.5.
      {"frustum", &frustum, 1.5, 1.5, -3, 9.0 / 800, 6.0 / 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nq_Scene scene;
    nq_Model camera;
    camera.glPosition(10.0, 20.0, 30.0);
    camera.glFocus(0.0, 0.0, 0.0);
    scene.setCamera(&camera);
    if (c.projection) scene.setProjection(c.projection);
    nqut_SpriteModel sprite;
    // Turned beforehand, so the zero angles checked below show that fitToCamera resets the
    // anchor's rotation.
    sprite.getAnchor()->glAngle(0.3, 0.2, 0.1);
    sprite.fitToCamera(800, 600, &scene);
    const nq_Model* anchor = sprite.getAnchor();
    EXPECT_EQ(anchor->getParent(), &camera);
    expectVector(anchor->getPosition(), c.x, c.y, c.z);
    EXPECT_NEAR(anchor->getScale(NQ_AXIS_X), c.sx, 1e-12);
    EXPECT_NEAR(anchor->getScale(NQ_AXIS_Y), c.sy, 1e-12);
    EXPECT_DOUBLE_EQ(anchor->getScale(NQ_AXIS_Z), 1.0);
    EXPECT_DOUBLE_EQ(anchor->getScale(), 1.0);
    EXPECT_DOUBLE_EQ(anchor->getAngle().h, 0.0);
    EXPECT_DOUBLE_EQ(anchor->getAngle().p, 0.0);
    EXPECT_DOUBLE_EQ(anchor->getAngle().b, 0.0);
    // In the world the anchor sits on the camera's line of sight (off it only for the
    // off-centre frustum), facing the way the camera does.
    const nq_Vector ahead = anchor->getGlobalVec();
    const nq_Vector look = camera.getGlobalVec();
    EXPECT_NEAR(ahead.x / ahead.length(), look.x / look.length(), 1e-9);
    EXPECT_NEAR(ahead.z / ahead.length(), look.z / look.length(), 1e-9);
  }
}

TEST(SpriteModelTest, SpritePixelsFollowTheAnchorScale) {
  // One sprite unit is one window pixel: a sprite 50 units below its origin lies 50 pixels
  // below the camera's line of sight in the anchor plane.
  nq_Scene scene;
  nq_Model camera;
  scene.setCamera(&camera);
  nqut_SpriteModel sprite;
  sprite.fitToCamera(800, 600, &scene);
  sprite.glPosition(0.0, -50.0, 0.0);
  // The visible height at the default anchor distance of 2, divided by the 600 rows. The sprite's
  // own position is multiplied by this scale, while z comes from the anchor alone.
  const double pixel = std::tan(nq_Perspective::kDefaultFovy / 2.0) * 2.0 * 2.0 / 600.0;
  expectVector(sprite.getGlobalPosition(), 0.0, -50.0 * pixel, -2.0);
}

TEST(SpriteModelTest, FitToCameraIgnoresAnEmptyWindowOrNoScene) {
  nq_Scene scene;
  nqut_SpriteModel sprite;
  // Each of these calls has to return before it touches the anchor; a single one going further
  // would give it a parent or a scale.
  sprite.fitToCamera(0, 600, &scene);
  sprite.fitToCamera(800, -1, &scene);
  sprite.fitToCamera(800, 600, nullptr);
  sprite.fitToCamera(nullptr, &scene);
  EXPECT_EQ(sprite.getAnchor()->getParent(), nullptr);
  EXPECT_FALSE(sprite.getAnchor()->isScaled());
  expectVector(sprite.getAnchor()->getPosition(), 0.0, 0.0, 0.0);
}

TEST(SpriteModelTest, FrustumWithNearZeroOnlyTurnsTheAnchor) {
  nq_Scene scene;
  // Carrying the bounds out to the anchor's distance divides by the near distance, which is 0
  // here. Position and scale are therefore left alone, while the parent and the angles are still
  // set.
  nq_Frustum apex(-1.0, 1.0, -1.0, 1.0, 0.0, 100.0);
  scene.setProjection(&apex);
  nqut_SpriteModel sprite;
  sprite.getAnchor()->glAngle(0.5, 0.0, 0.0);
  sprite.fitToCamera(800, 600, &scene);
  EXPECT_EQ(sprite.getAnchor()->getParent(), scene.getCamera());
  EXPECT_FALSE(sprite.getAnchor()->isScaled());
  expectVector(sprite.getAnchor()->getPosition(), 0.0, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(sprite.getAnchor()->getAngle().h, 0.0);
}

TEST(SpriteModelTest, DestroyingTheCameraLeavesTheAnchorTopLevel) {
  // Declared outside the block so that it outlives the camera. The camera has to let go of its
  // child when it is destroyed, or the anchor would keep a dangling parent pointer.
  nqut_SpriteModel sprite;
  {
    nq_Scene scene;
    nq_Model camera;
    scene.setCamera(&camera);
    sprite.fitToCamera(800, 600, &scene);
    EXPECT_EQ(sprite.getAnchor()->getParent(), &camera);
  }
  EXPECT_EQ(sprite.getAnchor()->getParent(), nullptr);
  EXPECT_EQ(sprite.getParent(), sprite.getAnchor());
}

// ---- pixels read back under Xvfb ----

namespace {

using namespace test_colors;

// A window with the shell's lighting: a white directional light, blending on, black
// background, camera at (0, 0, 100) looking at the origin.
class SpritePixelTest : public EngineWindowFixture {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 150;

  SpritePixelTest() : EngineWindowFixture(kWidth, kHeight, nq_Vector(0.0, 0.0, 100.0)) {
    camera.glFocus(0.0, 0.0, 0.0);
    scene.setBGColor(0.0f, 0.0f, 0.0f);
    scene.setBlendMode(true);
    lightModel.setShape(&light);
    nq_Material white;
    white.setAmbDiff(1.0, 1.0, 1.0);
    lightModel.setMaterial(white);
    lightModel.glFocus(-1.0, -1.0, -1.0);
    scene.addModel(&lightModel);
  }

  static bool reddish(const Rgba& c) { return c[0] > 128 && c[1] < 128 && c[2] < 128; }

  // Rows (top-down) of the first and last reddish pixel in column x; -1 when none.
  void redRows(int x, int& first, int& last) const {
    // Measures from the first to the last hit, so a gap in between goes unnoticed. With no hit,
    // last - first + 1 is 1, which fails the size checks of the tests.
    first = last = -1;
    for (int y = 0; y < kHeight; ++y) {
      if (!reddish(window.pixel(x, y))) continue;
      if (first < 0) first = y;
      last = y;
    }
  }
  void redColumns(int y, int& first, int& last) const {
    first = last = -1;
    for (int x = 0; x < kWidth; ++x) {
      if (!reddish(window.pixel(x, y))) continue;
      if (first < 0) first = x;
      last = x;
    }
  }

  nq_Light light{NQ_LIGHT_DIRECTIONAL};
  nq_Model lightModel;
};

}  // namespace

TEST_F(SpritePixelTest, TwentyEightPixelSpriteIsTwentyEightPixelsOnScreen) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_px28.png", 64, 64, kRed)));
  ASSERT_TRUE(sprite.setSpriteSize(28.0, 28.0));
  sprite.fitToCamera(kWidth, kHeight, &scene);
  scene.addOverlayModel(&sprite);
  frame();
  int first = 0;
  int last = 0;
  redColumns(kHeight / 2, first, last);
  EXPECT_NEAR(last - first + 1, 28, 1);
  // The 1 is added because `last` is inclusive: columns 86 to 113 are 28 pixels with their middle
  // at (86 + 113 + 1) / 2 = 100. The tolerance of one pixel allows for rounding at the edges.
  EXPECT_NEAR((first + last + 1) / 2.0, kWidth / 2.0, 1.0);
  redRows(kWidth / 2, first, last);
  EXPECT_NEAR(last - first + 1, 28, 1);
  EXPECT_NEAR((first + last + 1) / 2.0, kHeight / 2.0, 1.0);
  EXPECT_TRUE(nearColor(window.pixel(kWidth / 2, kHeight / 2), kRed, 8));
  EXPECT_TRUE(nearColor(window.pixel(2, 2), kBlack, 8));
}

TEST_F(SpritePixelTest, SpriteFiftyUnitsDownIsDrawnFiftyPixelsBelowTheCentre) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_px50.png", 64, 64, kRed)));
  ASSERT_TRUE(sprite.setSpriteSize(20.0, 20.0));
  sprite.fitToCamera(kWidth, kHeight, &scene);
  // Sprite y points up while pixel rows count down, so -50 lands at row 75 + 50 = 125.
  sprite.glPosition(0.0, -50.0, 0.0);
  scene.addOverlayModel(&sprite);
  frame();
  int first = 0;
  int last = 0;
  redRows(kWidth / 2, first, last);
  ASSERT_GE(first, 0);
  EXPECT_NEAR((first + last + 1) / 2.0, kHeight / 2.0 + 50.0, 1.0);
  EXPECT_NEAR(last - first + 1, 20, 1);
}

TEST_F(SpritePixelTest, SpriteStaysFixedOnScreenWhenTheCameraMoves) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_cam.png", 64, 64, kRed)));
  ASSERT_TRUE(sprite.setSpriteSize(28.0, 28.0));
  sprite.fitToCamera(kWidth, kHeight, &scene);
  sprite.glPosition(40.0, 20.0, 0.0);
  scene.addOverlayModel(&sprite);
  // Moved after fitToCamera and without calling it again: the anchor is the camera's child, so the
  // sprite follows by itself.
  camera.glPosition(300.0, -80.0, 50.0);
  camera.glFocus(0.0, 10.0, -20.0);
  frame();
  int first = 0;
  int last = 0;
  // The sprite sits 20 units up, so the row through its middle is 75 - 20 = 55.
  redColumns(kHeight / 2 - 20, first, last);
  EXPECT_NEAR((first + last + 1) / 2.0, kWidth / 2.0 + 40.0, 1.0);
  EXPECT_NEAR(last - first + 1, 28, 1);
}

TEST_F(SpritePixelTest, OrthoProjectionKeepsOneUnitPerPixel) {
  nq_Ortho ortho(-100.0, 100.0, -75.0, 75.0, 0.0, 1000.0);
  scene.setProjection(&ortho);
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_ortho.png", 64, 64, kRed)));
  ASSERT_TRUE(sprite.setSpriteSize(30.0, 30.0));
  // A different window size than the projection's volume: pixels, not units, count.
  sprite.fitToCamera(kWidth, kHeight, &scene);
  sprite.glPosition(-30.0, 0.0, 0.0);
  scene.addOverlayModel(&sprite);
  frame();
  int first = 0;
  int last = 0;
  redColumns(kHeight / 2, first, last);
  EXPECT_NEAR(last - first + 1, 30, 1);
  EXPECT_NEAR((first + last + 1) / 2.0, kWidth / 2.0 - 30.0, 1.0);
}

TEST_F(SpritePixelTest, CellShowsOnlyItsPartOfTheImage) {
  // Top half green, bottom half red: the bottom cell shows red only.
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_cell.png", 64, 64, kGreen, kRed)));
  // Also sets the sprite's size to 64 x 32, so no setSpriteSize is needed. The cell covers t from
  // 32 / 64 = 0.5 to 1.
  sprite.setCell(0.0, 32.0, 64.0, 32.0);
  sprite.fitToCamera(kWidth, kHeight, &scene);
  scene.addOverlayModel(&sprite);
  frame();
  int first = 0;
  int last = 0;
  redRows(kWidth / 2, first, last);
  EXPECT_NEAR(last - first + 1, 32, 1);
  redColumns(kHeight / 2, first, last);
  EXPECT_NEAR(last - first + 1, 64, 1);
  for (int y = 0; y < kHeight; ++y) {
    const Rgba c = window.pixel(kWidth / 2, y);
    // Linear filtering may mix some green in along the cell's edge, so a pixel counts as green
    // only when green is strong and red is weak.
    EXPECT_FALSE(c[1] > 128 && c[0] < 128) << "green at row " << y;
  }
}

TEST_F(SpritePixelTest, ZeroAlphaHidesTheSpriteWhileItStaysRegistered) {
  nqut_SpriteModel sprite;
  ASSERT_TRUE(sprite.loadImage(writeImage("sprite_alpha.png", 64, 64, kRed)));
  ASSERT_TRUE(sprite.setSpriteSize(28.0, 28.0));
  sprite.fitToCamera(kWidth, kHeight, &scene);
  scene.addOverlayModel(&sprite);
  // Changed on the material while the sprite stays in the scene, so it takes effect at the next
  // frame without registering the sprite again.
  sprite.getMaterial()->setAlpha(0.0);
  frame();
  EXPECT_TRUE(nearColor(window.pixel(kWidth / 2, kHeight / 2), kBlack, 8));
  ASSERT_EQ(scene.getOverlayModels().size(), 1u);
  sprite.getMaterial()->setAlpha(0.5);
  frame();
  const Rgba half = window.pixel(kWidth / 2, kHeight / 2);
  // Half of 255 over a black background is about 128, which needs the blending that the fixture
  // switches on.
  EXPECT_NEAR(half[0], 128, 12);
  EXPECT_LT(half[1], 12);
}
