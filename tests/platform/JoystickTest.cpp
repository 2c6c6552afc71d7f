#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include <nq/platform/Joystick.h>
#include <nq/platform/JoystickScale.h>

namespace {

// Values up to the dead zone give 0, and the rest is stretched so that saturation gives 1000. For
// 550 that is (550 - 200) * 1000 / (900 - 200) = 500. The fraction is dropped: 899 gives 699000 /
// 700 = 998.57, so 998. The sign is carried through, which keeps both sides symmetric.
TEST(JoystickScaleTest, DeadZoneAndSaturationWithTheDefaults) {
  const struct {
    int raw;
    int scaled;
  } cases[] = {{0, 0},       {200, 0},       {-200, 0},    {201, 1},      {-201, -1},
               {550, 500},   {-550, -500},   {899, 998},   {900, 1000},   {-900, -1000},
               {1000, 1000}, {-1000, -1000}, {5000, 1000}, {-5000, -1000}};
  for (const auto& c : cases) EXPECT_EQ(nq_JoystickScaleAxis(c.raw, 200, 900), c.scaled) << c.raw;
}

TEST(JoystickScaleTest, OtherDeadZonesAndSaturations) {
  const struct {
    int raw, deadZone, saturation, scaled;
  } cases[] = {{-737, 0, 1000, -737},
               {333, 0, 500, 666},
               {100, 100, 600, 0},
               {350, 100, 600, 500},
               {-1000, 100, 600, -1000},
               // saturation at or inside the dead zone: beyond the zone is full deflection
               {150, 100, 100, 1000},
               {-150, 100, 100, -1000},
               {50, 100, 100, 0},
               {301, 300, 200, 1000},
               {300, 300, 200, 0},
               // a negative dead zone counts as none
               {0, -50, 1000, 0},
               {500, -50, 1000, 500}};
  for (const auto& c : cases) {
    EXPECT_EQ(nq_JoystickScaleAxis(c.raw, c.deadZone, c.saturation), c.scaled)
        << c.raw << " d=" << c.deadZone << " s=" << c.saturation;
  }
}

TEST(JoystickScaleTest, RawKernelRangeToThousand) {
  const struct {
    int raw, value;
  } cases[] = {{0, 0},        {32767, 1000}, {-32767, -1000}, {-32768, -1000},
               {40000, 1000}, {16, 0},       {17, 1},         {-17, -1},
               {16384, 500},  {18022, 550},  {-18022, -550},  {29490, 900}};
  for (const auto& c : cases) EXPECT_EQ(nq_JoystickRawToRange(c.raw), c.value) << c.raw;
}

// Directions are hundredths of a degree, clockwise from up, with -1 for centred. Negative y is up.
// Just the signs count, so (5, -7) is the same as (1, -1).
TEST(JoystickScaleTest, HatDirections) {
  const struct {
    int x, y, direction;
  } cases[] = {{0, 0, -1},    {0, -1, 0},     {1, -1, 4500},  {1, 0, 9000},    {1, 1, 13500},
               {0, 1, 18000}, {-1, 1, 22500}, {-1, 0, 27000}, {-1, -1, 31500}, {5, -7, 4500}};
  for (const auto& c : cases) {
    EXPECT_EQ(nq_JoystickHatDirection(c.x, c.y), c.direction) << c.x << "," << c.y;
  }
}

// A joystick fed through a pipe: the test writes kernel event records, the device reads
// them without blocking.
class PipeJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Stored before the joystick is made, so TearDown closes the write end even if the assertion
    // below fails.
    writeEnd_ = fds[1];
    joystick_ = nq_Joystick::adopt(fds[0], 6, 12,
                                   {NQ_JOY_AXIS_X, NQ_JOY_AXIS_Y, NQ_JOY_AXIS_Z, NQ_JOY_AXIS_RZ,
                                    NQ_JOY_AXIS_HAT_X, NQ_JOY_AXIS_HAT_Y},
                                   "Pipe Pad");
    ASSERT_NE(joystick_, nullptr);
  }
  void TearDown() override { closeWriter(); }

  // Sends one whole record. The time is a fixed 1234, as no test looks at it.
  void send(uint8_t type, uint8_t number, int16_t value) {
    const nq_JoystickEvent event{1234, value, type, number};
    ASSERT_EQ(write(writeEnd_, &event, sizeof(event)), static_cast<ssize_t>(sizeof(event)));
  }
  // Resetting to -1 makes a second call harmless. A test may close the writer itself, and TearDown
  // then calls this again; closing the old number twice could hit a descriptor opened since.
  void closeWriter() {
    if (writeEnd_ >= 0) close(writeEnd_);
    writeEnd_ = -1;
  }

  int writeEnd_ = -1;
  std::unique_ptr<nq_Joystick> joystick_;
};

TEST_F(PipeJoystickTest, LayoutAsGiven) {
  EXPECT_EQ(joystick_->name(), "Pipe Pad");
  EXPECT_EQ(joystick_->axisCount(), 6);
  EXPECT_EQ(joystick_->buttonCount(), 12);
  EXPECT_EQ(joystick_->axisKind(3), NQ_JOY_AXIS_RZ);
  // Six axes make 5 the last valid index, so 6 and -1 test both sides of the range. A kind that
  // the layout lacks is also answered with -1.
  EXPECT_EQ(joystick_->axisKind(6), -1);
  EXPECT_EQ(joystick_->axisKind(-1), -1);
  EXPECT_EQ(joystick_->findAxis(NQ_JOY_AXIS_HAT_Y), 5);
  EXPECT_EQ(joystick_->findAxis(NQ_JOY_AXIS_RX), -1);
}

TEST_F(PipeJoystickTest, PollWithNothingWaitingReturnsAtOnce) {
  // An empty pipe whose writer is still open means no news, not a lost device, so poll() succeeds.
  EXPECT_TRUE(joystick_->poll());
  EXPECT_FALSE(joystick_->isLost());
  EXPECT_EQ(joystick_->axis(0), 0);
  EXPECT_EQ(joystick_->hat(), -1);
}

TEST_F(PipeJoystickTest, EventsSetAxesButtonsAndHatLatestWins) {
  send(NQ_JOY_EVENT_AXIS | NQ_JOY_EVENT_INIT, 0, 0);
  send(NQ_JOY_EVENT_BUTTON | NQ_JOY_EVENT_INIT, 3, 0);
  send(NQ_JOY_EVENT_AXIS, 0, 10000);
  send(NQ_JOY_EVENT_AXIS, 0, 18022);  // later value of the same axis wins
  // The lowest 16-bit value is kept as -32767, which makes the raw range symmetric.
  send(NQ_JOY_EVENT_AXIS, 1, -32768);
  send(NQ_JOY_EVENT_BUTTON, 3, 1);
  send(NQ_JOY_EVENT_BUTTON, 11, 1);
  send(NQ_JOY_EVENT_AXIS, 4, 32767);   // hat right
  send(NQ_JOY_EVENT_AXIS, 5, -32767);  // hat up
  // One poll() has to drain all the records above, in order, for the later value of axis 0 to win.
  ASSERT_TRUE(joystick_->poll());
  EXPECT_EQ(joystick_->rawAxis(0), 18022);
  EXPECT_EQ(joystick_->axis(0), 550);
  EXPECT_EQ(nq_JoystickScaleAxis(joystick_->axis(0), 200, 900), 500);
  EXPECT_EQ(joystick_->rawAxis(1), -32767);
  EXPECT_EQ(joystick_->axis(1), -1000);
  EXPECT_TRUE(joystick_->button(3));
  EXPECT_TRUE(joystick_->button(11));
  EXPECT_FALSE(joystick_->button(0));
  EXPECT_EQ(joystick_->hat(), 4500);

  send(NQ_JOY_EVENT_BUTTON, 3, 0);
  // With the vertical hat axis back at 0 and the horizontal one still right, the direction turns
  // from 4500 to 9000.
  send(NQ_JOY_EVENT_AXIS, 5, 0);
  ASSERT_TRUE(joystick_->poll());
  EXPECT_FALSE(joystick_->button(3));
  EXPECT_EQ(joystick_->hat(), 9000);
}

TEST_F(PipeJoystickTest, NumbersOutsideTheLayoutAndUnknownTypesAreIgnored) {
  // 6 and 12 are the first numbers past the layout's axes and buttons. The valid event for axis 2
  // comes last, to show that ignored records are still consumed and reading goes on after them.
  send(NQ_JOY_EVENT_AXIS, 6, 20000);
  send(NQ_JOY_EVENT_AXIS, 255, 20000);
  send(NQ_JOY_EVENT_BUTTON, 12, 1);
  send(0x04, 0, 20000);
  send(NQ_JOY_EVENT_AXIS, 2, -16384);
  ASSERT_TRUE(joystick_->poll());
  for (int axis = 0; axis < 6; ++axis) {
    EXPECT_EQ(joystick_->rawAxis(axis), axis == 2 ? -16384 : 0) << axis;
  }
  for (int button = 0; button < 12; ++button) EXPECT_FALSE(joystick_->button(button)) << button;
  EXPECT_EQ(joystick_->rawAxis(6), 0);
  EXPECT_FALSE(joystick_->button(12));
  EXPECT_FALSE(joystick_->button(-1));
}

TEST_F(PipeJoystickTest, PartialRecordWaitsForItsRest) {
  const nq_JoystickEvent event{1, 30000, NQ_JOY_EVENT_AXIS, 3};
  const char* bytes = reinterpret_cast<const char*>(&event);
  // The first five bytes must be kept over the poll() that finds them, without changing any axis
  // or counting as an error. The next poll() joins them with the rest.
  ASSERT_EQ(write(writeEnd_, bytes, 5), 5);
  ASSERT_TRUE(joystick_->poll());
  EXPECT_EQ(joystick_->rawAxis(3), 0);
  ASSERT_EQ(write(writeEnd_, bytes + 5, sizeof(event) - 5),
            static_cast<ssize_t>(sizeof(event) - 5));
  ASSERT_TRUE(joystick_->poll());
  EXPECT_EQ(joystick_->rawAxis(3), 30000);
}

TEST_F(PipeJoystickTest, ManyEventsAtOnceAreAllTaken) {
  // Everything is written before the first read, so the records must fit into the pipe's buffer,
  // or write() would block for good. Axis i % 6 gets value i, so the last value for axis 0 is 498,
  // for axis 5 it is 497 and for axis 1 it is 499.
  for (int i = 0; i < 500; ++i)
    send(NQ_JOY_EVENT_AXIS, static_cast<uint8_t>(i % 6), static_cast<int16_t>(i));
  ASSERT_TRUE(joystick_->poll());
  EXPECT_EQ(joystick_->rawAxis(0), 498);
  EXPECT_EQ(joystick_->rawAxis(5), 497);
  EXPECT_EQ(joystick_->rawAxis(1), 499);
}

TEST_F(PipeJoystickTest, LostDeviceReadsZerosAndCentredHat) {
  send(NQ_JOY_EVENT_AXIS, 0, 32767);
  send(NQ_JOY_EVENT_AXIS, 4, -32767);
  send(NQ_JOY_EVENT_BUTTON, 1, 1);
  ASSERT_TRUE(joystick_->poll());
  EXPECT_EQ(joystick_->hat(), 27000);
  // Closing the sole write end gives the reader end of file, which stands in for an unplugged
  // device. State set before the loss must not linger as a held button or a pushed stick.
  closeWriter();
  EXPECT_FALSE(joystick_->poll());
  EXPECT_TRUE(joystick_->isLost());
  EXPECT_EQ(joystick_->axis(0), 0);
  EXPECT_FALSE(joystick_->button(1));
  EXPECT_EQ(joystick_->hat(), -1);
  EXPECT_FALSE(joystick_->poll()) << "stays lost";
}

TEST(JoystickDeviceTest, AdoptRefusesBadArguments) {
  EXPECT_EQ(nq_Joystick::adopt(-1, 2, 2), nullptr);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_EQ(nq_Joystick::adopt(fds[0], -1, 2), nullptr);
  EXPECT_EQ(nq_Joystick::adopt(fds[0], 2, -1), nullptr);
  // The two refusals above leave no joystick behind, so the same read end is offered again with a
  // valid layout.
  std::unique_ptr<nq_Joystick> joystick = nq_Joystick::adopt(fds[0], 3, 0);
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(joystick->axisKind(2), NQ_JOY_AXIS_Z) << "without a map, axis i has kind i";
  EXPECT_EQ(joystick->hat(), -1) << "no hat axes";
  close(fds[1]);
}

// Gives each test its own empty directory, so real devices cannot affect the results.
class JoystickFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array is needed because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/nq_joystick_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // rmdir removes empty directories only, so the files go first. A file made without touch()
    // would keep the directory alive.
    for (const std::string& name : created_) unlink((folder_ + "/" + name).c_str());
    rmdir(folder_.c_str());
  }
  void touch(const std::string& name) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the test uses it.
    std::ofstream(folder_ + "/" + name) << "not a joystick";
    created_.push_back(name);
  }

  std::string folder_;
  std::vector<std::string> created_;
};

TEST_F(JoystickFolderTest, FindsJsDevicesInNumberOrder) {
  // Created out of order and mixed with near misses. Only "js" followed by nothing but digits
  // counts, and order is by number: as text, js10 would come before js2.
  for (const char* name : {"js10", "event0", "js2", "jsx", "js", "js1a", "mouse0", "js0"})
    touch(name);
  const std::vector<std::string> found = nq_FindJoystickDevices(folder_);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], folder_ + "/js0");
  EXPECT_EQ(found[1], folder_ + "/js2");
  EXPECT_EQ(found[2], folder_ + "/js10");
}

TEST_F(JoystickFolderTest, FilesThatAreNoJoysticksAreNotOpened) {
  touch("js0");
  touch("js1");
  // The names fit, but these are regular files. nq_JoystickCount() therefore reports what can be
  // opened as a joystick, not the number of matching names.
  EXPECT_EQ(nq_Joystick::open(folder_ + "/js0"), nullptr);
  EXPECT_TRUE(nq_OpenJoysticks(16, folder_).empty());
  EXPECT_EQ(nq_JoystickCount(folder_), 0);
}

TEST(JoystickDeviceTest, NoJoystickFolderMeansNoJoysticks) {
  EXPECT_TRUE(nq_FindJoystickDevices("/nonexistent/input").empty());
  EXPECT_EQ(nq_JoystickCount("/nonexistent/input"), 0);
  EXPECT_EQ(nq_Joystick::open("/nonexistent/input/js0"), nullptr);
}

TEST(JoystickDeviceTest, SystemJoysticksOpenWithinTheLimit) {
  // Usually none here; whatever is attached must be counted consistently and limited.
  const size_t found = nq_FindJoystickDevices().size();
  const int count = nq_JoystickCount();
  // A device file may exist and still not open as a joystick, so the count can be below the number
  // of names found but not above it.
  EXPECT_LE(static_cast<size_t>(count), found);
  EXPECT_EQ(nq_OpenJoysticks(16).size(), static_cast<size_t>(count < 16 ? count : 16));
  EXPECT_TRUE(nq_OpenJoysticks(0).empty());
}

}  // namespace
