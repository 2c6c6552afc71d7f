#include <nq/framework/Application.h>
#include <nq/framework/SpriteModel.h>

void nqut_Application::addSprite(nqut_SpriteModel* sprite) {
  if (sprite == nullptr) return;
  sprite->fitToCamera(window_, &scene_);
  scene_.addOverlayModel(sprite);
}
