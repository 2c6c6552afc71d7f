#include <nq/platform/ScreenCapture.h>

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

#include <nq/platform/XDisplay.h>

namespace {

// XDestroyImage frees the pixel data along with the structure; unique_ptr does not call this for a
// null image.
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDeleter>;

// Turns pixel values of a visual into 8-bit red, green and blue.
class PixelDecoder {
 public:
  PixelDecoder(Display* display, const XWindowAttributes& attributes)
      : display_(display), attributes_(attributes) {}

  bool prepare() {
    const Visual* visual = attributes_.visual;
    if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
      masks_[0] = visual->red_mask;
      masks_[1] = visual->green_mask;
      masks_[2] = visual->blue_mask;
      return true;
    }
    // Colour-mapped visuals: look every possible pixel value up once.
    if (attributes_.depth > 8) return false;
    palette_.resize(size_t{1} << attributes_.depth);
    for (size_t i = 0; i < palette_.size(); ++i) palette_[i].pixel = i;
    XQueryColors(display_, attributes_.colormap, palette_.data(),
                 static_cast<int>(palette_.size()));
    return true;
  }

  void decode(unsigned long pixel, uint8_t* out) const {
    // An empty palette means prepare() chose the colour masks.
    if (palette_.empty()) {
      for (int c = 0; c < 3; ++c) out[c] = component(pixel, masks_[c]);
    } else {
      const XColor& colour = palette_[std::min<size_t>(pixel, palette_.size() - 1)];
      out[0] = static_cast<uint8_t>(colour.red >> 8);
      out[1] = static_cast<uint8_t>(colour.green >> 8);
      out[2] = static_cast<uint8_t>(colour.blue >> 8);
    }
  }

 private:
  // Scales one colour field to 0 … 255 by its own width: with mask 0xF800 the shift is 11 and the
  // maximum 31, so a field of 16 gives 16 * 255 / 31 = 131.
  static uint8_t component(unsigned long pixel, unsigned long mask) {
    // Without this the loop below would never find a set bit.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
  }

  Display* display_;
  XWindowAttributes attributes_;
  unsigned long masks_[3] = {0, 0, 0};
  std::vector<XColor> palette_;
};

}  // namespace

bool nq_CaptureWindow(unsigned long window, int width, int height, std::vector<uint8_t>* rgba) {
  if (!rgba) return false;
  rgba->clear();
  Display* display = nq_XDisplay();
  if (!display || window == 0 || width <= 0 || height <= 0) return false;
  nq_XErrorTrap trap(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || trap.failed() ||
      attributes.map_state != IsViewable) {
    return false;
  }
  // GetImage needs a rectangle that lies on the screen; take the part that does.
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, attributes.root, 0, 0, &rootX, &rootY, &child);
  // A window reaching 30 pixels past the left screen edge has rootX = −30, so copying starts at
  // its column 30.
  const int left = std::max(0, -rootX);
  const int top = std::max(0, -rootY);
  const int right =
      std::min({width, attributes.width, DisplayWidth(display, DefaultScreen(display)) - rootX});
  const int bottom =
      std::min({height, attributes.height, DisplayHeight(display, DefaultScreen(display)) - rootY});
  if (left >= right || top >= bottom) return false;
  ImagePtr image(XGetImage(display, window, left, top, static_cast<unsigned>(right - left),
                           static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap));
  PixelDecoder decoder(display, attributes);
  if (!image || trap.failed() || !decoder.prepare()) return false;

  // The buffer covers the full requested size; pixels outside the clipped rectangle stay opaque
  // black.
  rgba->assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (size_t i = 3; i < rgba->size(); i += 4) (*rgba)[i] = 255;
  for (int y = top; y < bottom; ++y) {
    uint8_t* row = rgba->data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int x = left; x < right; ++x) {
      // The image starts at (left, top) of the window, while the output row starts at window
      // column 0.
      decoder.decode(XGetPixel(image.get(), x - left, y - top), row + static_cast<size_t>(x) * 4);
    }
  }
  return true;
}

bool nq_CaptureWindow(const Fl_Window* window, std::vector<uint8_t>* rgba, int* width,
                      int* height) {
  if (rgba) rgba->clear();
  const unsigned long xid = window ? fl_xid(window) : 0;  // 0 until the window is shown
  if (xid == 0) return false;
  const int w = window->w();
  const int h = window->h();
  // Both sizes are set before the capture, so they are filled in even when it then fails.
  if (width) *width = w;
  if (height) *height = h;
  return nq_CaptureWindow(xid, w, h, rgba);
}
