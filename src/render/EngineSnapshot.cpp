#include <GL/gl.h>

#include <nq/image/Image.h>
#include <nq/render/GraphicsEngine.h>

bool nq_GraphicsEngine::snapshot(nq_Image* image, bool backBuffer) {
  if (image == nullptr) return false;
  if (image->getWidth() != width_ || image->getHeight() != height_) {
    // An image that cannot take the window's size must not be written into.
    if (!image->newImage(width_, height_) && width_ > 0 && height_ > 0) return false;
  }
  if (width_ <= 0 || height_ <= 0) return true;
  glReadBuffer(backBuffer ? GL_BACK : GL_FRONT);
  pixelBuffer_.resize(static_cast<size_t>(width_) * height_ * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixelBuffer_.data());
  unsigned char* target = image->getBufPointer();
  const unsigned char* source = pixelBuffer_.data();
  // Frame-buffer rows run bottom-up, image rows top-down: row i becomes row height - 1 - i.
  for (int row = 0; row < height_; ++row) {
    const int imageRow = height_ - 1 - row;
    for (int x = 0; x < width_; ++x, source += 3) {
      unsigned char* pixel = target + image->pixelOffset(x, imageRow);
      pixel[0] = source[0];
      pixel[1] = source[1];
      pixel[2] = source[2];
    }
  }
  return true;
}
