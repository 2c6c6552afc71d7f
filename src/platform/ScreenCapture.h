#pragma once

#include <cstdint>
#include <vector>

class Fl_Window;

// Reads what an X window shows on the screen into an RGBA buffer (4 bytes a pixel, red
// first, rows from the top, width * height * 4 bytes). Alpha is 255: what the screen shows is
// opaque. Parts of the window outside the screen read as black. False, with rgba emptied,
// when the window is not on the screen (unmapped, or wholly outside it), the size is not
// positive, or the server refuses. Pixels of regions covered by other windows are whatever
// the server holds for them.
bool nq_CaptureWindow(unsigned long window, int width, int height, std::vector<uint8_t>* rgba);

// The same for a shown FLTK window (its own X window: top-level or subwindow such as an
// OpenGL window), at its current size, which is stored in width and height.
bool nq_CaptureWindow(const Fl_Window* window, std::vector<uint8_t>* rgba, int* width, int* height);
