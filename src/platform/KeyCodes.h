#pragma once

// Key codes of the keyboard state table: the PC keyboard's set-1 scan codes, with 0x80 added
// for the extended (E0-prefixed) keys. They name a key by its place on the keyboard, not by
// the character it types; the table has 256 entries indexed by these codes.
enum nq_KeyCode {
  NQ_KC_NONE = 0x00,
  NQ_KC_ESCAPE = 0x01,
  NQ_KC_1 = 0x02,
  NQ_KC_2 = 0x03,
  NQ_KC_3 = 0x04,
  NQ_KC_4 = 0x05,
  NQ_KC_5 = 0x06,
  NQ_KC_6 = 0x07,
  NQ_KC_7 = 0x08,
  NQ_KC_8 = 0x09,
  NQ_KC_9 = 0x0A,
  NQ_KC_0 = 0x0B,
  NQ_KC_MINUS = 0x0C,
  NQ_KC_EQUALS = 0x0D,
  NQ_KC_BACK = 0x0E,
  NQ_KC_TAB = 0x0F,
  NQ_KC_Q = 0x10,
  NQ_KC_W = 0x11,
  NQ_KC_E = 0x12,
  NQ_KC_R = 0x13,
  NQ_KC_T = 0x14,
  NQ_KC_Y = 0x15,
  NQ_KC_U = 0x16,
  NQ_KC_I = 0x17,
  NQ_KC_O = 0x18,
  NQ_KC_P = 0x19,
  NQ_KC_LBRACKET = 0x1A,
  NQ_KC_RBRACKET = 0x1B,
  NQ_KC_RETURN = 0x1C,
  NQ_KC_LCONTROL = 0x1D,
  NQ_KC_A = 0x1E,
  NQ_KC_S = 0x1F,
  NQ_KC_D = 0x20,
  NQ_KC_F = 0x21,
  NQ_KC_G = 0x22,
  NQ_KC_H = 0x23,
  NQ_KC_J = 0x24,
  NQ_KC_K = 0x25,
  NQ_KC_L = 0x26,
  NQ_KC_SEMICOLON = 0x27,
  NQ_KC_APOSTROPHE = 0x28,
  NQ_KC_GRAVE = 0x29,
  NQ_KC_LSHIFT = 0x2A,
  NQ_KC_BACKSLASH = 0x2B,
  NQ_KC_Z = 0x2C,
  NQ_KC_X = 0x2D,
  NQ_KC_C = 0x2E,
  NQ_KC_V = 0x2F,
  NQ_KC_B = 0x30,
  NQ_KC_N = 0x31,
  NQ_KC_M = 0x32,
  NQ_KC_COMMA = 0x33,
  NQ_KC_PERIOD = 0x34,
  NQ_KC_SLASH = 0x35,
  NQ_KC_RSHIFT = 0x36,
  NQ_KC_MULTIPLY = 0x37,  // keypad *
  NQ_KC_LALT = 0x38,
  NQ_KC_SPACE = 0x39,
  NQ_KC_CAPITAL = 0x3A,  // caps lock
  NQ_KC_F1 = 0x3B,
  NQ_KC_F2 = 0x3C,
  NQ_KC_F3 = 0x3D,
  NQ_KC_F4 = 0x3E,
  NQ_KC_F5 = 0x3F,
  NQ_KC_F6 = 0x40,
  NQ_KC_F7 = 0x41,
  NQ_KC_F8 = 0x42,
  NQ_KC_F9 = 0x43,
  NQ_KC_F10 = 0x44,
  NQ_KC_NUMLOCK = 0x45,
  NQ_KC_SCROLL = 0x46,
  NQ_KC_NUMPAD7 = 0x47,
  NQ_KC_NUMPAD8 = 0x48,
  NQ_KC_NUMPAD9 = 0x49,
  NQ_KC_SUBTRACT = 0x4A,  // keypad -
  NQ_KC_NUMPAD4 = 0x4B,
  NQ_KC_NUMPAD5 = 0x4C,
  NQ_KC_NUMPAD6 = 0x4D,
  NQ_KC_ADD = 0x4E,  // keypad +
  NQ_KC_NUMPAD1 = 0x4F,
  NQ_KC_NUMPAD2 = 0x50,
  NQ_KC_NUMPAD3 = 0x51,
  NQ_KC_NUMPAD0 = 0x52,
  NQ_KC_DECIMAL = 0x53,  // keypad .
  NQ_KC_OEM_102 = 0x56,  // the extra key of ISO keyboards
  NQ_KC_F11 = 0x57,
  NQ_KC_F12 = 0x58,
  NQ_KC_F13 = 0x64,
  NQ_KC_F14 = 0x65,
  NQ_KC_F15 = 0x66,
  NQ_KC_KANA = 0x70,
  NQ_KC_CONVERT = 0x79,
  NQ_KC_NOCONVERT = 0x7B,
  NQ_KC_YEN = 0x7D,
  NQ_KC_NUMPADENTER = 0x9C,
  NQ_KC_RCONTROL = 0x9D,
  NQ_KC_DIVIDE = 0xB5,  // keypad /
  NQ_KC_SYSRQ = 0xB7,   // print screen
  NQ_KC_RALT = 0xB8,
  NQ_KC_PAUSE = 0xC5,
  NQ_KC_HOME = 0xC7,
  NQ_KC_UP = 0xC8,
  NQ_KC_PRIOR = 0xC9,  // page up
  NQ_KC_LEFT = 0xCB,
  NQ_KC_RIGHT = 0xCD,
  NQ_KC_END = 0xCF,
  NQ_KC_DOWN = 0xD0,
  NQ_KC_NEXT = 0xD1,  // page down
  NQ_KC_INSERT = 0xD2,
  NQ_KC_DELETE = 0xD3,
  NQ_KC_LWIN = 0xDB,
  NQ_KC_RWIN = 0xDC,
  NQ_KC_APPS = 0xDD
};

// Number of entries of a keyboard state table.
constexpr int NQ_KEY_CODE_COUNT = 256;

// The key code of an FLTK key (Fl::event_key() values: lower-case ASCII for character keys,
// FL_Left, FL_KP + '7', FL_F + 1, ...), which are X keysyms for the non-character keys; the
// X keypad keysyms of Num Lock off (KP_Home, KP_Left, ...) map like their digits. Upper-case
// letters map like lower-case ones. NQ_KC_NONE for keys without a code.
int nq_FltkKeyToKeyCode(int fltkKey);
