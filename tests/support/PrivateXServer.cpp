/*
 * Runs child X servers for tests that cannot share a display. startXvfb spawns the server and
 * learns its display number through a pipe, stopProcess ends and reaps a child, and useOwnXServer
 * ties a new server to FLTK's connection in this process. A pid of -1 means there is no child.
 */
#include "support/PrivateXServer.h"

#include <FL/x.H>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

bool startXvfb(const std::string& screen, bool terminateWithLastClient, pid_t& pid,
               std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The server writes its display number to its standard output, which is the pipe.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  std::vector<std::string> args = {"Xvfb", "-displayfd", "1", "-screen", "0", screen,
                                   "-nolisten", "tcp"};
  if (terminateWithLastClient) args.push_back("-terminate");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid = -1;
  const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a server that exits early gives end of file at once
  // instead of the ten second poll timeout.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (spawned && poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!spawned) pid = -1;
  // An empty number covers a failed spawn, a timeout and an early exit alike; stopProcess ignores
  // the -1 of a failed spawn.
  if (number.empty()) {
    stopProcess(pid);
    return false;
  }
  display = ":" + number;
  return true;
}

void stopProcess(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int waited = 0; waited < 3000; waited += 50) {
    // Polls up to 60 times, 50 ms apart; a matching waitpid also reaps the child.
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

bool useOwnXServer() {
  if (fl_display != nullptr) return true;
  pid_t pid = -1;
  std::string display;
  if (!startXvfb("640x480x24", true, pid, display)) return false;
  setenv("DISPLAY", display.c_str(), 1);
  // Connected now, the server (started with -terminate) ends when this connection closes, that
  // is when this process ends, however it ends.
  fl_open_display();
  return fl_display != nullptr;
}
