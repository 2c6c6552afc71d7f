#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <nq/framework/JoystickState.h>
#include <nq/platform/Joystick.h>
#include <nq/platform/Keyboard.h>

// Most game controllers read at once.
constexpr int NQUT_MAX_CONTROLLERS = 16;
// Buttons of a joystick record.
constexpr int NQUT_JOYSTICK_BUTTONS = 32;
// Axes a controller can map: X, Y, Z, Rx, Ry, Rz (nq_JoystickAxisKind 0 to 5).
constexpr int NQUT_CONTROLLER_AXES = 6;

// Results of start and poll.
enum nqut_InputResult {
  NQUT_INPUT_OK = 0,
  NQUT_INPUT_NOT_STARTED = 1,     // poll before start or after release
  NQUT_INPUT_KEYBOARD_LOST = 2,   // the keyboard could not be read, even on a second try
  NQUT_INPUT_CONTROLLER_LOST = 3  // a controller is gone (unplugged); it reads as cleared
};

// Opens the game controllers, at most limit of them, in order.
using nqut_ControllerOpener =
    std::function<std::vector<std::unique_ptr<nq_Joystick>>(std::size_t limit)>;

// Reads the keyboard (the platform keyboard, nq_GetKeyboard, in nq_KeyCode codes) and up to
// 16 game controllers (the kernel joystick devices) into joystick records. Without a
// controller, joystick 0 is emulated from the keyboard: arrow keys for stick 0, the numeric
// keypad for the hat.
class nqut_InputDevices {
 public:
  nqut_InputDevices();
  ~nqut_InputDevices();
  nqut_InputDevices(const nqut_InputDevices&) = delete;
  nqut_InputDevices& operator=(const nqut_InputDevices&) = delete;

  // Opens the keyboard and the controllers for the window with this native handle (an X
  // window id; kept for the record, X delivers the keyboard state to any client). A second
  // start releases the devices of the first. NQUT_INPUT_OK, or the failure that stopped it.
  int start(unsigned long window = 0);
  // Reads the keyboard, then the controllers; NQUT_INPUT_OK or the first failure.
  int poll();
  // State of a controller; joystick 0 is emulated from the keyboard when no controller is
  // open; any other index gives a cleared record.
  nqut_JoystickState getJoystick(unsigned index) const;
  // Closes every device and forgets the controllers.
  void release();

  bool isStarted() const { return started_; }
  int getControllerCount() const { return controllerCount_; }
  unsigned long getWindow() const { return window_; }
  // The keyboard state table as of the latest read, by nq_KeyCode.
  bool isKeyDown(int code) const;

  // Which keys drive the emulated joystick besides the arrows and the keypad: record button
  // k follows key code `key`; axis pair p (0 stick 1 y, 1 stick 1 x, 2 stick 2 y, 3 stick 2
  // x) follows its negative and positive keys. Key code 0 is no key. Out-of-range indices
  // are ignored.
  void setEmulationButtonKey(int button, int key);
  void setEmulationAxisKeys(int pair, int negativeKey, int positiveKey);

  // Where start finds the controllers; the default opens the kernel joystick devices of
  // /dev/input. An empty function restores the default.
  void setControllerOpener(nqut_ControllerOpener opener);

 private:
  bool readKeyboard();
  int pollController(int index);
  void readAxes(int index, const nq_Joystick& device, nqut_JoystickState& state) const;
  void readButtons(int index, const nq_Joystick& device, nqut_JoystickState& state) const;
  void setDirections(int index, nqut_JoystickState& state) const;
  nqut_JoystickState emulatedJoystick() const;
  bool emulationKeyDown(int key) const;

  // Fixed tables.
  std::array<std::array<int, NQUT_JOYSTICK_BUTTONS>, NQUT_MAX_CONTROLLERS> buttonMap_;
  std::array<std::array<int, NQUT_CONTROLLER_AXES>, NQUT_MAX_CONTROLLERS> axisMap_;
  std::array<int, 4> emulationDirectionKeys_;
  std::array<std::array<int, 2>, 4> emulationAxisKeys_;
  std::array<int, 8> emulationHatKeys_;
  std::array<int, NQUT_JOYSTICK_BUTTONS> emulationButtonKeys_;

  // State.
  nq_KeyStates keyStates_;
  int controllerCount_ = 0;
  int controllerLimit_ = NQUT_MAX_CONTROLLERS;
  std::vector<nqut_JoystickState> controllerStates_;
  std::array<int, NQUT_MAX_CONTROLLERS> xThreshold_;
  std::array<int, NQUT_MAX_CONTROLLERS> yThreshold_;
  std::array<int, NQUT_MAX_CONTROLLERS> deadZone_;
  std::array<int, NQUT_MAX_CONTROLLERS> saturation_;
  unsigned long window_ = 0;
  bool started_ = false;
  std::vector<std::unique_ptr<nq_Joystick>> controllers_;
  nqut_ControllerOpener opener_;
};
