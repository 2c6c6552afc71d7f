#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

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

// Starts Xorg with the dummy video driver on a free display, offering 1280x1024, 1024x768 and
// 800x600 at 60 Hz (and the driver's own modes), starting at 1280x1024 x 24 bits. Its
// configuration and log go into dir (an existing folder). It needs no console and no input
// devices (key and button events come through XTest). False when Xorg is missing or does not
// start; on success pid and display (":N") are set.
bool startXorgDummy(const std::string& dir, pid_t& pid, std::string& display);

// Starts openbox on the display and waits until it manages the screen. False when it is
// missing or does not come up within five seconds.
bool startWindowManager(const std::string& display, pid_t& pid);

// Starts a program with DISPLAY set to display and the extra environment entries ("NAME=value")
// added, its output going to outputFile when one is named. False when it cannot be started.
bool spawnOnDisplay(const std::vector<std::string>& args, const std::string& display,
                    const std::vector<std::string>& extraEnv, const std::string& outputFile,
                    pid_t& pid);
