#include <nq/framework/SnapshotRun.h>

#include <cstdio>
#include <cstring>

#include <nq/framework/Application.h>
#include <nq/window/Window.h>

namespace {
constexpr int kPngFormat = 1;
constexpr int kBackBuffer = 1;
// Passes beyond the asked-for frames that a snapshot waits for the window's first drawing.
constexpr int kDrawWaitFrames = 600;
}  // namespace

nqut_SnapshotRun::nqut_SnapshotRun(int argc, char** argv, int frames)
    : frames_(frames < 1 ? 1 : frames) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--snapshot") == 0) fileName_ = argv[i + 1];
  }
}

bool nqut_SnapshotRun::keepRunning(nqut_Application& app) {
  if (!active()) return true;
  nq_Window* window = app.getWindow();
  ++frame_;
  // Wait for the first frame the window really drew (its OpenGL state is set up then), within
  // a bound so that a window that never shows cannot hang the program.
  const bool drawn = window && window->isDrawn();
  if (frame_ < frames_ || (!drawn && frame_ < frames_ + kDrawWaitFrames)) return true;
  // The frame controller drops late frames, so the latest update may not have drawn the state
  // the program has reached (after one slow frame it can drop every pass left in that second).
  // Draw it now into the back buffer and save exactly that.
  if (drawn) window->drawFrame();
  failed_ = !drawn || !window->shown() || !window->snapFile(fileName_, kPngFormat, kBackBuffer);
  if (failed_) std::fprintf(stderr, "snapshot: could not write %s\n", fileName_.c_str());
  return false;
}
