#include <nq/framework/SnapshotRun.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

#include <nq/framework/Application.h>
#include <nq/window/Window.h>
#include <nq/window/WindowInput.h>

namespace {
constexpr int kPngFormat = 1;
constexpr int kBackBuffer = 1;
constexpr int kDrawWaitSteps = 500;
constexpr double kDrawWaitSeconds = 0.01;
}  // namespace

nqut_SnapshotRun::nqut_SnapshotRun(int argc, char** argv, int frames)
    : frames_(frames < 1 ? 1 : frames) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--snapshot") == 0) fileName_ = argv[i + 1];
  }
  // The application shell makes the program's folder the working directory, so a relative
  // name is taken relative to where the program was started, as a user means it.
  if (!fileName_.empty() && fileName_[0] != '/') {
    std::vector<char> dir(4096);
    if (getcwd(dir.data(), dir.size())) fileName_ = std::string(dir.data()) + "/" + fileName_;
  }
}

// Processes events until the window has drawn its first frame (its OpenGL state is set up
// then), for at most about five seconds.
bool nqut_SnapshotRun::waitForFirstDrawing(nq_Window* window) {
  for (int i = 0; i < kDrawWaitSteps && window && window->shown() && !window->isDrawn(); ++i) {
    window->redraw();
    nq_GetWindowInput().wait(kDrawWaitSeconds);
  }
  return window && window->shown() && window->isDrawn();
}

bool nqut_SnapshotRun::keepRunning(nqut_Application& app) {
  if (!active()) return true;
  nq_Window* window = app.getWindow();
  // Waiting here, before the program's logic first runs, makes the picture show the state after
  // exactly the asked-for number of passes however long the window takes to appear.
  if (frame_ == 0 && !waitForFirstDrawing(window)) {
    failed_ = true;
    std::fprintf(stderr, "snapshot: the window was never drawn\n");
    return false;
  }
  if (++frame_ < frames_) return true;
  // The frame controller drops late frames, so the latest update may not have drawn the state
  // the program has reached (after one slow frame it can drop every pass left in that second).
  // Draw it now into the back buffer and save exactly that.
  window->drawFrame();
  failed_ = !window->snapFile(fileName_, kPngFormat, kBackBuffer);
  if (failed_) std::fprintf(stderr, "snapshot: could not write %s\n", fileName_.c_str());
  return false;
}
