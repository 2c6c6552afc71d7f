#pragma once

#include <sys/types.h>

#include <string>

// The screen configuration to put back: size, rotation and rate as RandR names them.
struct nq_ScreenConfig {
  int width = 0;
  int height = 0;
  unsigned short rotation = 0;
  short rate = 0;
};

// Puts the display's mode back should this program end without doing so itself (a call of
// exit, a signal, a crash, even SIGKILL): X servers keep a changed mode after its client is
// gone. The guard is a small process of its own, started before the first mode change, that
// waits on a pipe; the pipe closes when this program ends, however it ends, and the guard then
// sets the saved configuration on a connection of its own. It ignores the signals of the
// terminal, so that Ctrl+C ends the program but not its guard.
class nq_DisplayModeGuard {
 public:
  nq_DisplayModeGuard() = default;
  // Leaves the guard armed: a program ending after this still gets its mode back.
  ~nq_DisplayModeGuard();
  nq_DisplayModeGuard(const nq_DisplayModeGuard&) = delete;
  nq_DisplayModeGuard& operator=(const nq_DisplayModeGuard&) = delete;

  // Starts a guard for the display of this name (as DisplayString gives it) that will restore
  // saved; a guard started before is dismissed first. False when no process could be started.
  bool start(const std::string& displayName, const nq_ScreenConfig& saved);
  // The program restored the mode itself: the guard ends without touching the display.
  void dismiss();
  bool isArmed() const { return pid_ > 0; }
  pid_t getPid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;  // write end; closing it without a byte makes the guard restore
};

// Sets a screen configuration (size found by width and height) on the display of this name,
// over a connection of its own. False when the display or the size cannot be had.
bool nq_ApplyScreenConfig(const std::string& displayName, const nq_ScreenConfig& config);
