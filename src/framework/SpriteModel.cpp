#include <nq/framework/SpriteModel.h>

#include <cmath>

#include <nq/scene/Projection.h>
#include <nq/scene/Scene.h>
#include <nq/window/Window.h>

namespace {

// Smallest image side and cell side setCell accepts, in pixels.
constexpr double kMinCellSide = 8.0;

}  // namespace

nqut_SpriteModel::nqut_SpriteModel() {
  setParent(&anchor_, false);
  texture_.setTextureMode(NQ_TEXTURE_MODULATE);
  texture_.setTexRendMode(NQ_TEXREND_LINEAR);
  setShape(&texture_);
  material_.setAmbient(0.0, 0.0, 0.0);
  material_.setDiffuse(0.0, 0.0, 0.0);
  material_.setEmission(1.0, 1.0, 1.0);
  material_.setAlpha(1.0);
  setMaterial(material_);
}

// The texture and the anchor go before the model base: drop both references first so the
// model never points at a destroyed member.
nqut_SpriteModel::~nqut_SpriteModel() {
  setShape(nullptr);
  removeParent(false);
}

bool nqut_SpriteModel::loadImage(const std::string& fileName) {
  if (!texture_.readPNG(fileName)) return false;
  setSpriteSize(-1.0, -1.0);
  return true;
}

bool nqut_SpriteModel::setSpriteSize(double width, double height) {
  int imageWidth = 0;
  int imageHeight = 0;
  texture_.getImageSize(imageWidth, imageHeight);
  if (width < 0.0) width = imageWidth;
  if (height < 0.0) height = imageHeight;
  return texture_.setTextureSize(width, height);
}

void nqut_SpriteModel::setCell(double x, double y, double w, double h) {
  int imageWidth = 0;
  int imageHeight = 0;
  texture_.getImageSize(imageWidth, imageHeight);
  if (imageWidth < kMinCellSide || imageHeight < kMinCellSide) return;
  if (std::fabs(w) < kMinCellSide || std::fabs(h) < kMinCellSide) return;
  const double W = imageWidth;
  const double H = imageHeight;
  // Texture t runs upwards from the image's bottom row, cell y downwards from its top row.
  texture_.setTextureCoord(x / W, 1.0 - (y + h) / H, (x + w) / W, 1.0 - y / H);
  setSpriteSize(std::fabs(w), std::fabs(h));
}

void nqut_SpriteModel::fitToCamera(nq_Window* window, nq_Scene* scene) {
  if (window == nullptr) return;
  fitToCamera(window->w(), window->h(), scene);
}

void nqut_SpriteModel::fitToCamera(int width, int height, nq_Scene* scene) {
  if (scene == nullptr || width < 1 || height < 1) return;
  nq_Model* camera = scene->getCamera();
  if (camera == nullptr) return;
  anchor_.setParent(camera, false);
  const nq_ProjectBase* projection = scene->getProjection();
  const int mode = projection ? projection->getMode() : NQ_PROJ_NONE;
  const double w = width;
  const double h = height;
  if (mode == NQ_PROJ_PERSPECTIVE) {
    const auto* perspective = static_cast<const nq_Perspective*>(projection);
    const double d = perspective->getNear() + kDistanceOffset;
    // The vertical field of view serves both axes, so pixels stay square.
    const double s = std::tan(perspective->getFovy() / 2.0) * d * 2.0 / h;
    anchor_.glPosition(0.0, 0.0, -d);
    anchor_.setScale(s, s, 1.0);
  } else if (mode == NQ_PROJ_ORTHO) {
    const auto* ortho = static_cast<const nq_Ortho*>(projection);
    anchor_.glPosition(0.0, 0.0, -(ortho->getNear() + kDistanceOffset));
    anchor_.setScale((ortho->getRight() - ortho->getLeft()) / w,
                     (ortho->getTop() - ortho->getBottom()) / h, 1.0);
  } else if (mode == NQ_PROJ_FRUSTUM) {
    const auto* frustum = static_cast<const nq_Frustum*>(projection);
    const double n = frustum->getNear();
    // A frustum apex on the camera has no bounds to carry out to the anchor plane.
    if (n != 0.0 && std::isfinite(n)) {
      const double d = n + kDistanceOffset;
      const double k = d / n;
      const double l = frustum->getLeft() * k;
      const double r = frustum->getRight() * k;
      const double b = frustum->getBottom() * k;
      const double t = frustum->getTop() * k;
      anchor_.glPosition((l + r) / 2.0, (b + t) / 2.0, -d);
      anchor_.setScale((r - l) / w, (t - b) / h, 1.0);
    }
  }
  anchor_.glAngle(0.0, 0.0, 0.0);
}
