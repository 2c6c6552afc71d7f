// Key edge states of a running application from real key events, sent to an X server of this
// test's own through XTest (xdotool) while the application runs its frames.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nq/framework/Application.h>
#include "support/PrivateXServer.h"

extern char** environ;

namespace {

bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// One xdotool run, in the background while the frames go on.
class Script {
 public:
  explicit Script(const std::string& commands) {
    std::vector<std::string> args = {"xdotool"};
    std::istringstream words(commands);
    for (std::string word; words >> word;) args.push_back(word);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Script() {
    if (running()) kill(pid_, SIGKILL);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  bool started() const { return pid_ > 0 || done_; }
  bool running() {
    if (pid_ <= 0) return false;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      done_ = true;
    }
    return pid_ > 0;
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
};

class KeyStatesXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(useOwnXServer()) << "key events of other tests would mix with this one's";
    app_.reset(new nqut_Application);
    app_->getInputDevices().setControllerOpener(
        [](std::size_t) { return std::vector<std::unique_ptr<nq_Joystick>>(); });
    app_->setWindowSize(200, 150);
    app_->open();
    Fl_Window* main = app_->getMainWindow();
    for (int i = 0; i < 250 && !app_->getWindow()->isDrawn(); ++i) Fl::wait(0.02);
    ASSERT_TRUE(app_->getWindow()->isDrawn());
    const std::string id = std::to_string(static_cast<unsigned long>(fl_xid(main)));
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id + " mousemove " +
                           std::to_string(main->x() + 50) + " " +
                           std::to_string(main->y() + 50) + " >/dev/null 2>&1")
                              .c_str()),
              0);
    for (int i = 0; i < 10; ++i) app_->update();
  }
  void TearDown() override {
    if (haveXdotool()) std::system("xdotool keyup z keyup Left >/dev/null 2>&1");
    app_.reset();
  }

  // Runs frames while the script runs and a few after, recording the edge state of 'z' (and of
  // Left) in every frame.
  void runFrames(Script& script) {
    ASSERT_TRUE(script.started());
    for (int after = 0; after < 20;) {
      ASSERT_TRUE(app_->update());
      z_.push_back(app_->getKeyState('z'));
      left_.push_back(app_->getSpecialKeyState(NQ_LEFT));
      if (!script.running()) ++after;
    }
  }

  static int count(const std::vector<nqut_KeyState>& frames, nqut_KeyState state) {
    int n = 0;
    for (nqut_KeyState s : frames) n += s == state ? 1 : 0;
    return n;
  }

  // Every frame follows from the one before: pressed and released alternate, held comes only
  // after pressed or held, up only after released or up.
  static void expectConsistent(const std::vector<nqut_KeyState>& frames) {
    bool down = false;
    for (size_t i = 0; i < frames.size(); ++i) {
      const bool startsDown = frames[i] == NQUT_KEY_RELEASED || frames[i] == NQUT_KEY_HELD;
      ASSERT_EQ(startsDown, down) << "frame " << i;
      down = frames[i] == NQUT_KEY_PRESSED || frames[i] == NQUT_KEY_HELD;
    }
    EXPECT_FALSE(down) << "the key ends up";
  }

  std::unique_ptr<nqut_Application> app_;
  std::vector<nqut_KeyState> z_;
  std::vector<nqut_KeyState> left_;
};

TEST_F(KeyStatesXTest, EveryTapGivesOnePressedAndOneReleasedFrame) {
  constexpr int kTaps = 50;
  // 5 ms taps at random moments: gaps of 3 to 40 ms against frames of 16.7 ms, so that many
  // taps begin and end between two frames and others straddle a snapshot.
  std::random_device device;
  const unsigned seed = device();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> gapMs(3, 40);
  std::string commands = "sleep 0.1";
  for (int i = 0; i < kTaps; ++i) {
    char gap[32];
    std::snprintf(gap, sizeof gap, "%.3f", gapMs(random) / 1000.0);
    commands += std::string(" keydown z sleep 0.005 keyup z sleep ") + gap;
  }
  Script script(commands);
  runFrames(script);
  SCOPED_TRACE("seed " + std::to_string(seed));
  EXPECT_EQ(count(z_, NQUT_KEY_PRESSED), kTaps);
  EXPECT_EQ(count(z_, NQUT_KEY_RELEASED), kTaps);
  expectConsistent(z_);
}

TEST_F(KeyStatesXTest, AHeldKeyIsPressedOnceThenHeldThroughTheAutoRepeat) {
  // Repeats from 100 ms on, every 20 ms, on this test's own server.
  XkbSetAutoRepeatRate(fl_display, XkbUseCoreKbd, 100, 20);
  XAutoRepeatOn(fl_display);
  unsigned delay = 0;
  unsigned interval = 0;
  XkbGetAutoRepeatRate(fl_display, XkbUseCoreKbd, &delay, &interval);
  XSync(fl_display, False);
  static int keyPresses = 0;
  keyPresses = 0;
  const auto countPresses = [](void* event, void*) {
    const XEvent* e = static_cast<const XEvent*>(event);
    if (e->type == KeyPress && XkbKeycodeToKeysym(fl_display, e->xkey.keycode, 0, 0) == 'z')
      ++keyPresses;
    return 0;
  };
  Fl::add_system_handler(countPresses, nullptr);
  Script script("keydown z sleep 0.5 keyup z");
  runFrames(script);
  Fl::remove_system_handler(countPresses);
  // The repeats reach the filter as presses (detectable repeat, as asked for) or, where a server
  // does not offer that, as release-press pairs that FLTK folds into one press.
  XKeyboardState keyboard;
  XGetKeyboardControl(fl_display, &keyboard);
  EXPECT_EQ(keyboard.global_auto_repeat, AutoRepeatModeOn);
  Bool supported = False;
  const bool detectable = XkbGetDetectableAutoRepeat(fl_display, &supported);
  SCOPED_TRACE("repeat delay " + std::to_string(delay) + " ms, interval " +
               std::to_string(interval) + " ms, presses seen " + std::to_string(keyPresses) +
               ", detectable " + std::to_string(detectable));
  if (detectable) {
    EXPECT_GT(keyPresses, 1) << "the server repeated the key";
  }
  EXPECT_EQ(count(z_, NQUT_KEY_PRESSED), 1);
  EXPECT_EQ(count(z_, NQUT_KEY_RELEASED), 1);
  // Half a second at 60 frames per second; a busy machine draws fewer frames.
  EXPECT_GT(count(z_, NQUT_KEY_HELD), 5) << "held for half a second";
  expectConsistent(z_);
}

// The game's jump: "z" pressed right after an arrow key was let go.
TEST_F(KeyStatesXTest, APressRightAfterAnotherKeysReleaseIsNotLost) {
  constexpr int kTries = 8;
  std::string commands = "sleep 0.1";
  for (int i = 0; i < kTries; ++i) {
    commands += " keydown Left sleep 0.1 keyup Left keydown z sleep 0.3 keyup z";
  }
  Script script(commands);
  runFrames(script);
  EXPECT_EQ(count(z_, NQUT_KEY_PRESSED), kTries);
  EXPECT_EQ(count(left_, NQUT_KEY_PRESSED), kTries);
  EXPECT_EQ(count(left_, NQUT_KEY_RELEASED), kTries);
  expectConsistent(z_);
  expectConsistent(left_);
}

}  // namespace
