#include <nq/framework/SnapshotRun.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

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
  // The application shell makes the program's folder the working directory, so a relative
  // name is taken relative to where the program was started, as a user means it.
  if (!fileName_.empty() && fileName_[0] != '/') {
    std::vector<char> dir(4096);
    if (getcwd(dir.data(), dir.size())) fileName_ = std::string(dir.data()) + "/" + fileName_;
  }
}

// Makes sure the window has drawn once (its OpenGL state is set up then). FLTK draws a window
// only after the X server has exposed it, and a window lying under others (programs started
// side by side on one X server, as the tests do) may not be exposed until they close: draw it
// directly instead of waiting for that.
bool nqut_SnapshotRun::drawOnce(nq_Window* window) {
  if (!window || !window->shown()) return false;
  if (!window->isDrawn()) window->flush();
  return window->isDrawn();
}

bool nqut_SnapshotRun::keepRunning(nqut_Application& app) {
  if (!active()) return true;
  nq_Window* window = app.getWindow();
  // Before the program's logic first runs.
  if (frame_ == 0 && !drawOnce(window)) {
    failed_ = true;
    std::fprintf(stderr, "snapshot: the window could not be drawn\n");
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
