#pragma once

#include <string>

#include <nq/appearance/Material.h>
#include <nq/image/RectTexture.h>
#include <nq/model/Model.h>

class nq_Scene;
class nq_Window;

// A picture, or a rectangular cell of one, fixed on the screen in front of the 3D scene and
// measured in window pixels. The sprite hangs below an invisible anchor that fitToCamera makes
// a child of the scene's camera, just beyond the near plane and scaled so that one unit of the
// sprite's own coordinates is one window pixel: local (0, 0) is the window centre, +x right,
// +y up. The material is self-lit (emission white, ambient and diffuse black) and the texture
// modulates it, so the own material's alpha fades the picture.
class nqut_SpriteModel : public nq_Model {
 public:
  // Added to the near clipping distance to place the anchor plane.
  static constexpr double kDistanceOffset = 1.0;

  nqut_SpriteModel();
  ~nqut_SpriteModel() override;

  // Reads the PNG into the texture and sizes the sprite to the whole image; false, with the
  // size unchanged, when reading fails.
  bool loadImage(const std::string& fileName);
  // Size in pixels; a negative side means the image's side. False when the texture refuses it.
  bool setSpriteSize(double width, double height);
  // Shows only the w x h pixel rectangle whose top-left corner is (x, y) pixels from the
  // image's top-left, and sizes the sprite to it. Nothing happens for an image below 8 x 8
  // pixels or a rectangle side below 8.
  void setCell(double x, double y, double w, double h);

  // Places the anchor in front of the scene's camera for the window's current size and the
  // scene's projection. A later resize or projection change needs a new call.
  void fitToCamera(nq_Window* window, nq_Scene* scene);
  // The same for a window of width x height pixels. Nothing happens without a camera, or for a
  // size below one pixel (which would make the pixel scale infinite).
  void fitToCamera(int width, int height, nq_Scene* scene);

  nq_RectTexture* getTexture() { return &texture_; }
  const nq_RectTexture* getTexture() const { return &texture_; }
  nq_Model* getAnchor() { return &anchor_; }
  const nq_Model* getAnchor() const { return &anchor_; }

 private:
  nq_RectTexture texture_;
  nq_Material material_;
  nq_Model anchor_;
};
