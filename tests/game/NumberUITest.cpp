#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/NumberUI.h"
#include "game/Task.h"

namespace {

// The game's data folder in the source tree, which holds the sheet it ships.
const std::string kGameData = std::string(NQ_SOURCE_DIR) + "/src/game/grp";
const std::string kSheet = kGameData + "/pop_font.png";

double alphaOf(const NumberUI& ui) { return ui.getSprite()->getMaterial()->getAlpha(); }

void expectPosition(const NumberUI& ui, double x, double y, double tol = 1e-9) {
  const nq_Vector p = ui.getSprite()->getPosition();
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, 0.0, tol);
}

// Runs update until the fade ends (at most `limit` steps); the number of steps taken.
int runFade(NumberUI& ui, int limit = 100) {
  // The limit keeps a fade that fails to end from hanging the test.
  int steps = 0;
  while (ui.getFadeState() != NumberUI::FADE_NONE && steps < limit) {
    ui.update();
    ++steps;
  }
  return steps;
}

}  // namespace

TEST(NumberUITest, ShowsTheTopLeftCellOfTheSheetInvisibly) {
  NumberUI ui(kSheet);
  const nqut_SpriteModel* sprite = ui.getSprite();
  ASSERT_NE(sprite->getTexture()->getImage(), nullptr);
  int w = 0;
  int h = 0;
  sprite->getTexture()->getImageSize(w, h);
  ASSERT_GE(w, 28);
  ASSERT_GE(h, 36);
  double width = 0.0;
  double height = 0.0;
  sprite->getTexture()->getTextureSize(width, height);
  EXPECT_DOUBLE_EQ(width, 28.0);
  EXPECT_DOUBLE_EQ(height, 36.0);
  const nq_TexCoord start = sprite->getTexture()->getTextureCoord(0);
  const nq_TexCoord end = sprite->getTexture()->getTextureCoord(1);
  EXPECT_NEAR(start.getS(), 0.0, 1e-6);
  // T runs upwards from the bottom of the picture, so the top row of cells ends at 1 and starts 36
  // pixels lower. A sheet 144 pixels high would give 0.75.
  EXPECT_NEAR(start.getT(), 1.0 - 36.0 / h, 1e-6);
  EXPECT_NEAR(end.getS(), 28.0 / w, 1e-6);
  EXPECT_NEAR(end.getT(), 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 0.0);
  EXPECT_EQ(ui.getFadeState(), NumberUI::FADE_NONE);
  EXPECT_EQ(ui.getManager(), nullptr);
}

TEST(NumberUITest, MissingSheetLeavesNoPictureButTheFadesRun) {
  NumberUI ui(kGameData + "/no_such_sheet.png");
  const nq_Image* image = ui.getSprite()->getTexture()->getImage();
  EXPECT_TRUE(image == nullptr || image->getWidth() == 0);
  ui.fadeIn();
  ui.update();
  EXPECT_FLOAT_EQ(static_cast<float>(alphaOf(ui)), 0.1f);
  expectPosition(ui, 0.0, -40.0);
}

TEST(NumberUITest, FadeInStartsBelowTheCentreAndTheFirstStepRises) {
  NumberUI ui(kSheet);
  ui.fadeIn();
  EXPECT_EQ(ui.getFadeState(), NumberUI::FADE_IN);
  expectPosition(ui, 0.0, -50.0);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 0.0);
  ui.update();
  expectPosition(ui, 0.0, -40.0);
  EXPECT_FLOAT_EQ(static_cast<float>(alphaOf(ui)), 0.1f);
  // Scale follows alpha as 0.8 + 0.2 * alpha: 0.1 gives 0.82, and 0.2 gives 0.84 below.
  EXPECT_NEAR(ui.getSprite()->getScale(), 0.82, 1e-7);
  ui.update();
  // Each step keeps 0.8 of the distance to the centre: -50, -40, -32.
  expectPosition(ui, 0.0, -32.0);
  EXPECT_FLOAT_EQ(static_cast<float>(alphaOf(ui)), 0.2f);
  EXPECT_NEAR(ui.getSprite()->getScale(), 0.84, 1e-7);
}

TEST(NumberUITest, FadeInGrowsToFullSizeAndOpacityThenStops) {
  NumberUI ui(kSheet);
  ui.fadeIn();
  double previousAlpha = 0.0;
  double previousY = -50.0;
  int steps = 0;
  while (ui.getFadeState() == NumberUI::FADE_IN && steps < 20) {
    ui.update();
    ++steps;
    const double a = alphaOf(ui);
    const double y = ui.getSprite()->getPosition().y;
    SCOPED_TRACE(steps);
    EXPECT_NEAR(y, previousY * 0.8, 1e-9);
    EXPECT_NEAR(ui.getSprite()->getScale(), 0.8 + 0.2 * a, 1e-9);
    EXPECT_GT(a, previousAlpha);
    EXPECT_LE(a, 1.0);
    previousAlpha = a;
    previousY = y;
  }
  // Float steps of 0.1 pass 1 after ten or eleven frames; the last one clamps.
  EXPECT_GE(steps, 10);
  EXPECT_LE(steps, 11);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 1.0);
  EXPECT_DOUBLE_EQ(ui.getSprite()->getScale(), 1.0);
  // Ten steps leave about -5.4 and eleven about -4.3, so the sprite stops short of y = 0.
  EXPECT_NEAR(previousY, -50.0 * std::pow(0.8, steps), 1e-9);
  // At rest it stays where it is: a few pixels below the centre, visible.
  ui.update();
  ui.update();
  EXPECT_EQ(ui.getFadeState(), NumberUI::FADE_NONE);
  EXPECT_DOUBLE_EQ(ui.getSprite()->getPosition().y, previousY);
  EXPECT_LT(previousY, -1.0);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 1.0);
}

TEST(NumberUITest, FadeOutRisesFromTheCentreAndShrinksToInvisible) {
  NumberUI ui(kSheet);
  ui.fadeOut();
  EXPECT_EQ(ui.getFadeState(), NumberUI::FADE_OUT);
  expectPosition(ui, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 1.0);
  ui.update();
  expectPosition(ui, 0.0, 10.0);
  EXPECT_FLOAT_EQ(static_cast<float>(alphaOf(ui)), 0.9f);
  EXPECT_NEAR(ui.getSprite()->getScale(), 0.98, 1e-7);
  ui.update();
  expectPosition(ui, 0.0, 18.0);
  // The two updates made by hand above belong to the count.
  const int steps = 2 + runFade(ui);
  EXPECT_GE(steps, 10);
  EXPECT_LE(steps, 11);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 0.0);
  EXPECT_DOUBLE_EQ(ui.getSprite()->getScale(), 0.8);
  // The rise heads for y = 50 and closes a fifth of the gap each step: 0, 10, 18, 24.4.
  EXPECT_NEAR(ui.getSprite()->getPosition().y, 50.0 - 50.0 * std::pow(0.8, steps), 1e-9);
}

TEST(NumberUITest, FadeOutDuringAFadeInRestartsFromTheCentreOpaque) {
  NumberUI ui(kSheet);
  ui.fadeIn();
  ui.update();
  ui.update();
  ui.update();
  // By now y is -25.6 and alpha about 0.3; fadeOut must drop both and not continue from them.
  ui.fadeOut();
  EXPECT_EQ(ui.getFadeState(), NumberUI::FADE_OUT);
  expectPosition(ui, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 1.0);
  ui.update();
  expectPosition(ui, 0.0, 10.0);
  // And a fade-in during the fade-out starts again from below.
  ui.fadeIn();
  expectPosition(ui, 0.0, -50.0);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 0.0);
}

TEST(NumberUITest, NoFadeMeansNoChange) {
  NumberUI ui(kSheet);
  // A position set from outside shows whether update writes to the sprite when no fade is active.
  ui.getSprite()->glPosition(3.0, 4.0, 0.0);
  ui.update();
  expectPosition(ui, 3.0, 4.0);
  EXPECT_DOUBLE_EQ(alphaOf(ui), 0.0);
  EXPECT_FALSE(ui.getSprite()->isScaled());
}

TEST(NumberUITest, RunsAsATaskOfItsManager) {
  TaskManager manager;
  NumberUI ui(kSheet);
  manager.add(&ui);
  EXPECT_EQ(ui.getManager(), &manager);
  ui.fadeIn();
  manager.run();
  expectPosition(ui, 0.0, -40.0);
  manager.run();
  expectPosition(ui, 0.0, -32.0);
}
