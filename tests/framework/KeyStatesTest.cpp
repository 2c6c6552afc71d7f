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

// The current half of the edge state is read live, the previous half from the snapshot.
TEST_F(KeyStatesTest, TheCurrentStateIsReadLiveAtEachQuery) {
  nqut_TakeKeySnapshot(keys_);
  keys_.setKeyDown('a');
  EXPECT_EQ(nqut_GetKeyState(keys_, 'a'), NQUT_KEY_PRESSED);
  keys_.setKeyDown('a', false);
  EXPECT_EQ(nqut_GetKeyState(keys_, 'a'), NQUT_KEY_UP) << "pressed and released in one pass";
  keys_.setKeyDown('b');
  nqut_TakeKeySnapshot(keys_);
  keys_.setKeyDown('b', false);
  EXPECT_EQ(nqut_GetKeyState(keys_, 'b'), NQUT_KEY_RELEASED);
  keys_.setKeyDown('b');
  EXPECT_EQ(nqut_GetKeyState(keys_, 'b'), NQUT_KEY_HELD);
}

TEST_F(KeyStatesTest, SnapshotReadsCodes0To254AndThe32SpecialKeys) {
  for (int code : {0, 1, int{'z'}, 127, 128, 200, 254, 255}) keys_.setKeyDown(code);
  for (int key : {0, 5, 31}) keys_.setSpecialKeyDown(key);
  nqut_TakeKeySnapshot(keys_);
  EXPECT_EQ(keys_.queryCount(), 255 + 32);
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
  EXPECT_FALSE(keys_.keyDown(-1));
  EXPECT_FALSE(keys_.keyDown(256));
  EXPECT_FALSE(keys_.specialKeyDown(32));
  EXPECT_FALSE(keys_.specialKeyDown(-3));
  keys_.setKeyDown(255);
  keys_.setSpecialKeyDown(31);
  EXPECT_TRUE(keys_.keyDown(255));
  EXPECT_TRUE(keys_.specialKeyDown(31));
  keys_.releaseAll();
  EXPECT_FALSE(keys_.keyDown(255));
  EXPECT_FALSE(keys_.specialKeyDown(31));
}

}  // namespace
