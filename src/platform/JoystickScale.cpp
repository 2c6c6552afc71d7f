#include <nq/platform/JoystickScale.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

int nq_JoystickRawToRange(int raw) {
  raw = std::clamp(raw, -NQ_JOYSTICK_RAW_RANGE, NQ_JOYSTICK_RAW_RANGE);
  const int64_t scaled = static_cast<int64_t>(std::abs(raw)) * NQ_JOYSTICK_RANGE;
  const int magnitude =
      static_cast<int>((scaled + NQ_JOYSTICK_RAW_RANGE / 2) / NQ_JOYSTICK_RAW_RANGE);
  return raw < 0 ? -magnitude : magnitude;
}

int nq_JoystickScaleAxis(int value, int deadZone, int saturation) {
  deadZone = std::max(deadZone, 0);  // a negative zone would push a centred stick off centre
  const int64_t magnitude = std::abs(static_cast<int64_t>(value));
  const int64_t beyond = magnitude - deadZone;
  if (beyond <= 0) return 0;
  const int sign = value < 0 ? -1 : 1;
  if (saturation <= deadZone) return sign * NQ_JOYSTICK_RANGE;
  // Integer arithmetic gives the exact truncation (550 → 500 with the defaults), which a
  // floating-point factor can miss by one.
  const int64_t stretched =
      beyond * NQ_JOYSTICK_RANGE / (static_cast<int64_t>(saturation) - deadZone);
  return sign * static_cast<int>(std::min<int64_t>(stretched, NQ_JOYSTICK_RANGE));
}

int nq_JoystickHatDirection(int x, int y) {
  x = x < 0 ? -1 : (x > 0 ? 1 : 0);
  y = y < 0 ? -1 : (y > 0 ? 1 : 0);
  // Indexed by (y + 1) * 3 + (x + 1).
  static constexpr int kDirections[9] = {31500, 0, 4500, 27000, -1, 9000, 22500, 18000, 13500};
  return kDirections[(y + 1) * 3 + (x + 1)];
}
