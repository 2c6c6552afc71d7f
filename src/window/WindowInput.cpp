#include <nq/window/WindowInput.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace {
nq_WindowInput fltkInput;
nq_WindowInput* currentInput = nullptr;
}  // namespace

nq_WindowInput::~nq_WindowInput() = default;

bool nq_WindowInput::keyDown(int fltkKey) { return Fl::get_key(fltkKey) != 0; }

int nq_WindowInput::eventState() { return Fl::event_state(); }

void nq_WindowInput::eventPosition(int& x, int& y) {
  x = Fl::event_x();
  y = Fl::event_y();
}

void nq_WindowInput::pointerPosition(int& x, int& y) { Fl::get_mouse(x, y); }

int nq_WindowInput::wheel() { return Fl::event_dy(); }

// FLTK keeps the latest wheel amount until the next wheel event; clearing it makes each turn
// count once.
void nq_WindowInput::resetWheel() { Fl::e_dy = 0; }

int nq_WindowInput::eventKey() { return Fl::event_key(); }

bool nq_WindowInput::hasFocus(const Fl_Window* topLevel) {
  Fl_Widget* focus = Fl::focus();
  return focus != nullptr && topLevel != nullptr && topLevel->contains(focus);
}

void nq_WindowInput::wait(double seconds) { Fl::wait(seconds); }

bool nq_WindowInput::check() { return Fl::check() != 0; }

nq_WindowInput& nq_GetWindowInput() { return currentInput ? *currentInput : fltkInput; }

nq_WindowInput* nq_SetWindowInput(nq_WindowInput* source) {
  nq_WindowInput* previous = currentInput;
  currentInput = source;
  return previous;
}

void nq_ScriptedWindowInput::eventPosition(int& x, int& y) {
  x = eventX_;
  y = eventY_;
}

void nq_ScriptedWindowInput::pointerPosition(int& x, int& y) {
  x = pointerX_;
  y = pointerY_;
}

void nq_ScriptedWindowInput::wait(double seconds) {
  ++waitCount_;
  lastWait_ = seconds;
  if (onWait_) onWait_(seconds);
}

bool nq_ScriptedWindowInput::check() {
  ++checkCount_;
  if (onCheck_) onCheck_();
  return windowsShown_;
}

void nq_ScriptedWindowInput::setKey(int fltkKey, bool down) {
  if (down) {
    keys_.insert(fltkKey);
  } else {
    keys_.erase(fltkKey);
  }
}

void nq_ScriptedWindowInput::setEventPosition(int x, int y) {
  eventX_ = x;
  eventY_ = y;
}

void nq_ScriptedWindowInput::setPointerPosition(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}
