#pragma once

#include <array>

// Edge state of a key between the snapshot taken at the start of a frame and now:
// snapshot state + 2 * live state.
enum nqut_KeyState {
  NQUT_KEY_UP = 0,        // up at the snapshot and now
  NQUT_KEY_RELEASED = 1,  // down at the snapshot, up now
  NQUT_KEY_PRESSED = 2,   // up at the snapshot, down now
  NQUT_KEY_HELD = 3       // down at the snapshot and now
};

// Number of character key codes in the snapshot (0 to 254).
constexpr int NQUT_CHAR_KEY_COUNT = 255;
// Number of special keys in the snapshot (the drawing window's special-key indices 0 to 31).
constexpr int NQUT_SPECIAL_KEY_COUNT = 32;

// Where the live key states come from. The application answers through its drawing window
// (keyDown / specialKeyDown without the inside test); tests script it.
class nqut_KeySource {
 public:
  virtual ~nqut_KeySource();
  // Whether the key with this FLTK key code (0 to 255) is down.
  virtual bool keyDown(int code) = 0;
  // Whether the special key with this index (0 to 31) is down.
  virtual bool specialKeyDown(int key) = 0;
};

// A key source that tests press and release by hand. Codes outside the ranges are ignored
// and read as up.
class nqut_ScriptedKeySource : public nqut_KeySource {
 public:
  nqut_ScriptedKeySource();
  bool keyDown(int code) override;
  bool specialKeyDown(int key) override;

  void setKeyDown(int code, bool down = true);
  void setSpecialKeyDown(int key, bool down = true);
  void releaseAll();
  // Number of keyDown and specialKeyDown queries answered so far.
  int queryCount() const { return queryCount_; }

 private:
  std::array<bool, 256> keys_;
  std::array<bool, NQUT_SPECIAL_KEY_COUNT> specialKeys_;
  int queryCount_ = 0;
};

// The input snapshot is process-wide: one application object at a time reads it.

// Stores the down state of every character key code 0 to 254 and every special key 0 to 31.
void nqut_TakeKeySnapshot(nqut_KeySource& source);
// Forgets the snapshot (every key up), as before the first one.
void nqut_ClearKeySnapshot();

// Down state of a key in the snapshot; false for codes outside the tables.
bool nqut_SnapshotKeyDown(int code);
bool nqut_SnapshotSpecialKeyDown(int key);

// Edge state of a character key. The char is read as its byte value, so key codes 128 to
// 254 work with a signed char too; code 255 has no snapshot entry and answers NQUT_KEY_UP.
nqut_KeyState nqut_GetKeyState(nqut_KeySource& source, char key);
// Edge state of a special key; indices outside 0 to 31 answer NQUT_KEY_UP.
nqut_KeyState nqut_GetSpecialKeyState(nqut_KeySource& source, int key);
