#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nq/base/BaseObject.h>

class nq_Color;
class nq_Image;

// Largest accepted image side in pixels. Buffers are uploaded to OpenGL as they are, and 16384 is
// the largest texture side drivers accept in practice; it also bounds the biggest buffer to
// 16384 x 16384 x 4 bytes = 1 GiB (a 65536-pixel side would already need 16 GiB). Sizes above it
// make newImage and every reader fail. Readers also refuse, before allocating anything, an image
// whose buffer would exceed nq_GetAllocationLimit() (512 MiB unless the program raised it), and
// report that as error 1 of the reading method.
constexpr int NQ_IMAGE_MAX_SIZE = 16384;

// Called when an image that holds a texture name (getTexID() != 0) frees or replaces its pixels,
// before its buffer size is cleared, and when it is given another texture name (setTexID, 0
// included) while it still holds the old one, so that the texture registry can delete the
// texture object and account for its memory. The renderer installs it when it creates its first texture; the
// image resets its texture name to 0 afterwards either way. Images without a texture never call it.
using nq_ImageReleaseHook = void (*)(nq_Image* image);
void nq_SetImageReleaseHook(nq_ImageReleaseHook hook);
nq_ImageReleaseHook nq_GetImageReleaseHook();

// RGBA raster in OpenGL texture layout: 8-bit R, G, B, A per pixel, rows stored bottom-up, and
// buffer dimensions that are powers of two of at least 64. Pixel (x, y) counts y downwards from the
// top-left corner and lives at byte ((height - 1 - y) * bufWidth + x) * 4.
class nq_Image : public nq_BaseObject {
 public:
  nq_Image(int width = 0, int height = 0);
  nq_Image(const nq_Image& other);
  nq_Image& operator=(const nq_Image& other);
  ~nq_Image() override;

  // Sizes the image; a non-positive size releases it, a size above NQ_IMAGE_MAX_SIZE releases it
  // and fails. The buffer is kept when its dimensions stay the same.
  bool newImage(int width, int height, bool clear = true);
  void release();

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  void getBufSize(int& bufWidth, int& bufHeight) const;
  int getBufWidth() const { return bufWidth_; }
  int getBufHeight() const { return bufHeight_; }
  unsigned char* getBufPointer() { return bufPtr_; }
  const unsigned char* getBufPointer() const { return bufPtr_; }

  unsigned int getTexID() const { return texID_; }
  // A different name tells the release hook first: the texture object made for the old name is
  // no longer this image's.
  void setTexID(unsigned int id);

  // true: flag set, whole-image rectangle (-1, -1, -1, -1); false: flag cleared, (0, 0, 0, 0).
  void setUpdate(bool flag);
  // Marks only the rectangle (top-left x, y counted from the top, width, height) as changed, so the
  // renderer can re-send just that part. A pending change widens the rectangle to cover both; a
  // rectangle not lying inside the image marks the whole image.
  void setUpdateArea(int x, int y, int w, int h);
  bool getUpdate() const { return update_ != 0; }
  void getUpdateArea(int& x, int& y, int& w, int& h) const;

  bool isInside(int x, int y) const;
  bool setRGBA(int x, int y, int r, int g, int b, int a);
  bool setRGB(int x, int y, int r, int g, int b);
  bool setR(int x, int y, int value);
  bool setG(int x, int y, int value);
  bool setB(int x, int y, int value);
  bool setA(int x, int y, int value);
  bool setColor(int x, int y, const nq_Color& color);
  int getR(int x, int y) const;
  int getG(int x, int y) const;
  int getB(int x, int y) const;
  int getA(int x, int y) const;
  nq_Color getColor(int x, int y) const;

  // Writes the colour to the whole buffer, margin included. Each value must lie in 0..255.
  bool fillColor(int r, int g, int b, int a);
  bool copyImage(const nq_Image* source, int x, int y, int w, int h);
  bool putImage(const nq_Image* source, int x, int y);

  bool readBMP(const std::string& fileName);
  bool readBMPData(const unsigned char* data, std::size_t size);
  bool writeBMP(const std::string& fileName, bool withAlpha) const;
  bool readPNG(const std::string& fileName);
  bool readPNGData(const unsigned char* data, std::size_t size);
  bool writePNG(const std::string& fileName, bool withAlpha) const;
  bool readJPG(const std::string& fileName);
  bool readJPGData(const unsigned char* data, std::size_t size);
  bool writeJPG(const std::string& fileName, int quality) const;

  // Byte offset of pixel (x, y) in the buffer; the caller guarantees isInside(x, y).
  std::size_t pixelOffset(int x, int y) const {
    return (static_cast<std::size_t>(height_ - 1 - y) * bufWidth_ + x) * 4;
  }

 private:
  void tellReleaseHook();
  bool setComponent(int x, int y, int index, int value);
  int getComponent(int x, int y, int index) const;

  int width_ = 0;
  int height_ = 0;
  int bufWidth_ = 0;
  int bufHeight_ = 0;
  std::vector<unsigned char> pixels_;
  unsigned char* bufPtr_ = nullptr;
  unsigned int texID_ = 0;
  bool tellingHook_ = false;  // the release hook runs for this image now
  unsigned char update_ = 1;
  int updateArea_[4] = {-1, -1, -1, -1};
};
