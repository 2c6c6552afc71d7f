#pragma once

#include <FL/Fl_Gl_Window.H>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// A small double-buffered GL window for rendering tests. render() makes its context current,
// runs the drawing code and reads pixels back from the back buffer before any swap (under
// Xvfb the front buffer is not kept after a swap).
class GlTestWindow : public Fl_Gl_Window {
 public:
  using Rgba = std::array<uint8_t, 4>;

  GlTestWindow(int w = 64, int h = 64, const char* title = "nq GL test");

  // Shows the window (once) and runs `draw` with the context current; false if no context.
  bool render(const std::function<void()>& draw);
  // Pixel at (x, y) with y measured downwards from the top, read from the back buffer.
  Rgba pixel(int x, int y) const;
  // All pixels, bottom row first (OpenGL order), RGBA.
  std::vector<uint8_t> pixels() const;

 protected:
  void draw() override {}

 private:
  bool shownOnce_ = false;
};

// Colours the pixel tests compare with.
namespace test_colors {
inline constexpr GlTestWindow::Rgba kBlack{0, 0, 0, 255};
inline constexpr GlTestWindow::Rgba kRed{255, 0, 0, 255};
inline constexpr GlTestWindow::Rgba kGreen{0, 255, 0, 255};
inline constexpr GlTestWindow::Rgba kBlue{0, 0, 255, 255};
inline constexpr GlTestWindow::Rgba kWhite{255, 255, 255, 255};
}  // namespace test_colors

// One pixel (y counted from the top of a window `windowHeight` pixels high) of the current
// context's back buffer.
GlTestWindow::Rgba readBackPixel(int windowHeight, int x, int y);

// True when each channel of a is within `tolerance` of b.
bool nearColor(const GlTestWindow::Rgba& a, const GlTestWindow::Rgba& b, int tolerance = 8);
