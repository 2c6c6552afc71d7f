#include "game/NumberUI.h"

#include <algorithm>

#include <nq/framework/Application.h>

namespace {

// Each step closes this share of the remaining distance to the goal.
constexpr double kGlide = 0.2;
constexpr double kKeep = 0.8;
constexpr double kAlphaStep = 0.1;
constexpr double kSmallScale = 0.8;
constexpr double kScaleGrowth = 0.2;
const nq_Vector kFadeInStart(0.0, -50.0, 0.0);
const nq_Vector kFadeInGoal(0.0, 0.0, 0.0);
const nq_Vector kFadeOutStart(0.0, 0.0, 0.0);
const nq_Vector kFadeOutGoal(0.0, 50.0, 0.0);

// From y = −50 towards 0 the steps give −40, −32, −25.6. The goal is approached but not reached:
// alpha ends the fade with the sprite still a few pixels short.
nq_Vector glide(const nq_Vector& from, const nq_Vector& goal) {
  return nq_Vector(from.x * kKeep + goal.x * kGlide,
                   from.y * kKeep + goal.y * kGlide,
                   from.z * kKeep + goal.z * kGlide);
}

}  // namespace

NumberUI::NumberUI() : NumberUI(kFontSheet) {}

NumberUI::NumberUI(const std::string& sheetFile) : TaskBase(nullptr) {
  sprite_.loadImage(sheetFile);
  // Must follow loadImage, which sizes the sprite to the whole image.
  sprite_.setCell(0.0, 0.0, kCellWidth, kCellHeight);
  fadeState_ = FADE_NONE;
  sprite_.getMaterial()->setAlpha(0.0);
}

NumberUI::~NumberUI() = default;

void NumberUI::attach(nqut_Application* application) {
  if (application) application->addSprite(&sprite_);
}

void NumberUI::fadeIn() {
  fadeState_ = FADE_IN;
  sprite_.glPosition(kFadeInStart);
  sprite_.getMaterial()->setAlpha(0.0);
}

void NumberUI::fadeOut() {
  fadeState_ = FADE_OUT;
  sprite_.glPosition(kFadeOutStart);
  sprite_.getMaterial()->setAlpha(1.0);
}

void NumberUI::update() {
  if (fadeState_ == FADE_IN) {
    stepIn();
  } else if (fadeState_ == FADE_OUT) {
    stepOut();
  }
}

// The alpha is kept as the material's float, so the step count follows float rounding of the
// 0.1 increments.
void NumberUI::stepIn() {
  float a = static_cast<float>(sprite_.getMaterial()->getAlpha());
  a = static_cast<float>(a + kAlphaStep);
  // Clamping before alpha is used makes the last step end at scale 0.8 + 0.2 * 1 = 1.0.
  if (a > 1.0f) {
    a = 1.0f;
    fadeState_ = FADE_NONE;
  }
  sprite_.setScale(kSmallScale + kScaleGrowth * a);
  sprite_.glPosition(glide(sprite_.getPosition(), kFadeInGoal));
  sprite_.getMaterial()->setAlpha(a);
}

void NumberUI::stepOut() {
  float a = static_cast<float>(sprite_.getMaterial()->getAlpha());
  a = static_cast<float>(a - kAlphaStep);
  if (a < 0.0f) {
    a = 0.0f;
    fadeState_ = FADE_NONE;
  }
  sprite_.setScale(std::max(kSmallScale, kSmallScale + kScaleGrowth * a));
  sprite_.glPosition(glide(sprite_.getPosition(), kFadeOutGoal));
  sprite_.getMaterial()->setAlpha(a);
}
