#include <nq/appearance/Palette.h>
#include <nq/fileio/NativeFile.h>
#include <nq/solid/DataBase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "solid/SolidTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

// Two squares sharing nothing, plus freed identifiers in every kind (a deleted vertex and a
// deleted edge with its halves and loop).
struct Sample : TestSolid {
  Sample() {
    makePolygon(*this, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    nq_Vertex* lone = makeVertex({5, 5, 5});
    makePolygon(*this, {{0.1, 0.2, 0.3}, {1e-7, 2, 3}, {-4.25, 5, 6}});
    nq_Vertex* other = makeVertex({7, 7, 7});
    DeleteVertex(lone);
    DeleteVertex(other);
    GetVData(1)->setDrawSize(2.5);
    GetEData(1)->setDrawWidth(1.5);
    GetLData(1)->setMaterialID(3);
  }
};

bool writeStore(const nq_DataBase& db, const std::string& path, int mode) {
  nq_FileOutput out;
  out.setDataBase(&db);
  return out.write(path, mode);
}

bool readStore(nq_DataBase& db, const std::string& path, int sizeFlag = 1) {
  nq_FileInput in;
  in.setDataBase(&db);
  in.setSizeFlag(sizeFlag);
  return in.read(path);
}

TEST(NativeFile, RoundTripKeepsElementsLinksAndFreeListOrder) {
  TempFolder dir;
  Sample s;
  for (int mode : {NQ_DATA_TEXT, NQ_DATA_BINARY}) {
    const std::string path = dir.file("solid" + std::to_string(mode));
    ASSERT_TRUE(writeStore(s.db, path, mode));
    EXPECT_EQ(nq_FileInput::detectFormat(path), mode);
    nq_DataBase back;
    ASSERT_TRUE(readStore(back, path)) << mode;
    EXPECT_TRUE(back.compare(s.db)) << mode;
    EXPECT_TRUE(back.Check());
    EXPECT_EQ(back.GetVData(1)->getDrawSize(), 2.5);
    EXPECT_EQ(back.GetVData(6)->getPosition().y, 0.2);  // all digits kept
    EXPECT_EQ(back.GetVData(7)->getPosition().x, 1e-7);
    EXPECT_EQ(back.GetEData(1)->getDrawWidth(), 1.5);
    EXPECT_EQ(back.GetLData(1)->getMaterialID(), 3);
    EXPECT_EQ(back.vertexStore().admin().GetFreeList(), s.db.vertexStore().admin().GetFreeList());
    // The next identifiers handed out are the ones the saved store would have given.
    nq_DataBase& original = s.db;
    EXPECT_EQ(back.vertexStore().admin().GetNewID(), original.vertexStore().admin().GetNewID());
  }
}

TEST(NativeFile, TextHeaderAndCountLine) {
  TempFolder dir;
  Sample s;
  ASSERT_TRUE(writeStore(s.db, dir.file("a"), NQ_DATA_TEXT));
  const std::string text = dir.read("a");
  EXPECT_EQ(text.rfind("$NQ_DATA_FILE$\n$VER: 2 0 1 $\nnum\t9\t14\t7\t2\nvData\n\tv\t1\t", 0), 0u)
      << text.substr(0, 80);
  EXPECT_NE(text.find("vadmin\n\t2\t9\n\t\t5\n\t\t9\nhadmin\n\t0\t14\n"), std::string::npos);
}

TEST(NativeFile, FormatDetection) {
  TempFolder dir;
  EXPECT_EQ(nq_FileInput::detectFormat(dir.write("empty", "")), NQ_DATA_NEITHER);
  EXPECT_EQ(nq_FileInput::detectFormat(dir.write("short", "$NQ_DATA_FILE\n")), NQ_DATA_NEITHER);
  EXPECT_EQ(nq_FileInput::detectFormat(dir.write("long", "$NQ_DATA_FILE$ and more\n")), NQ_DATA_TEXT);
  EXPECT_EQ(nq_FileInput::detectFormat(dir.write("crlf", "$NQ_DATA_FILE$\r\n")), NQ_DATA_TEXT);
  EXPECT_EQ(nq_FileInput::detectFormat(dir.path()), NQ_DATA_NEITHER);
  EXPECT_EQ(nq_FileInput::detectFormat(dir.file("missing")), NQ_DATA_NEITHER);
  ErrorCapture capture;
  nq_DataBase db;
  EXPECT_FALSE(readStore(db, dir.file("empty")));
  EXPECT_REPORT(capture, "nq_FileInput", "read", 1, "Format Error.");
}

// The text form of the sample with one line replaced.
std::string editedText(const std::string& from, const std::string& to) {
  TempFolder dir;
  Sample s;
  writeStore(s.db, dir.file("t"), NQ_DATA_TEXT);
  std::string text = dir.read("t");
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(NativeFile, BadRecordsFailWithTheirCodeAndLeaveTheStore) {
  TempFolder dir;
  ErrorCapture capture;
  struct Case {
    const char* from;
    const char* to;
    int code;
    const char* message;
  } cases[] = {
      {"vData", "vdata", 1, "vTag Error"},
      {"\tv\t4\t", "\tv\t5\t", 2, "VertexData Error"},
      {"\tv\t4\t-1\t1\t", "\tv\t4\t-1\t300\t", 2, "VertexData Error"},
      {"hData", "hdata", 3, "hTag Error"},
      {"\th\t1\t2\t", "\th\t1\t99\t", 4, "HalfData Error"},
      {"\th\t1\t2\t", "\th\t1\t-7\t", 4, "HalfData Error"},
      {"eData", "EDATA", 5, "eTag Error"},
      {"\te\t1\t-1\t1\t1\t", "\te\t1\t-1\t1\t99\t", 6, "EdgeData Error"},
      {"lData", "ldata", 7, "lTag Error"},
      {"\tl\t1\t3\t1\t", "\tl\t1\t3\t1\t99\t#", 8, "LoopData Error"},
      {"num\t9\t", "num\t-1\t", 9, "Count Error"},
      // A count far beyond the records: the first missing one fails, nothing is built ahead.
      {"num\t9\t", "num\t2000000000\t", 2, "VertexData Error"},
      // A live half linking to the freed vertex 5.
      {"\th\t1\t2\t", "\th\t1\t5\t", 4, "HalfData Error"},
      // A live half without its origin: loops walk every half's vertex.
      {"\th\t1\t2\t", "\th\t1\t-1\t", 4, "HalfData Error"},
  };
  for (const Case& c : cases) {
    nq_DataBase db;
    Sample other;
    db.copy(other.db);
    EXPECT_FALSE(readStore(db, dir.write("bad", editedText(c.from, c.to)))) << c.from;
    EXPECT_REPORT(capture, "nq_FileInput", "GetElem", c.code, c.message);
    EXPECT_TRUE(db.compare(other.db)) << "store changed by " << c.from;
  }
  // Broken free lists fail without a report.
  for (const auto& edit : {std::pair<const char*, const char*>{"\t\t5\n", "\t\t99\n"},
                           {"\t\t5\n", "\t\t9\n"},
                           {"vadmin", "vadmim"},
                           {"ladmin\n\t0", "ladmin\n\t1"}}) {
    nq_DataBase db;
    EXPECT_FALSE(readStore(db, dir.write("bad", editedText(edit.first, edit.second))));
    EXPECT_TRUE(capture.empty()) << capture.texts();
    EXPECT_EQ(db.GetVNum(), 0);
  }
  // An ID of -1 marks a freed slot and is accepted.
  nq_DataBase db;
  EXPECT_TRUE(readStore(db, dir.write("ok", editedText("\tv\t4\t", "\tv\t-1\t"))));
}

// Binary files found by fuzzing: an edge record in the form of a freed slot (left link -1)
// whose right link lies far outside the halves, and a live half without its origin vertex in
// a loop. Neither may crash the reader or anything that walks the store afterwards.
TEST(NativeFile, DamagedBinaryRecordsFoundByFuzzing) {
  ErrorCapture capture;
  nq_DataBase stray;
  // The slot is skipped as freed slots are, its right link with it.
  EXPECT_TRUE(readStore(stray, testDataFile("native-freed-edge-stray-link.bin")));
  EXPECT_EQ(stray.GetENum(), 7);
  nq_DataBase originless;
  EXPECT_FALSE(readStore(originless, testDataFile("native-half-without-origin.bin")));
  EXPECT_REPORT(capture, "nq_FileInput", "GetElem", 4, "HalfData Error");
  EXPECT_EQ(originless.GetHNum(), 0);
}

TEST(NativeFile, SizeFlag) {
  TempFolder dir;
  Sample s;
  ASSERT_TRUE(writeStore(s.db, dir.file("t"), NQ_DATA_TEXT));
  ASSERT_TRUE(writeStore(s.db, dir.file("b"), NQ_DATA_BINARY));
  nq_DataBase text;
  EXPECT_TRUE(readStore(text, dir.file("t"), 0));  // the extra numbers are ignored
  EXPECT_EQ(text.GetVNum(), s.db.GetVNum());
  ErrorCapture capture;
  nq_DataBase binary;
  EXPECT_FALSE(readStore(binary, dir.file("b"), 0));
  EXPECT_EQ(binary.GetVNum(), 0);
}

TEST(NativeFile, BinaryCountsAreCheckedAgainstTheFileSize) {
  TempFolder dir;
  Sample s;
  ASSERT_TRUE(writeStore(s.db, dir.file("b"), NQ_DATA_BINARY));
  std::string bytes = dir.read("b");
  const std::int32_t huge = 2000000000;
  std::memcpy(&bytes[16], &huge, 4);
  ErrorCapture capture;
  nq_DataBase db;
  EXPECT_FALSE(readStore(db, dir.write("huge", bytes)));
  EXPECT_REPORT(capture, "nq_FileInput", "GetElem", 9, "Count Error");
}

// Every cut of both forms fails cleanly (or, for the text form, reads when only the line end
// was lost) and never changes the store on failure.
TEST(NativeFile, EveryTruncationIsSafe) {
  TempFolder dir;
  Sample s;
  ErrorCapture capture;
  for (int mode : {NQ_DATA_TEXT, NQ_DATA_BINARY}) {
    ASSERT_TRUE(writeStore(s.db, dir.file("full"), mode));
    const std::string bytes = dir.read("full");
    for (std::size_t cut = 0; cut + 1 < bytes.size(); cut += (mode == NQ_DATA_TEXT ? 7 : 3)) {
      nq_DataBase db;
      EXPECT_FALSE(readStore(db, dir.write("cut", bytes.substr(0, cut)))) << mode << " " << cut;
      EXPECT_EQ(db.GetVNum(), 0);
      EXPECT_LE(capture.count(), 1u);
      capture.clear();
    }
  }
}

TEST(NativeFile, PaletteRoundTrip) {
  TempFolder dir;
  nq_Palette palette;
  nq_Material red;
  red.setDiffuse(1.0, 0.0, 0.0);
  red.setShininess(64.0);
  red.setAlpha(0.5);
  palette.pushPalette(red);
  palette.pushPalette(nq_Material());
  palette.setColorID(1);
  for (int mode : {NQ_DATA_TEXT, NQ_DATA_BINARY}) {
    nq_FileOutput out;
    out.setPalette(&palette);
    const std::string path = dir.file("p" + std::to_string(mode));
    ASSERT_TRUE(out.writePalette(path, mode));
    nq_Palette back;
    nq_FileInput in;
    in.setPalette(&back);
    ASSERT_TRUE(in.readPalette(path));
    EXPECT_EQ(back.getColorID(), 1);
    ASSERT_EQ(back.getSize(), 2);
    EXPECT_TRUE(back.getMaterial(0) == red);
    EXPECT_TRUE(back.getMaterial(1) == nq_Material());
  }
  EXPECT_EQ(dir.read("p0").substr(0, 45), "$NQ_DATA_FILE$\n$VER: 2 0 1 $\nmat\t1\t2\n\talpha\t1");
}

TEST(NativeFile, WriterRejectsBadModesAndMissingStores) {
  TempFolder dir;
  nq_FileOutput out;
  EXPECT_FALSE(out.write(dir.file("x"), NQ_DATA_TEXT));
  Sample s;
  out.setDataBase(&s.db);
  EXPECT_FALSE(out.write(dir.file("x"), 2));
  EXPECT_FALSE(out.write(dir.path(), NQ_DATA_TEXT));
  EXPECT_FALSE(out.write("/dev/full", NQ_DATA_BINARY));
}

}  // namespace
