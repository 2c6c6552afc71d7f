#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>

#include <nq/window/Window.h>
#include <nq/window/WindowInput.h>

Fl_Window* nq_Window::topLevel() const {
  const Fl_Widget* widget = this;
  while (widget->parent() != nullptr) widget = widget->parent();
  // Null when the outermost widget is not a window, which is why callers test the result.
  return const_cast<Fl_Widget*>(widget)->as_window();
}

bool nq_Window::isMouseInside() const {
  const Fl_Window* top = topLevel();
  if (top == nullptr) return false;
  int px = 0;
  int py = 0;
  nq_GetWindowInput().pointerPosition(px, py);
  px -= top->x();
  py -= top->y();
  // The far edges are excluded: with posX_ 10 and width_ 100, px 10 to 109 is inside and 110 is
  // not.
  return posX_ <= px && px < posX_ + width_ && posY_ <= py && py < posY_ + height_;
}

bool nq_Window::keyDown(char key, bool insideOnly) const {
  if (outsideFor(insideOnly)) return false;
  // Without the cast a signed char above 127 would turn negative: byte 0xE9 has to be asked for as
  // 233, not -23.
  return nq_GetWindowInput().keyDown(static_cast<unsigned char>(key));
}

bool nq_Window::specialKeyDown(nq_SpecialKey key, bool insideOnly) const {
  const int code = nq_SpecialKeyCode(static_cast<int>(key));
  if (code == 0) return false;
  if (outsideFor(insideOnly)) return false;
  return nq_GetWindowInput().keyDown(code);
}

// Each look shows the button one change further (see nq_ShowNextChange): a held button is
// down, and a click that came and went since the previous look shows as down once and up at
// the look after, so polling never misses a quick click nor counts one twice. A look from
// outside shows nothing and takes what happened before as seen.
bool nq_Window::mouseButtonDown(nq_MouseButton button, bool insideOnly) const {
  const int index = static_cast<int>(button);
  if (index < 0 || index >= 3) return false;
  const nq_PressRecord now = nq_GetWindowInput().buttonRecord(index + 1);
  nq_PressRecord& view = seenButtons_[index];
  if (outsideFor(insideOnly)) {
    view = now;
    return false;
  }
  return nq_ShowNextChange(view, now);
}

void nq_Window::forgetClicks() const {
  for (int index = 0; index < 3; ++index) {
    seenButtons_[index] = nq_GetWindowInput().buttonRecord(index + 1);
  }
}

void nq_Window::mousePosition(int& x, int& y, bool insideOnly) const {
  if (outsideFor(insideOnly)) {
    x = -1;
    y = -1;
    return;
  }
  nq_GetWindowInput().eventPosition(x, y);
  x -= posX_;
  y -= posY_;
}

int nq_Window::takeWheel() {
  nq_WindowInput& input = nq_GetWindowInput();
  const int amount = input.wheel();
  input.resetWheel();
  return amount;
}

char nq_Window::lastKey() {
  nq_WindowInput& input = nq_GetWindowInput();
  // Only the low byte survives, so FL_Enter (0xff0d) comes back as 13. Without focus the earlier
  // key is kept, 0 at first.
  if (input.hasFocus(topLevel())) lastKey_ = static_cast<char>(input.eventKey() & 0xFF);
  return lastKey_;
}

void nq_Window::waitClick(int& x, int& y) {
  x = -1;
  y = -1;
  nq_WindowInput& input = nq_GetWindowInput();
  // Only a press after the call counts: a left button still held from the click that ended
  // the previous wait is not a new click.
  forgetClicks();
  const uint32_t start = seenButtons_[NQ_MOUSE1].changes;
  while (!(mouseButtonDown(NQ_MOUSE1, true) && seenButtons_[NQ_MOUSE1].changes != start)) {
    if (mouseButtonDown(NQ_MOUSE2, true) || mouseButtonDown(NQ_MOUSE3, true)) return;
    if (!input.check()) return;
    if (drawn_) mousePosition(x, y, true);
  }
}
