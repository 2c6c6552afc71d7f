// The generated mapping tables against the published examples and, code by code, glibc's iconv.
#include <gtest/gtest.h>
#include <nq/image/CodeModules.h>
#include <nq/image/CodeTables.h>

#include "IconvRef.h"

using namespace nq_codes;

namespace {

std::string sjisBytes(unsigned code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST(CodeTables, PublishedExamplesOfTheWindowsMapping) {
  EXPECT_EQ(jis0208ToUnicode(0x2141), 0xFF5Eu);
  EXPECT_EQ(jis0208ToUnicode(0x2142), 0x2225u);
  EXPECT_EQ(jis0208ToUnicode(0x215D), 0xFF0Du);
  EXPECT_EQ(jis0208ToUnicode(0x2171), 0xFFE0u);
  EXPECT_EQ(jis0208ToUnicode(0x2422), 0x3042u);
  EXPECT_EQ(jis0208ToUnicode(0x3021), 0x4E9Cu);
  EXPECT_EQ(jis0208ToUnicode(0x7426), 0x7199u);  // last JIS X 0208 kanji
  EXPECT_EQ(jis0208ToUnicode(0x2D21), 0u);       // NEC row 13 lives in its own table
  EXPECT_EQ(jis0212ToUnicode(0x3021), 0x4E02u);
  int cls = 0;
  EXPECT_EQ(extensionToUnicode(0x8740, cls), 0x2460u);  // circled digit one
  EXPECT_EQ(cls, 5);
  EXPECT_EQ(extensionToUnicode(0xED40, cls), 0x7E8Au);
  EXPECT_EQ(cls, 6);
  EXPECT_EQ(extensionToUnicode(0xFA40, cls), 0x2170u);
  EXPECT_EQ(cls, 7);
  EXPECT_EQ(extensionToUnicode(0xFC4B, cls), 0x9ED1u);
  EXPECT_EQ(extensionToUnicode(0xFC4C, cls), 0u);
}

TEST(CodeTables, RowCellFormulasAreInverse) {
  EXPECT_EQ(jisToSjis(0x2422), 0x82A0u);
  EXPECT_EQ(sjisToJis(0x82A0), 0x2422u);
  EXPECT_EQ(sjisToJis(0x889F), 0x3021u);
  EXPECT_EQ(sjisToJis(0xEAA4), 0x7426u);
  for (unsigned row = 0x21; row <= 0x7E; ++row)
    for (unsigned cell = 0x21; cell <= 0x7E; ++cell)
      ASSERT_EQ(sjisToJis(jisToSjis((row << 8) | cell)), (row << 8) | cell);
  EXPECT_EQ(sjisToJis(0x817F), 0u);
  EXPECT_EQ(sjisToJis(0x8130), 0u);
  EXPECT_EQ(sjisToJis(0xA0A0), 0u);
  EXPECT_EQ(sjisToJis(0xF040), 0u);
}

TEST(CodeTables, Jis0208MatchesIconvCodePage932) {
  int mapped = 0;
  for (unsigned row = 0x21; row <= 0x74; ++row) {
    if (row >= 0x29 && row <= 0x2F) continue;
    for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
      unsigned jis = (row << 8) | cell;
      unsigned ref = iconv_ref::toUnit(sjisBytes(jisToSjis(jis)), "CP932");
      ASSERT_EQ(jis0208ToUnicode(jis), ref) << std::hex << jis;
      mapped += ref != 0;
    }
  }
  EXPECT_GT(mapped, 6800);
}

TEST(CodeTables, ExtensionAreasMatchIconvCodePage932) {
  const unsigned areas[][2] = {{0x8740, 0x879C}, {0xED40, 0xEDFC}, {0xEE40, 0xEEFC},
                               {0xFA40, 0xFAFC}, {0xFB40, 0xFBFC}, {0xFC40, 0xFC4B}};
  int mapped = 0;
  for (const auto& area : areas) {
    for (unsigned code = area[0]; code <= area[1]; ++code) {
      int cls = 0;
      ASSERT_EQ(extensionToUnicode(code, cls), iconv_ref::toUnit(sjisBytes(code), "CP932"))
          << std::hex << code;
      mapped += extensionToUnicode(code, cls) != 0;
    }
  }
  EXPECT_EQ(mapped, 83 + 374 + 388);
}

TEST(CodeTables, Jis0212MatchesIconvEucJp) {
  int mapped = 0;
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
      unsigned jis = (row << 8) | cell;
      std::string euc{'\x8F', static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
      // The one difference: the published JIS X 0212 table gives the tilde 0x2237 as U+007E,
      // glibc gives the full-width U+FF5E.
      unsigned ref = jis == 0x2237 ? 0x7Eu : iconv_ref::toUnit(euc, "EUC-JP");
      ASSERT_EQ(jis0212ToUnicode(jis), ref) << std::hex << jis;
      mapped += jis0212ToUnicode(jis) != 0;
    }
  }
  EXPECT_GT(mapped, 6000);
}

TEST(CodeTables, Iso8859PartsMatchIconv) {
  for (int part : {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15}) {
    std::string charset = "ISO-8859-" + std::to_string(part);
    for (unsigned byte = 0xA0; byte <= 0xFF; ++byte)
      ASSERT_EQ(iso8859ToUnicode(part, byte),
                iconv_ref::toUnit(std::string(1, static_cast<char>(byte)), charset.c_str()))
          << charset << " " << std::hex << byte;
  }
  EXPECT_EQ(iso8859ToUnicode(1, 0xC1), 0u);  // part 1 is computed, not tabled
  EXPECT_EQ(iso8859ToUnicode(15, 0xA4), 0x20ACu);
}

TEST(CodeTables, UnicodeToSjisPrefersJis0208ThenNecThenIbm) {
  int cls = 0;
  EXPECT_EQ(unicodeToSjis(0x3042, cls), 0x82A0u);
  EXPECT_EQ(cls, 4);
  EXPECT_EQ(unicodeToSjis(0x2252, cls), 0x81E0u);  // also NEC row 13 0x8790
  EXPECT_EQ(unicodeToSjis(0xFFE2, cls), 0x81CAu);  // also 0xEEF9 and 0xFA54
  EXPECT_EQ(unicodeToSjis(0x2160, cls), 0x8754u);  // also IBM 0xFA4A
  EXPECT_EQ(cls, 5);
  EXPECT_EQ(unicodeToSjis(0x2170, cls), 0xEEEFu);  // also IBM 0xFA40
  EXPECT_EQ(cls, 6);
  EXPECT_EQ(unicodeToSjis(0x1F600, cls), 0u);
  EXPECT_EQ(unicodeToSjis(0x00E9, cls), 0u);
}

}  // namespace
