#pragma once

#include <sys/types.h>

#include <string>

// Tests that move the pointer, press keys or read the screen need an X server no other test
// uses at the same time: ctest runs tests in parallel, one process each, on one shared server.

// Starts Xvfb with one screen of the given geometry ("WxHxD") on a free display number and
// waits until it has told that number. With terminateWithLastClient the server ends when its
// last client disconnects. On success pid and display (":N") are set.
bool startXvfb(const std::string& screen, bool terminateWithLastClient, pid_t& pid,
               std::string& display);

// Ends a child process: SIGTERM, then SIGKILL if it has not gone within three seconds.
// Sets pid to -1.
void stopProcess(pid_t& pid);

// Called before this process opened its display, starts a private Xvfb, points DISPLAY at it
// (so FLTK and xdotool both talk to it) and opens FLTK's display there; the server ends when
// that connection closes with this process. Once the display is open (several tests in one
// run of the program, which is serial) it does nothing. False when a private server was needed
// but could not be started.
bool useOwnXServer();
