#pragma once

#include <array>
#include <cstdint>

#include <nq/platform/PressRecord.h>

// Edge state of a key in the current frame: the state the frame started with + 2 * the state
// it shows now.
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

// Where the key states come from: each key's record of presses and releases (its state and a
// count of its changes), kept by the source as they are delivered. The application reads its
// drawing window's input source (window/WindowInput.h); tests script it.
class nqut_KeySource {
 public:
  virtual ~nqut_KeySource();
  // Brings the records in line with the keyboard as a whole; called once per snapshot, so it
  // may ask the system (one round trip).
  virtual void readKeyboard() = 0;
  // The record of the key with this FLTK key code (0 to 255), from memory.
  virtual nq_PressRecord keyRecord(int code) = 0;
  // The record of the special key with this index (0 to 31), from memory.
  virtual nq_PressRecord specialKeyRecord(int key) = 0;
};

// A key source that tests press and release by hand, each change counted as a delivered
// event. Codes outside the ranges are ignored and read as up.
class nqut_ScriptedKeySource : public nqut_KeySource {
 public:
  void readKeyboard() override { ++readCount_; }
  nq_PressRecord keyRecord(int code) override;
  nq_PressRecord specialKeyRecord(int key) override;

  void setKeyDown(int code, bool down = true);
  void setSpecialKeyDown(int key, bool down = true);
  // A press and release of an up key, both delivered before anyone looks.
  void tapKey(int code);
  void releaseAll();
  // Number of readKeyboard calls so far.
  int readCount() const { return readCount_; }

 private:
  std::array<nq_PressRecord, 256> keys_{};
  std::array<nq_PressRecord, NQUT_SPECIAL_KEY_COUNT> specialKeys_{};
  int readCount_ = 0;
};

// The input snapshot is process-wide: one application object at a time reads it.
//
// Each key's snapshot is the state its frame started with and the number of its presses and
// releases shown by earlier frames. A frame shows at most one of the presses and releases not
// shown yet: every press the source delivers gives exactly one NQUT_KEY_PRESSED frame and
// every release one NQUT_KEY_RELEASED frame, also when both came between two frames (then
// the press shows in one frame and the release in the next). What a frame shows of a key is
// fixed by its first look at that key; later changes show in the following frames.

// Starts the next frame: the change shown by the frame before (if any) counts as shown, then
// the source reads the keyboard once. The first snapshot after a clear takes the keys as
// they are, with nothing to show.
void nqut_TakeKeySnapshot(nqut_KeySource& source);
// Forgets the snapshot (every key up, nothing shown), as before the first one.
void nqut_ClearKeySnapshot();

// State of a key at the start of the current frame; false for codes outside the tables.
bool nqut_SnapshotKeyDown(int code);
bool nqut_SnapshotSpecialKeyDown(int key);

// Edge state of a character key, from the source's records as they are at the frame's first
// look at the key (no round trip).
// The char is read as its byte value, so key codes 128 to 254 work with a signed char too;
// code 255 has no snapshot entry and answers NQUT_KEY_UP.
nqut_KeyState nqut_GetKeyState(nqut_KeySource& source, char key);
// Edge state of a special key; indices outside 0 to 31 answer NQUT_KEY_UP.
nqut_KeyState nqut_GetSpecialKeyState(nqut_KeySource& source, int key);
