#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <signal.h>

#include <nq/platform/DisplayModes.h>
#include "support/PrivateXServer.h"

namespace {

// The order matters, since the first match wins. The 16-bit entry stands before the 24-bit one of
// the same size, and 800 x 600 exists at 75 Hz only, so a wrong depth or rate picks a visibly
// wrong mode.
std::vector<nq_DisplayMode> sampleModes() {
  return {{640, 480, 24, 60},  {800, 600, 24, 75},   {1024, 768, 16, 60},
          {1024, 768, 24, 60}, {1280, 1024, 24, 60}, {1280, 1024, 24, 85}};
}

TEST(ChooseDisplayModeTest, ModeOfDepthAndRateThatIsLargeEnough) {
  const struct {
    int depth, refresh, width, height;
    bool found;
    nq_DisplayMode mode;
  } cases[] = {{24, 60, 800, 600, true, {1024, 768, 24, 60}},  // no 800 x 600 at 60 Hz
               {24, 60, 640, 480, true, {640, 480, 24, 60}},   // exact size
               {24, 60, 641, 480, true, {1024, 768, 24, 60}},
               {16, 60, 800, 600, true, {1024, 768, 16, 60}},
               {24, 75, 700, 500, true, {800, 600, 24, 75}},
               {24, 85, 1280, 1024, true, {1280, 1024, 24, 85}},
               {24, 60, 1281, 600, false, {}},
               {32, 60, 100, 100, false, {}},
               {24, 59, 100, 100, false, {}}};
  for (const auto& c : cases) {
    nq_DisplayMode chosen{1, 2, 3, 4};
    EXPECT_EQ(nq_ChooseDisplayMode(sampleModes(), c.depth, c.refresh, c.width, c.height, &chosen),
              c.found)
        << c.width << "x" << c.height << " depth " << c.depth << " at " << c.refresh;
    const nq_DisplayMode expected = c.found ? c.mode : nq_DisplayMode{1, 2, 3, 4};
    EXPECT_TRUE(chosen == expected) << "got " << chosen.width << "x" << chosen.height;
  }
  EXPECT_FALSE(nq_ChooseDisplayMode({}, 24, 60, 1, 1, nullptr));
}

// RandR lists the largest size first; the choice is the smallest that fits, by area and then by
// width, wherever it stands in the list. A mode without a rate (0) counts as 60 Hz.
TEST(ChooseDisplayModeTest, SmallestLargeEnoughModeInAnyOrderWithUnknownRatesAs60Hz) {
  const std::vector<nq_DisplayMode> largestFirst = {
      {1280, 1024, 24, 60}, {1280, 960, 24, 85}, {1280, 960, 24, 60}, {1024, 768, 24, 60},
      {1152, 682, 24, 60},  {832, 624, 24, 75},  {800, 600, 24, 60},  {640, 480, 24, 60}};
  const struct {
    std::vector<nq_DisplayMode> modes;
    int width, height;
    nq_DisplayMode expected;
  } cases[] = {
      {largestFirst, 800, 600, {800, 600, 24, 60}},
      {largestFirst, 801, 600, {1152, 682, 24, 60}},     // 785,664 pixels against 786,432
      {largestFirst, 1000, 700, {1024, 768, 24, 60}},    // 1152 x 682 is not high enough
      {largestFirst, 1200, 900, {1280, 960, 24, 60}},    // the 85 Hz one does not count
      {{{1024, 768, 24, 60}, {768, 1024, 24, 60}}, 700, 700, {768, 1024, 24, 60}},  // same area
      {{{1280, 1024, 24, 0}, {1024, 768, 24, 0}}, 800, 600, {1024, 768, 24, 0}},   // Xvfb
  };
  for (const auto& c : cases) {
    nq_DisplayMode chosen;
    ASSERT_TRUE(nq_ChooseDisplayMode(c.modes, 24, 60, c.width, c.height, &chosen))
        << c.width << "x" << c.height;
    EXPECT_TRUE(chosen == c.expected) << c.width << "x" << c.height << ": got " << chosen.width
                                      << "x" << chosen.height << " at " << chosen.refresh;
  }
  EXPECT_EQ(nq_EffectiveRefresh(0), 60);
  EXPECT_EQ(nq_EffectiveRefresh(75), 75);
}

// Modes of a made-up display, remembering what was switched to.
class FakeDisplayModes : public nq_DisplayModes {
 public:
  bool current(nq_DisplayMode* mode) override {
    // The mode is filled in even when the call reports failure, so the caller has to go by the
    // return value.
    if (mode) *mode = current_;
    return readable_;
  }
  std::vector<nq_DisplayMode> list() override { return modes_; }
  bool change(const nq_DisplayMode& mode) override {
    // Recorded before the refusal, so a test can tell a refused attempt from none at all.
    changes_.push_back(mode);
    if (refuse_) return false;
    current_ = mode;
    return true;
  }
  bool restore() override { return true; }
  bool isChanged() const override { return !changes_.empty(); }

  nq_DisplayMode current_{1280, 1024, 24, 60};
  std::vector<nq_DisplayMode> modes_ = sampleModes();
  std::vector<nq_DisplayMode> changes_;
  bool readable_ = true;
  bool refuse_ = false;
};

TEST(EnterAtLeastTest, ScreenOfExactlyThatSizeKeepsTheMode) {
  FakeDisplayModes modes;
  modes.current_ = {800, 600, 24, 75};
  // Starting from -1 shows that the call wrote both sizes, also where the expected result is 0.
  int w = -1, h = -1;
  EXPECT_TRUE(modes.enterAtLeast(800, 600, &w, &h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_TRUE(modes.changes_.empty()) << "no display mode change";
}

TEST(EnterAtLeastTest, SwitchesToTheFirstLargeEnough60HzModeOfTheCurrentDepth) {
  FakeDisplayModes modes;
  // The screen starts at 1280 x 1024, larger than asked. That is not enough to stay in the mode;
  // only an exact match of the size is.
  int w = -1, h = -1;
  EXPECT_TRUE(modes.enterAtLeast(800, 600, &w, &h));
  ASSERT_EQ(modes.changes_.size(), 1u);
  EXPECT_TRUE(modes.changes_[0] == (nq_DisplayMode{1024, 768, 24, 60}));
  // The size reported is that of the mode entered, not the 800 x 600 requested.
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
}

TEST(EnterAtLeastTest, FailuresGiveFalseAndNoScreen) {
  {
    FakeDisplayModes modes;
    int w = -1, h = -1;
    // No listed mode is this large, so the search fails before any change is tried.
    EXPECT_FALSE(modes.enterAtLeast(1600, 1200, &w, &h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(modes.changes_.empty());
  }
  {
    FakeDisplayModes modes;
    modes.refuse_ = true;
    int w = -1, h = -1;
    EXPECT_FALSE(modes.enterAtLeast(800, 600, &w, &h));
    // One attempt was made and refused. There is no second try with the larger 1280 x 1024 mode,
    // which would also have fitted.
    EXPECT_EQ(modes.changes_.size(), 1u);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
  }
  {
    FakeDisplayModes modes;
    // Without a readable current mode there is no depth to search for, so no change is tried.
    modes.readable_ = false;
    int w = -1, h = -1;
    EXPECT_FALSE(modes.enterAtLeast(800, 600, &w, &h));
    EXPECT_TRUE(modes.changes_.empty());
    EXPECT_EQ(w, 0);
  }
}

// The X server the tests run under (Xvfb: RandR with one screen size).
TEST(XrandrDisplayModesTest, ListsTheModesAndTheCurrentOneIsAmongThem) {
  nq_XrandrDisplayModes modes;
  nq_DisplayMode current;
  ASSERT_TRUE(modes.current(&current));
  EXPECT_GT(current.width, 0);
  EXPECT_GT(current.height, 0);
  EXPECT_GE(current.depth, 8);
  const std::vector<nq_DisplayMode> list = modes.list();
  ASSERT_FALSE(list.empty());
  EXPECT_NE(std::find(list.begin(), list.end(), current), list.end())
      << current.width << "x" << current.height << " depth " << current.depth << " at "
      << current.refresh;
  // The list holds modes of the current depth only, which is why asking for another depth is
  // refused in the next test.
  for (const nq_DisplayMode& mode : list) EXPECT_EQ(mode.depth, current.depth);
}

TEST(XrandrDisplayModesTest, ModesNotOfferedAreRefusedAndNothingChanges) {
  nq_XrandrDisplayModes modes;
  nq_DisplayMode current;
  ASSERT_TRUE(modes.current(&current));
  // Each entry departs from the current mode in one respect: the size, the depth or the refresh
  // rate.
  const nq_DisplayMode refused[] = {
      {123, 45, current.depth, current.refresh},
      {current.width, current.height, current.depth + 8, current.refresh},
      {current.width, current.height, current.depth, current.refresh + 1}};
  for (const nq_DisplayMode& mode : refused) {
    EXPECT_FALSE(modes.change(mode)) << mode.width << "x" << mode.height;
    EXPECT_FALSE(modes.isChanged());
  }
  EXPECT_TRUE(modes.restore()) << "nothing to restore";
  nq_DisplayMode after;
  ASSERT_TRUE(modes.current(&after));
  EXPECT_TRUE(after == current);
}

TEST(XrandrDisplayModesTest, SwitchingToTheCurrentModeAndBack) {
  ASSERT_TRUE(useOwnXServer()) << "a switch disturbs other tests' windows";
  nq_XrandrDisplayModes modes;
  nq_DisplayMode current;
  ASSERT_TRUE(modes.current(&current));
  ASSERT_TRUE(modes.change(current));
  EXPECT_TRUE(modes.isChanged());
  EXPECT_TRUE(modes.getGuard().isArmed()) << "the first change starts the guard";
  const pid_t guard = modes.getGuard().getPid();
  EXPECT_TRUE(modes.restore());
  EXPECT_FALSE(modes.isChanged());
  EXPECT_FALSE(modes.getGuard().isArmed());
  EXPECT_NE(kill(guard, 0), 0) << "dismissed, the guard is gone";
  nq_DisplayMode after;
  ASSERT_TRUE(modes.current(&after));
  EXPECT_TRUE(after == current);
}

TEST(XrandrDisplayModesTest, EnterAtLeastOnTheServer) {
  nq_XrandrDisplayModes modes;
  nq_DisplayMode current;
  ASSERT_TRUE(modes.current(&current));
  int w = -1, h = -1;
  // The screen's own size needs no switch.
  EXPECT_TRUE(modes.enterAtLeast(current.width, current.height, &w, &h));
  EXPECT_EQ(w, current.width);
  EXPECT_EQ(h, current.height);
  EXPECT_FALSE(modes.isChanged());
  // Larger than any mode: refused.
  EXPECT_FALSE(modes.enterAtLeast(current.width + 1, current.height, &w, &h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_FALSE(modes.isChanged());
  // A smaller window takes a 60 Hz mode when the server offers one, and fails otherwise.
  nq_DisplayMode expected;
  // The same search predicts the outcome, so the test holds whether or not the server offers a 60
  // Hz mode.
  const bool offered = nq_ChooseDisplayMode(modes.list(), current.depth, 60, 320, 240, &expected);
  EXPECT_EQ(modes.enterAtLeast(320, 240, &w, &h), offered);
  EXPECT_EQ(w, offered ? expected.width : 0);
  EXPECT_EQ(h, offered ? expected.height : 0);
  // Succeeds in both cases: it undoes the switch if one was made and otherwise has nothing to do.
  EXPECT_TRUE(modes.restore());
  nq_DisplayMode after;
  ASSERT_TRUE(modes.current(&after));
  EXPECT_TRUE(after == current);
}

}  // namespace
