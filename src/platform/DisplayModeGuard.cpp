#include <nq/platform/DisplayModeGuard.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The child keeps only the pipe (moved to descriptor 3) and /dev/null as its standard
// streams: a copy of the program's X connection would keep that connection and its windows
// alive after the program is gone, and copies of its output pipes would hold up whoever waits
// for them to close. Returns the pipe's descriptor.
int keepOnly(int fd) {
  if (fd != 3) {
    dup2(fd, 3);
    fd = 3;
  }
  if (close_range(4, ~0u, 0) != 0) {
    const long limit = sysconf(_SC_OPEN_MAX);
    const int last = limit > 0 && limit < 65536 ? static_cast<int>(limit) : 65536;
    for (int other = 4; other < last; ++other) close(other);
  }
  for (int stream = 0; stream < 3; ++stream) {
    close(stream);
    open("/dev/null", O_RDWR);  // takes the lowest free descriptor: this stream's
  }
  return fd;
}

[[noreturn]] void runGuard(int fd, const std::string& displayName, const nq_ScreenConfig& saved) {
  setsid();
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP}) signal(sig, SIG_IGN);
  fd = keepOnly(fd);
  char byte = 0;
  ssize_t n = 0;
  do {
    n = read(fd, &byte, 1);
  } while (n < 0 && errno == EINTR);
  // A byte: the program restored the mode itself. End of file: the program is gone.
  if (n == 0) nq_ApplyScreenConfig(displayName, saved);
  _exit(0);
}

}  // namespace

bool nq_ApplyScreenConfig(const std::string& displayName, const nq_ScreenConfig& config) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  bool applied = false;
  XRRScreenConfiguration* screen = XRRGetScreenInfo(display, DefaultRootWindow(display));
  if (screen != nullptr) {
    int count = 0;
    XRRScreenSize* sizes = XRRConfigSizes(screen, &count);
    for (int i = 0; i < count && !applied; ++i) {
      if (sizes[i].width != config.width || sizes[i].height != config.height) continue;
      applied = XRRSetScreenConfigAndRate(display, screen, DefaultRootWindow(display), i,
                                          config.rotation, config.rate,
                                          CurrentTime) == RRSetConfigSuccess;
    }
    XRRFreeScreenConfigInfo(screen);
  }
  XCloseDisplay(display);
  return applied;
}

nq_DisplayModeGuard::~nq_DisplayModeGuard() {
  // The pipe closes with this program; until then the guard waits.
  if (pipe_ >= 0) close(pipe_);
}

bool nq_DisplayModeGuard::start(const std::string& displayName, const nq_ScreenConfig& saved) {
  dismiss();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) runGuard(fds[0], displayName, saved);
  close(fds[0]);
  if (pid < 0) {
    close(fds[1]);
    return false;
  }
  pid_ = pid;
  pipe_ = fds[1];
  return true;
}

void nq_DisplayModeGuard::dismiss() {
  if (pipe_ < 0) return;
  const char done = 'r';
  ssize_t n = 0;
  do {
    n = write(pipe_, &done, 1);
  } while (n < 0 && errno == EINTR);
  close(pipe_);
  pipe_ = -1;
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  pid_ = -1;
}
