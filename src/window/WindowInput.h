#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include <nq/platform/PressRecord.h>

class Fl_Window;

// Everything nq_Window reads from the system's input and event loop. The base class reads
// FLTK; a test installs a scripted source (nq_ScriptedWindowInput, or its own subclass) to drive
// higher layers deterministically. All positions are FLTK's: event positions relative to the
// top-level window, pointer positions on the screen.
class nq_WindowInput {
 public:
  virtual ~nq_WindowInput();

  // Whether the key (an FLTK key code) is down now in the system keyboard state: Fl::get_key.
  virtual bool keyDown(int fltkKey);
  // The key's record from the presses and releases delivered to this program so far, answered
  // from memory (no round trip to the system). A press and release between two looks are
  // both counted.
  virtual nq_PressRecord keyRecord(int fltkKey);
  // Brings the key records in line with the system keyboard in one read, for keys pressed or
  // released while another program had the focus.
  virtual void syncKeys();
  // The record of mouse button 1 (left), 2 (middle) or 3 (right) in the same way.
  virtual nq_PressRecord buttonRecord(int button);
  // FLTK's event state: the FL_BUTTON1..3 bits and the modifier bits of the latest event.
  virtual int eventState();
  // The latest mouse event's position in its top-level window.
  virtual void eventPosition(int& x, int& y);
  // The pointer's position on the screen, asked of the system now.
  virtual void pointerPosition(int& x, int& y);
  // The vertical amount of the latest wheel event, and its reset to 0.
  virtual int wheel();
  virtual void resetWheel();
  // FLTK's latest key code (Fl::event_key).
  virtual int eventKey();
  // Whether FLTK's keyboard focus lies within the top-level window.
  virtual bool hasFocus(const Fl_Window* topLevel);
  // Fl::wait with a timeout in seconds.
  virtual void wait(double seconds);
  // Fl::check: processes pending events; false when no window is shown any more.
  virtual bool check();
};

// The FLTK key code of an nq_SpecialKey index (Shift_R, Shift_L, ..., F12); 0 outside 0 to 31.
int nq_SpecialKeyCode(int index);

// The source nq_Window reads: FLTK unless one was set.
nq_WindowInput& nq_GetWindowInput();
// Makes source (not owned; it must outlive its use) current; null restores FLTK. Returns the
// source set before, null when that was FLTK.
nq_WindowInput* nq_SetWindowInput(nq_WindowInput* source);

// Installs a source for the lifetime of this object and then puts the previous one back.
class nq_ScopedWindowInput {
 public:
  explicit nq_ScopedWindowInput(nq_WindowInput& source) : previous_(nq_SetWindowInput(&source)) {}
  ~nq_ScopedWindowInput() { nq_SetWindowInput(previous_); }
  nq_ScopedWindowInput(const nq_ScopedWindowInput&) = delete;
  nq_ScopedWindowInput& operator=(const nq_ScopedWindowInput&) = delete;

 private:
  nq_WindowInput* previous_;
};

// Input that tests set by hand. Keys are FLTK key codes ('a', FL_Shift_L, FL_F + 1, ...);
// buttons are FLTK's FL_BUTTON1..3 bits. Every change of a key or button counts in its record
// as a delivered press or release would. wait() and check() process no events: they count,
// record the latest timeout and run the callback set for them (e.g. to advance a test clock or
// press a button while waitClick loops).
class nq_ScriptedWindowInput : public nq_WindowInput {
 public:
  bool keyDown(int fltkKey) override { return keys_.count(fltkKey) != 0; }
  nq_PressRecord keyRecord(int fltkKey) override;
  void syncKeys() override { ++syncCount_; }
  nq_PressRecord buttonRecord(int button) override;
  int eventState() override { return state_; }
  void eventPosition(int& x, int& y) override;
  void pointerPosition(int& x, int& y) override;
  int wheel() override { return wheel_; }
  void resetWheel() override { wheel_ = 0; }
  int eventKey() override { return eventKey_; }
  bool hasFocus(const Fl_Window*) override { return focus_; }
  void wait(double seconds) override;
  bool check() override;

  void setKey(int fltkKey, bool down = true);
  // A press and release of a key that is up, both delivered before anyone looks.
  void tapKey(int fltkKey);
  void releaseKeys();
  // Button bits that change count as presses and releases.
  void setEventState(int state);
  // A press and release of an FL_BUTTON1..3 bit that is up, as a quick click.
  void clickButton(int buttonBit);
  void setEventPosition(int x, int y);
  void setPointerPosition(int x, int y);
  void setWheel(int amount) { wheel_ = amount; }
  void setEventKey(int key) { eventKey_ = key; }
  void setFocus(bool focus) { focus_ = focus; }
  // What check() answers when no callback is set, or after it ran.
  void setWindowsShown(bool shown) { windowsShown_ = shown; }
  void onWait(std::function<void(double seconds)> callback) { onWait_ = std::move(callback); }
  void onCheck(std::function<void()> callback) { onCheck_ = std::move(callback); }

  int waitCount() const { return waitCount_; }
  double lastWait() const { return lastWait_; }
  int checkCount() const { return checkCount_; }
  // Number of syncKeys calls: reads of the whole keyboard.
  int syncCount() const { return syncCount_; }

 private:
  std::unordered_set<int> keys_;
  std::unordered_map<int, nq_PressRecord> keyRecords_;
  nq_PressRecord buttonRecords_[3];
  int state_ = 0;
  int eventX_ = 0;
  int eventY_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  int wheel_ = 0;
  int eventKey_ = 0;
  bool focus_ = false;
  bool windowsShown_ = true;
  std::function<void(double)> onWait_;
  std::function<void()> onCheck_;
  int waitCount_ = 0;
  double lastWait_ = 0.0;
  int checkCount_ = 0;
  int syncCount_ = 0;
};
