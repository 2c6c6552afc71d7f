// Full screen for real: an application in a process of its own on Xorg with the dummy video
// driver (real display modes with refresh rates) and openbox (the full-screen window state),
// switched with Alt+Enter through XTest, and ended in every way a program can end.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nq/framework/Application.h>
#include "support/PrivateXServer.h"

namespace {

// Set in the application's process, naming how it is to end.
const char* const kChildVariable = "NQ_FULLSCREEN_TEST_END";

bool have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The application's side: an 800 x 600 window that runs until it is closed; 'q' calls exit
// without tearing anything down.
void runApplication() {
  std::unique_ptr<nqut_Application> app(new nqut_Application);
  app->getInputDevices().setControllerOpener(
      [](std::size_t) { return std::vector<std::unique_ptr<nq_Joystick>>(); });
  app->setWindowSize(800, 600);
  app->open();
  while (app->update()) {
    if (app->getKeyState('q') == NQUT_KEY_PRESSED) std::exit(0);
  }
}

bool isApplicationProcess() { return std::getenv(kChildVariable) != nullptr; }

class FullScreenXorgTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (isApplicationProcess()) return;
    for (const char* program : {"Xorg", "openbox", "xdotool"}) {
      if (!have(program)) GTEST_SKIP() << program << " is not installed";
    }
    char dir[] = "/tmp/nq-xorg-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    if (!startXorgDummy(dir_, server_, display_)) {
      // Without a console, Xorg starts only for root (as in CI).
      if (geteuid() != 0) GTEST_SKIP() << "Xorg does not start for this user";
      FAIL() << "Xorg did not start; see " << dir_ << "/xorg.log";
    }
    ASSERT_TRUE(startWindowManager(display_, windowManager_));
    x_ = XOpenDisplay(display_.c_str());
    ASSERT_NE(x_, nullptr);
    ASSERT_TRUE(screenIs(1280, 1024));
  }
  void TearDown() override {
    if (isApplicationProcess()) return;
    if (app_ > 0) {
      kill(app_, SIGKILL);
      waitpid(app_, nullptr, 0);
    }
    if (x_) XCloseDisplay(x_);
    stopProcess(windowManager_);
    stopProcess(server_);
    if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
  }

  // Starts this test again in a process of its own, where it runs the application.
  void startApplication(const std::string& end) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    ASSERT_TRUE(spawnOnDisplay({"/proc/self/exe", filter}, display_,
                               {std::string(kChildVariable) + "=" + end},
                               dir_ + "/application.log", app_));
    window_ = xdotoolLine("search --sync --name \"^NQUT Window$\"");
    ASSERT_FALSE(window_.empty()) << applicationLog();
    ASSERT_TRUE(xdotool("windowactivate --sync " + window_));
  }

  std::string applicationLog() {
    std::ifstream in(dir_ + "/application.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool xdotool(const std::string& args) {
    return std::system(("DISPLAY=" + display_ + " timeout 10 xdotool " + args +
                        " >/dev/null 2>&1")
                           .c_str()) == 0;
  }
  std::string xdotoolLine(const std::string& args) {
    std::FILE* out =
        popen(("DISPLAY=" + display_ + " timeout 10 xdotool " + args + " 2>/dev/null").c_str(),
              "r");
    if (!out) return std::string();
    char line[64] = {};
    const bool got = std::fgets(line, sizeof line, out) != nullptr;
    pclose(out);
    std::string s = got ? line : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }

  // Whether the screen has (or within three seconds gets) this size.
  bool screenIs(int w, int h) {
    for (int waited = 0; waited < 3000; waited += 50) {
      XRRScreenConfiguration* config = XRRGetScreenInfo(x_, DefaultRootWindow(x_));
      if (!config) return false;
      Rotation rotation = 0;
      const int index = XRRConfigCurrentConfiguration(config, &rotation);
      int count = 0;
      XRRScreenSize* sizes = XRRConfigSizes(config, &count);
      const bool match = index >= 0 && index < count && sizes[index].width == w &&
                         sizes[index].height == h && XRRConfigCurrentRate(config) == 60;
      XRRFreeScreenConfigInfo(config);
      if (match) return true;
      pause(50);
    }
    return false;
  }

  // The main window's place on the screen as the server has it.
  bool windowCovers(int w, int h) {
    for (int waited = 0; waited < 3000; waited += 50) {
      Window root = 0;
      Window child = 0;
      int x = 0;
      int y = 0;
      unsigned width = 0;
      unsigned height = 0;
      unsigned border = 0;
      unsigned depth = 0;
      const Window id = std::strtoul(window_.c_str(), nullptr, 10);
      if (XGetGeometry(x_, id, &root, &x, &y, &width, &height, &border, &depth) &&
          XTranslateCoordinates(x_, id, root, 0, 0, &x, &y, &child) && x == 0 && y == 0 &&
          static_cast<int>(width) == w && static_cast<int>(height) == h) {
        return true;
      }
      pause(50);
    }
    return false;
  }

  std::string dir_;
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  pid_t app_ = -1;
  std::string display_;
  std::string window_;
  Display* x_ = nullptr;
};

TEST_F(FullScreenXorgTest, AltEnterSwitchesToTheSmallestFittingModeAndBack) {
  if (isApplicationProcess()) return runApplication();
  startApplication("window");
  ASSERT_TRUE(xdotool("key alt+Return"));
  EXPECT_TRUE(screenIs(800, 600)) << "800 x 600 at 60 Hz is offered";
  EXPECT_TRUE(windowCovers(800, 600)) << "the main window covers the screen";
  ASSERT_TRUE(xdotool("windowactivate --sync " + window_ + " key alt+Return"));
  EXPECT_TRUE(screenIs(1280, 1024)) << "leaving gives the desktop's mode back";
  ASSERT_TRUE(xdotool("windowactivate --sync " + window_ + " key Escape"));  // closes it
  int status = -1;
  ASSERT_EQ(waitpid(app_, &status, 0), app_);
  app_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << applicationLog();
}

// However the program ends, the desktop's mode comes back.
TEST_P(FullScreenXorgTest, TheDesktopModeComesBackHoweverTheProgramEnds) {
  if (isApplicationProcess()) return runApplication();
  const std::string end = GetParam();
  startApplication(end);
  ASSERT_TRUE(xdotool("key alt+Return"));
  ASSERT_TRUE(screenIs(800, 600)) << applicationLog();
  if (end == "close") {
    ASSERT_TRUE(xdotool("windowactivate --sync " + window_ + " key Escape"));
  } else if (end == "exit") {
    ASSERT_TRUE(xdotool("windowactivate --sync " + window_ + " key q"));
  } else {
    const int signal = end == "SIGINT"    ? SIGINT
                       : end == "SIGTERM" ? SIGTERM
                       : end == "crash"   ? SIGSEGV
                                          : SIGKILL;
    kill(app_, signal);
  }
  ASSERT_EQ(waitpid(app_, nullptr, 0), app_);
  app_ = -1;
  EXPECT_TRUE(screenIs(1280, 1024)) << "ended by " << end;
}

INSTANTIATE_TEST_SUITE_P(Ends, FullScreenXorgTest,
                         ::testing::Values("close", "exit", "SIGINT", "SIGTERM", "crash",
                                           "SIGKILL"));

}  // namespace
