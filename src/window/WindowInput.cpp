#include <nq/window/WindowInput.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <nq/platform/XInputEvents.h>

namespace {
nq_WindowInput fltkInput;
nq_WindowInput* currentInput = nullptr;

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

int nq_SpecialKeyCode(int index) {
  return index >= 0 && index < kSpecialKeyCount ? kSpecialKeyCodes[index] : 0;
}

nq_WindowInput::~nq_WindowInput() = default;

bool nq_WindowInput::keyDown(int fltkKey) { return Fl::get_key(fltkKey) != 0; }

nq_PressRecord nq_WindowInput::keyRecord(int fltkKey) {
  nq_StartXInputEvents();
  return nq_XKeyRecord(fltkKey);
}

void nq_WindowInput::syncKeys() {
  nq_StartXInputEvents();
  nq_SyncXKeyboard();
}

nq_PressRecord nq_WindowInput::buttonRecord(int button) {
  nq_StartXInputEvents();
  return nq_XButtonRecord(button);
}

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
  // contains also accepts the top-level window itself, so focus on the window rather than on a
  // child counts too.
  return focus != nullptr && topLevel != nullptr && topLevel->contains(focus);
}

void nq_WindowInput::wait(double seconds) { Fl::wait(seconds); }

bool nq_WindowInput::check() { return Fl::check() != 0; }

nq_WindowInput& nq_GetWindowInput() { return currentInput ? *currentInput : fltkInput; }

nq_WindowInput* nq_SetWindowInput(nq_WindowInput* source) {
  // This is the raw pointer, so null means FLTK; passing that null back later restores it, which
  // lets nested scopes unwind.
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
  // The callback runs before the answer is read, so one that calls setWindowsShown(false) ends a
  // waitClick loop in this same call.
  if (onCheck_) onCheck_();
  return windowsShown_;
}

nq_PressRecord nq_ScriptedWindowInput::keyRecord(int fltkKey) {
  const auto found = keyRecords_.find(fltkKey);
  return found == keyRecords_.end() ? nq_PressRecord() : found->second;
}

nq_PressRecord nq_ScriptedWindowInput::buttonRecord(int button) {
  return button >= 1 && button <= 3 ? buttonRecords_[button - 1] : nq_PressRecord();
}

void nq_ScriptedWindowInput::setKey(int fltkKey, bool down) {
  if (down) {
    keys_.insert(fltkKey);
  } else {
    keys_.erase(fltkKey);
  }
  nq_RecordState(keyRecords_[fltkKey], down);
}

void nq_ScriptedWindowInput::tapKey(int fltkKey) {
  setKey(fltkKey, true);
  setKey(fltkKey, false);
}

void nq_ScriptedWindowInput::releaseKeys() {
  for (auto& entry : keyRecords_) nq_RecordState(entry.second, false);
  keys_.clear();
}

void nq_ScriptedWindowInput::setEventState(int state) {
  state_ = state;
  for (int i = 0; i < 3; ++i) nq_RecordState(buttonRecords_[i], (state & kButtonBits[i]) != 0);
}

void nq_ScriptedWindowInput::clickButton(int buttonBit) {
  setEventState(state_ | buttonBit);
  setEventState(state_ & ~buttonBit);
}

void nq_ScriptedWindowInput::setEventPosition(int x, int y) {
  eventX_ = x;
  eventY_ = y;
}

void nq_ScriptedWindowInput::setPointerPosition(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}
