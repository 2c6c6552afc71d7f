#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nq/framework/InputDevices.h>
#include <nq/platform/KeyCodes.h>
#include <nq/platform/Keyboard.h>

namespace {

// Compares member by member, since a memcmp over the whole record could also compare padding
// bytes, whose values are unspecified.
bool sameState(const nqut_JoystickState& a, const nqut_JoystickState& b) {
  return std::memcmp(a.buttons, b.buttons, sizeof(a.buttons)) == 0 && a.up == b.up &&
         a.down == b.down && a.left == b.left && a.right == b.right &&
         std::memcmp(a.x, b.x, sizeof(a.x)) == 0 && std::memcmp(a.y, b.y, sizeof(a.y)) == 0 &&
         a.hat == b.hat;
}

// Text for failure messages. std::to_string turns the byte-sized flags into numbers, where
// streaming them would print characters; released buttons are left out.
std::string describe(const nqut_JoystickState& s) {
  std::string text = "up " + std::to_string(s.up) + " down " + std::to_string(s.down) +
                     " left " + std::to_string(s.left) + " right " + std::to_string(s.right);
  for (int i = 0; i < 3; ++i)
    text += " stick" + std::to_string(i) + " (" + std::to_string(s.x[i]) + ", " +
            std::to_string(s.y[i]) + ")";
  text += " hat " + std::to_string(s.hat) + " buttons";
  for (int k = 0; k < 32; ++k)
    if (s.buttons[k]) text += " " + std::to_string(k);
  return text;
}

// Input devices on a scripted keyboard and no game controller.
class InputDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devices_.setControllerOpener([](std::size_t) {
      return std::vector<std::unique_ptr<nq_Joystick>>();
    });
  }

  // Presses exactly these keys and reads them.
  nqut_JoystickState joystickWith(std::initializer_list<int> codes) {
    // Keys held by an earlier call are dropped first, so the result depends on the given codes
    // alone. The poll is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    keyboard_.releaseAll();
    for (int code : codes) keyboard_.setDown(code);
    EXPECT_EQ(devices_.poll(), NQUT_INPUT_OK);
    return devices_.getJoystick(0);
  }

  nq_ScriptedKeyboard keyboard_;
  // devices_ is never handed the keyboard; this guard makes keyboard_ the one it reads. It refers
  // to keyboard_ and so has to be declared after it.
  nq_ScopedKeyboard scoped_{keyboard_};
  nqut_InputDevices devices_;
};

TEST_F(InputDevicesTest, ClearedRecordIsCentred) {
  const nqut_JoystickState state;
  for (int k = 0; k < 32; ++k) EXPECT_EQ(state.buttons[k], 0);
  EXPECT_EQ(state.up + state.down + state.left + state.right, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state.x[i] | state.y[i], 0);
  // Centred is -1 because 0 is a real direction, up.
  EXPECT_EQ(state.hat, -1);
}

TEST_F(InputDevicesTest, StartPollReleaseWithoutControllers) {
  // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/nqut_no_joysticks_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = folder;
  // Replaces the opener from SetUp with the real search, pointed at an empty folder. The path is
  // captured by value, so the stored function does not depend on the local variable.
  devices_.setControllerOpener(
      [path](std::size_t limit) { return nq_OpenJoysticks(limit, path); });

  EXPECT_FALSE(devices_.isStarted());
  EXPECT_EQ(devices_.poll(), NQUT_INPUT_NOT_STARTED);
  EXPECT_EQ(devices_.start(0x1234), NQUT_INPUT_OK);
  EXPECT_TRUE(devices_.isStarted());
  EXPECT_EQ(devices_.getWindow(), 0x1234ul);
  EXPECT_EQ(devices_.getControllerCount(), 0);
  keyboard_.setDown(NQ_KC_RIGHT);
  EXPECT_EQ(devices_.poll(), NQUT_INPUT_OK);
  EXPECT_EQ(devices_.getJoystick(0).x[0], 1000);
  // The keyboard drives joystick 0 alone; the other indices give a cleared record even while a key
  // is held.
  EXPECT_TRUE(sameState(devices_.getJoystick(1), nqut_JoystickState{}));
  EXPECT_TRUE(sameState(devices_.getJoystick(15), nqut_JoystickState{}));
  devices_.release();
  EXPECT_FALSE(devices_.isStarted());
  EXPECT_EQ(devices_.poll(), NQUT_INPUT_NOT_STARTED);
  devices_.release();  // twice is harmless
  // The right arrow is still held on the scripted keyboard, so the check below shows that start()
  // leaves an empty table until the next poll.
  EXPECT_EQ(devices_.start(0), NQUT_INPUT_OK);
  EXPECT_FALSE(devices_.isKeyDown(NQ_KC_RIGHT)) << "start clears the key states";
  rmdir(folder);
}

TEST_F(InputDevicesTest, KeyboardThatCannotBeRead) {
  keyboard_.setFailing(true);
  EXPECT_EQ(devices_.start(0), NQUT_INPUT_KEYBOARD_LOST);

  keyboard_.setFailing(false);
  ASSERT_EQ(devices_.start(0), NQUT_INPUT_OK);
  keyboard_.setDown(NQ_KC_LEFT);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  // The key is let go while reads fail, so the table and the real keys now differ and an
  // overwritten table would be noticed.
  keyboard_.releaseAll();
  keyboard_.setFailing(true);
  // Counted as a difference because the start and poll above may have read the keyboard too.
  const int readsBefore = keyboard_.readCount();
  EXPECT_EQ(devices_.poll(), NQUT_INPUT_KEYBOARD_LOST);
  EXPECT_EQ(keyboard_.readCount() - readsBefore, 2) << "read once more before giving up";
  EXPECT_TRUE(devices_.isKeyDown(NQ_KC_LEFT)) << "a failed read leaves the table as it was";
  EXPECT_EQ(devices_.getJoystick(0).x[0], -1000);
  keyboard_.setFailing(false);
  // Polling works again without another start(), and this read finally sees the released key.
  EXPECT_EQ(devices_.poll(), NQUT_INPUT_OK);
  EXPECT_FALSE(devices_.isKeyDown(NQ_KC_LEFT));
}

TEST_F(InputDevicesTest, EmulatedJoystickFollowsTheKeyboardAsOfTheLatestPoll) {
  ASSERT_EQ(devices_.start(0), NQUT_INPUT_OK);
  keyboard_.setDown(NQ_KC_RIGHT);
  EXPECT_EQ(devices_.getJoystick(0).x[0], 0) << "not polled yet";
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  EXPECT_EQ(devices_.getJoystick(0).x[0], 1000);
  keyboard_.setUp(NQ_KC_RIGHT);
  EXPECT_EQ(devices_.getJoystick(0).x[0], 1000);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  EXPECT_EQ(devices_.getJoystick(0).x[0], 0);
}

TEST_F(InputDevicesTest, EmulatedStickZeroAndHatFromTheArrowsAndTheKeypad) {
  ASSERT_EQ(devices_.start(0), NQUT_INPUT_OK);
  struct Expected {
    int up, down, left, right, x, y, hat;
  };
  // The y axis grows downwards, so up gives -1000. Opposite arrows cancel on the axis while both
  // direction flags stay set. The hat counts hundredths of a degree clockwise from up: keypad 9
  // gives 4500 and keypad 6 gives 9000.
  const struct {
    std::vector<int> keys;
    Expected expected;
  } cases[] = {
      {{}, {0, 0, 0, 0, 0, 0, -1}},
      {{NQ_KC_RIGHT}, {0, 0, 0, 1, 1000, 0, -1}},
      {{NQ_KC_LEFT}, {0, 0, 1, 0, -1000, 0, -1}},
      {{NQ_KC_UP}, {1, 0, 0, 0, 0, -1000, -1}},
      {{NQ_KC_DOWN}, {0, 1, 0, 0, 0, 1000, -1}},
      {{NQ_KC_LEFT, NQ_KC_RIGHT}, {0, 0, 1, 1, 0, 0, -1}},
      {{NQ_KC_UP, NQ_KC_DOWN, NQ_KC_RIGHT}, {1, 1, 0, 1, 1000, 0, -1}},
      {{NQ_KC_UP, NQ_KC_LEFT}, {1, 0, 1, 0, -1000, -1000, -1}},
      {{NQ_KC_NUMPAD7}, {0, 0, 0, 0, 0, 0, 31500}},
      {{NQ_KC_NUMPAD8}, {0, 0, 0, 0, 0, 0, 0}},
      {{NQ_KC_NUMPAD9}, {0, 0, 0, 0, 0, 0, 4500}},
      {{NQ_KC_NUMPAD4}, {0, 0, 0, 0, 0, 0, 27000}},
      {{NQ_KC_NUMPAD6}, {0, 0, 0, 0, 0, 0, 9000}},
      {{NQ_KC_NUMPAD1}, {0, 0, 0, 0, 0, 0, 22500}},
      {{NQ_KC_NUMPAD2}, {0, 0, 0, 0, 0, 0, 18000}},
      {{NQ_KC_NUMPAD3}, {0, 0, 0, 0, 0, 0, 13500}},
      // Several hat keys: the later one in the order 7 8 9 4 6 1 2 3 wins.
      {{NQ_KC_NUMPAD3, NQ_KC_NUMPAD7}, {0, 0, 0, 0, 0, 0, 13500}},
      {{NQ_KC_NUMPAD8, NQ_KC_NUMPAD7}, {0, 0, 0, 0, 0, 0, 0}},
      {{NQ_KC_NUMPAD6, NQ_KC_NUMPAD4}, {0, 0, 0, 0, 0, 0, 9000}},
      // Keys the emulation does not use, and the keypad's centre.
      {{NQ_KC_NUMPAD5, NQ_KC_Z, NQ_KC_SPACE, NQ_KC_RETURN, NQ_KC_NONE}, {0, 0, 0, 0, 0, 0, -1}},
      {{NQ_KC_RIGHT, NQ_KC_NUMPAD2}, {0, 0, 0, 1, 1000, 0, 18000}},
  };
  for (const auto& c : cases) {
    keyboard_.releaseAll();
    for (int code : c.keys) keyboard_.setDown(code);
    ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
    // Starts cleared, so the comparison also proves that the buttons and sticks 1 and 2 stay
    // untouched.
    nqut_JoystickState expected;
    expected.up = static_cast<uint8_t>(c.expected.up);
    expected.down = static_cast<uint8_t>(c.expected.down);
    expected.left = static_cast<uint8_t>(c.expected.left);
    expected.right = static_cast<uint8_t>(c.expected.right);
    expected.x[0] = static_cast<int16_t>(c.expected.x);
    expected.y[0] = static_cast<int16_t>(c.expected.y);
    expected.hat = c.expected.hat;
    const nqut_JoystickState got = devices_.getJoystick(0);
    std::string keys;
    for (int code : c.keys) keys += std::to_string(code) + " ";
    EXPECT_TRUE(sameState(got, expected)) << "keys " << keys << ": " << describe(got);
  }
}

TEST_F(InputDevicesTest, EmulatedButtonsAndOtherSticksFollowOnlyTheirAssignedKeys) {
  ASSERT_EQ(devices_.start(0), NQUT_INPUT_OK);
  // By default no key drives a button or sticks 1 and 2, whatever is held.
  std::vector<int> many;
  // The four arrows are left out because they drive stick 0; all other codes from 1 to 255 are
  // held at once.
  for (int code = 1; code < 256; ++code)
    if (code != NQ_KC_UP && code != NQ_KC_DOWN && code != NQ_KC_LEFT && code != NQ_KC_RIGHT)
      many.push_back(code);
  keyboard_.releaseAll();
  for (int code : many) keyboard_.setDown(code);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  nqut_JoystickState state = devices_.getJoystick(0);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(state.buttons[k], 0) << k;
  for (int i = 1; i < 3; ++i) EXPECT_EQ(state.x[i] | state.y[i], 0) << i;

  // Pairs: 0 stick 1 y, 1 stick 1 x, 2 stick 2 y, 3 stick 2 x; (negative, positive).
  devices_.setEmulationAxisKeys(0, NQ_KC_W, NQ_KC_S);
  devices_.setEmulationAxisKeys(1, NQ_KC_A, NQ_KC_D);
  devices_.setEmulationAxisKeys(2, NQ_KC_I, NQ_KC_K);
  devices_.setEmulationAxisKeys(3, NQ_KC_J, NQ_KC_L);
  devices_.setEmulationAxisKeys(4, NQ_KC_Q, NQ_KC_E);  // no such pair
  devices_.setEmulationButtonKey(0, NQ_KC_Z);
  devices_.setEmulationButtonKey(31, NQ_KC_X);
  // 32 and -1 lie just outside the valid 0 to 31. C is held in the next step, and the count of one
  // pressed button shows that it drives nothing.
  devices_.setEmulationButtonKey(32, NQ_KC_C);  // no such button
  devices_.setEmulationButtonKey(-1, NQ_KC_C);

  // W is the negative key of pair 0, giving y[1] = -1000, and D the positive key of pair 1, giving
  // x[1] = 1000. Q belongs to the rejected pair 4 and must have no effect.
  state = joystickWith({NQ_KC_W, NQ_KC_D, NQ_KC_K, NQ_KC_J, NQ_KC_L, NQ_KC_Z, NQ_KC_C, NQ_KC_Q});
  EXPECT_EQ(state.y[1], -1000);
  EXPECT_EQ(state.x[1], 1000);
  EXPECT_EQ(state.y[2], 1000);
  EXPECT_EQ(state.x[2], 0) << "both keys of a pair cancel";
  EXPECT_EQ(state.x[0] | state.y[0], 0);
  EXPECT_EQ(state.buttons[0], 1);
  EXPECT_EQ(state.buttons[31], 0);
  // A pressed button holds 1, so the sum is the number of pressed buttons.
  int pressed = 0;
  for (int k = 0; k < 32; ++k) pressed += state.buttons[k];
  EXPECT_EQ(pressed, 1);

  state = joystickWith({NQ_KC_S, NQ_KC_A, NQ_KC_I, NQ_KC_X});
  EXPECT_EQ(state.y[1], 1000);
  EXPECT_EQ(state.x[1], -1000);
  EXPECT_EQ(state.y[2], -1000);
  EXPECT_EQ(state.buttons[0], 0);
  EXPECT_EQ(state.buttons[31], 1);
  EXPECT_EQ(state.up + state.down + state.left + state.right, 0) << "only stick 0 sets flags";
}

}  // namespace
