#include <nq/window/Window.h>

#include <FL/Fl.H>
#include <FL/gl.h>

#include <nq/platform/Clock.h>
#include <nq/platform/XInputEvents.h>
#include <nq/window/FrameCounter.h>
#include <nq/window/TextOutput.h>
#include <nq/window/WindowInput.h>

namespace {
int liveWindows = 0;
// Pacing stops waiting this long before the target, leaving the rest to the redraw itself.
constexpr uint32_t kWaitMargin = 25;
}  // namespace

nq_Window::nq_Window(int x, int y, int w, int h, const std::string& label)
    : Fl_Gl_Window(x, y, w, h), nq_BaseObject(NQ_OBJ_WINDOW), width_(w), height_(h), posX_(x),
      posY_(y) {
  copy_label(label.c_str());
  mode(FL_RGB | FL_DEPTH | FL_DOUBLE);
  // Widgets created after this one belong to the parent, not inside the drawing area.
  end();
  engine_.initialize(w, h);
  // Presses and releases are counted from the first window on, so none is missed later.
  nq_StartXInputEvents();
  forgetClicks();
  ++liveWindows;
}

nq_Window::~nq_Window() {
  snapshot_.release();
  // Texture objects are deleted in the context that holds them, while it still exists.
  makeContextCurrent();
  engine_.releaseContext();
  if (--liveWindows == 0) nq_TextOutput::release();
}

int nq_Window::getWindowCount() { return liveWindows; }

int nq_Window::setPlacement(int x, int y, int w, int h) {
  resize(x, y, w, h);
  posX_ = x;  // as given, also for a top-level window
  posY_ = y;
  return 1;
}

void nq_Window::resize(int x, int y, int w, int h) {
  // A top-level window's x and y are on the screen; its own frame starts at (0, 0).
  posX_ = parent() ? x : 0;
  posY_ = parent() ? y : 0;
  width_ = w;
  height_ = h;
  engine_.resize(w, h);
  Fl_Gl_Window::resize(x, y, w, h);
}

void nq_Window::setScene(nq_DisplayLink* scene) { engine_.setScene(scene); }

void nq_Window::draw() {
  if (!valid()) {
    beforeInit();
    engine_.applyInitialState();
    afterInit();
  }
  beforeDraw();
  if (stereo_) {
    drawStereo();
  } else {
    engine_.drawFrame();
  }
  afterDraw();
  drawn_ = true;
  nq_CountDrawnFrame();
}

void nq_Window::drawStereo() {
  engine_.selectDrawBuffer(0);
  beforeDrawLeft();
  engine_.drawEye(0);
  afterDrawLeft();
  engine_.selectDrawBuffer(1);
  beforeDrawRight();
  engine_.drawEye(1);
  afterDrawRight();
}

// ---- frame timing ----

void nq_Window::setFrameMode(int mode) {
  frameMode_ = mode;
  if (mode != 0) lastDrawTime_ = nq_NowMs();
}

void nq_Window::setFrameInterval(int ms) {
  if (ms >= 0) frameInterval_ = ms;
}

int nq_Window::refresh(bool draw) {
  if (parent() == nullptr) return 0;
  if (!draw) return 1;
  if (frameMode_ != 0) {
    now_ = nq_NowMs();
    if ((frameMode_ & NQ_FRAME_SKIP) != 0) {
      const uint32_t due = static_cast<uint32_t>(skipCount_) * static_cast<uint32_t>(frameInterval_);
      if (due + lastDrawTime_ < now_) {
        ++skipCount_;
        return 1;
      }
      skipCount_ = 1;
    }
    if ((frameMode_ & NQ_FRAME_WAIT) != 0) {
      const uint32_t target = lastDrawTime_ + static_cast<uint32_t>(frameInterval_);
      while (now_ + kWaitMargin < target) {
        nq_GetWindowInput().wait((target - now_ - kWaitMargin) / 1000.0);
        now_ = nq_NowMs();
      }
    }
  }
  redraw();
  if (frameMode_ != 0) lastDrawTime_ = now_;
  return 1;
}

// ---- stereo ----

void nq_Window::setStereoMode(bool on) {
  makeContextCurrent();
  engine_.releaseContext();
  if (!on) {
    mode(mode() & ~FL_STEREO);
    nq_GetWindowInput().check();
    stereo_ = false;
    return;
  }
  Fl_Window* top = topLevel();
  if (top == nullptr) return;
  top->show();
  // Without a stereo visual FLTK could not show the window again at all: fall back at once.
  if (!can_do(mode() | FL_STEREO)) {
    setStereoMode(false);
    return;
  }
  mode(mode() | FL_STEREO);
  nq_GetWindowInput().check();
  GLboolean hasStereo = GL_FALSE;
  if (makeContextCurrent()) glGetBooleanv(GL_STEREO, &hasStereo);
  if (hasStereo == GL_TRUE) {
    stereo_ = true;
  } else {
    setStereoMode(false);
  }
}
