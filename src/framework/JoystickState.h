#pragma once

#include <cstdint>

// Joystick state as the framework hands it out: a plain record copied by value.
// A cleared record has every button and direction up, the sticks centred and the hat
// centred (−1).
struct nqut_JoystickState {
  uint8_t buttons[32] = {};  // button 0 … 31 down (0 or 1)
  uint8_t up = 0;            // stick 0 pushed up (0 or 1)
  uint8_t down = 0;
  uint8_t left = 0;
  uint8_t right = 0;
  int16_t x[3] = {};  // x of stick 0, 1, 2, −1000 … 1000
  int16_t y[3] = {};  // y of stick 0, 1, 2, −1000 … 1000 (negative = up)
  int32_t hat = -1;   // −1 centred, else hundredths of a degree clockwise from up
};
