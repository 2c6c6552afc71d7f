/*
 * Fits a sprite to the current view, then overlays it; null is ignored.
 */
#include "framework/Application.h"
#include "framework/SpriteModel.h"

void nqut_Application::addSprite(nqut_SpriteModel* sprite) {
  if (sprite == nullptr) return;
  sprite->fitToCamera(window_, &scene_);
  scene_.addOverlayModel(sprite);
}
