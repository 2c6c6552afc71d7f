#include <gtest/gtest.h>

#include <FL/Enumerations.H>

#include <set>

#include <nq/platform/KeyCodes.h>

namespace {

TEST(KeyCodesTest, CodesOfTheEmulatedJoystickKeys) {
  // Arrow keys drive the emulated stick, the keypad digits its hat.
  EXPECT_EQ(NQ_KC_UP, 200);
  // Each arrow code is the code of the keypad digit in the same place plus 128: keypad 2 is 80 and
  // down is 208.
  EXPECT_EQ(NQ_KC_DOWN, 208);
  EXPECT_EQ(NQ_KC_LEFT, 203);
  EXPECT_EQ(NQ_KC_RIGHT, 205);
  const int hatKeys[] = {NQ_KC_NUMPAD7, NQ_KC_NUMPAD8, NQ_KC_NUMPAD9, NQ_KC_NUMPAD4,
                         NQ_KC_NUMPAD6, NQ_KC_NUMPAD1, NQ_KC_NUMPAD2, NQ_KC_NUMPAD3};
  // Matched to hatKeys by position, so both lists must keep the same order.
  const int expected[] = {71, 72, 73, 75, 77, 79, 80, 81};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(hatKeys[i], expected[i]) << i;
}

TEST(KeyCodesTest, FltkKeysMapToTheirCodes) {
  // Letters map alike in both cases. The right-hand or separate twin of a key has the first key's
  // code plus 0x80: Enter is 0x1C and keypad Enter 0x9C. Keypad keys are listed both as digits and
  // as the navigation keysyms they send without Num Lock, and both must give the same code. Keys
  // without a code give 0, also for negative or oversized input.
  const struct {
    int fltkKey;
    int code;
  } cases[] = {{'z', NQ_KC_Z},
               {'x', NQ_KC_X},
               {'Z', NQ_KC_Z},
               {'a', 0x1E},
               {'q', 0x10},
               {'m', 0x32},
               {'1', 0x02},
               {'2', 0x03},
               {'0', 0x0B},
               {' ', NQ_KC_SPACE},
               {'/', NQ_KC_SLASH},
               {'`', NQ_KC_GRAVE},
               {FL_Up, 200},
               {FL_Down, 208},
               {FL_Left, 203},
               {FL_Right, 205},
               {FL_Enter, 0x1C},
               {FL_KP_Enter, 0x9C},
               {FL_Escape, 0x01},
               {FL_Alt_L, 0x38},
               {FL_Alt_R, 0xB8},
               {FL_Control_L, 0x1D},
               {FL_Control_R, 0x9D},
               {FL_Shift_L, 0x2A},
               {FL_Shift_R, 0x36},
               {FL_Delete, 0xD3},
               {FL_Page_Up, 0xC9},
               {FL_Page_Down, 0xD1},
               {FL_Home, 0xC7},
               {FL_End, 0xCF},
               {FL_F + 1, 0x3B},
               {FL_F + 10, 0x44},
               {FL_F + 11, 0x57},
               {FL_F + 12, 0x58},
               {FL_F + 13, 0x64},
               {FL_KP + '7', 71},
               {FL_KP + '8', 72},
               {FL_KP + '9', 73},
               {FL_KP + '4', 75},
               {FL_KP + '6', 77},
               {FL_KP + '1', 79},
               {FL_KP + '2', 80},
               {FL_KP + '3', 81},
               {FL_KP + '0', 0x52},
               {FL_KP + '*', 0x37},
               {0xff95 /* KP_Home */, 71},
               {0xff98 /* KP_Right */, 77},
               {0xff99 /* KP_Down */, 80},
               {0xfe03 /* AltGr */, 0xB8},
               // keys without a code
               {0, 0},
               {-1, 0},
               {'\r', 0},
               {0x7f, 0},
               {FL_Help, 0},
               {FL_F + 16, 0},
               {FL_Button + 1, 0},
               {0x10000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(nq_FltkKeyToKeyCode(c.fltkKey), c.code) << std::hex << "FLTK key 0x" << c.fltkKey;
  }
}

TEST(KeyCodesTest, CharacterKeysHaveDistinctCodes) {
  std::set<int> codes;
  const char keys[] = "abcdefghijklmnopqrstuvwxyz0123456789-=[];'`\\,./ ";
  for (const char* key = keys; *key; ++key) {
    const int code = nq_FltkKeyToKeyCode(*key);
    EXPECT_NE(code, NQ_KC_NONE) << *key;
    // insert() reports false in second when the code is already in the set, which catches two
    // characters sharing one code.
    EXPECT_TRUE(codes.insert(code).second) << "code used twice, by '" << *key << "'";
  }
}

}  // namespace
