#include <nq/framework/InputDevices.h>

#include <utility>

#include <nq/platform/JoystickScale.h>
#include <nq/platform/KeyCodes.h>

namespace {

// Record field of an axis slot: 1 stick 0 x, 2 stick 0 y, 3 stick 1 x, 4 stick 1 y,
// 5 stick 2 x, 6 stick 2 y; null for any other slot.
int16_t* slotField(nqut_JoystickState& state, int slot) {
  // Slot 4, for example, gives stick (4 - 1) / 2 = 1 and an odd remainder, so it is y[1].
  if (slot < 1 || slot > 6) return nullptr;
  const int stick = (slot - 1) / 2;
  return (slot - 1) % 2 == 0 ? &state.x[stick] : &state.y[stick];
}

std::vector<std::unique_ptr<nq_Joystick>> openKernelJoysticks(std::size_t limit) {
  return nq_OpenJoysticks(limit);
}

}  // namespace

nqut_InputDevices::nqut_InputDevices()
    : emulationDirectionKeys_{NQ_KC_UP, NQ_KC_DOWN, NQ_KC_LEFT, NQ_KC_RIGHT},
      emulationAxisKeys_{},
      emulationHatKeys_{NQ_KC_NUMPAD7, NQ_KC_NUMPAD8, NQ_KC_NUMPAD9, NQ_KC_NUMPAD4,
                        NQ_KC_NUMPAD6, NQ_KC_NUMPAD1, NQ_KC_NUMPAD2, NQ_KC_NUMPAD3},
      emulationButtonKeys_{},
      opener_(openKernelJoysticks) {
  // Buttons start out mapped one to one: device button k fills record button k.
  for (auto& map : buttonMap_)
    for (int k = 0; k < NQUT_JOYSTICK_BUTTONS; ++k) map[static_cast<std::size_t>(k)] = k;
  // Slots of X, Y, Z, Rx, Ry, Rz: the right stick of common pads is Z with Rz.
  for (auto& map : axisMap_) map = {1, 2, 3, 5, 6, 4};
  keyStates_.fill(0);
  // The thresholds are compared with axis values after scaling, not with raw device values.
  xThreshold_.fill(500);
  yThreshold_.fill(500);
  deadZone_.fill(200);
  saturation_.fill(900);
}

nqut_InputDevices::~nqut_InputDevices() { release(); }

void nqut_InputDevices::setControllerOpener(nqut_ControllerOpener opener) {
  // An empty std::function would throw when start calls it, so the default takes its place. The
  // new opener is used from the next start on.
  opener_ = opener ? std::move(opener) : nqut_ControllerOpener(openKernelJoysticks);
}

int nqut_InputDevices::start(unsigned long window) {
  release();
  window_ = window;
  // Set before the keyboard is tried, so after a failed start poll still tries to read the
  // keyboard, with no controllers open.
  started_ = true;
  keyStates_.fill(0);
  nq_KeyStates probe;
  if (!nq_GetKeyboard().read(probe)) return NQUT_INPUT_KEYBOARD_LOST;

  controllerLimit_ = NQUT_MAX_CONTROLLERS;
  controllers_ = opener_(static_cast<std::size_t>(controllerLimit_));
  // Whatever the opener hands over, the tables have room for 16.
  while (controllers_.size() > static_cast<std::size_t>(controllerLimit_)) controllers_.pop_back();
  while (!controllers_.empty() && !controllers_.back()) controllers_.pop_back();
  // Empty entries at the end have been dropped, but one in the middle keeps its place so that
  // later controllers keep their numbers; polling it reports a lost controller.
  controllerCount_ = static_cast<int>(controllers_.size());
  controllerStates_.assign(controllers_.size(), nqut_JoystickState{});
  return NQUT_INPUT_OK;
}

int nqut_InputDevices::poll() {
  if (!started_) return NQUT_INPUT_NOT_STARTED;
  if (!readKeyboard()) return NQUT_INPUT_KEYBOARD_LOST;
  for (int i = 0; i < controllerCount_; ++i) {
    const int result = pollController(i);
    if (result != NQUT_INPUT_OK) return result;
  }
  return NQUT_INPUT_OK;
}

bool nqut_InputDevices::readKeyboard() {
  // A failed read leaves the table as it was; one retry stands for re-acquiring the device.
  nq_KeyStates states;
  if (!nq_GetKeyboard().read(states) && !nq_GetKeyboard().read(states)) return false;
  keyStates_ = states;
  return true;
}

int nqut_InputDevices::pollController(int index) {
  nq_Joystick* device = controllers_[static_cast<std::size_t>(index)].get();
  nqut_JoystickState& state = controllerStates_[static_cast<std::size_t>(index)];
  if (!device || (!device->poll() && !device->poll())) {
    // Clearing the record keeps buttons held at the moment of loss from staying pressed. The
    // controller count is unchanged, so the other indices do not shift.
    state = nqut_JoystickState{};
    return NQUT_INPUT_CONTROLLER_LOST;
  }
  // The axes come first because setDirections works from the stick 0 values stored here.
  readAxes(index, *device, state);
  state.hat = device->hat();
  readButtons(index, *device, state);
  setDirections(index, state);
  return NQUT_INPUT_OK;
}

void nqut_InputDevices::readAxes(int index, const nq_Joystick& device,
                                 nqut_JoystickState& state) const {
  const std::size_t i = static_cast<std::size_t>(index);
  for (int kind = NQ_JOY_AXIS_X; kind < NQUT_CONTROLLER_AXES; ++kind) {
    const int axis = device.findAxis(kind);
    // An axis the device lacks writes nothing, so its field stays 0 from start unless another axis
    // maps to the same slot.
    if (axis < 0) continue;
    int16_t* field = slotField(state, axisMap_[i][static_cast<std::size_t>(kind)]);
    if (!field) continue;
    *field = static_cast<int16_t>(nq_JoystickScaleAxis(device.axis(axis), deadZone_[i], saturation_[i]));
  }
}

void nqut_InputDevices::readButtons(int index, const nq_Joystick& device,
                                    nqut_JoystickState& state) const {
  const auto& map = buttonMap_[static_cast<std::size_t>(index)];
  for (int k = 0; k < NQUT_JOYSTICK_BUTTONS; ++k) {
    const int target = map[static_cast<std::size_t>(k)];
    if (target < 0 || target >= NQUT_JOYSTICK_BUTTONS) continue;
    state.buttons[target] = device.button(k) ? 1 : 0;
  }
}

void nqut_InputDevices::setDirections(int index, nqut_JoystickState& state) const {
  const int xLimit = xThreshold_[static_cast<std::size_t>(index)];
  const int yLimit = yThreshold_[static_cast<std::size_t>(index)];
  // Negative y is up. With the default limit of 500, y = -600 sets up, while y = 499 sets neither
  // up nor down.
  state.up = state.y[0] <= -yLimit ? 1 : 0;
  state.down = state.y[0] >= yLimit ? 1 : 0;
  state.left = state.x[0] <= -xLimit ? 1 : 0;
  state.right = state.x[0] >= xLimit ? 1 : 0;
}

nqut_JoystickState nqut_InputDevices::getJoystick(unsigned index) const {
  if (index < static_cast<unsigned>(controllerCount_)) return controllerStates_[index];
  // Index 0 gets here only when no controller is open.
  if (index == 0) return emulatedJoystick();
  return nqut_JoystickState{};
}

// Runs from start and the destructor as well, so it must also work when nothing is open. The key
// table is left as it is; start clears it.
void nqut_InputDevices::release() {
  controllers_.clear();
  controllerStates_.clear();
  controllerCount_ = 0;
  started_ = false;
}

bool nqut_InputDevices::isKeyDown(int code) const {
  // The range test comes before the table access, so a code outside the table reads as not
  // pressed.
  return code >= 0 && code < NQ_KEY_CODE_COUNT && keyStates_[static_cast<std::size_t>(code)] != 0;
}
