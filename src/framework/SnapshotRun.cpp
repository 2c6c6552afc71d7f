#include <nq/framework/SnapshotRun.h>

#include <cstdio>
#include <cstring>

#include <nq/framework/Application.h>
#include <nq/window/Window.h>

namespace {
constexpr int kPngFormat = 1;
constexpr int kBackBuffer = 1;
}  // namespace

nqut_SnapshotRun::nqut_SnapshotRun(int argc, char** argv, int frames)
    : frames_(frames < 1 ? 1 : frames) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--snapshot") == 0) fileName_ = argv[i + 1];
  }
}

bool nqut_SnapshotRun::keepRunning(nqut_Application& app) {
  if (!active()) return true;
  if (++frame_ < frames_) return true;
  // The frame pacing may have left the latest frames undrawn on a busy machine: draw this
  // frame now so the back buffer holds it.
  nq_Window* window = app.getWindow();
  if (window && window->shown()) {
    window->redraw();
    window->flush();
  }
  failed_ = !window || !window->shown() || !window->snapFile(fileName_, kPngFormat, kBackBuffer);
  if (failed_) std::fprintf(stderr, "snapshot: could not write %s\n", fileName_.c_str());
  return false;
}
