#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>

#include <nq/window/Window.h>
#include <nq/window/WindowInput.h>

namespace {
constexpr int kSpecialKeyCount = 32;

// FLTK key code of each nq_SpecialKey index.
constexpr int kSpecialKeyCodes[kSpecialKeyCount] = {
    FL_Shift_R,  FL_Shift_L,   FL_Control_R, FL_Control_L, FL_Alt_R,    FL_Alt_L,    FL_Enter,
    FL_BackSpace, FL_Delete,   FL_Caps_Lock, FL_Tab,       FL_Page_Up,  FL_Page_Down, FL_Home,
    FL_End,      FL_Insert,    FL_Left,      FL_Right,     FL_Up,       FL_Down,     FL_F + 1,
    FL_F + 2,    FL_F + 3,     FL_F + 4,     FL_F + 5,     FL_F + 6,    FL_F + 7,    FL_F + 8,
    FL_F + 9,    FL_F + 10,    FL_F + 11,    FL_F + 12};

constexpr int kButtonBits[3] = {FL_BUTTON1, FL_BUTTON2, FL_BUTTON3};
}  // namespace

Fl_Window* nq_Window::topLevel() const {
  const Fl_Widget* widget = this;
  while (widget->parent() != nullptr) widget = widget->parent();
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
  return posX_ <= px && px < posX_ + width_ && posY_ <= py && py < posY_ + height_;
}

bool nq_Window::keyDown(char key, bool insideOnly) const {
  if (outsideFor(insideOnly)) return false;
  return nq_GetWindowInput().keyDown(static_cast<unsigned char>(key));
}

bool nq_Window::specialKeyDown(nq_SpecialKey key, bool insideOnly) const {
  const int index = static_cast<int>(key);
  if (index < 0 || index >= kSpecialKeyCount) return false;
  if (outsideFor(insideOnly)) return false;
  return nq_GetWindowInput().keyDown(kSpecialKeyCodes[index]);
}

bool nq_Window::mouseButtonDown(nq_MouseButton button, bool insideOnly) const {
  const int index = static_cast<int>(button);
  if (index < 0 || index >= 3) return false;
  if (outsideFor(insideOnly)) return false;
  return (nq_GetWindowInput().eventState() & kButtonBits[index]) != 0;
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
  if (input.hasFocus(topLevel())) lastKey_ = static_cast<char>(input.eventKey() & 0xFF);
  return lastKey_;
}

void nq_Window::waitClick(int& x, int& y) {
  x = -1;
  y = -1;
  nq_WindowInput& input = nq_GetWindowInput();
  while (!mouseButtonDown(NQ_MOUSE1, true)) {
    if (mouseButtonDown(NQ_MOUSE2, true) || mouseButtonDown(NQ_MOUSE3, true)) return;
    if (!input.check()) return;
    if (drawn_) mousePosition(x, y, true);
  }
}
