// The twelve pipelines against glibc's iconv, and the decoder cases of ISO 2022 JIS, Shift_JIS,
// EUC-JP, UTF-8 and UTF-16 including bad input and state carried between conversions.
#include <gtest/gtest.h>
#include <nq/image/CodeModules.h>
#include <nq/image/CodeTables.h>
#include <nq/image/StrConverter.h>

#include "IconvRef.h"

namespace {

using S = nq_StrConverter;

std::string run(nq_StrConverter& c, int slot, const std::string& in) {
  std::string out;
  c.convert(slot, in.data(), in.size(), out);
  return out;
}

std::string hex(const std::string& s) {
  std::string r;
  char buf[4];
  for (unsigned char ch : s) {
    std::snprintf(buf, sizeof buf, "%02X ", ch);
    r += buf;
  }
  return r;
}

// UTF-16LE bytes of a list of code units.
std::string utf16(std::initializer_list<unsigned> units) {
  std::string s;
  for (unsigned u : units) {
    s.push_back(static_cast<char>(u & 0xFF));
    s.push_back(static_cast<char>(u >> 8));
  }
  return s;
}

// Every hiragana, every katakana, the first three kanji rows and some ASCII, as UTF-8.
std::string sampleText() {
  std::u16string text = u"Kana and kanji: ";
  for (char16_t c = 0x3041; c <= 0x3093; ++c) text += c;
  text += u"\n";
  for (char16_t c = 0x30A1; c <= 0x30F6; ++c) text += c;
  text += u"\n";
  for (unsigned row = 0x30; row <= 0x32; ++row)
    for (unsigned cell = 0x21; cell <= 0x7E; ++cell)
      text += static_cast<char16_t>(nq_codes::jis0208ToUnicode((row << 8) | cell));
  text += u"\nend.\n";
  std::string le(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  return iconv_ref::convert(le, "UTF-16LE", "UTF-8");
}

struct PipelineCase {
  int slot;
  const char* from;
  const char* to;
};

TEST(StrConverter, EveryPipelineMatchesIconvOnKanaAndKanji) {
  const std::string utf8 = sampleText();
  ASSERT_GT(utf8.size(), 800u);
  const PipelineCase cases[] = {
      {S::JIS_TO_UTF8, "ISO-2022-JP", "UTF-8"},     {S::SJIS_TO_UTF8, "CP932", "UTF-8"},
      {S::EUC_TO_UTF8, "EUC-JP", "UTF-8"},          {S::UTF16_TO_UTF8, "UTF-16BE", "UTF-8"},
      {S::JIS_TO_UTF16, "ISO-2022-JP", "UTF-16LE"}, {S::SJIS_TO_UTF16, "CP932", "UTF-16LE"},
      {S::EUC_TO_UTF16, "EUC-JP", "UTF-16LE"},      {S::UTF8_TO_UTF16, "UTF-8", "UTF-16LE"},
      {S::JIS_TO_SJIS, "ISO-2022-JP", "CP932"},     {S::EUC_TO_SJIS, "EUC-JP", "CP932"},
      {S::UTF8_TO_SJIS, "UTF-8", "CP932"},          {S::UTF16_TO_SJIS, "UTF-16BE", "CP932"}};
  for (const PipelineCase& c : cases) {
    nq_StrConverter converter;
    std::string source = iconv_ref::convert(utf8, "UTF-8", c.from);
    std::string expected = iconv_ref::convert(utf8, "UTF-8", c.to);
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(run(converter, c.slot, source), expected) << "slot " << c.slot;
  }
}

TEST(StrConverter, ConvertToUtf8AndSjisChooseTheirPipelines) {
  nq_StrConverter c;
  std::string out = "stale";
  c.convertToUTF8("\x82\xA0", out, NQ_STR_SJIS);
  EXPECT_EQ(out, "\xE3\x81\x82");
  c.convertToUTF8("\xA4\xA2", out, NQ_STR_EUC);
  EXPECT_EQ(out, "\xE3\x81\x82");
  c.convertToUTF8("\x1B$B$\"\x1B(B", out, NQ_STR_JIS);
  EXPECT_EQ(out, "\xE3\x81\x82");
  c.convertToUTF8("as is \xFF", out, NQ_STR_UTF8);
  EXPECT_EQ(out, "as is \xFF");
  c.convertToUTF8("x", out, 7);
  EXPECT_EQ(out, "");
  c.convertToSJIS("\xE3\x81\x82", out, NQ_STR_UTF8);
  EXPECT_EQ(out, "\x82\xA0");
  c.convertToSJIS("\x82\xA0", out, NQ_STR_SJIS);
  EXPECT_EQ(out, "\x82\xA0");
  c.convertToSJIS(std::string("\x30\x42", 2), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "\x82\xA0");
  c.convertToSJIS("\xA4\xA2", out, NQ_STR_EUC);
  EXPECT_EQ(out, "\x82\xA0");
  c.convertToSJIS("\x1B$B$\"\x1B(B", out, NQ_STR_JIS);
  EXPECT_EQ(out, "\x82\xA0");
}

TEST(StrConverter, Utf16SurrogatesAndByteOrderMarks) {
  nq_StrConverter c;
  std::string out;
  c.convertToUTF8(std::string("\xD8\x3D\xDE\x00", 4), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "\xF0\x9F\x98\x80");
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16, "\xF0\x9F\x98\x80"), std::string("\x3D\xD8\x00\xDE", 4));
  c.convertToSJIS(std::string("\x00\x41\xD8\x3D\xDE\x00\x00\x42", 8), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "AB");  // U+1F600 has no Shift_JIS code and is dropped
  // A lone high surrogate is dropped and the next unit decoded anew; so is a lone low one.
  c.convertToUTF8(std::string("\xD8\x3D\x00\x41\xDE\x00\x00\x42", 8), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "AB");

  nq_StrConverter little;  // a first unit FF FE switches the pipeline to low byte first
  little.convertToUTF8(std::string("\xFF\xFE\x41\x00\x42\x30", 6), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "A\xE3\x81\x82");
  little.convertToUTF8(std::string("\xFF\xFE", 2), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "\xEF\xBB\xBF");  // only the first unit a pipeline reads can be a mark
}

TEST(StrConverter, Utf16OddLengthCompletesWithTheNextConversion) {
  nq_StrConverter c;
  std::string out;
  c.convertToUTF8(std::string("\xFE\xFF\x00\x41\x30", 5), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "A");
  c.convertToUTF8(std::string("\x42", 1), out, NQ_STR_UTF16);
  EXPECT_EQ(out, "\xE3\x81\x82");
}

TEST(StrConverter, ShiftJisDecoderCases) {
  nq_StrConverter c;
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16, "\x82\xA0"), utf16({0x3042}));
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16, "\xB1"), utf16({0xFF71}));
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16, "\x87\x40\xED\x40\xFA\x40"), utf16({0x2460, 0x7E8A, 0x2170}));
  // A valid code that JIS X 0208 leaves empty becomes U+30FB; a bad trail byte is dropped.
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16,
                "\x85\x40"
                "A"),
            utf16({0x30FB, 'A'}));
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16,
                "\x81\x20"
                "A"),
            utf16({'A'}));
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16,
                "\xF0\x40"
                "A"),
            utf16({'A'}));
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16,
                "\xFD"
                "A"),
            utf16({0x0001, 'A'}));
  // A lead byte at the end of one conversion is completed by the next one.
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16, "A\x82"), utf16({'A'}));
  EXPECT_EQ(run(c, S::SJIS_TO_UTF16,
                "\xA0"
                "B"),
            utf16({0x3042, 'B'}));
}

TEST(StrConverter, ShiftJisDuplicatesAreWrittenBackWhenAsked) {
  using namespace nq_codes;
  Pipeline keep(Encoding::Sjis, {Module::SjisToUnicode, Module::UnicodeToSjis}, Encoding::Sjis);
  keep.setKeepDuplicates(true);
  Pipeline plain(Encoding::Sjis, {Module::SjisToUnicode, Module::UnicodeToSjis}, Encoding::Sjis);
  const std::string dups = "\x87\x90\xEE\xF9\xFA\x40\xFA\x4A\xFC\x4B";
  std::string a, b;
  keep.convert(reinterpret_cast<const unsigned char*>(dups.data()), dups.size(), a);
  plain.convert(reinterpret_cast<const unsigned char*>(dups.data()), dups.size(), b);
  EXPECT_EQ(hex(a), hex(dups));
  EXPECT_EQ(hex(b), hex(std::string("\x81\xE0\x81\xCA\xEE\xEF\x87\x54\xEE\xEC")));
}

TEST(StrConverter, EucDecoderCases) {
  nq_StrConverter c;
  EXPECT_EQ(run(c, S::EUC_TO_UTF16,
                "\xA4\xA2\x8E\xB1"
                "A"),
            utf16({0x3042, 0xFF71, 'A'}));
  EXPECT_EQ(run(c, S::EUC_TO_UTF16, "\x8F\xB0\xA1"), utf16({0x4E02}));
  EXPECT_EQ(run(c, S::EUC_TO_UTF16,
                "\x8E\x41"
                "B"),
            utf16({'B'}));  // bad kana byte
  EXPECT_EQ(run(c, S::EUC_TO_UTF16,
                "\x8F\xA1\xA1"
                "B"),
            utf16({'B'}));  // unmapped JIS X 0212
  EXPECT_EQ(run(c, S::EUC_TO_UTF16,
                "\x80\x41"
                "B"),
            utf16({'B'}));                                          // no double-byte code
  EXPECT_EQ(run(c, S::EUC_TO_UTF16, "\xAD\xA1"), utf16({0x2460}));  // NEC row 13
  EXPECT_EQ(run(c, S::EUC_TO_UTF16, "\xF9\xA1"), utf16({0x7E8A}));  // NEC-selected IBM
  EXPECT_EQ(run(c, S::EUC_TO_UTF16, "\x8F\xB0"), "");
  EXPECT_EQ(run(c, S::EUC_TO_UTF16, "\xA1"), utf16({0x4E02}));
}

struct JisCase {
  const char* name;
  std::string bytes;
  std::string utf16;
};

TEST(StrConverter, JisDecoderFollowsTheEscapeTable) {
  const JisCase cases[] = {
      {"Roman backslash", "\x1B(J\\~\x1B(BA", utf16({0xA5, 0x203E, 'A'})},
      {"GR holds ISO 8859-1", "\xE9", utf16({0xE9})},
      {"ISO 8859-1 in G1, shifted in", "\x1B-A\x0E\x41\x0F\x41", utf16({0xC1, 'A'})},
      {"designations into G0 invoke", "\x1B$B\x30\x21\x1B(B\x41", utf16({0x4E9C, 'A'})},
      {"ESC $ @", "\x1B$@\x24\x22", utf16({0x3042})},
      {"ESC $ ( B", "\x1B$(B\x24\x22", utf16({0x3042})},
      {"half-width kana", "\x1B(I\x31\x1B(B", utf16({0xFF71})},
      {"JIS X 0212 into G0", "\x1B$(D\x30\x21", utf16({0x4E02})},
      {"JIS X 0208 by SO",
       "\x0E\x24\x22\x0F"
       "A",
       utf16({0x3042, 'A'})},
      {"JIS X 0208 in GR by LS1R", "\x1B~\xA4\xA2", utf16({0x3042})},
      {"single shift 3 in GR",
       "\x8F\xB0\xA1"
       "A",
       utf16({0x4E02, 'A'})},
      {"single shift 2 via ESC N", "\x1BN\x41\x41", utf16({0xC1, 'A'})},
      {"locking shift 2 via ESC n", "\x1Bn\x41\x1B(B\x41", utf16({0xC1, 'A'})},
      {"ISO 8859-7 into G2 then SS2", "\x1B.F\x1BN\x61", utf16({0x3B1})},
      {"ISO 8859-5 in G0 via ESC $ L", "\x1B$L\x0F\x30\x1B(B", utf16({0x410})},
      {"bad 94-set final",
       "\x1B(Z"
       "A",
       utf16({'A'})},
      {"bad 96-set final makes the register invalid",
       "\x1B-Z\x0E\x41\x0F"
       "B",
       utf16({'B'})},
      {"stray escape",
       "\x1B"
       "Q"
       "A",
       utf16({'Q', 'A'})},
      {"escape inside escape", "\x1B(\x1B(JA", utf16({'A'})},
      {"bad second byte of a kanji", "\x1B$B\x30\x0A\x1B(BA", utf16({'A'})},
      {"row 13 and rows 89-92", "\x1B$B\x2D\x21\x79\x21\x1B(B", utf16({0x2460, 0x7E8A})},
  };
  for (const JisCase& c : cases) {
    nq_StrConverter converter;
    EXPECT_EQ(hex(run(converter, S::JIS_TO_UTF16, c.bytes)), hex(c.utf16)) << c.name;
  }
}

TEST(StrConverter, JisStateCarriesBetweenConversions) {
  nq_StrConverter c;
  EXPECT_EQ(run(c, S::JIS_TO_UTF16, "\x1B$"), "");
  EXPECT_EQ(run(c, S::JIS_TO_UTF16, "B\x30"), "");
  EXPECT_EQ(run(c, S::JIS_TO_UTF16, "\x21\x24\x22"), utf16({0x4E9C, 0x3042}));
}

TEST(StrConverter, DecodersFlushHeldBytesAtTheEnd) {
  using namespace nq_codes;
  const std::pair<Encoding, std::string> cases[] = {
      {Encoding::Jis, "\x1B$"},    {Encoding::Jis, "\x1B$("},    {Encoding::Sjis, "\x82"},
      {Encoding::Euc, "\x8F\xB0"}, {Encoding::Utf8, "\xE3\x81"}, {Encoding::Utf16, "\x30"}};
  for (const auto& c : cases) {
    Pipeline p(c.first, {}, Encoding::Utf16);
    std::string out;
    p.convert(reinterpret_cast<const unsigned char*>(c.second.data()), c.second.size(), out);
    p.finish(out);
    const std::string next = c.first == Encoding::Utf16 ? std::string("\0A", 2) : "A";
    p.convert(reinterpret_cast<const unsigned char*>(next.data()), next.size(), out);
    EXPECT_EQ(hex(out), hex(utf16({'A'}))) << hex(c.second);
  }
}

TEST(StrConverter, Utf8DecoderCases) {
  nq_StrConverter c;
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16, "A\xC3\xA9\xE3\x81\x82"), utf16({'A', 0xE9, 0x3042}));
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16,
                "\x80\xBF\xFE\xFF"
                "B"),
            utf16({'B'}));
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16,
                "\xE3\x81"
                "C"),
            utf16({'C'}));  // cut sequence dropped
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16,
                "\xED\xA0\x80"
                "D"),
            utf16({'D'}));  // surrogate value
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16,
                "\xF8\x88\x80\x80\x80"
                "E"),
            utf16({'E'}));  // above U+10FFFF
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16, "\xE3"), "");
  EXPECT_EQ(run(c, S::UTF8_TO_UTF16, "\x81\x82"), utf16({0x3042}));
}

TEST(StrConverter, UnicodeToSjisSingleBytesAndUnmapped) {
  nq_StrConverter c;
  std::string out;
  c.convertToSJIS(
      "\xC2\xA5\xE2\x80\xBE\xEF\xBD\xB1"
      "A\xC3\xA9"
      "B",
      out, NQ_STR_UTF8);
  EXPECT_EQ(hex(out), hex("\x5C\x7E\xB1"
                          "AB"));
  c.convertToSJIS(
      "\xC2\x81"
      "a\xC2\x9F"
      "b",
      out, NQ_STR_UTF8);  // C1 controls would be lead bytes
  EXPECT_EQ(hex(out), hex("ab"));
  c.convertToSJIS("\xE2\x85\xB0\xE2\x91\xA0", out, NQ_STR_UTF8);
  EXPECT_EQ(hex(out), hex("\xEE\xEF\x87\x40"));
}

TEST(StrConverter, DefaultCodeAndCachedStrings) {
  nq_StrConverter c;
  EXPECT_EQ(c.getDefaultCode(), NQ_STR_UTF8);
  c.setDefaultCode(NQ_STR_SJIS);
  const char* first = c.getUTF8Str("\x82\xA0");
  EXPECT_STREQ(first, "\xE3\x81\x82");
  EXPECT_EQ(c.getUTF8Str("\x82\xA0"), first);
  EXPECT_STREQ(c.getSJISStr("\x82\xA0"), "\x82\xA0");
  c.setDefaultCode(NQ_STR_EUC);
  EXPECT_EQ(c.getUTF8Str("\x82\xA0"), first);  // the first result stays
  EXPECT_STREQ(c.getSJISStr("\xA4\xA2"), "\x82\xA0");
  for (int i = 0; i < 100; ++i) c.getUTF8Str(std::to_string(i));
  EXPECT_STREQ(first, "\xE3\x81\x82");
  EXPECT_EQ(&nq_GetStrConverter(), &nq_GetStrConverter());
}

}  // namespace

namespace {

// Random bytes of every kind, cut at random points: every pipeline keeps within its input (the
// sanitizers watch) and still writes well-formed output.
TEST(StrConverter, RandomBytesGiveWellFormedOutput) {
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  std::string noise(1 << 16, '\0');
  for (char& c : noise) {
    unsigned r = next();
    // Mostly bytes that matter to the decoders: escapes, shifts, leads, surrogate halves.
    static const unsigned char special[] = {0x1B, 0x24, 0x28, 0x42, 0x0E, 0x0F,
                                            0x8E, 0x8F, 0xD8, 0xDC, 0xFE, 0xFF};
    c = static_cast<char>(r % 4 == 0 ? special[(r >> 3) % sizeof special] : next() & 0xFF);
  }
  for (int slot = 1; slot <= nq_StrConverter::SLOT_COUNT; ++slot) {
    nq_StrConverter c;
    std::string out;
    for (std::size_t pos = 0; pos < noise.size();) {
      std::size_t n = std::min<std::size_t>(noise.size() - pos, 1 + next() % 700);
      c.convert(slot, noise.data() + pos, n, out);
      pos += n;
    }
    bool utf8 = slot <= S::UTF16_TO_UTF8;
    bool utf16 = slot > S::UTF16_TO_UTF8 && slot <= S::UTF8_TO_UTF16;
    if (utf8) {
      EXPECT_FALSE(iconv_ref::convert(out, "UTF-8", "UTF-16LE").empty() && !out.empty()) << slot;
    } else if (utf16) {
      EXPECT_EQ(out.size() % 2, 0u) << slot;
      EXPECT_FALSE(iconv_ref::convert(out, "UTF-16LE", "UTF-8").empty() && !out.empty()) << slot;
    } else {
      EXPECT_FALSE(iconv_ref::convert(out, "CP932", "UTF-8").empty() && !out.empty()) << slot;
    }
  }
}

}  // namespace
