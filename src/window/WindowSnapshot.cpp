#include <FL/x.H>

#include <vector>

#include <nq/platform/ScreenCapture.h>
#include <nq/window/Window.h>

namespace {
constexpr int kFrontBufferMode = 0;
constexpr int kScreenMode = 2;
constexpr int kPng = 1;
constexpr int kJpeg = 2;
constexpr int kJpegQuality = 80;
}  // namespace

// The front buffer is the frame as shown. An X11 OpenGL window with two buffers keeps no
// readable front buffer after a swap on every implementation (Mesa on Xvfb reads black), so
// the frame as shown is taken from what the server holds for the window, as in the screen
// mode; a window that is not shown fails.
bool nq_Window::snapImage(nq_Image* image, int mode) {
  redraw();
  if (image == nullptr) return false;
  if (mode == kScreenMode || mode == kFrontBufferMode) return captureScreen(image);
  if (!makeContextCurrent()) return false;
  return engine_.snapshot(image, true);
}

// What the screen shows at the window's rectangle, top row first.
bool nq_Window::captureScreen(nq_Image* image) {
  if (!shown()) return false;
  std::vector<uint8_t> rgba;
  if (!nq_CaptureWindow(static_cast<unsigned long>(fl_xid(this)), width_, height_, &rgba)) {
    return false;
  }
  if (!image->newImage(width_, height_, false)) return false;
  unsigned char* target = image->getBufPointer();
  const uint8_t* source = rgba.data();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x, source += 4) {
      // The source is read as packed four-byte pixels in row order, while the target address comes
      // from pixelOffset, so the two layouts may differ.
      unsigned char* pixel = target + image->pixelOffset(x, y);
      for (int c = 0; c < 4; ++c) pixel[c] = source[c];
    }
  }
  image->setUpdate(true);
  return true;
}

// The window has no alpha channel, so files are written without one.
bool nq_Window::snapFile(const std::string& fileName, int format, int mode) {
  if (!snapImage(&snapshot_, mode)) return false;
  switch (format) {
    case kPng:
      return snapshot_.writePNG(fileName, false);
    case kJpeg:
      return snapshot_.writeJPG(fileName, kJpegQuality);
    default:
      return snapshot_.writeBMP(fileName, false);
  }
}
