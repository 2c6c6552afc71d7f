#include "support/PrivateXServer.h"

#include <FL/x.H>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Starts an X server whose arguments include "-displayfd 1" and waits for the display number it
// writes to its standard output.
bool startServer(std::vector<std::string> args, pid_t& pid, std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The server writes its display number to its standard output, which is the pipe.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid = -1;
  const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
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
  if (!spawned) pid = -1;
  if (number.empty()) {
    stopProcess(pid);
    return false;
  }
  display = ":" + number;
  return true;
}

const char* const kXorgDummyConfig = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024" "1024x768" "800x600"
    Virtual 1280 1024
  EndSubSection
EndSection
)";

}  // namespace

bool startXvfb(const std::string& screen, bool terminateWithLastClient, pid_t& pid,
               std::string& display) {
  std::vector<std::string> args = {"Xvfb", "-displayfd", "1", "-screen", "0", screen,
                                   "-nolisten", "tcp"};
  // Without -noreset the server resets whenever its last client leaves, and a client that
  // connects during the reset is dropped.
  args.push_back(terminateWithLastClient ? "-terminate" : "-noreset");
  return startServer(args, pid, display);
}

bool startXorgDummy(const std::string& dir, pid_t& pid, std::string& display) {
  const std::string config = dir + "/xorg.conf";
  std::FILE* file = std::fopen(config.c_str(), "w");
  if (!file) return false;
  std::fputs(kXorgDummyConfig, file);
  std::fclose(file);
  // -sharevts and the config's DontVTSwitch keep Xorg off the consoles; -noreset keeps it
  // running between clients.
  return startServer({"Xorg", "-displayfd", "1", "-config", config, "-noreset", "-nolisten",
                      "tcp", "-sharevts", "-novtswitch", "-logfile", dir + "/xorg.log"},
                     pid, display);
}

bool spawnOnDisplay(const std::vector<std::string>& args, const std::string& display,
                    const std::vector<std::string>& extraEnv, const std::string& outputFile,
                    pid_t& pid) {
  std::vector<std::string> entries = extraEnv;
  entries.push_back("DISPLAY=" + display);
  // An entry given replaces the inherited one of that name (getenv finds the first).
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const char* equals = std::strchr(*e, '=');
    const std::size_t nameLength = equals ? static_cast<std::size_t>(equals - *e) + 1 : 0;
    bool replaced = false;
    for (const std::string& entry : entries) {
      replaced = replaced || (nameLength > 0 && entry.compare(0, nameLength, *e, nameLength) == 0);
    }
    if (!replaced) env.push_back(*e);
  }
  env.insert(env.end(), entries.begin(), entries.end());
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid = -1;
  const bool spawned =
      posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) pid = -1;
  return spawned;
}

bool startWindowManager(const std::string& display, pid_t& pid) {
  if (!spawnOnDisplay({"openbox"}, display, {}, "", pid)) return false;
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  bool up = false;
  for (int waited = 0; waited < 5000 && !up; waited += 50) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                       &format, &count, &after, &data);
    up = data != nullptr && count == 1;
    if (data) XFree(data);
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(x);
  return up;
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
