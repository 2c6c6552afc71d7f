#include <nq/platform/Joystick.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <nq/platform/JoystickScale.h>

// Bytes from the kernel are copied straight into nq_JoystickEvent, so a layout that differs from
// js_event must stop the build.
static_assert(sizeof(nq_JoystickEvent) == sizeof(js_event), "kernel event layout");
static_assert(offsetof(nq_JoystickEvent, value) == offsetof(js_event, value), "kernel layout");
static_assert(offsetof(nq_JoystickEvent, number) == offsetof(js_event, number), "kernel layout");
static_assert(NQ_JOY_EVENT_BUTTON == JS_EVENT_BUTTON && NQ_JOY_EVENT_AXIS == JS_EVENT_AXIS &&
                  NQ_JOY_EVENT_INIT == JS_EVENT_INIT,
              "kernel event types");

namespace {

std::vector<int> readAxisKinds(int fd, int axisCount) {
  uint8_t map[ABS_CNT] = {};
  std::vector<int> kinds;
  if (ioctl(fd, JSIOCGAXMAP, map) < 0) return kinds;  // then axis i has kind i
  // The map holds ABS_CNT entries; the constructor fills in kinds for axes beyond them.
  for (int i = 0; i < axisCount && i < ABS_CNT; ++i) kinds.push_back(map[i]);
  return kinds;
}

std::string readName(int fd) {
  char name[128] = {};
  // One byte less than the buffer is offered, so the zeroed last byte still ends the string.
  if (ioctl(fd, JSIOCGNAME(sizeof(name) - 1), name) < 0) return std::string();
  return name;
}

}  // namespace

std::unique_ptr<nq_Joystick> nq_Joystick::open(const std::string& devicePath) {
  // Non-blocking, so that poll returns when no event waits; close-on-exec keeps the descriptor out
  // of programs started later.
  const int fd = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  uint8_t axes = 0;
  uint8_t buttons = 0;
  if (ioctl(fd, JSIOCGAXES, &axes) < 0 || ioctl(fd, JSIOCGBUTTONS, &buttons) < 0) {
    close(fd);  // not a joystick
    return nullptr;
  }
  // The descriptor is valid and the counts are unsigned, so adopt cannot refuse here and the
  // result needs no null test.
  std::unique_ptr<nq_Joystick> joystick =
      adopt(fd, axes, buttons, readAxisKinds(fd, axes), readName(fd));
  joystick->poll();  // the kernel's initial-state events
  return joystick;
}

// On success the joystick owns fd and closes it in its destructor; on refusal fd stays open and
// remains the caller's. Non-blocking mode is set because poll reads until nothing is left.
std::unique_ptr<nq_Joystick> nq_Joystick::adopt(int fd, int axisCount, int buttonCount,
                                                std::vector<int> axisKinds, std::string name) {
  if (fd < 0 || axisCount < 0 || buttonCount < 0) return nullptr;
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  return std::unique_ptr<nq_Joystick>(
      new nq_Joystick(fd, axisCount, buttonCount, std::move(axisKinds), std::move(name)));
}

nq_Joystick::nq_Joystick(int fd, int axisCount, int buttonCount, std::vector<int> axisKinds,
                         std::string name)
    : fd_(fd),
      name_(std::move(name)),
      axisKinds_(std::move(axisKinds)),
      axes_(static_cast<size_t>(axisCount), 0),
      buttons_(static_cast<size_t>(buttonCount), 0) {
  // Missing kinds become the axis index and surplus ones are cut: 4 axes with kinds 0 and 1 end up
  // with 0, 1, 2, 3.
  for (size_t i = axisKinds_.size(); i < axes_.size(); ++i)
    axisKinds_.push_back(static_cast<int>(i));
  axisKinds_.resize(axes_.size());
}

nq_Joystick::~nq_Joystick() {
  if (fd_ >= 0) close(fd_);
}

int nq_Joystick::axisKind(int axis) const {
  if (axis < 0 || axis >= axisCount()) return -1;
  return axisKinds_[static_cast<size_t>(axis)];
}

int nq_Joystick::findAxis(int kind) const {
  const auto found = std::find(axisKinds_.begin(), axisKinds_.end(), kind);
  return found == axisKinds_.end() ? -1 : static_cast<int>(found - axisKinds_.begin());
}

// Drains all waiting events. True means the device is still there, even if nothing arrived; false
// means it is lost, and further calls then read nothing.
bool nq_Joystick::poll() {
  while (!lost_) {
    // New bytes go behind a partial record left by the previous read.
    const ssize_t got = read(fd_, pending_ + pendingBytes_, sizeof(pending_) - pendingBytes_);
    if (got > 0) {
      pendingBytes_ += static_cast<size_t>(got);
      consume();
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;  // nothing more waiting
    } else {
      markLost();  // end of file or a device error such as ENODEV after unplugging
    }
  }
  return false;
}

void nq_Joystick::consume() {
  size_t offset = 0;
  // Records are 8 bytes, so 20 pending bytes give two events and leave 4, which move to the front.
  // Copying each record out avoids reading it at an unaligned address.
  while (pendingBytes_ - offset >= sizeof(nq_JoystickEvent)) {
    nq_JoystickEvent event;
    std::memcpy(&event, pending_ + offset, sizeof(event));
    apply(event);
    offset += sizeof(event);
  }
  // Keep a partial record until the rest of it arrives.
  std::memmove(pending_, pending_ + offset, pendingBytes_ - offset);
  pendingBytes_ -= offset;
}

void nq_Joystick::apply(const nq_JoystickEvent& event) {
  // With the INIT bit removed, the initial-state events set axes and buttons like ordinary ones.
  // Numbers beyond the known counts are ignored.
  const uint8_t type = event.type & static_cast<uint8_t>(~NQ_JOY_EVENT_INIT);
  const size_t index = event.number;
  if (type == NQ_JOY_EVENT_AXIS && index < axes_.size()) {
    // Only the negative side needs a limit: a 16-bit value can reach -32768, one step further than
    // its positive end.
    axes_[index] = std::max<int>(event.value, -NQ_JOYSTICK_RAW_RANGE);
  } else if (type == NQ_JOY_EVENT_BUTTON && index < buttons_.size()) {
    buttons_[index] = event.value != 0 ? 1 : 0;
  }
}

// Clearing the state keeps a button held at the moment of loss from reading as pressed forever.
// The axis and button counts stay as they were.
void nq_Joystick::markLost() {
  lost_ = true;
  pendingBytes_ = 0;
  std::fill(axes_.begin(), axes_.end(), 0);
  std::fill(buttons_.begin(), buttons_.end(), 0);
}

int nq_Joystick::rawAxis(int axis) const {
  if (axis < 0 || axis >= axisCount()) return 0;
  return axes_[static_cast<size_t>(axis)];
}

int nq_Joystick::axis(int axis) const { return nq_JoystickRawToRange(rawAxis(axis)); }

bool nq_Joystick::button(int button) const {
  if (button < 0 || button >= buttonCount()) return false;
  return buttons_[static_cast<size_t>(button)] != 0;
}

// Gives -1 when the device has neither hat axis; if just one exists, the other counts as centred.
int nq_Joystick::hat() const {
  const int xAxis = findAxis(NQ_JOY_AXIS_HAT_X);
  const int yAxis = findAxis(NQ_JOY_AXIS_HAT_Y);
  if (xAxis < 0 && yAxis < 0) return -1;
  // Hats report full deflection or nothing; half range separates the two.
  const auto step = [this](int axis) {
    const int raw = rawAxis(axis);
    return raw > NQ_JOYSTICK_RAW_RANGE / 2 ? 1 : (raw < -NQ_JOYSTICK_RAW_RANGE / 2 ? -1 : 0);
  };
  return nq_JoystickHatDirection(xAxis < 0 ? 0 : step(xAxis), yAxis < 0 ? 0 : step(yAxis));
}

// Accepts only "js" followed by digits and sorts by the number, so js2 comes before js10, which a
// sort by name would reverse. A folder that cannot be opened gives an empty list.
std::vector<std::string> nq_FindJoystickDevices(const std::string& folder) {
  std::vector<std::pair<long, std::string>> found;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const char* name = entry->d_name;
      if (std::strncmp(name, "js", 2) != 0 || name[2] == '\0') continue;
      char* end = nullptr;
      const long number = std::strtol(name + 2, &end, 10);
      // strtol would also take a sign or leading blanks, so the first character is tested to
      // refuse names such as "js-1".
      if (*end != '\0' || name[2] < '0' || name[2] > '9') continue;
      found.emplace_back(number, folder + "/" + name);
    }
    closedir(dir);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& entry : found) paths.push_back(std::move(entry.second));
  return paths;
}

std::vector<std::unique_ptr<nq_Joystick>> nq_OpenJoysticks(size_t limit,
                                                           const std::string& folder) {
  std::vector<std::unique_ptr<nq_Joystick>> joysticks;
  for (const std::string& path : nq_FindJoystickDevices(folder)) {
    // The limit counts opened joysticks, not candidates: with a limit of 2 and js0 failing to
    // open, js1 and js2 are still tried.
    if (joysticks.size() >= limit) break;
    if (std::unique_ptr<nq_Joystick> joystick = nq_Joystick::open(path)) {
      joysticks.push_back(std::move(joystick));
    }
  }
  return joysticks;
}

// Opens every device to count it, with the largest size_t as no limit; the temporary vector closes
// them all again on return.
int nq_JoystickCount(const std::string& folder) {
  return static_cast<int>(nq_OpenJoysticks(static_cast<size_t>(-1), folder).size());
}
