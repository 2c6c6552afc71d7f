#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nq/window/Window.h>
#include "support/GlTestWindow.h"
#include "support/EventWait.h"

namespace window_test {

using Rgba = std::array<uint8_t, 4>;

// Processes events until cond holds (bounded in time).
inline bool pumpUntil(const std::function<bool()>& cond, double seconds = 20.0) {
  return waitForEvents(cond, seconds);
}

// Reads one pixel (y counted from the top) of the current context's back buffer.
inline Rgba backPixel(int windowHeight, int x, int y) { return readBackPixel(windowHeight, x, y); }
inline bool near(const Rgba& a, const Rgba& b, int tolerance = 8) { return nearColor(a, b, tolerance); }

// A drawing window that records its hooks.
class RecordingWindow : public nq_Window {
 public:
  using nq_Window::nq_Window;

  std::vector<std::string> calls;
  std::function<void()> onBeforeInit;
  std::function<void()> onAfterInit;
  std::function<void()> onAfterDraw;
  int draws = 0;

  void beforeInit() override {
    calls.push_back("beforeInit");
    if (onBeforeInit) onBeforeInit();
  }
  void afterInit() override {
    calls.push_back("afterInit");
    if (onAfterInit) onAfterInit();
  }
  void beforeDraw() override { calls.push_back("beforeDraw"); }
  void afterDraw() override {
    calls.push_back("afterDraw");
    ++draws;
    if (onAfterDraw) onAfterDraw();
  }
  void beforeDrawLeft() override { calls.push_back("beforeDrawLeft"); }
  void afterDrawLeft() override { calls.push_back("afterDrawLeft"); }
  void beforeDrawRight() override { calls.push_back("beforeDrawRight"); }
  void afterDrawRight() override { calls.push_back("afterDrawRight"); }
};

// A top-level FLTK window at a fixed place on the screen holding one drawing window.
template <class W = RecordingWindow>
struct Host {
  static constexpr int kTopX = 40;
  static constexpr int kTopY = 30;

  Host(int innerX, int innerY, int innerW, int innerH, int outerW = 160, int outerH = 120)
      : outer(std::make_unique<Fl_Window>(kTopX, kTopY, outerW, outerH, "window test host")) {
    inner = new W(innerX, innerY, innerW, innerH, "NQ Window");
    outer->end();
  }
  ~Host() {
    outer->hide();
    outer.reset();
    Fl::check();
  }

  // Shows the host and waits for the first frame.
  bool showAndDraw() {
    outer->show();
    return waitForDrawing(inner, [this] { return outer->shown() && inner->isDrawn(); });
  }
  // Marks the drawing window for redrawing and waits for that frame.
  bool redrawAndWait() {
    const int before = inner->draws;
    inner->redraw();
    return waitForDrawing(inner, [this, before] { return inner->draws > before; });
  }

  std::unique_ptr<Fl_Window> outer;
  W* inner = nullptr;  // owned by outer
};

}  // namespace window_test
