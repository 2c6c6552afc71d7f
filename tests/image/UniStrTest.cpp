#include <gtest/gtest.h>
#include <nq/base/Error.h>
#include <nq/image/UniStr.h>
#include <support/ErrorCapture.h>

#include "ImageTestUtil.h"

namespace {

std::vector<int> codes(const nq_UniStr& s) {
  std::vector<int> r;
  for (int i = 0; i < s.size(); ++i) r.push_back(s.getCode(i));
  return r;
}

TEST(UniStr, BasicOperations) {
  nq_UniStr s;
  EXPECT_EQ(s.getObjectKind(), NQ_OBJ_UNI_STR);
  EXPECT_EQ(s.size(), 0);
  s.popCode();
  for (int c : std::vector<int>{'a', 'b', 10, 'c', 'b'}) s.pushCode(c);
  EXPECT_EQ(s.getCode(1), 'b');
  EXPECT_EQ(s.getCode(5), -1);
  EXPECT_EQ(s.getCode(-1), -1);
  EXPECT_EQ(s.findCode(0, 'b'), 1);
  EXPECT_EQ(s.findCode(2, 'b'), 4);
  EXPECT_EQ(s.findCode(0, 'z'), -1);
  s.popCode();
  nq_UniStr copy(s);
  EXPECT_EQ(copy.getObjectKind(), NQ_OBJ_UNI_STR);
  EXPECT_EQ(codes(copy), (std::vector<int>{'a', 'b', 10, 'c'}));
  nq_UniStr other;
  other.copyStr(s);
  s.clear();
  EXPECT_EQ(s.size(), 0);
  EXPECT_EQ(other.size(), 4);
}

TEST(UniStr, GetLineSplitsAtLineFeedsAndKeepsCarriageReturns) {
  nq_UniStr s, line;
  for (int c : std::vector<int>{'a', 'b', 10, 'c', 13, 10, 10, 'd'}) s.pushCode(c);
  ASSERT_TRUE(s.getLine(line));
  EXPECT_EQ(codes(line), (std::vector<int>{'a', 'b'}));
  ASSERT_TRUE(s.getLine(line));
  EXPECT_EQ(codes(line), (std::vector<int>{'c', 13}));
  ASSERT_TRUE(s.getLine(line));
  EXPECT_EQ(line.size(), 0);
  ASSERT_TRUE(s.getLine(line));
  EXPECT_EQ(codes(line), (std::vector<int>{'d'}));
  EXPECT_FALSE(s.getLine(line));
  s.convert("x", NQ_STR_SJIS);  // refilling resets the cursor
  EXPECT_TRUE(s.getLine(line));
}

TEST(UniStr, ConvertEachEncoding) {
  nq_UniStr s;
  s.convert(std::string("\x41\x00\x42\x30\x43", 5), NQ_STR_UTF16);
  EXPECT_EQ(codes(s), (std::vector<int>{0x41, 0x3042}));
  s.convert("\x82\xA0\xB1", NQ_STR_SJIS);
  EXPECT_EQ(codes(s), (std::vector<int>{0x3042, 0xFF71}));
  s.convert("\xA4\xA2", NQ_STR_EUC);
  EXPECT_EQ(codes(s), (std::vector<int>{0x3042}));
  s.convert("\x1B$B$\"\x1B(B!", NQ_STR_JIS);
  EXPECT_EQ(codes(s), (std::vector<int>{0x3042, '!'}));
  s.convert("\xE3\x81\x82\xF0\x9F\x98\x80", NQ_STR_UTF8);
  EXPECT_EQ(codes(s), (std::vector<int>{0x3042, 0xD83D, 0xDE00}));
  s.convert("abc", 9);
  EXPECT_EQ(s.size(), 0);
  s.sprintf(NQ_STR_SJIS, "%d\x82\xA0%s", 42, "x");
  EXPECT_EQ(codes(s), (std::vector<int>{'4', '2', 0x3042, 'x'}));
}

TEST(UniStr, ReadFileInAllEncodings) {
  const std::string text = "一行目 ABC\nかなカナ\n";
  struct Case {
    int code;
    std::string bytes;
  } cases[] = {
      {NQ_STR_UTF8, text},
      {NQ_STR_SJIS, "\x88\xEA\x8D\x73\x96\xDA ABC\n\x82\xA9\x82\xC8\x83\x4A\x83\x69\n"},
      {NQ_STR_EUC, "\xB0\xEC\xB9\xD4\xCC\xDC ABC\n\xA4\xAB\xA4\xCA\xA5\xAB\xA5\xCA\n"},
      {NQ_STR_JIS, "\x1B$B0l9TL\\\x1B(B ABC\n\x1B$B$+$J%+%J\x1B(B\n"},
      {NQ_STR_UTF16,
       std::string("\xFF\xFE\x00\x4E\x4C\x88\xEE\x76\x20\x00\x41\x00\x42\x00\x43\x00\x0A\x00"
                   "\x4B\x30\x6A\x30\xAB\x30\xCA\x30\x0A\x00\xFF\xFE\x99",
                   31)},
  };
  const std::vector<int> expected = {0x4E00, 0x884C, 0x76EE, ' ',    'A',    'B', 'C',
                                     10,     0x304B, 0x306A, 0x30AB, 0x30CA, 10};
  for (const Case& c : cases) {
    std::string path = image_test::tempPath("text" + std::to_string(c.code));
    image_test::writeFile(path, image_test::Bytes(c.bytes.begin(), c.bytes.end()));
    nq_UniStr s;
    s.pushCode('x');
    ASSERT_TRUE(s.readFile(path, c.code));
    EXPECT_EQ(codes(s), expected) << c.code;
  }
}

TEST(UniStr, ReadFileCompletesCharactersCutByChunkBoundaries) {
  // 511-byte chunks: a line of 600 bytes puts the boundary inside a double-byte character.
  std::string sjis(509, 'a');
  std::string utf8(509, 'a');
  for (int i = 0; i < 40; ++i) {
    sjis += "\x82\xA0";
    utf8 += "\xE3\x81\x82";
  }
  for (auto& c :
       std::vector<std::pair<int, std::string>>{{NQ_STR_SJIS, sjis}, {NQ_STR_UTF8, utf8}}) {
    std::string path = image_test::tempPath("long" + std::to_string(c.first));
    image_test::writeFile(path, image_test::Bytes(c.second.begin(), c.second.end()));
    nq_UniStr s;
    ASSERT_TRUE(s.readFile(path, c.first));
    ASSERT_EQ(s.size(), 549);
    for (int i = 509; i < 549; ++i) ASSERT_EQ(s.getCode(i), 0x3042) << i;
  }
}

TEST(UniStr, ReadFileReportsAMissingFile) {
  ErrorCapture capture;
  nq_UniStr s;
  s.pushCode('x');
  EXPECT_FALSE(s.readFile("/nonexistent/nq/text.txt", NQ_STR_UTF8));
  EXPECT_REPORT(capture, "nq_UniStr", "readFile", 1, "");
  EXPECT_EQ(s.size(), 1);
}

TEST(UniStr, PrintWritesOneLinePerCode) {
  ErrorCapture capture;
  nq_UniStr s;
  s.pushCode(65);
  s.pushCode(0x3042);
  s.Print("t");
  ASSERT_EQ(capture.count(), 2u);
  EXPECT_EQ(capture.records()[0].message, "t[0] = 65\n");
  EXPECT_EQ(capture.records()[1].message, "t[1] = 12354\n");
  capture.clear();
  s.Print();
  EXPECT_EQ(capture.records()[0].message, "str[0] = 65\n");
}

}  // namespace
