#pragma once

#include <array>
#include <cstdint>

#include <nq/platform/KeyCodes.h>

// Down state (1) or up state (0) of every key, indexed by nq_KeyCode.
using nq_KeyStates = std::array<uint8_t, NQ_KEY_CODE_COUNT>;

// Where the keyboard state table comes from: the X server, or a script in tests.
class nq_KeyboardSource {
 public:
  virtual ~nq_KeyboardSource();
  // Fills states with the current state of every key. False when the keyboard cannot be
  // read; states is then all up.
  virtual bool read(nq_KeyStates& states) = 0;
  // The state of one key; codes outside the table are up.
  bool isDown(int code);
};

// A keyboard that tests press and release by hand.
class nq_ScriptedKeyboard : public nq_KeyboardSource {
 public:
  nq_ScriptedKeyboard() { states_.fill(0); }
  bool read(nq_KeyStates& states) override;

  // Codes outside 0 to 255 are ignored.
  void setDown(int code, bool down = true);
  void setUp(int code) { setDown(code, false); }
  void releaseAll() { states_.fill(0); }
  // A keyboard that cannot be read (as when the device is lost).
  void setFailing(bool failing) { failing_ = failing; }
  int readCount() const { return readCount_; }

 private:
  nq_KeyStates states_;
  bool failing_ = false;
  int readCount_ = 0;
};

// The process-wide keyboard that input devices read: the X server's keyboard unless one
// was set.
nq_KeyboardSource& nq_GetKeyboard();
// Makes source (not owned) the current keyboard; null restores the X keyboard. Returns the
// source set before, null when that was the X keyboard.
nq_KeyboardSource* nq_SetKeyboard(nq_KeyboardSource* source);

// Installs a keyboard for the lifetime of this object and then puts the previous one back.
class nq_ScopedKeyboard {
 public:
  explicit nq_ScopedKeyboard(nq_KeyboardSource& source) : previous_(nq_SetKeyboard(&source)) {}
  ~nq_ScopedKeyboard() { nq_SetKeyboard(previous_); }
  nq_ScopedKeyboard(const nq_ScopedKeyboard&) = delete;
  nq_ScopedKeyboard& operator=(const nq_ScopedKeyboard&) = delete;

 private:
  nq_KeyboardSource* previous_;
};
