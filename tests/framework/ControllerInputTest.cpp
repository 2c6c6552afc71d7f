#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <vector>

#include <nq/framework/InputDevices.h>
#include <nq/platform/Joystick.h>
#include <nq/platform/KeyCodes.h>
#include <nq/platform/Keyboard.h>

namespace {

// Game controllers fed through pipes: the test writes kernel event records.
class ControllerInputTest : public ::testing::Test {
 protected:
  ~ControllerInputTest() override {
    // Closes the write ends that are still open; unplug() leaves -1 behind so that a descriptor is
    // not closed twice. The read ends were handed to nq_Joystick::adopt().
    for (int fd : writeEnds_)
      if (fd >= 0) close(fd);
  }

  // A pad with axes X, Y, Z, Rx, Ry, Rz, hat x, hat y and 12 buttons.
  std::unique_ptr<nq_Joystick> makePad() {
    int fds[2];
    if (pipe(fds) != 0) return nullptr;
    writeEnds_.push_back(fds[1]);
    // The number in an axis event is an index into this list, so 3 is Rx, 5 is Rz, and 6 and 7 are
    // the hat. Reordering the list changes what the axis() calls mean.
    return nq_Joystick::adopt(fds[0], 8, 12,
                              {NQ_JOY_AXIS_X, NQ_JOY_AXIS_Y, NQ_JOY_AXIS_Z, NQ_JOY_AXIS_RX,
                               NQ_JOY_AXIS_RY, NQ_JOY_AXIS_RZ, NQ_JOY_AXIS_HAT_X,
                               NQ_JOY_AXIS_HAT_Y});
  }

  // Starts the devices with `count` pads.
  void startWith(int count) {
    // The opener notes the limit but does not obey it, which lets a test return more pads than
    // were asked for. It captures this, so it must not be called after the fixture is gone.
    devices_.setControllerOpener([this, count](std::size_t limit) {
      openerLimit_ = limit;
      std::vector<std::unique_ptr<nq_Joystick>> pads;
      for (int i = 0; i < count; ++i) pads.push_back(makePad());
      return pads;
    });
    ASSERT_EQ(devices_.start(0), NQUT_INPUT_OK);
  }

  void send(int pad, uint8_t type, uint8_t number, int16_t value) {
    // The record must match the layout of nq_JoystickEvent and be written whole, which the
    // returned size confirms. The leading 0 is the event's time.
    const nq_JoystickEvent event{0, value, type, number};
    ASSERT_EQ(write(writeEnds_[static_cast<size_t>(pad)], &event, sizeof(event)),
              static_cast<ssize_t>(sizeof(event)));
  }
  void axis(int pad, int number, int16_t raw) { send(pad, NQ_JOY_EVENT_AXIS, static_cast<uint8_t>(number), raw); }
  void button(int pad, int number, bool down) {
    send(pad, NQ_JOY_EVENT_BUTTON, static_cast<uint8_t>(number), down ? 1 : 0);
  }
  void unplug(int pad) {
    // With the only write end closed, the reader meets end of file, which stands for a pulled
    // plug.
    close(writeEnds_[static_cast<size_t>(pad)]);
    writeEnds_[static_cast<size_t>(pad)] = -1;
  }

  nq_ScriptedKeyboard keyboard_;
  nq_ScopedKeyboard scoped_{keyboard_};
  nqut_InputDevices devices_;
  std::vector<int> writeEnds_;
  size_t openerLimit_ = 0;
};

// Raw kernel values and what they read as: −32767 … 32767 is −1000 … 1000, then the dead
// zone (200) and the saturation (900) of the controller apply.
constexpr int16_t kRaw550 = 18022;   // 550: scales to 500
// Between dead zone and saturation lie 700 steps: (550 - 200) * 1000 / 700 = 500, while (549 -
// 200) * 1000 / 700 = 498.57 reads as 498. The two values lie on either side of the 500 at which
// the direction flags switch.
constexpr int16_t kRaw549 = 17989;   // 549: scales to 498
constexpr int16_t kRaw200 = 6553;    // 200: inside the dead zone
constexpr int16_t kRawFull = 32767;  // 1000

TEST_F(ControllerInputTest, AxesGoToTheirStickSlotsScaledByDeadZoneAndSaturation) {
  startWith(1);
  EXPECT_EQ(openerLimit_, 16u);
  EXPECT_EQ(devices_.getControllerCount(), 1);
  // X → stick 0 x, Y → stick 0 y, Z → stick 1 x, Rz → stick 1 y, Rx → stick 2 x, Ry → stick 2 y.
  axis(0, 0, kRaw550);
  axis(0, 1, -kRawFull);
  axis(0, 2, kRaw200);
  // Numbers and sticks cross over here: 3 is Rx and lands on stick 2, while 5 is Rz and lands on
  // stick 1.
  axis(0, 3, -kRaw550);
  axis(0, 4, kRawFull);
  axis(0, 5, kRaw549);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  const nqut_JoystickState state = devices_.getJoystick(0);
  EXPECT_EQ(state.x[0], 500);
  EXPECT_EQ(state.y[0], -1000);
  EXPECT_EQ(state.x[1], 0);
  EXPECT_EQ(state.y[1], 498);
  EXPECT_EQ(state.x[2], -500);
  EXPECT_EQ(state.y[2], 1000);
}

TEST_F(ControllerInputTest, DirectionFlagsAtTheThresholdsOfStickZero) {
  startWith(1);
  const struct {
    int16_t x, y;
    int up, down, left, right;
  } cases[] = {{kRaw550, 0, 0, 0, 0, 1},         {kRaw549, 0, 0, 0, 0, 0},
               {-kRaw550, 0, 0, 0, 1, 0},        {-kRaw549, 0, 0, 0, 0, 0},
               {0, -kRaw550, 1, 0, 0, 0},        {0, kRaw550, 0, 1, 0, 0},
               {0, -kRaw549, 0, 0, 0, 0},        {kRawFull, kRawFull, 0, 1, 0, 1},
               {-kRawFull, -kRawFull, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    // Both axes are sent for every case, since an axis keeps its last value until a new event
    // arrives. Negative y is up.
    axis(0, 0, c.x);
    axis(0, 1, c.y);
    // Stick 1 does not set flags.
    axis(0, 2, kRawFull);
    ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
    const nqut_JoystickState s = devices_.getJoystick(0);
    EXPECT_EQ(s.up, c.up) << c.x << "," << c.y;
    EXPECT_EQ(s.down, c.down) << c.x << "," << c.y;
    EXPECT_EQ(s.left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(s.right, c.right) << c.x << "," << c.y;
  }
}

TEST_F(ControllerInputTest, ButtonsHatAndTheControllerReplacesTheEmulation) {
  startWith(1);
  // These keys would push the emulated stick to the right, so x[0] and right staying 0 shows that
  // the keyboard is ignored.
  keyboard_.setDown(NQ_KC_RIGHT);
  keyboard_.setDown(NQ_KC_NUMPAD6);
  button(0, 0, true);
  button(0, 11, true);
  axis(0, 6, -kRawFull);  // hat left and up
  axis(0, 7, -kRawFull);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  nqut_JoystickState s = devices_.getJoystick(0);
  EXPECT_EQ(s.buttons[0], 1);
  EXPECT_EQ(s.buttons[11], 1);
  int pressed = 0;
  for (int k = 0; k < 32; ++k) pressed += s.buttons[k];
  EXPECT_EQ(pressed, 2);
  // The hat is an angle in hundredths of a degree, clockwise from up: up and left is 315 degrees.
  // Centred reads as -1.
  EXPECT_EQ(s.hat, 31500);
  EXPECT_EQ(s.x[0], 0) << "the arrow keys do not drive a real controller";
  EXPECT_EQ(s.right, 0);

  // Button 11 gets no release event, so it must still read 1 after this poll.
  button(0, 0, false);
  axis(0, 6, 0);
  axis(0, 7, 0);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  s = devices_.getJoystick(0);
  EXPECT_EQ(s.buttons[0], 0);
  EXPECT_EQ(s.buttons[11], 1);
  EXPECT_EQ(s.hat, -1);
  // Only joystick 0 is emulated, and only without controllers.
  EXPECT_EQ(devices_.getJoystick(1).hat, -1);
  EXPECT_EQ(devices_.getJoystick(1).buttons[11], 0);
}

TEST_F(ControllerInputTest, EachControllerHasItsOwnRecord) {
  startWith(3);
  EXPECT_EQ(devices_.getControllerCount(), 3);
  axis(1, 0, kRawFull);
  button(2, 3, true);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  EXPECT_EQ(devices_.getJoystick(0).x[0], 0);
  EXPECT_EQ(devices_.getJoystick(1).x[0], 1000);
  EXPECT_EQ(devices_.getJoystick(1).right, 1);
  EXPECT_EQ(devices_.getJoystick(2).buttons[3], 1);
  EXPECT_EQ(devices_.getJoystick(1).buttons[3], 0);
  EXPECT_EQ(devices_.getJoystick(3).hat, -1);
}

TEST_F(ControllerInputTest, ALostControllerReadsClearedAndStopsThePoll) {
  startWith(3);
  axis(0, 0, kRawFull);
  axis(1, 0, kRawFull);
  button(1, 2, true);
  axis(2, 0, kRawFull);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  // This event stays unread: poll() goes through the pads in order and stops at pad 1, so pad 2
  // keeps its old 1000 instead of turning to -1000.
  axis(2, 0, -kRawFull);
  unplug(1);
  EXPECT_EQ(devices_.poll(), NQUT_INPUT_CONTROLLER_LOST);
  const nqut_JoystickState lost = devices_.getJoystick(1);
  EXPECT_EQ(lost.x[0], 0);
  EXPECT_EQ(lost.right, 0);
  EXPECT_EQ(lost.buttons[2], 0);
  EXPECT_EQ(lost.hat, -1);
  EXPECT_EQ(devices_.getJoystick(0).x[0], 1000) << "polled before the lost one";
  EXPECT_EQ(devices_.getJoystick(2).x[0], 1000) << "not polled after the lost one";
  EXPECT_EQ(devices_.poll(), NQUT_INPUT_CONTROLLER_LOST) << "stays lost";
  EXPECT_EQ(devices_.getControllerCount(), 3);
}

TEST_F(ControllerInputTest, AtMostSixteenControllersAndReleaseForgetsThem) {
  // The opener returns one pad too many; the devices keep 16, so 15 is the last valid index and 16
  // reads as a neutral state.
  startWith(17);
  EXPECT_EQ(devices_.getControllerCount(), 16);
  axis(15, 0, kRawFull);
  ASSERT_EQ(devices_.poll(), NQUT_INPUT_OK);
  EXPECT_EQ(devices_.getJoystick(15).x[0], 1000);
  EXPECT_EQ(devices_.getJoystick(16).x[0], 0);
  devices_.release();
  EXPECT_EQ(devices_.getControllerCount(), 0);
  EXPECT_EQ(devices_.getJoystick(15).x[0], 0);
  EXPECT_EQ(devices_.getJoystick(15).hat, -1);
}

}  // namespace
