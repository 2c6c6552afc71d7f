// Joystick 0 made from the keyboard when no game controller is attached.

#include <nq/framework/InputDevices.h>

namespace {

// Directions of the hat keys, in the order of the hat-key table (keypad 7, 8, 9, 4, 6, 1,
// 2, 3).
constexpr int kHatDirections[8] = {31500, 0, 4500, 27000, 9000, 22500, 18000, 13500};

// Opposite keys held together cancel to 0; one alone gives the full -1000 or 1000.
int16_t axisValue(bool negative, bool positive) {
  return static_cast<int16_t>((positive ? 1000 : 0) + (negative ? -1000 : 0));
}

}  // namespace

// Code 0 marks an unassigned key, so it reads as up whatever the key table holds there.
bool nqut_InputDevices::emulationKeyDown(int key) const { return key != 0 && isKeyDown(key); }

nqut_JoystickState nqut_InputDevices::emulatedJoystick() const {
  nqut_JoystickState state;
  state.up = emulationKeyDown(emulationDirectionKeys_[0]) ? 1 : 0;
  state.down = emulationKeyDown(emulationDirectionKeys_[1]) ? 1 : 0;
  state.left = emulationKeyDown(emulationDirectionKeys_[2]) ? 1 : 0;
  state.right = emulationKeyDown(emulationDirectionKeys_[3]) ? 1 : 0;
  // Up is passed as the negative side, matching the sign that setDirections uses for real
  // controllers.
  state.y[0] = axisValue(state.up != 0, state.down != 0);
  state.x[0] = axisValue(state.left != 0, state.right != 0);

  // Pairs in table order: stick 1 y, stick 1 x, stick 2 y, stick 2 x.
  int16_t* const pairFields[4] = {&state.y[1], &state.x[1], &state.y[2], &state.x[2]};
  for (int p = 0; p < 4; ++p) {
    const auto& keys = emulationAxisKeys_[static_cast<std::size_t>(p)];
    *pairFields[p] = axisValue(emulationKeyDown(keys[0]), emulationKeyDown(keys[1]));
  }

  // -1 means no direction. When several hat keys are down, the last one in table order wins:
  // keypad 8 and 6 together give 9000, not the diagonal 4500.
  state.hat = -1;
  for (int h = 0; h < 8; ++h) {
    if (emulationKeyDown(emulationHatKeys_[static_cast<std::size_t>(h)])) state.hat = kHatDirections[h];
  }
  for (int k = 0; k < NQUT_JOYSTICK_BUTTONS; ++k) {
    state.buttons[k] = emulationKeyDown(emulationButtonKeys_[static_cast<std::size_t>(k)]) ? 1 : 0;
  }
  return state;
}

void nqut_InputDevices::setEmulationButtonKey(int button, int key) {
  if (button < 0 || button >= NQUT_JOYSTICK_BUTTONS) return;
  // The key code is not checked here, because isKeyDown treats codes outside its table as not
  // pressed.
  emulationButtonKeys_[static_cast<std::size_t>(button)] = key;
}

void nqut_InputDevices::setEmulationAxisKeys(int pair, int negativeKey, int positiveKey) {
  if (pair < 0 || pair >= 4) return;
  // Replaces both keys of the pair; passing 0 for one leaves that side without a key.
  emulationAxisKeys_[static_cast<std::size_t>(pair)] = {negativeKey, positiveKey};
}
