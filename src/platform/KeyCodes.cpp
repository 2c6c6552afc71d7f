#include <nq/platform/KeyCodes.h>

#include <FL/Enumerations.H>

namespace {

// One row of a lookup table. Several rows may share a code, as the two keypad forms of a digit do,
// but a key number belongs in one row only, because the search stops at the first match.
struct KeyPair {
  int fltkKey;
  int code;
};

// Character keys of a US layout by their unshifted character.
constexpr KeyPair kCharacterKeys[] = {
    {'1', NQ_KC_1},          {'2', NQ_KC_2},           {'3', NQ_KC_3},
    {'4', NQ_KC_4},          {'5', NQ_KC_5},           {'6', NQ_KC_6},
    {'7', NQ_KC_7},          {'8', NQ_KC_8},           {'9', NQ_KC_9},
    {'0', NQ_KC_0},          {'-', NQ_KC_MINUS},       {'=', NQ_KC_EQUALS},
    {'q', NQ_KC_Q},          {'w', NQ_KC_W},           {'e', NQ_KC_E},
    {'r', NQ_KC_R},          {'t', NQ_KC_T},           {'y', NQ_KC_Y},
    {'u', NQ_KC_U},          {'i', NQ_KC_I},           {'o', NQ_KC_O},
    {'p', NQ_KC_P},          {'[', NQ_KC_LBRACKET},    {']', NQ_KC_RBRACKET},
    {'a', NQ_KC_A},          {'s', NQ_KC_S},           {'d', NQ_KC_D},
    {'f', NQ_KC_F},          {'g', NQ_KC_G},           {'h', NQ_KC_H},
    {'j', NQ_KC_J},          {'k', NQ_KC_K},           {'l', NQ_KC_L},
    {';', NQ_KC_SEMICOLON},  {'\'', NQ_KC_APOSTROPHE}, {'`', NQ_KC_GRAVE},
    {'\\', NQ_KC_BACKSLASH}, {'z', NQ_KC_Z},           {'x', NQ_KC_X},
    {'c', NQ_KC_C},          {'v', NQ_KC_V},           {'b', NQ_KC_B},
    {'n', NQ_KC_N},          {'m', NQ_KC_M},           {',', NQ_KC_COMMA},
    {'.', NQ_KC_PERIOD},     {'/', NQ_KC_SLASH},       {' ', NQ_KC_SPACE}};

// Non-character keys. FLTK's key numbers are the X keysyms; the X-only keysyms are the
// keypad keys with Num Lock off, the right Alt of layouts that make it AltGr, the Windows
// keys and the Japanese conversion keys.
constexpr KeyPair kSpecialKeys[] = {{FL_Escape, NQ_KC_ESCAPE},
                                    {FL_BackSpace, NQ_KC_BACK},
                                    {FL_Tab, NQ_KC_TAB},
                                    {FL_Enter, NQ_KC_RETURN},
                                    {FL_Control_L, NQ_KC_LCONTROL},
                                    {FL_Shift_L, NQ_KC_LSHIFT},
                                    {FL_Shift_R, NQ_KC_RSHIFT},
                                    {FL_Alt_L, NQ_KC_LALT},
                                    {FL_Caps_Lock, NQ_KC_CAPITAL},
                                    {FL_Num_Lock, NQ_KC_NUMLOCK},
                                    {FL_Scroll_Lock, NQ_KC_SCROLL},
                                    {FL_Iso_Key, NQ_KC_OEM_102},
                                    {FL_Kana, NQ_KC_KANA},
                                    {0xff27, NQ_KC_KANA},
                                    {0xff23, NQ_KC_CONVERT},
                                    {0xff22, NQ_KC_NOCONVERT},
                                    {FL_Yen, NQ_KC_YEN},
                                    {FL_KP_Enter, NQ_KC_NUMPADENTER},
                                    {FL_Control_R, NQ_KC_RCONTROL},
                                    {FL_Print, NQ_KC_SYSRQ},
                                    {FL_Alt_R, NQ_KC_RALT},
                                    {0xfe03, NQ_KC_RALT},
                                    {FL_Pause, NQ_KC_PAUSE},
                                    {FL_Home, NQ_KC_HOME},
                                    {FL_Up, NQ_KC_UP},
                                    {FL_Page_Up, NQ_KC_PRIOR},
                                    {FL_Left, NQ_KC_LEFT},
                                    {FL_Right, NQ_KC_RIGHT},
                                    {FL_End, NQ_KC_END},
                                    {FL_Down, NQ_KC_DOWN},
                                    {FL_Page_Down, NQ_KC_NEXT},
                                    {FL_Insert, NQ_KC_INSERT},
                                    {FL_Delete, NQ_KC_DELETE},
                                    {FL_Meta_L, NQ_KC_LWIN},
                                    {0xffeb, NQ_KC_LWIN},
                                    {FL_Meta_R, NQ_KC_RWIN},
                                    {0xffec, NQ_KC_RWIN},
                                    {FL_Menu, NQ_KC_APPS},
                                    // keypad, Num Lock on (FL_KP + character)
                                    {FL_KP + '*', NQ_KC_MULTIPLY},
                                    {FL_KP + '+', NQ_KC_ADD},
                                    {FL_KP + '-', NQ_KC_SUBTRACT},
                                    {FL_KP + '.', NQ_KC_DECIMAL},
                                    {FL_KP + '/', NQ_KC_DIVIDE},
                                    {FL_KP + '0', NQ_KC_NUMPAD0},
                                    {FL_KP + '1', NQ_KC_NUMPAD1},
                                    {FL_KP + '2', NQ_KC_NUMPAD2},
                                    {FL_KP + '3', NQ_KC_NUMPAD3},
                                    {FL_KP + '4', NQ_KC_NUMPAD4},
                                    {FL_KP + '5', NQ_KC_NUMPAD5},
                                    {FL_KP + '6', NQ_KC_NUMPAD6},
                                    {FL_KP + '7', NQ_KC_NUMPAD7},
                                    {FL_KP + '8', NQ_KC_NUMPAD8},
                                    {FL_KP + '9', NQ_KC_NUMPAD9},
                                    // keypad, Num Lock off (X keysyms KP_Home ... KP_Delete)
                                    {0xff95, NQ_KC_NUMPAD7},
                                    {0xff96, NQ_KC_NUMPAD4},
                                    {0xff97, NQ_KC_NUMPAD8},
                                    {0xff98, NQ_KC_NUMPAD6},
                                    {0xff99, NQ_KC_NUMPAD2},
                                    {0xff9a, NQ_KC_NUMPAD9},
                                    {0xff9b, NQ_KC_NUMPAD3},
                                    {0xff9c, NQ_KC_NUMPAD1},
                                    {0xff9d, NQ_KC_NUMPAD5},
                                    {0xff9e, NQ_KC_NUMPAD0},
                                    {0xff9f, NQ_KC_DECIMAL}};

// Function-key codes come in three separate runs, so a single offset from NQ_KC_F1 cannot serve
// them all. With n = 10 the first run gives 0x3B + 9 = 0x44; carried on to n = 11 it would give
// 0x45, which is Num Lock.
int functionKeyCode(int n) {
  if (n >= 1 && n <= 10) return NQ_KC_F1 + (n - 1);
  if (n == 11) return NQ_KC_F11;
  if (n == 12) return NQ_KC_F12;
  // The last run starts at 0x64, so n = 14 gives 0x64 + 1 = 0x65, NQ_KC_F14.
  if (n >= 13 && n <= 15) return NQ_KC_F13 + (n - 13);
  // The code list ends at F15, so F16 and up have no code, and neither has n below 1.
  return NQ_KC_NONE;
}

}  // namespace

int nq_FltkKeyToKeyCode(int fltkKey) {
  // The character table holds letters in lower case only, so fold first: 'Q' (81) becomes 'q'
  // (113) and finds NQ_KC_Q.
  if (fltkKey >= 'A' && fltkKey <= 'Z') fltkKey += 'a' - 'A';
  // Zero and negative numbers skip this branch and the function-key range, match no special row
  // and so end as NQ_KC_NONE too.
  if (fltkKey > 0 && fltkKey < 0x80) {
    for (const KeyPair& pair : kCharacterKeys) {
      if (pair.fltkKey == fltkKey) return pair.code;
    }
    // Shifted characters such as '!' end here, since the table lists the unshifted character of
    // each key.
    return NQ_KC_NONE;
  }
  // FL_F itself is left out because function keys are counted from 1: FL_F + 1 gives n = 1.
  // Numbers in this range that have no code come back as NQ_KC_NONE without a search of the
  // special table.
  if (fltkKey > FL_F && fltkKey <= FL_F_Last) return functionKeyCode(fltkKey - FL_F);
  // Both Num Lock states meet here: FL_KP + '7' and 0xff95 each give NQ_KC_NUMPAD7 (0x47), so a
  // keypad key keeps its table entry when Num Lock changes.
  for (const KeyPair& pair : kSpecialKeys) {
    if (pair.fltkKey == fltkKey) return pair.code;
  }
  return NQ_KC_NONE;
}
