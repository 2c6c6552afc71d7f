#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <FL/x.H>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "support/PrivateXServer.h"
#include <nq/platform/ScreenCapture.h>
#include <nq/platform/XDisplay.h>
#include "support/EventWait.h"

namespace {

using Rgba = std::array<int, 4>;

Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  // Rows lie one after another from the top, four bytes a pixel. Pixel (32, 24) of a 64 wide
  // picture starts at (24 * 64 + 32) * 4 = 6272.
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Colours come back exactly on a 24-bit screen; fewer bits per component round them.
::testing::AssertionResult sameColour(const Rgba& actual, const Rgba& expected) {
  // With 5 bits per component, neighbouring levels are about 8 apart. The macros read fl_display
  // directly, so the display must be open by now.
  const int tolerance = DefaultDepth(fl_display, DefaultScreen(fl_display)) >= 24 ? 0 : 8;
  for (int c = 0; c < 4; ++c) {
    if (std::abs(actual[static_cast<size_t>(c)] - expected[static_cast<size_t>(c)]) > tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3]
             << "), expected (" << expected[0] << ", " << expected[1] << ", " << expected[2] << ", "
             << expected[3] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// A plain window that counts how often FLTK drew it.
class CountingWindow : public Fl_Window {
 public:
  CountingWindow(int x, int y, int w, int h, const char* title) : Fl_Window(x, y, w, h, title) {}
  void draw() override {
    Fl_Window::draw();
    // Counted after the base class has drawn, so a value above 0 means at least one full draw.
    ++draws;
  }
  int draws = 0;
};

// Lets the server map the window and FLTK draw it (and the other counters given), then
// waits until the server has done every drawing request.
void settle(const std::vector<const int*>& drawCounters) {
  const auto allDrawn = [&] {
    for (const int* counter : drawCounters) {
      if (*counter == 0) return false;
    }
    return true;
  };
  waitForEvents(allDrawn);
  Fl::flush();
  XSync(fl_display, False);
}
void settle(CountingWindow& window) { settle({&window.draws}); }

// The test programs share one X server and run side by side; a window mapped over the one
// being read would show in the capture. So each test keeps to its own corner of the screen,
// away from the top left where other windows open.
int fromRight(int x) { return Fl::w() - x; }
int fromBottom(int y) { return Fl::h() - y; }

// A window of four coloured quadrants: red, green / blue, white from the top left.
std::unique_ptr<CountingWindow> quadrantWindow(int x, int y) {
  // A new FLTK window becomes the current group, so the boxes made below join it until end(). The
  // window then owns them and deletes them with itself.
  auto window = std::make_unique<CountingWindow>(x, y, 64, 48, "capture");
  const Fl_Color colours[4] = {fl_rgb_color(200, 30, 40), fl_rgb_color(20, 180, 60),
                               fl_rgb_color(10, 40, 220), fl_rgb_color(255, 255, 255)};
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the column and i / 2 the row: box 2 lands at (0, 24), the bottom left, and is
    // blue.
    Fl_Box* box = new Fl_Box(FL_FLAT_BOX, (i % 2) * 32, (i / 2) * 24, 32, 24, nullptr);
    box->color(colours[i]);
  }
  window->end();
  return window;
}

TEST(ScreenCaptureTest, ReadsTheWindowsPixelsTopRowFirst) {
  ASSERT_TRUE(useOwnXServer()) << "tests on the shared server would see each other";
  ASSERT_NE(nq_XDisplay(), nullptr);
  // The window is 64 by 48, so these offsets leave 36 columns and 22 rows to the screen's edges.
  std::unique_ptr<CountingWindow> window = quadrantWindow(fromRight(100), fromBottom(70));
  window->show();
  settle(*window);
  ASSERT_GT(window->draws, 0);
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(nq_CaptureWindow(window.get(), &rgba, &width, &height));
  ASSERT_EQ(width, 64);
  ASSERT_EQ(height, 48);
  ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
  // Two opposite corners of each quadrant, so a shift by one pixel or a picture read bottom row
  // first gives a wrong colour.
  const struct {
    int x, y;
    Rgba colour;
  } samples[] = {{0, 0, {200, 30, 40, 255}},     {31, 23, {200, 30, 40, 255}},
                 {32, 0, {20, 180, 60, 255}},    {63, 23, {20, 180, 60, 255}},
                 {0, 24, {10, 40, 220, 255}},    {31, 47, {10, 40, 220, 255}},
                 {32, 24, {255, 255, 255, 255}}, {63, 47, {255, 255, 255, 255}}};
  for (const auto& s : samples) {
    EXPECT_TRUE(sameColour(pixelAt(rgba, width, s.x, s.y), s.colour)) << s.x << "," << s.y;
  }
}

TEST(ScreenCaptureTest, PartOutsideTheScreenIsBlack) {
  ASSERT_TRUE(useOwnXServer()) << "tests on the shared server would see each other";
  ASSERT_NE(nq_XDisplay(), nullptr);
  // Shown on the screen first, then moved over its top right corner (10 columns and 6 rows
  // beyond the edges).
  std::unique_ptr<CountingWindow> window = quadrantWindow(fromRight(200), 100);
  // Without a frame, the position set below is that of the picture area itself.
  window->border(0);
  window->show();
  settle(*window);
  // Reset so that settle() waits for a draw after the move and is not satisfied by the earlier
  // one.
  window->draws = 0;
  // Of the 64 columns, 0 to 53 stay on the screen and 54 to 63 are beyond its right edge. Rows 0
  // to 5 are above the top, and row 6 is the first visible one.
  window->position(fromRight(54), -6);
  window->redraw();
  settle(*window);
  int rootX = 0, rootY = 0;
  Window child = 0;
  // Asks the server where the window really is, since a window manager may refuse to place it off
  // the screen. The samples below hold for the requested position only.
  XTranslateCoordinates(fl_display, fl_xid(window.get()), DefaultRootWindow(fl_display), 0, 0,
                        &rootX, &rootY, &child);
  if (rootX != fromRight(54) || rootY != -6) {
    GTEST_SKIP() << "window kept on screen at " << rootX << "," << rootY;
  }
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(nq_CaptureWindow(window.get(), &rgba, &width, &height));
  ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
  const Rgba black{0, 0, 0, 255};
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 0, 5), black)) << "above the screen";
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 53, 3), black));
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 54, 30), black)) << "right of the screen";
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 63, 47), black));
  // The extra parentheses keep the macro from taking the commas inside the braces as separators
  // between its arguments.
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 0, 6), (Rgba{200, 30, 40, 255})));
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 40, 10), (Rgba{20, 180, 60, 255})));
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 53, 47), (Rgba{255, 255, 255, 255})));
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 0, 47), (Rgba{10, 40, 220, 255})));
}

// An OpenGL window inside a plain window, as drawing windows sit in their main window.
class ClearWindow : public Fl_Gl_Window {
 public:
  ClearWindow(int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h) {}
  void draw() override {
    // Pure green, which differs from the blue of the outer window, so a pixel tells which of the
    // two was read.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ++draws;
  }
  int draws = 0;
};

TEST(ScreenCaptureTest, ReadsAnOpenGLSubwindow) {
  ASSERT_TRUE(useOwnXServer()) << "tests on the shared server would see each other";
  ASSERT_NE(nq_XDisplay(), nullptr);
  auto outer = std::make_unique<CountingWindow>(fromRight(300), fromBottom(90), 80, 60, "outer");
  outer->color(fl_rgb_color(0, 0, 255));
  // Made while outer is the current group, so it becomes a child of outer, which also deletes it.
  ClearWindow* gl = new ClearWindow(10, 10, 40, 30);
  outer->end();
  outer->show();
  // Shown after its parent, because a subwindow needs the parent's X window to exist.
  gl->show();
  settle({&outer->draws, &gl->draws});
  ASSERT_GT(gl->draws, 0);
  ASSERT_GT(outer->draws, 0);
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(nq_CaptureWindow(gl, &rgba, &width, &height));
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 30);
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 0, 0), (Rgba{0, 255, 0, 255})));
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 39, 29), (Rgba{0, 255, 0, 255})));
  ASSERT_TRUE(nq_CaptureWindow(outer.get(), &rgba, &width, &height));
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 0, 0), (Rgba{0, 0, 255, 255})));
  // The child covers columns 10 to 49 and rows 10 to 39 of the outer window, so (20, 20) lies
  // inside it while (0, 0) does not.
  EXPECT_TRUE(sameColour(pixelAt(rgba, width, 20, 20), (Rgba{0, 255, 0, 255})))
      << "the child shows through";
}

TEST(ScreenCaptureTest, FailsCleanlyWhenThereIsNothingToRead) {
  ASSERT_TRUE(useOwnXServer()) << "tests on the shared server would see each other";
  ASSERT_NE(nq_XDisplay(), nullptr);
  // Starts with content, so an empty vector afterwards shows that a failed capture clears it.
  std::vector<uint8_t> rgba(12, 7);
  int width = -1, height = -1;
  Fl_Window hidden(10, 10, 20, 20);
  // Without this, the window made further down would become a child of this hidden one.
  hidden.end();
  EXPECT_FALSE(nq_CaptureWindow(&hidden, &rgba, &width, &height)) << "never shown";
  EXPECT_TRUE(rgba.empty());
  EXPECT_FALSE(nq_CaptureWindow(static_cast<const Fl_Window*>(nullptr), &rgba, &width, &height));

  std::unique_ptr<CountingWindow> window = quadrantWindow(fromRight(420), fromBottom(70));
  window->show();
  settle(*window);
  // Taken while the window is shown, so the same id can be tried again after the window is gone.
  const unsigned long xid = fl_xid(window.get());
  EXPECT_FALSE(nq_CaptureWindow(xid, 0, 10, &rgba));
  EXPECT_FALSE(nq_CaptureWindow(xid, 10, -1, &rgba));
  EXPECT_FALSE(nq_CaptureWindow(xid, 10, 10, nullptr));
  EXPECT_FALSE(nq_CaptureWindow(0ul, 10, 10, &rgba));
  // Xlib's default error handler ends the program on a bad window id, so reaching the next line
  // already shows that the error was caught.
  EXPECT_FALSE(nq_CaptureWindow(0x7ffffffful, 10, 10, &rgba)) << "no such window";
  EXPECT_TRUE(rgba.empty());
  window->hide();
  Fl::wait(0.01);
  // Makes sure the server has carried out the destruction before the old id is used again.
  XSync(fl_display, False);
  EXPECT_FALSE(nq_CaptureWindow(xid, 10, 10, &rgba)) << "destroyed with hide";
  // The connection still works after the trapped errors.
  std::unique_ptr<CountingWindow> again = quadrantWindow(fromRight(420), fromBottom(70));
  again->show();
  settle(*again);
  EXPECT_TRUE(nq_CaptureWindow(again.get(), &rgba, &width, &height));
}

}  // namespace
