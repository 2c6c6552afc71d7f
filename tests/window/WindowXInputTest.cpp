// End-to-end input: real key, button and wheel events sent to the X server through XTest
// (xdotool), read back through FLTK by the drawing window.
#include <gtest/gtest.h>

#include <FL/x.H>

#include <cstdlib>
#include <string>

#include "support/PrivateXServer.h"
#include "WindowTestUtil.h"

using window_test::Host;
using window_test::pumpUntil;

namespace {

void hideWindow(void* window) { static_cast<Fl_Window*>(window)->hide(); }

bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

bool xdotool(const std::string& args) {
  return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

class WindowXInputTest : public ::testing::Test {
 protected:
  static constexpr int kX = 20;
  static constexpr int kY = 15;
  static constexpr int kW = 80;
  static constexpr int kH = 60;

  WindowXInputTest() : host(kX, kY, kW, kH, 200, 140) {}

  void SetUp() override {
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(useOwnXServer());
    ASSERT_TRUE(host.showAndDraw());
  }
  void TearDown() override {
    // The X server outlives this test: leave no key or button down.
    if (haveXdotool()) {
      xdotool("keyup a keyup Left keyup Shift_L keyup F5 keyup q");
      xdotool("mouseup 1 mouseup 3");
    }
    Fl::check();
  }

  // Moves the pointer to window coordinates (x, y) of the drawing window.
  bool moveTo(int x, int y) {
    const std::string args = "mousemove " + std::to_string(Host<>::kTopX + kX + x) + " " +
                             std::to_string(Host<>::kTopY + kY + y);
    return xdotool(args) && pumpUntil([&] {
             int px = 0;
             int py = 0;
             Fl::get_mouse(px, py);
             return px == Host<>::kTopX + kX + x && py == Host<>::kTopY + kY + y;
           });
  }

  Host<> host;
};

TEST_F(WindowXInputTest, KeysFollowTheKeyboardStateAndTheInsideRule) {
  nq_Window& window = *host.inner;
  ASSERT_TRUE(moveTo(10, 10));
  EXPECT_TRUE(window.isMouseInside());
  EXPECT_FALSE(window.keyDown('a'));

  ASSERT_TRUE(xdotool("keydown a"));
  EXPECT_TRUE(pumpUntil([&] { return window.keyDown('a'); }));
  EXPECT_TRUE(window.keyDown('a', true));
  EXPECT_FALSE(window.keyDown('b'));

  ASSERT_TRUE(moveTo(kW + 5, 10));  // in the top-level window, right of the drawing window
  EXPECT_FALSE(window.isMouseInside());
  EXPECT_TRUE(window.keyDown('a'));
  EXPECT_FALSE(window.keyDown('a', true));

  ASSERT_TRUE(xdotool("keyup a"));
  EXPECT_TRUE(pumpUntil([&] { return !window.keyDown('a'); }));
}

TEST_F(WindowXInputTest, SpecialKeys) {
  nq_Window& window = *host.inner;
  struct Case {
    const char* name;
    nq_SpecialKey key;
  };
  for (const Case& c : {Case{"Left", NQ_LEFT}, Case{"Shift_L", NQ_SHIFT_L}, Case{"F5", NQ_F5}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(window.specialKeyDown(c.key));
    ASSERT_TRUE(xdotool(std::string("keydown ") + c.name));
    EXPECT_TRUE(pumpUntil([&] { return window.specialKeyDown(c.key); }));
    EXPECT_FALSE(window.specialKeyDown(NQ_RIGHT));
    ASSERT_TRUE(xdotool(std::string("keyup ") + c.name));
    EXPECT_TRUE(pumpUntil([&] { return !window.specialKeyDown(c.key); }));
  }
}

TEST_F(WindowXInputTest, MousePositionAndButtons) {
  nq_Window& window = *host.inner;
  ASSERT_TRUE(moveTo(33, 22));
  int x = -2;
  int y = -2;
  EXPECT_TRUE(pumpUntil([&] {
    window.mousePosition(x, y, true);
    return x == 33 && y == 22;
  })) << x << "," << y;

  ASSERT_TRUE(xdotool("mousedown 1"));
  EXPECT_TRUE(pumpUntil([&] { return window.mouseButtonDown(NQ_MOUSE1, true); }));
  EXPECT_FALSE(window.mouseButtonDown(NQ_MOUSE3));
  ASSERT_TRUE(xdotool("mouseup 1"));
  EXPECT_TRUE(pumpUntil([&] { return !window.mouseButtonDown(NQ_MOUSE1); }));

  ASSERT_TRUE(xdotool("mousedown 3"));
  EXPECT_TRUE(pumpUntil([&] { return window.mouseButtonDown(NQ_MOUSE3); }));
  ASSERT_TRUE(xdotool("mouseup 3"));
  EXPECT_TRUE(pumpUntil([&] { return !window.mouseButtonDown(NQ_MOUSE3); }));

  // Outside, the inside-only position is (-1, -1).
  ASSERT_TRUE(moveTo(-10, 5));
  window.mousePosition(x, y, true);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}

TEST_F(WindowXInputTest, WheelIsTakenOnce) {
  nq_Window& window = *host.inner;
  ASSERT_TRUE(moveTo(10, 10));
  window.takeWheel();
  ASSERT_TRUE(xdotool("click 5"));  // towards the user
  EXPECT_TRUE(pumpUntil([] { return Fl::event_dy() != 0; }));
  EXPECT_EQ(window.takeWheel(), 1);
  EXPECT_EQ(window.takeWheel(), 0);
  ASSERT_TRUE(xdotool("click 4"));  // away from the user
  EXPECT_TRUE(pumpUntil([] { return Fl::event_dy() != 0; }));
  EXPECT_EQ(window.takeWheel(), -1);
  EXPECT_EQ(window.takeWheel(), 0);
}

TEST_F(WindowXInputTest, LastKeyNeedsTheFocus) {
  nq_Window& window = *host.inner;
  ASSERT_TRUE(moveTo(10, 10));
  const std::string id = std::to_string(static_cast<unsigned long>(fl_xid(host.outer.get())));
  ASSERT_TRUE(xdotool("windowfocus --sync " + id));
  ASSERT_TRUE(pumpUntil([&] { return Fl::focus() != nullptr; }));
  ASSERT_TRUE(xdotool("key q"));
  EXPECT_TRUE(pumpUntil([&] { return window.lastKey() == 'q'; }));

  // Without the focus, later keys are not latched.
  Fl::focus(nullptr);
  ASSERT_TRUE(xdotool("key a"));
  pumpUntil([] { return Fl::event_key() == 'a'; }, 0.5);
  EXPECT_EQ(window.lastKey(), 'q');
}

TEST_F(WindowXInputTest, WaitClickReturnsTheClickPosition) {
  nq_Window& window = *host.inner;
  ASSERT_TRUE(moveTo(41, 27));
  // Should the click never arrive, closing the windows ends the wait.
  Fl::add_timeout(10.0, hideWindow, host.outer.get());
  // The button is polled: a press and release handled by one event pass would go unseen, so the
  // button stays down for a while.
  ASSERT_EQ(std::system("(sleep 0.3; xdotool mousedown 1; sleep 0.5; xdotool mouseup 1) "
                        ">/dev/null 2>&1 &"),
            0);
  int x = 0;
  int y = 0;
  window.waitClick(x, y);
  Fl::remove_timeout(hideWindow, host.outer.get());
  EXPECT_TRUE(host.outer->shown()) << "timed out";
  EXPECT_EQ(x, 41);
  EXPECT_EQ(y, 27);
  // Let the scripted release happen here rather than during a later test.
  EXPECT_TRUE(pumpUntil([&] { return !window.mouseButtonDown(NQ_MOUSE1); }));
}

}  // namespace
