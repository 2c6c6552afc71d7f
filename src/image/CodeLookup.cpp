#include <nq/image/CodeModules.h>
#include <nq/image/CodeTables.h>

#include <memory>

namespace nq_codes {

unsigned extensionToUnicode(unsigned sjis, int& cls) {
  unsigned value = 0;
  if (sjis >= 0x8740 && sjis <= 0x879C) {
    value = kNecRow13[sjis - 0x8740];
    cls = 5;
  } else if (sjis >= 0xED40 && sjis <= 0xEEFC && (sjis & 0xFF) >= 0x40 && (sjis & 0xFF) <= 0xFC) {
    value = kNecIbm[((sjis >> 8) - 0xED) * 189 + (sjis & 0xFF) - 0x40];
    cls = 6;
  } else if (sjis >= 0xFA40 && sjis <= 0xFC4B && (sjis & 0xFF) >= 0x40 && (sjis & 0xFF) <= 0xFC) {
    value = kIbm[((sjis >> 8) - 0xFA) * 189 + (sjis & 0xFF) - 0x40];
    cls = 7;
  }
  return value;
}

namespace {

// Reverse of every forward table, built once: Unicode BMP value to Shift_JIS code. Entries are
// filled in order of preference (JIS X 0208 in row order, NEC row 13, NEC-selected IBM, IBM)
// and never overwritten, so a character held twice gets its preferred code.
struct ReverseTable {
  std::unique_ptr<unsigned short[]> sjis{new unsigned short[0x10000]()};

  void add(unsigned unicode, unsigned code) {
    if (unicode != 0 && sjis[unicode] == 0) sjis[unicode] = static_cast<unsigned short>(code);
  }

  ReverseTable() {
    for (unsigned i = 0; i < 84 * 94; ++i)
      add(kJis0208[i], jisToSjis(((0x21 + i / 94) << 8) | (0x21 + i % 94)));
    for (unsigned i = 0; i < 93; ++i) add(kNecRow13[i], 0x8740 + i);
    for (unsigned i = 0; i < 2 * 189; ++i)
      add(kNecIbm[i], (0xED + i / 189) * 0x100 + 0x40 + i % 189);
    for (unsigned i = 0; i < 2 * 189 + 12; ++i)
      add(kIbm[i], (0xFA + i / 189) * 0x100 + 0x40 + i % 189);
  }
};

}  // namespace

unsigned unicodeToSjis(unsigned unicode, int& cls) {
  static const ReverseTable table;
  if (unicode > 0xFFFF) return 0;
  unsigned code = table.sjis[unicode];
  if (code >= 0x8740 && code <= 0x879C)
    cls = 5;
  else if (code >= 0xED40 && code <= 0xEEFC)
    cls = 6;
  else if (code >= 0xFA40)
    cls = 7;
  else
    cls = 4;
  return code;
}

}  // namespace nq_codes
