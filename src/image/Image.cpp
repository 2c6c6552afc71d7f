#include <nq/image/Image.h>
#include <nq/image/ImageSource.h>

#include <algorithm>
#include <cstring>
#include <new>

#include <nq/base/Error.h>

using nq_image_io::bufferSide;

namespace {

nq_ImageReleaseHook releaseHook = nullptr;

int clampByte(int value) { return std::clamp(value, 0, 255); }

}  // namespace

void nq_SetImageReleaseHook(nq_ImageReleaseHook hook) { releaseHook = hook; }
nq_ImageReleaseHook nq_GetImageReleaseHook() { return releaseHook; }

nq_Image::nq_Image(int width, int height) : nq_BaseObject(NQ_OBJ_IMAGE) {
  newImage(width, height, true);
}

// Assignment copies the pixels but not the texture name, so a copy starts without a texture.
nq_Image::nq_Image(const nq_Image& other) : nq_BaseObject(NQ_OBJ_IMAGE) { *this = other; }

nq_Image& nq_Image::operator=(const nq_Image& other) {
  if (this == &other) return *this;
  // A failed allocation leaves this image released. Equal sizes give equal buffer dimensions, so
  // the rows below match one to one, and the margin stays zero.
  if (!newImage(other.width_, other.height_, true)) return *this;
  for (int row = 0; row < height_; ++row) {
    std::memcpy(bufPtr_ + static_cast<std::size_t>(row) * bufWidth_ * 4,
                other.bufPtr_ + static_cast<std::size_t>(row) * other.bufWidth_ * 4,
                static_cast<std::size_t>(width_) * 4);
  }
  return *this;
}

nq_Image::~nq_Image() { release(); }

bool nq_Image::newImage(int width, int height, bool clear) {
  if (width <= 0 || height <= 0) {
    release();
    return true;
  }
  if (width > NQ_IMAGE_MAX_SIZE || height > NQ_IMAGE_MAX_SIZE) {
    release();
    nq_ReportError("nq_Image", "newImage", 1, "Image Size Error.");
    return false;
  }
  const int bufWidth = bufferSide(width);
  const int bufHeight = bufferSide(height);
  if (bufWidth != bufWidth_ || bufHeight != bufHeight_) {
    release();
    try {
      pixels_.assign(static_cast<std::size_t>(bufWidth) * bufHeight * 4, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    bufPtr_ = pixels_.data();
    bufWidth_ = bufWidth;
    bufHeight_ = bufHeight;
  } else if (clear) {
    std::fill(pixels_.begin(), pixels_.end(), 0);
  }
  width_ = width;
  height_ = height;
  setUpdate(true);
  return true;
}

void nq_Image::release() {
  // The registry needs the buffer size still in place to account for the texture's memory.
  if (texID_ != 0 && releaseHook != nullptr) releaseHook(this);
  texID_ = 0;
  width_ = height_ = 0;
  bufWidth_ = bufHeight_ = 0;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<unsigned char>().swap(pixels_);
  bufPtr_ = nullptr;
  setUpdate(true);
}

void nq_Image::getBufSize(int& bufWidth, int& bufHeight) const {
  bufWidth = bufWidth_;
  bufHeight = bufHeight_;
}

void nq_Image::setUpdate(bool flag) {
  update_ = flag ? 1 : 0;
  const int value = flag ? -1 : 0;
  std::fill(updateArea_, updateArea_ + 4, value);
}

void nq_Image::setUpdateArea(int x, int y, int w, int h) {
  // Comparing w with width_ - x avoids the overflow that x + w could hit for large arguments.
  const bool inside = w >= 1 && h >= 1 && x >= 0 && y >= 0 && w <= width_ - x && h <= height_ - y;
  // A width of -1 stands for the whole image, which no rectangle may shrink. Pixel setters leave
  // that mark too, so a rectangle narrows the update only if setUpdate(false) came after them.
  const bool wholePending = update_ && updateArea_[2] <= 0;
  if (!inside || wholePending) {
    setUpdate(true);
    return;
  }
  if (update_) {
    // Bounding box of both rectangles: (10, 10, 5, 5) pending and (20, 12, 10, 10) added give left
    // 10, top 10, right 30 and bottom 22, stored as (10, 10, 20, 12).
    const int left = std::min(x, updateArea_[0]);
    const int top = std::min(y, updateArea_[1]);
    const int right = std::max(x + w, updateArea_[0] + updateArea_[2]);
    const int bottom = std::max(y + h, updateArea_[1] + updateArea_[3]);
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
  }
  update_ = 1;
  updateArea_[0] = x;
  updateArea_[1] = y;
  updateArea_[2] = w;
  updateArea_[3] = h;
}

void nq_Image::getUpdateArea(int& x, int& y, int& w, int& h) const {
  x = updateArea_[0];
  y = updateArea_[1];
  w = updateArea_[2];
  h = updateArea_[3];
}

bool nq_Image::isInside(int x, int y) const {
  return bufPtr_ != nullptr && x >= 0 && y >= 0 && x < width_ && y < height_;
}

bool nq_Image::setRGBA(int x, int y, int r, int g, int b, int a) {
  if (!isInside(x, y)) return false;
  unsigned char* p = bufPtr_ + pixelOffset(x, y);
  p[0] = static_cast<unsigned char>(clampByte(r));
  p[1] = static_cast<unsigned char>(clampByte(g));
  p[2] = static_cast<unsigned char>(clampByte(b));
  p[3] = static_cast<unsigned char>(clampByte(a));
  setUpdate(true);
  return true;
}

bool nq_Image::setRGB(int x, int y, int r, int g, int b) { return setRGBA(x, y, r, g, b, 255); }

bool nq_Image::setComponent(int x, int y, int index, int value) {
  if (!isInside(x, y)) return false;
  bufPtr_[pixelOffset(x, y) + index] = static_cast<unsigned char>(clampByte(value));
  setUpdate(true);
  return true;
}

bool nq_Image::setR(int x, int y, int value) { return setComponent(x, y, 0, value); }
bool nq_Image::setG(int x, int y, int value) { return setComponent(x, y, 1, value); }
bool nq_Image::setB(int x, int y, int value) { return setComponent(x, y, 2, value); }
bool nq_Image::setA(int x, int y, int value) { return setComponent(x, y, 3, value); }

int nq_Image::getComponent(int x, int y, int index) const {
  if (!isInside(x, y)) return -1;
  return bufPtr_[pixelOffset(x, y) + index];
}

int nq_Image::getR(int x, int y) const { return getComponent(x, y, 0); }
int nq_Image::getG(int x, int y) const { return getComponent(x, y, 1); }
int nq_Image::getB(int x, int y) const { return getComponent(x, y, 2); }
int nq_Image::getA(int x, int y) const { return getComponent(x, y, 3); }

bool nq_Image::fillColor(int r, int g, int b, int a) {
  const unsigned int limit = 255;
  // As unsigned, a negative value becomes huge, so one comparison rejects both -1 and 256.
  if (static_cast<unsigned int>(r) > limit || static_cast<unsigned int>(g) > limit ||
      static_cast<unsigned int>(b) > limit || static_cast<unsigned int>(a) > limit) {
    return false;
  }
  if (bufPtr_ == nullptr) return false;
  const unsigned char rgba[4] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                 static_cast<unsigned char>(b), static_cast<unsigned char>(a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
  setUpdate(true);
  return true;
}

bool nq_Image::copyImage(const nq_Image* source, int x, int y, int w, int h) {
  // The source can't be this image, since newImage would clear or free the pixels before they are
  // copied.
  if (source == nullptr || source == this || x < 0 || y < 0 || w < 1 || h < 1) return false;
  // An empty source has width 0 and fails here because w is at least 1, so its null buffer isn't
  // read.
  if (w > source->width_ - x || h > source->height_ - y) return false;
  if (!newImage(w, h, true)) return false;
  for (int row = 0; row < h; ++row) {
    std::memcpy(bufPtr_ + pixelOffset(0, row), source->bufPtr_ + source->pixelOffset(x, y + row),
                static_cast<std::size_t>(w) * 4);
  }
  return true;
}

bool nq_Image::putImage(const nq_Image* source, int x, int y) {
  if (source == nullptr || source->bufPtr_ == nullptr || bufPtr_ == nullptr) return false;
  // The source must fit completely; nothing is clipped. Its pixels replace the old ones, alpha
  // included, without blending.
  if (x < 0 || y < 0 || source->width_ > width_ - x || source->height_ > height_ - y) return false;
  if (source == this) return true;  // only (0, 0) fits, which changes nothing
  for (int row = 0; row < source->height_; ++row) {
    std::memcpy(bufPtr_ + pixelOffset(x, y + row), source->bufPtr_ + source->pixelOffset(0, row),
                static_cast<std::size_t>(source->width_) * 4);
  }
  setUpdate(true);
  return true;
}
