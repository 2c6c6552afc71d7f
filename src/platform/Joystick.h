#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Kinds of joystick axes (the kernel's absolute-axis codes; other codes are other axes such
// as throttles and pedals).
enum nq_JoystickAxisKind {
  NQ_JOY_AXIS_X = 0x00,
  NQ_JOY_AXIS_Y = 0x01,
  NQ_JOY_AXIS_Z = 0x02,
  NQ_JOY_AXIS_RX = 0x03,
  NQ_JOY_AXIS_RY = 0x04,
  NQ_JOY_AXIS_RZ = 0x05,
  NQ_JOY_AXIS_HAT_X = 0x10,
  NQ_JOY_AXIS_HAT_Y = 0x11
};

// One record as the kernel joystick interface delivers it (struct js_event).
struct nq_JoystickEvent {
  uint32_t time;   // milliseconds
  int16_t value;   // axis −32767 … 32767, button 0 or 1
  uint8_t type;    // NQ_JOY_EVENT_BUTTON or NQ_JOY_EVENT_AXIS, maybe with NQ_JOY_EVENT_INIT
  uint8_t number;  // axis or button index
};
constexpr uint8_t NQ_JOY_EVENT_BUTTON = 0x01;
constexpr uint8_t NQ_JOY_EVENT_AXIS = 0x02;
constexpr uint8_t NQ_JOY_EVENT_INIT = 0x80;  // synthetic event giving the state at open

// A game controller read through the kernel joystick interface (/dev/input/jsN), without
// blocking: poll() takes every event waiting and keeps the latest value of each axis and
// button. Axes read −1000 … 1000 before any dead zone.
class nq_Joystick {
 public:
  // Opens a joystick device; null when it cannot be opened or is no joystick.
  static std::unique_ptr<nq_Joystick> open(const std::string& devicePath);
  // Reads events from an already open descriptor (taken over and made non-blocking), with
  // the given layout; axisKinds empty means axis i has kind i. For devices found otherwise
  // and for feeding events through a pipe. Null for a negative descriptor or counts.
  static std::unique_ptr<nq_Joystick> adopt(int fd, int axisCount, int buttonCount,
                                            std::vector<int> axisKinds = {}, std::string name = {});
  ~nq_Joystick();
  nq_Joystick(const nq_Joystick&) = delete;
  nq_Joystick& operator=(const nq_Joystick&) = delete;

  const std::string& name() const { return name_; }
  int axisCount() const { return static_cast<int>(axes_.size()); }
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  // The kind of an axis (nq_JoystickAxisKind or another kernel axis code), −1 when out of range.
  int axisKind(int axis) const;
  // The first axis of that kind, −1 when there is none.
  int findAxis(int kind) const;

  // Takes the waiting events. False once the device is gone (unplugged, or the feeding end
  // closed); from then on every axis and button reads 0 and the hat is centred.
  bool poll();
  bool isLost() const { return lost_; }

  // Latest raw value of an axis (−32767 … 32767), 0 when out of range.
  int rawAxis(int axis) const;
  // Latest value of an axis brought to −1000 … 1000, 0 when out of range.
  int axis(int axis) const;
  bool button(int button) const;
  // The first hat from its two axes: −1 centred, else hundredths of a degree clockwise from
  // up. −1 without a hat.
  int hat() const;

 private:
  nq_Joystick(int fd, int axisCount, int buttonCount, std::vector<int> axisKinds, std::string name);
  void consume();
  void apply(const nq_JoystickEvent& event);
  void markLost();

  int fd_;
  std::string name_;
  std::vector<int> axisKinds_;
  std::vector<int> axes_;
  std::vector<uint8_t> buttons_;
  bool lost_ = false;
  unsigned char pending_[64 * sizeof(nq_JoystickEvent)];
  size_t pendingBytes_ = 0;
};

// Joystick device paths in a folder ("js" followed by a number), in number order.
std::vector<std::string> nq_FindJoystickDevices(const std::string& folder = "/dev/input");
// Opens the joysticks of a folder in number order, at most limit of them; devices that do not
// open are passed over. No joystick gives an empty list.
std::vector<std::unique_ptr<nq_Joystick>> nq_OpenJoysticks(
    size_t limit = 16, const std::string& folder = "/dev/input");
// Number of joysticks that can be opened in a folder.
int nq_JoystickCount(const std::string& folder = "/dev/input");
