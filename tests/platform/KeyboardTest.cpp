#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstdlib>

#include "support/PrivateXServer.h"
#include <nq/platform/Keyboard.h>
#include <nq/platform/X11Keyboard.h>
#include <nq/platform/XDisplay.h>

namespace {

// Adds up the states, which counts keys as long as each state is 0 or 1. Comparing the sum shows
// that no key other than the expected ones is down.
int countDown(const nq_KeyStates& states) {
  int down = 0;
  for (uint8_t state : states) down += state;
  return down;
}

TEST(ScriptedKeyboardTest, KeysGoDownAndUpAsScripted) {
  nq_ScriptedKeyboard keyboard;
  nq_KeyStates states;
  ASSERT_TRUE(keyboard.read(states));
  EXPECT_EQ(countDown(states), 0);

  keyboard.setDown(NQ_KC_RIGHT);
  keyboard.setDown(NQ_KC_Z);
  ASSERT_TRUE(keyboard.read(states));
  EXPECT_EQ(states[NQ_KC_RIGHT], 1);
  EXPECT_EQ(states[NQ_KC_Z], 1);
  EXPECT_EQ(countDown(states), 2);
  EXPECT_TRUE(keyboard.isDown(NQ_KC_Z));

  keyboard.setUp(NQ_KC_Z);
  EXPECT_FALSE(keyboard.isDown(NQ_KC_Z));
  EXPECT_TRUE(keyboard.isDown(NQ_KC_RIGHT));
  keyboard.releaseAll();
  EXPECT_FALSE(keyboard.isDown(NQ_KC_RIGHT));
}

TEST(ScriptedKeyboardTest, CodesOutsideTheTableAreIgnoredAndUp) {
  nq_ScriptedKeyboard keyboard;
  keyboard.setDown(-1);
  // Valid codes are 0 to 255, so 256 is the first one past the end and 255, used below, is the
  // last that works.
  keyboard.setDown(256);
  nq_KeyStates states;
  keyboard.read(states);
  EXPECT_EQ(countDown(states), 0);
  EXPECT_FALSE(keyboard.isDown(-1));
  EXPECT_FALSE(keyboard.isDown(256));
  keyboard.setDown(255);
  EXPECT_TRUE(keyboard.isDown(255));
}

TEST(ScriptedKeyboardTest, FailingKeyboardReadsAllUp) {
  nq_ScriptedKeyboard keyboard;
  keyboard.setDown(NQ_KC_UP);
  keyboard.setFailing(true);
  nq_KeyStates states;
  // Filled with 1 beforehand, so zeros afterwards prove that the failing read cleared the table
  // itself.
  states.fill(1);
  EXPECT_FALSE(keyboard.read(states));
  EXPECT_EQ(countDown(states), 0);
  keyboard.setFailing(false);
  EXPECT_TRUE(keyboard.isDown(NQ_KC_UP)) << "the scripted state survives the failure";
  // One is the failed read() and the other the isDown() just above, so isDown() counts as a read
  // too.
  EXPECT_EQ(keyboard.readCount(), 2);
}

TEST(CurrentKeyboardTest, XKeyboardByDefaultReplacedAndRestored) {
  nq_KeyboardSource& x11 = nq_GetKeyboard();
  EXPECT_NE(dynamic_cast<nq_X11Keyboard*>(&x11), nullptr);
  nq_ScriptedKeyboard scripted;
  {
    nq_ScopedKeyboard scoped(scripted);
    EXPECT_EQ(&nq_GetKeyboard(), &scripted);
    scripted.setDown(NQ_KC_LEFT);
    EXPECT_TRUE(nq_GetKeyboard().isDown(NQ_KC_LEFT));
  }
  EXPECT_EQ(&nq_GetKeyboard(), &x11);
  // The return value is the source set before, with null standing for the default X keyboard.
  // Setting null again restores that default, and must happen before the local scripted keyboard
  // goes out of scope.
  EXPECT_EQ(nq_SetKeyboard(&scripted), nullptr);
  EXPECT_EQ(nq_SetKeyboard(nullptr), &scripted);
}

// These need the X server the tests run under.
TEST(X11KeyboardTest, KeycodeTableFollowsTheServersKeymap) {
  ASSERT_TRUE(useOwnXServer()) << "tests on the shared server would see each other";
  Display* display = nq_XDisplay();
  ASSERT_NE(display, nullptr);
  nq_X11Keyboard keyboard;
  const struct {
    KeySym keysym;
    int code;
  } cases[] = {{XK_z, NQ_KC_Z},        {XK_x, NQ_KC_X},           {XK_1, NQ_KC_1},
               {XK_Up, NQ_KC_UP},      {XK_Left, NQ_KC_LEFT},     {XK_Return, NQ_KC_RETURN},
               {XK_Alt_L, NQ_KC_LALT}, {XK_Escape, NQ_KC_ESCAPE}, {XK_F1, NQ_KC_F1}};
  for (const auto& c : cases) {
    // Keycodes depend on the server's keymap, so they are looked up by keysym instead of being
    // written down. Xlib returns 0 for a keysym that no key produces.
    const KeyCode keycode = XKeysymToKeycode(display, c.keysym);
    ASSERT_NE(keycode, 0) << XKeysymToString(c.keysym);
    EXPECT_EQ(keyboard.keyCodeOf(keycode), c.code) << XKeysymToString(c.keysym);
  }
  EXPECT_EQ(keyboard.keyCodeOf(-1), NQ_KC_NONE);
  EXPECT_EQ(keyboard.keyCodeOf(256), NQ_KC_NONE);
}

TEST(X11KeyboardTest, KeyPressedOnTheServerReadsDown) {
  ASSERT_TRUE(useOwnXServer()) << "tests on the shared server would see each other";
  nq_KeyboardSource& keyboard = nq_GetKeyboard();
  nq_KeyStates states;
  ASSERT_TRUE(keyboard.read(states));
  EXPECT_EQ(states[NQ_KC_PAUSE], 0);
  // xdotool presses the key on the server itself, so the source has to see it without any window
  // having the focus.
  ASSERT_EQ(std::system("xdotool keydown Pause"), 0);
  ASSERT_TRUE(keyboard.read(states));
  // Remembered instead of checked here, so that the key is released before the result is judged.
  const bool downWhilePressed = states[NQ_KC_PAUSE] == 1;
  ASSERT_EQ(std::system("xdotool keyup Pause"), 0);
  EXPECT_TRUE(downWhilePressed);
  ASSERT_TRUE(keyboard.read(states));
  EXPECT_EQ(states[NQ_KC_PAUSE], 0);
}

}  // namespace
