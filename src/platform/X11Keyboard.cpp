#include <nq/platform/X11Keyboard.h>

#include <X11/XKBlib.h>

#include <nq/platform/XDisplay.h>

bool nq_X11Keyboard::ensureTable() {
  Display* display = nq_XDisplay();
  if (!display) return false;
  if (display != display_) buildTable(display);
  return true;
}

int nq_X11Keyboard::keyCodeOf(int xKeycode) {
  if (xKeycode < 0 || xKeycode > 255 || !ensureTable()) return NQ_KC_NONE;
  return codeOfKeycode_[static_cast<size_t>(xKeycode)];
}

bool nq_X11Keyboard::read(nq_KeyStates& states) {
  states.fill(0);
  if (!ensureTable()) return false;
  char keymap[32] = {};
  XQueryKeymap(display_, keymap);
  for (int keycode = 0; keycode < 256; ++keycode) {
    const uint8_t code = codeOfKeycode_[static_cast<size_t>(keycode)];
    // Bit keycode & 7 of byte keycode >> 3 holds the key: keycode 38 is bit 6 of byte 4. Keycodes
    // may share a code, so a released key must not clear it.
    if (code != NQ_KC_NONE && (keymap[keycode >> 3] >> (keycode & 7)) & 1) states[code] = 1;
  }
  return true;
}

void nq_X11Keyboard::buildTable(Display* display) {
  codeOfKeycode_.fill(NQ_KC_NONE);
  int minKeycode = 0;
  int maxKeycode = 0;
  XDisplayKeycodes(display, &minKeycode, &maxKeycode);
  for (int keycode = minKeycode; keycode <= maxKeycode && keycode < 256; ++keycode) {
    const KeySym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), 0, 0);
    if (keysym == NoSymbol || keysym > 0xffff) continue;
    codeOfKeycode_[static_cast<size_t>(keycode)] =
        static_cast<uint8_t>(nq_FltkKeyToKeyCode(static_cast<int>(keysym)));
  }
  display_ = display;
}
