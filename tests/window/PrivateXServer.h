#pragma once

// Tests that move the pointer, press keys or read the screen need an X server no other test
// uses at the same time: ctest runs tests in parallel, one process each, on one shared server.
// Called before this process opened its display, useOwnXServer starts a private Xvfb, points
// DISPLAY at it (so FLTK and xdotool both talk to it) and opens FLTK's display there; the
// server ends when that connection closes with this process. Once the display is open (several
// tests in one run of the program, which is serial) it does nothing. False when a private
// server was needed but could not be started.
bool useOwnXServer();
