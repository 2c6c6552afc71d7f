#include <nq/image/RectTexture.h>

#include <cmath>

#include <nq/base/Error.h>

nq_RectTexture::nq_RectTexture(nq_Image* image) : nq_Texture(NQ_OBJ_RECT_TEXTURE, image) {}

nq_RectTexture::~nq_RectTexture() = default;

void nq_RectTexture::init() { initBase(); }

bool nq_RectTexture::setTextureSize(double width, double height) {
  if (std::isnan(width) || std::isnan(height)) {
    nq_ReportError("nq_RectTexture", "setTextureSize", 1, "Texture Size Error.");
    return false;
  }
  if (width < -1e-8 || height < -1e-8) return false;
  size_[0] = static_cast<float>(width);
  size_[1] = static_cast<float>(height);
  return true;
}

void nq_RectTexture::getTextureSize(double& width, double& height) const {
  width = size_[0];
  height = size_[1];
}

void nq_RectTexture::setRepeatParam(double sCount, double tCount) {
  repeat_[0] = static_cast<float>(sCount);
  repeat_[1] = static_cast<float>(tCount);
}

void nq_RectTexture::getRepeatParam(double& sCount, double& tCount) const {
  sCount = repeat_[0];
  tCount = repeat_[1];
}

bool nq_RectTexture::setTextureCoord(double startS, double startT, double endS, double endT) {
  // All four values are checked before either corner is stored, so a failed call keeps the old
  // section.
  if (!nq_IsTexCoordInRange(startS) || !nq_IsTexCoordInRange(startT) ||
      !nq_IsTexCoordInRange(endS) || !nq_IsTexCoordInRange(endT)) {
    nq_ReportError("nq_RectTexture", "setTextureCoord", 1, "Texture Coord Error.");
    return false;
  }
  start_.set(startS, startT);
  end_.set(endS, endT);
  return true;
}

bool nq_RectTexture::setTextureCoord(const nq_TexCoord& start, const nq_TexCoord& end) {
  if (!nq_IsTexCoordInRange(start.s) || !nq_IsTexCoordInRange(start.t) ||
      !nq_IsTexCoordInRange(end.s) || !nq_IsTexCoordInRange(end.t)) {
    nq_ReportError("nq_RectTexture", "setTextureCoord", 2, "Texture Coord Error.");
    return false;
  }
  start_ = start;
  end_ = end;
  return true;
}

nq_TexCoord nq_RectTexture::getTextureCoord(int index) const {
  if (index == 0) return start_;
  if (index == 1) return end_;
  nq_ReportError("nq_RectTexture", "getTextureCoord", 1, "ID Error");
  return nq_TexCoord();
}

bool nq_RectTexture::getDrawCoord(nq_TexCoord& first, nq_TexCoord& second) const {
  first = second = nq_TexCoord();
  double ru = 0.0;
  double rv = 0.0;
  // Repeat mode does not use ru and rv, but still relies on this check to fail without a drawable
  // image. With repeat off, a 100 x 50 image in a 128 x 64 buffer takes end (1, 1) to (0.78125,
  // 0.78125).
  if (!getBufferScale(ru, rv)) return false;
  if (repeatMode_) {
    second.set(repeat_[0], repeat_[1]);
  } else {
    first.set(start_.s * ru, start_.t * rv);
    second.set(end_.s * ru, end_.t * rv);
  }
  return true;
}
