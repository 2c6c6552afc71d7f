#pragma once

#include <FL/Fl.H>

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
