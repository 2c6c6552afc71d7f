#pragma once

// Corner multipliers of the unit block centred on the origin, vertices 0..7; the block
// generator and the block modifiers share them.
constexpr double NQ_BLOCK_CORNERS[8][3] = {{0.5, 0.5, 0.5},   {-0.5, 0.5, 0.5},  {0.5, -0.5, 0.5},
                                           {-0.5, -0.5, 0.5}, {0.5, 0.5, -0.5},  {-0.5, 0.5, -0.5},
                                           {0.5, -0.5, -0.5}, {-0.5, -0.5, -0.5}};

// Its six quadrilaterals, 0-based, counter-clockwise seen from outside.
constexpr int NQ_BLOCK_FACES[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {2, 6, 4, 0},
                                      {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};

constexpr double NQ_PRIMITIVE_PI = 3.14159265358979323846;
