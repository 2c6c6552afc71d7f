// The ballgame program on an X server of its own (Xvfb): real key events through XTest
// (xdotool), screenshots with tools/screenshot, closing with tools/close_window. The private
// server keeps the test's key presses away from tests that run at the same time and read the
// keyboard of the shared test display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <nq/image/Image.h>
#include "support/PrivateXServer.h"

namespace {

bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// The build folder: the test program lives in its tests/ subfolder.
std::string buildDir() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  std::string exe(buffer, static_cast<size_t>(n));
  std::string dir = exe.substr(0, exe.find_last_of('/'));
  return dir.substr(0, dir.find_last_of('/'));
}

// Standard output of a shell command, trimmed at the first line end.
std::string firstLine(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::string();
  char line[256] = {0};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  if (!got) return std::string();
  std::string s(line);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

int run(const std::string& command) { return std::system(command.c_str()); }

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits up to `ms` for the child. Once it has ended, pid becomes -1 and the result is its
// exit code (-1 when a signal ended it); -2 while it is still running.
int waitExit(pid_t& pid, int ms) {
  for (int waited = 0; waited <= ms; waited += 50) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pause(50);
  }
  return -2;
}

// The amber ball is the only yellow thing in the scene (the targets are red, the cubes green,
// the background blue): mean column of its pixels.
bool ballCentre(const nq_Image& image, double& x) {
  double sum = 0.0;
  int count = 0;
  for (int y = 0; y < image.getHeight(); ++y) {
    for (int i = 0; i < image.getWidth(); ++i) {
      if (image.getR(i, y) > 180 && image.getG(i, y) > 150 && image.getB(i, y) < 120) {
        sum += i;
        ++count;
      }
    }
  }
  if (count < 100) return false;
  x = sum / count;
  return true;
}

class BallGameProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string build = buildDir();
    game_ = build + "/ballgame";
    screenshot_ = build + "/tools/screenshot";
    close_ = build + "/tools/close_window";
    if (!isExecutable(game_) || !isExecutable(screenshot_) || !isExecutable(close_)) {
      GTEST_SKIP() << "ballgame or the tools are not built in " << build;
    }
    if (run("command -v xdotool >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "xdotool or Xvfb is missing";
    }
    ASSERT_TRUE(startServer()) << "no private X server";
  }

  void TearDown() override {
    stopProcess(game_pid_);
    stopProcess(server_pid_);
  }

  // A private server, ready once a client gets through.
  bool startServer() {
    if (!startXvfb("1024x768x24", false, server_pid_, display_)) return false;
    for (int i = 0; i < 50; ++i) {
      if (x("xdotool getmouselocation >/dev/null 2>&1") == 0) return true;
      pause(100);
    }
    return false;
  }

  // A shell command run against the private server.
  int x(const std::string& command) { return run("DISPLAY=" + display_ + " " + command); }

  bool startGame() {
    // A sanitized build reports the X and Mesa libraries' own leaks at exit; not ours.
    return spawnOnDisplay({game_}, display_,
                          {std::string("LSAN_OPTIONS=suppressions=") + NQ_LSAN_SUPPRESSIONS +
                           ":print_suppressions=0"},
                          "", game_pid_);
  }

  std::string findWindow() {
    for (int i = 0; i < 200 && game_pid_ > 0 && waitExit(game_pid_, 0) == -2; ++i) {
      const std::string id = firstLine("DISPLAY=" + display_ +
                                       " xdotool search --name '^NQUT Window$' 2>/dev/null");
      if (!id.empty()) return id;
      pause(100);
    }
    return std::string();
  }

  bool shoot(const std::string& file, const std::string& window, nq_Image& image) {
    const std::string path = ::testing::TempDir() + file;
    if (x(screenshot_ + " " + path + " " + window) != 0) return false;
    return image.readPNG(path);
  }

  std::string game_;
  std::string screenshot_;
  std::string close_;
  std::string display_;
  pid_t server_pid_ = -1;
  pid_t game_pid_ = -1;
};

}  // namespace

TEST_F(BallGameProgramTest, ArrowKeyRollsTheBallAndClosingTheWindowExitsWithZero) {
  ASSERT_TRUE(startGame());
  const std::string window = findWindow();
  ASSERT_FALSE(window.empty()) << "the game window did not appear";
  x("xdotool windowfocus " + window + " >/dev/null 2>&1");
  // A loaded machine may take a while to draw the first frames of the sanitized build.
  nq_Image before;
  double x0 = 0.0;
  bool seen = false;
  for (int i = 0; i < 100 && !seen; ++i) {
    pause(200);
    seen = shoot("game_before.png", window, before) && ballCentre(before, x0);
  }
  ASSERT_TRUE(seen) << "no ball in the window";
  ASSERT_EQ(before.getWidth(), 800);
  ASSERT_EQ(before.getHeight(), 600);
  // The ball starts in the middle of the window (its lit, yellow side faces right).
  EXPECT_NEAR(x0, before.getWidth() / 2.0, 40.0);

  // Left: on that side nothing stands between the camera and the ball's path. The ball rolls
  // one unit a frame while the key is held; held until it has rolled a few units (bounded).
  x("xdotool keydown Left");
  nq_Image after;
  double x1 = x0;
  bool rolled = false;
  for (int i = 0; i < 50 && !rolled; ++i) {
    pause(100);
    rolled = shoot("game_after.png", window, after) && ballCentre(after, x1) && x1 < x0 - 40.0;
  }
  x("xdotool keyup Left");
  EXPECT_TRUE(rolled) << "the ball stayed near x = " << x1;
  EXPECT_EQ(after.getWidth(), before.getWidth());

  ASSERT_EQ(x(close_ + " " + window), 0);
  EXPECT_EQ(waitExit(game_pid_, 15000), 0);
}
