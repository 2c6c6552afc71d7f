#include <nq/platform/Keyboard.h>

#include <cstddef>

#include <nq/platform/X11Keyboard.h>

nq_KeyboardSource::~nq_KeyboardSource() = default;

bool nq_KeyboardSource::isDown(int code) {
  if (code < 0 || code >= NQ_KEY_CODE_COUNT) return false;
  nq_KeyStates states;
  read(states);
  return states[static_cast<std::size_t>(code)] != 0;
}

bool nq_ScriptedKeyboard::read(nq_KeyStates& states) {
  // Failed reads count too.
  ++readCount_;
  if (failing_) {
    states.fill(0);
    return false;
  }
  states = states_;
  return true;
}

void nq_ScriptedKeyboard::setDown(int code, bool down) {
  if (code < 0 || code >= NQ_KEY_CODE_COUNT) return;
  states_[static_cast<std::size_t>(code)] = down ? 1 : 0;
}

namespace {
nq_X11Keyboard& x11Keyboard() {
  static nq_X11Keyboard keyboard;
  return keyboard;
}
nq_KeyboardSource* currentKeyboard = nullptr;  // null: the X keyboard
}  // namespace

nq_KeyboardSource& nq_GetKeyboard() { return currentKeyboard ? *currentKeyboard : x11Keyboard(); }

nq_KeyboardSource* nq_SetKeyboard(nq_KeyboardSource* source) {
  nq_KeyboardSource* previous = currentKeyboard;
  // The X keyboard passed explicitly is stored as null, so the next call still reports null for
  // it.
  currentKeyboard = source == &x11Keyboard() ? nullptr : source;
  return previous;
}
