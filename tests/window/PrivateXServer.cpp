#include "PrivateXServer.h"

#include <FL/x.H>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

pid_t serverPid = 0;

void stopServer() {
  if (serverPid <= 0) return;
  kill(serverPid, SIGTERM);
  waitpid(serverPid, nullptr, 0);
  serverPid = 0;
}

// Starts Xvfb on a free display number, which it writes to the pipe.
bool startServer(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The server writes its display number to its standard output, which is the pipe.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  std::vector<std::string> args = {"Xvfb",       "-displayfd", "1",    "-screen",
                                   "0",          "640x480x24", "-nolisten", "tcp",
                                   "-terminate"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const bool spawned =
      posix_spawnp(&serverPid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (spawned && poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!spawned) serverPid = 0;
  if (number.empty()) {
    stopServer();
    return false;
  }
  display = ":" + number;
  return true;
}

}  // namespace

bool useOwnXServer() {
  if (fl_display != nullptr) return true;
  std::string display;
  if (!startServer(display)) return false;
  setenv("DISPLAY", display.c_str(), 1);
  // Connected now, the server (started with -terminate) ends when this connection closes, that
  // is when this process ends, however it ends.
  fl_open_display();
  return fl_display != nullptr;
}
