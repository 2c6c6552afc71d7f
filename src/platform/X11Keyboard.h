#pragma once

#include <array>
#include <cstdint>

#include <nq/platform/Keyboard.h>

struct _XDisplay;

// The keyboard of the X server FLTK talks to. One XQueryKeymap per read gives the state of
// every X keycode; a table made once per connection from the keycodes' unshifted keysyms
// turns it into key codes, so a key is named by what it types unshifted on the server's
// layout. The state is the server's, whichever window has the focus.
class nq_X11Keyboard : public nq_KeyboardSource {
 public:
  bool read(nq_KeyStates& states) override;
  // The key code an X keycode stands for (NQ_KC_NONE if none); builds the table if needed.
  int keyCodeOf(int xKeycode);
  // Forgets the keycode table so that the next read rebuilds it (after a keymap change).
  void invalidate() { display_ = nullptr; }

 private:
  bool ensureTable();
  void buildTable(struct _XDisplay* display);

  struct _XDisplay* display_ = nullptr;  // connection the table was made for
  std::array<uint8_t, 256> codeOfKeycode_{};
};
