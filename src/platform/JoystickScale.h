#pragma once

// Axis and hat arithmetic shared by the joystick device and the input devices above it.

// Full deflection of a stick after scaling.
constexpr int NQ_JOYSTICK_RANGE = 1000;
// Full deflection of a raw kernel joystick axis.
constexpr int NQ_JOYSTICK_RAW_RANGE = 32767;

// A raw kernel axis value (−32767 … 32767; −32768 counts as −32767) brought linearly to
// −1000 … 1000, rounded to the nearest integer.
int nq_JoystickRawToRange(int raw);

// Dead zone and saturation applied to a value r of −1000 … 1000: r moves towards 0 by the
// dead zone d (to 0 if it would cross 0), is stretched by 1000 / (s − d) and truncated
// towards zero, then clamped to −1000 … 1000. With d = 200, s = 900: |r| ≤ 200 gives 0,
// 550 gives 500, |r| ≥ 900 gives ±1000. A saturation not above the dead zone leaves no
// range to stretch over: every value beyond the dead zone is then at full deflection.
// A negative dead zone counts as 0.
int nq_JoystickScaleAxis(int value, int deadZone, int saturation);

// Hat direction from its two axes, each −1, 0 or 1 (y −1 = up): −1 when centred, else
// hundredths of a degree clockwise from up (0, 4500, … 31500).
int nq_JoystickHatDirection(int x, int y);
