#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <nq/framework/KeyStates.h>

namespace {

class KeyStatesTest : public ::testing::Test {
 protected:
  void SetUp() override { nqut_ClearKeySnapshot(); }
  void TearDown() override { nqut_ClearKeySnapshot(); }

  // One pass of the main loop: the snapshot at its start, then the events of that pass
  // change the live state, then the game reads the edge states.
  template <class Query>
  nqut_KeyState frame(const std::function<void()>& events, Query query) {
    nqut_TakeKeySnapshot(keys_);
    events();
    return query();
  }

  nqut_ScriptedKeySource keys_;
};

TEST_F(KeyStatesTest, ValuesOfTheEdgeStates) {
  EXPECT_EQ(NQUT_KEY_UP, 0);
  EXPECT_EQ(NQUT_KEY_RELEASED, 1);
  EXPECT_EQ(NQUT_KEY_PRESSED, 2);
  EXPECT_EQ(NQUT_KEY_HELD, 3);
}

TEST_F(KeyStatesTest, CharacterKeyOverFramesGoesUpPressedHeldReleasedUp) {
  const auto z = [this] { return nqut_GetKeyState(keys_, 'z'); };
  const auto nothing = [] {};
  EXPECT_EQ(frame(nothing, z), NQUT_KEY_UP);
  EXPECT_EQ(frame([this] { keys_.setKeyDown('z'); }, z), NQUT_KEY_PRESSED);
  EXPECT_EQ(frame(nothing, z), NQUT_KEY_HELD);
  EXPECT_EQ(frame(nothing, z), NQUT_KEY_HELD);
  EXPECT_EQ(frame([this] { keys_.setKeyDown('z', false); }, z), NQUT_KEY_RELEASED);
  EXPECT_EQ(frame(nothing, z), NQUT_KEY_UP);
  // Other keys stayed up throughout.
  EXPECT_EQ(nqut_GetKeyState(keys_, 'x'), NQUT_KEY_UP);
  EXPECT_EQ(nqut_GetKeyState(keys_, '1'), NQUT_KEY_UP);
}

TEST_F(KeyStatesTest, SpecialKeyOverFramesGoesUpPressedHeldReleasedUp) {
  const int enter = 6;  // the drawing window's index of Enter
  const auto query = [this] { return nqut_GetSpecialKeyState(keys_, enter); };
  const auto nothing = [] {};
  EXPECT_EQ(frame(nothing, query), NQUT_KEY_UP);
  EXPECT_EQ(frame([this] { keys_.setSpecialKeyDown(enter); }, query), NQUT_KEY_PRESSED);
  EXPECT_EQ(frame(nothing, query), NQUT_KEY_HELD);
  EXPECT_EQ(frame([this] { keys_.setSpecialKeyDown(enter, false); }, query),
            NQUT_KEY_RELEASED);
  EXPECT_EQ(frame(nothing, query), NQUT_KEY_UP);
  // The special-key and character tables are separate: code 6 as a character stayed up.
  EXPECT_EQ(nqut_GetKeyState(keys_, static_cast<char>(6)), NQUT_KEY_UP);
}

// The current half of the edge state follows the source's records as the frame first looks at
// the key; a change after that look shows in the next frame.
TEST_F(KeyStatesTest, AFrameShowsTheKeyAsItFirstLookedAtIt) {
  nqut_TakeKeySnapshot(keys_);
  keys_.setKeyDown('a');
  EXPECT_EQ(nqut_GetKeyState(keys_, 'a'), NQUT_KEY_PRESSED);
  EXPECT_EQ(nqut_GetKeyState(keys_, 'b'), NQUT_KEY_UP);
  keys_.setKeyDown('b');
  EXPECT_EQ(nqut_GetKeyState(keys_, 'b'), NQUT_KEY_UP) << "pressed after this frame looked";
  nqut_TakeKeySnapshot(keys_);
  EXPECT_EQ(nqut_GetKeyState(keys_, 'a'), NQUT_KEY_HELD);
  EXPECT_EQ(nqut_GetKeyState(keys_, 'b'), NQUT_KEY_PRESSED);
  keys_.setKeyDown('b', false);
  nqut_TakeKeySnapshot(keys_);
  EXPECT_EQ(nqut_GetKeyState(keys_, 'b'), NQUT_KEY_RELEASED);
}

// Every press gives one pressed frame and every release one released frame, however short the
// tap and wherever it falls between the frames' snapshots and queries.
TEST_F(KeyStatesTest, EveryPressAndReleaseShowsInExactlyOneFrame) {
  const auto z = [this] { return nqut_GetKeyState(keys_, 'z'); };
  const auto nothing = [] {};
  const auto tap = [this] { keys_.tapKey('z'); };
  struct Case {
    const char* name;
    std::function<void()> before;  // between the previous frame's query and this snapshot
    std::function<void()> during;  // during this frame's event processing
    std::vector<nqut_KeyState> frames;
  };
  const std::vector<Case> cases = {
      {"tap within one frame", nothing, tap,
       {NQUT_KEY_PRESSED, NQUT_KEY_RELEASED, NQUT_KEY_UP}},
      {"tap between frames", tap, nothing, {NQUT_KEY_PRESSED, NQUT_KEY_RELEASED, NQUT_KEY_UP}},
      {"press after the queries of a frame", [this] { keys_.setKeyDown('z'); }, nothing,
       {NQUT_KEY_PRESSED, NQUT_KEY_HELD, NQUT_KEY_HELD}},
      {"three taps in one frame", nothing, [&] {
         for (int i = 0; i < 3; ++i) tap();
       },
       {NQUT_KEY_PRESSED, NQUT_KEY_RELEASED, NQUT_KEY_PRESSED, NQUT_KEY_RELEASED,
        NQUT_KEY_PRESSED, NQUT_KEY_RELEASED, NQUT_KEY_UP}},
      {"tap and hold in one frame", nothing,
       [&] {
         tap();
         keys_.setKeyDown('z');
       },
       {NQUT_KEY_PRESSED, NQUT_KEY_RELEASED, NQUT_KEY_PRESSED, NQUT_KEY_HELD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys_.releaseAll();
    nqut_ClearKeySnapshot();
    nqut_TakeKeySnapshot(keys_);
    ASSERT_EQ(z(), NQUT_KEY_UP);
    c.before();
    std::vector<nqut_KeyState> seen = {frame(c.during, z)};
    while (seen.size() < c.frames.size()) seen.push_back(frame(nothing, z));
    EXPECT_EQ(seen, c.frames);
  }
}

TEST_F(KeyStatesTest, AQuickReleaseAndPressOfAHeldKeyShowsBoth) {
  const auto left = [this] { return nqut_GetSpecialKeyState(keys_, 16); };
  const auto nothing = [] {};
  EXPECT_EQ(frame([this] { keys_.setSpecialKeyDown(16); }, left), NQUT_KEY_PRESSED);
  EXPECT_EQ(frame(nothing, left), NQUT_KEY_HELD);
  const auto bounce = [this] {
    keys_.setSpecialKeyDown(16, false);
    keys_.setSpecialKeyDown(16, true);
  };
  EXPECT_EQ(frame(bounce, left), NQUT_KEY_RELEASED);
  EXPECT_EQ(frame(nothing, left), NQUT_KEY_PRESSED);
  EXPECT_EQ(frame(nothing, left), NQUT_KEY_HELD);
}

// A change the keyboard read finds (a key that went down while another program had the focus)
// belongs to the frame the snapshot starts.
TEST_F(KeyStatesTest, ChangesFoundByTheKeyboardReadShowInTheNewFrame) {
  class ReadingSource : public nqut_ScriptedKeySource {
   public:
    void readKeyboard() override {
      nqut_ScriptedKeySource::readKeyboard();
      if (pressOnRead) setKeyDown('q');
      pressOnRead = false;
    }
    bool pressOnRead = false;
  } source;
  nqut_TakeKeySnapshot(source);
  source.pressOnRead = true;
  nqut_TakeKeySnapshot(source);
  EXPECT_EQ(nqut_GetKeyState(source, 'q'), NQUT_KEY_PRESSED);
  nqut_TakeKeySnapshot(source);
  EXPECT_EQ(nqut_GetKeyState(source, 'q'), NQUT_KEY_HELD);
  EXPECT_EQ(source.readCount(), 3) << "one read of the keyboard per snapshot";
}

TEST_F(KeyStatesTest, TheFirstSnapshotTakesTheKeysAsTheyAre) {
  keys_.setKeyDown('h');
  keys_.tapKey('t');
  nqut_TakeKeySnapshot(keys_);
  EXPECT_EQ(nqut_GetKeyState(keys_, 'h'), NQUT_KEY_HELD);
  EXPECT_EQ(nqut_GetKeyState(keys_, 't'), NQUT_KEY_UP) << "a tap before the first snapshot";
  // A source that starts afresh (fewer changes than the snapshot knows) is taken as it is.
  nqut_ScriptedKeySource fresh;
  fresh.setKeyDown('h');
  nqut_TakeKeySnapshot(fresh);
  EXPECT_EQ(nqut_GetKeyState(fresh, 'h'), NQUT_KEY_HELD);
  EXPECT_EQ(nqut_GetKeyState(fresh, 't'), NQUT_KEY_UP);
}

TEST_F(KeyStatesTest, SnapshotReadsCodes0To254AndThe32SpecialKeys) {
  for (int code : {0, 1, int{'z'}, 127, 128, 200, 254, 255}) keys_.setKeyDown(code);
  for (int key : {0, 5, 31}) keys_.setSpecialKeyDown(key);
  nqut_TakeKeySnapshot(keys_);
  EXPECT_EQ(keys_.readCount(), 1);
  for (int code = -1; code <= 256; ++code) {
    const bool expected =
        code == 0 || code == 1 || code == 'z' || code == 127 || code == 128 || code == 200 ||
        code == 254;
    EXPECT_EQ(nqut_SnapshotKeyDown(code), expected) << code;
  }
  for (int key = -1; key <= 32; ++key) {
    EXPECT_EQ(nqut_SnapshotSpecialKeyDown(key), key == 0 || key == 5 || key == 31) << key;
  }
  nqut_ClearKeySnapshot();
  EXPECT_FALSE(nqut_SnapshotKeyDown('z'));
  EXPECT_FALSE(nqut_SnapshotSpecialKeyDown(31));
}

TEST_F(KeyStatesTest, KeyCodesAboveTheAsciiRangeAndOutsideTheTables) {
  // A char holding a code of 128 to 254 (negative where char is signed) is that code.
  const char high = static_cast<char>(200);
  keys_.setKeyDown(200);
  EXPECT_EQ(nqut_GetKeyState(keys_, high), NQUT_KEY_PRESSED);
  nqut_TakeKeySnapshot(keys_);
  EXPECT_EQ(nqut_GetKeyState(keys_, high), NQUT_KEY_HELD);
  // 255 has no snapshot entry; special keys outside 0 to 31 have none either.
  keys_.setKeyDown(255);
  nqut_TakeKeySnapshot(keys_);
  EXPECT_EQ(nqut_GetKeyState(keys_, static_cast<char>(255)), NQUT_KEY_UP);
  for (int key : {-1, 32, 1000}) EXPECT_EQ(nqut_GetSpecialKeyState(keys_, key), NQUT_KEY_UP);
}

TEST_F(KeyStatesTest, ScriptedSourceIgnoresCodesOutsideItsRange) {
  keys_.setKeyDown(-1);
  keys_.setKeyDown(256);
  keys_.setSpecialKeyDown(32);
  keys_.setSpecialKeyDown(-3);
  EXPECT_FALSE(keys_.keyRecord(-1).down);
  EXPECT_FALSE(keys_.keyRecord(256).down);
  EXPECT_FALSE(keys_.specialKeyRecord(32).down);
  EXPECT_FALSE(keys_.specialKeyRecord(-3).down);
  keys_.setKeyDown(255);
  keys_.setSpecialKeyDown(31);
  keys_.setSpecialKeyDown(31);  // no change: counts nothing
  EXPECT_TRUE(keys_.keyRecord(255).down);
  EXPECT_EQ(keys_.specialKeyRecord(31).changes, 1u);
  keys_.releaseAll();
  EXPECT_FALSE(keys_.keyRecord(255).down);
  EXPECT_FALSE(keys_.specialKeyRecord(31).down);
  EXPECT_EQ(keys_.specialKeyRecord(31).changes, 2u);
}

}  // namespace
