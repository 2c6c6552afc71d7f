#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <functional>

// Processes FLTK events until cond holds or the time is up; whether it holds. The bound is
// generous because a loaded machine (parallel tests on one X server, sanitizers) can take
// seconds to map and draw a window; a passing test never waits for it.
inline bool waitForEvents(const std::function<bool()>& cond, double seconds = 20.0) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
  while (!cond()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Fl::wait(0.02);
  }
  return true;
}

// Waits (bounded in time) until the window is shown and drawn() holds. FLTK draws a window
// once the server has exposed it, and a drawing window inside a top-level window is mapped
// after its parent: on the shared server of the parallel tests, a window another test maps
// at that moment covers it, and it is not exposed until it comes back on top. Raising its
// top-level window (show() on a shown window) brings it back and the server exposes it.
inline bool waitForDrawing(Fl_Widget* window, const std::function<bool()>& drawn,
                           double seconds = 20.0) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
  if (!waitForEvents([window] { return window->visible_r() != 0; }, seconds)) return false;
  while (!waitForEvents(drawn, 0.5)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    window->top_window()->show();
  }
  return true;
}
