#pragma once

// Character-set mapping tables of the code converter (generated into CodeTables.cpp by
// tools/gen_code_tables.py) and the lookups over them. A value of 0 means "not mapped".
namespace nq_codes {

// JIS X 0208 to Unicode, code page 932 flavour: rows 0x21..0x74, 94 cells each.
extern const unsigned short kJis0208[84 * 94];
// JIS X 0212 to Unicode: rows 0x21..0x7E, 94 cells each.
extern const unsigned short kJis0212[94 * 94];
// Code page 932 extension areas, indexed by Shift_JIS code minus the area's first code:
// NEC row 13 (0x8740..), the NEC-selected IBM extensions (0xED40.., then 0xEE40..), the IBM
// extensions (0xFA40.., 0xFB40.., 0xFC40..; only the first 12 entries of the third block used).
extern const unsigned short kNecRow13[93];
extern const unsigned short kNecIbm[2 * 189];
extern const unsigned short kIbm[3 * 189];
// ISO 8859 parts 2..10 and 13..15, 96 values each for the bytes 0xA0..0xFF.
extern const unsigned short kIso8859[12 * 96];

inline unsigned jis0208ToUnicode(unsigned code) {
  unsigned row = code >> 8, cell = code & 0xFF;
  if (row < 0x21 || row > 0x74 || cell < 0x21 || cell > 0x7E) return 0;
  return kJis0208[(row - 0x21) * 94 + (cell - 0x21)];
}

inline unsigned jis0212ToUnicode(unsigned code) {
  unsigned row = code >> 8, cell = code & 0xFF;
  if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return 0;
  return kJis0212[(row - 0x21) * 94 + (cell - 0x21)];
}

// ISO 8859 part (2..10, 13..15) of a byte 0xA0..0xFF; 0 for other parts or bytes.
inline unsigned iso8859ToUnicode(int part, unsigned byte) {
  int index = part >= 2 && part <= 10 ? part - 2 : part >= 13 && part <= 15 ? part - 4 : -1;
  if (index < 0 || byte < 0xA0 || byte > 0xFF) return 0;
  return kIso8859[index * 96 + (byte - 0xA0)];
}

// Extension-area lookup of a Shift_JIS code: the Unicode value and the class (5 NEC row 13,
// 6 NEC-selected IBM, 7 IBM), or 0 when the code is in no area or unmapped there.
unsigned extensionToUnicode(unsigned sjis, int& cls);

// Unicode (BMP) to Shift_JIS through JIS X 0208 and then the extension areas, in that order of
// preference; 0 when unmapped. cls receives 4 for JIS X 0208, else the area's class.
unsigned unicodeToSjis(unsigned unicode, int& cls);

}  // namespace nq_codes
