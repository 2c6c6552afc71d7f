#include <nq/fileio/LineReader.h>
#include <nq/fileio/ParserBase.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FileTestUtil.h"

namespace {

using P = nq_ParserBase;

// All lines of a file through getLine and through nq_LineReader, which must agree.
std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> viaGetLine;
  nq_FilePtr file = P::openFile(path, "r");
  std::string line;
  while (P::getLine(file.get(), line)) viaGetLine.push_back(line);
  nq_FilePtr again = P::openFile(path, "r");
  nq_LineReader reader(again.get());
  std::vector<std::string> viaReader;
  std::string_view view;
  while (reader.next(view)) viaReader.emplace_back(view);
  EXPECT_EQ(viaGetLine, viaReader);
  return viaGetLine;
}

TEST(ParserBaseLines, LineEndsAreNotPartOfTheLine) {
  TempFolder dir;
  EXPECT_EQ(linesOf(dir.write("a", "one\r\ntwo\nthree")),
            (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(linesOf(dir.write("b", "\n\r\nx\n")), (std::vector<std::string>{"", "", "x"}));
  EXPECT_TRUE(linesOf(dir.write("empty", "")).empty());
  // Bytes of any value, NUL included, pass through.
  EXPECT_EQ(linesOf(dir.write("nul", std::string("a\0b\n", 4))),
            (std::vector<std::string>{std::string("a\0b", 3)}));
}

TEST(ParserBaseLines, LongLinesAreSplitAtTheLimit) {
  TempFolder dir;
  const std::string exact(P::NQ_MAX_LINE, 'a');
  EXPECT_EQ(linesOf(dir.write("exact", exact + "\nz\n")), (std::vector<std::string>{exact, "z"}));
  const std::string longer(P::NQ_MAX_LINE + 10, 'b');
  const std::vector<std::string> lines = linesOf(dir.write("long", longer + "\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), P::NQ_MAX_LINE);
  EXPECT_EQ(lines[1], std::string(10, 'b'));
  // Many lines cross the reader's buffer boundary intact.
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "line " + std::to_string(i) + "\n";
  const std::vector<std::string> all = linesOf(dir.write("many", many));
  ASSERT_EQ(all.size(), 200000u);
  EXPECT_EQ(all[123456], "line 123456");
}

TEST(ParserBaseLines, CommentsAreCutAndAppended) {
  TempFolder dir;
  nq_FilePtr file = P::openFile(dir.write("c", "a b # c // d\n\n  word rest\n"), "r");
  nq_ParserBase parser;
  parser.addCommentMarker("//");
  parser.addCommentMarker("#");
  parser.addCommentMarker("#");
  EXPECT_EQ(parser.getCommentMarkers().size(), 2u);
  std::string text = ">";
  ASSERT_TRUE(parser.getLineNoComment(file.get(), text));
  EXPECT_EQ(text, ">a b ");
  text.clear();
  EXPECT_EQ(parser.popWordNextLine(file.get(), text), "word");
  EXPECT_EQ(text, " rest");
  EXPECT_EQ(parser.popWordNextLine(file.get(), text), "rest");
  EXPECT_EQ(parser.popWordNextLine(file.get(), text), "");
}

TEST(ParserBaseWords, PopWord) {
  struct Case {
    std::string text, extra, word, rest;
  } cases[] = {
      {"  ,\tabc def", "", "abc", " def"},
      {"{abc", "{}", "{", "abc"},
      {"abc{def", "{}", "abc", "{def"},
      {"\r\n, \t", "", "", ""},
      {"point[1 2", "[]", "point", "[1 2"},
      {"x,y", "", "x", ",y"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(P::popWord(text, c.extra), c.word) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(ParserBaseWords, FindWordOnlyWhereItStandsAlone) {
  EXPECT_EQ(P::findWord("Shape{", "Shape"), 0);
  EXPECT_EQ(P::findWord("MyShape Shape ", "Shape"), 8);
  EXPECT_EQ(P::findWord("ShapeX", "Shape"), -1);
  EXPECT_EQ(P::findWord("[point]", "point"), 1);
  EXPECT_EQ(P::findWord("a,b,a", "a", 1), 4);
  EXPECT_EQ(P::findWord("coordIndex texCoordIndex", "CoordIndex"), -1);
  EXPECT_EQ(P::findWord("abc", ""), -1);
}

TEST(ParserBaseText, TrimLowerCharsAndClasses) {
  std::string s = " \t\r\nA b\r\n ";
  P::trim(s);
  EXPECT_EQ(s, "A b");
  P::toLower(s);
  EXPECT_EQ(s, "a b");
  EXPECT_TRUE(P::equalsNoCase("3DFACE", "3dface"));
  EXPECT_FALSE(P::equalsNoCase("3DFACE", "3dfac"));
  EXPECT_TRUE(P::isInteger("-12 3\t4"));
  EXPECT_FALSE(P::isInteger("1.5"));
  EXPECT_TRUE(P::isNumber("-1.5E3 2e-1\t"));
  EXPECT_FALSE(P::isNumber("1,5"));
  EXPECT_EQ(P::countChars("\"a\" \"b\"", "\""), 4);
  std::string q = "\"name\"";
  P::removeChars(q, "\"");
  EXPECT_EQ(q, "name");
}

TEST(ParserBaseNumbers, LenientConversionsAsInC) {
  EXPECT_EQ(P::toInt("  42abc"), 42);
  EXPECT_EQ(P::toInt("+7"), 7);
  EXPECT_EQ(P::toInt("x"), 0);
  EXPECT_EQ(P::toInt("99999999999"), INT_MAX);
  EXPECT_DOUBLE_EQ(P::toDouble(" 1.5E+02 rest"), 150.0);
  EXPECT_DOUBLE_EQ(P::toDouble("-.5"), -0.5);
  EXPECT_FLOAT_EQ(P::toFloat("2.25"), 2.25f);
  EXPECT_EQ(P::toDouble("abc"), 0.0);
  EXPECT_TRUE(std::isinf(P::toDouble("1e400")));
}

TEST(ParserBaseNumbers, StrictConversionsRejectWhatIsNotAFiniteNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
    const char* rest;
  } reals[] = {
      {" 1.5E+02 x", true, 150.0, " x"},
      {",+3", true, 3.0, ""},
      {"-0.25,", true, -0.25, ","},
      {"1e-400", true, 0.0, ""},
      {"1e400", false, 0, "1e400"},
      {"nan", false, 0, "nan"},
      {"inf", false, 0, "inf"},
      {"-infinity", false, 0, "-infinity"},
      {"+-1", false, 0, "+-1"},
      {"abc", false, 0, "abc"},
      {"", false, 0, ""},
  };
  for (const Case& c : reals) {
    std::string_view text = c.text;
    double value = -99;
    EXPECT_EQ(P::takeDouble(text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(text, c.rest) << c.text;
  }
  std::string_view ints = " 12, -3 99999999999";
  int value = 0;
  ASSERT_TRUE(P::takeInt(ints, value));
  EXPECT_EQ(value, 12);
  ASSERT_TRUE(P::takeInt(ints, value));
  EXPECT_EQ(value, -3);
  EXPECT_FALSE(P::takeInt(ints, value));
  EXPECT_EQ(value, -3);
  std::string_view frac = "1.5";
  ASSERT_TRUE(P::takeInt(frac, value));
  EXPECT_EQ(frac, ".5");
  EXPECT_FALSE(P::takeInt(frac, value));
}

TEST(ParserBaseBinary, ArraysRoundTripAndReportShortReads) {
  TempFolder dir;
  const std::string path = dir.file("bin");
  const std::int32_t ints[3] = {1, -2, 0x0556B00B};
  const double reals[2] = {1.5, -1e300};
  {
    nq_FilePtr out = P::openFile(dir.write("bin", ""), "wb");
    ASSERT_TRUE(P::writeInts(out.get(), ints, 3));
    ASSERT_TRUE(P::writeDoubles(out.get(), reals, 2));
  }
  nq_FilePtr in = P::openFile(path, "rb");
  EXPECT_EQ(P::fileSize(in.get()), 28);
  std::int32_t backInts[3] = {};
  double backReals[3] = {};
  ASSERT_TRUE(P::readInts(in.get(), backInts, 3));
  EXPECT_EQ(backInts[2], 0x0556B00B);
  EXPECT_FALSE(P::readDoubles(in.get(), backReals, 3));  // only two are there
  EXPECT_EQ(backReals[1], -1e300);
  EXPECT_FALSE(P::readInts(nullptr, backInts, 1));
}

TEST(ParserBaseBinary, ByteOrderReversalInPlace) {
  std::int32_t v[2] = {0x01020304, 0x0556B00B};
  P::reverseBytes(v, 2);
  EXPECT_EQ(v[0], 0x04030201);
  EXPECT_EQ(static_cast<std::uint32_t>(v[1]), 0x0BB05605u);
  double d[1] = {1.0};
  P::reverseBytes(d, 1);
  EXPECT_NE(d[0], 1.0);
  P::reverseBytes(d, 1);
  EXPECT_EQ(d[0], 1.0);
}

TEST(ParserBaseFiles, OnlyRegularFilesOpen) {
  TempFolder dir;
  EXPECT_EQ(P::openFile(dir.path(), "r"), nullptr);
  EXPECT_EQ(P::openFile(dir.file("missing"), "r"), nullptr);
  EXPECT_NE(P::openFile(dir.write("x", "x"), "r"), nullptr);
  EXPECT_EQ(P::fileSize(nullptr), -1);
}

}  // namespace
