#include <nq/appearance/Material.h>
#include <nq/fileio/NativeFile.h>
#include <nq/solid/Line.h>
#include <nq/solid/Solid.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

nq_Material material(double r, double g, double b) {
  nq_Material m;
  m.setDiffuse(r, g, b);
  m.setAmbient(r / 2, g / 2, b / 2);
  m.setShininess(32.0);
  return m;
}

// A sphere with freed identifiers of every kind (its top pole and the fan around it gave way to
// one loop), loops of two materials and a palette of three.
struct Sample : nq_Solid {
  Sample() {
    makeSphere(2, 1.5);
    removeVertexInLoop(GetVData(1));
    pushPalette(material(1, 0, 0));
    pushPalette(material(0, 1, 0));
    pushPalette(material(0.25, 0.5, 1));
    getPaletteData()->setColorID(2);
    for (nq_Loop* l = GetNextL(nullptr); l; l = GetNextL(l)) l->setMaterialID(l->getID() % 3);
    GetVData(2)->setDrawSize(2.5);
  }
};

bool samePalette(const nq_Solid& a, const nq_Solid& b) {
  return a.getPaletteData()->getMaterialVector() == b.getPaletteData()->getMaterialVector() &&
         a.getPaletteData()->getColorID() == b.getPaletteData()->getColorID();
}

TEST(SolidDataFile, RoundTripsInBothFormsKeepTopologyIDsFreeListsAndPalette) {
  TempFolder dir;
  Sample s;
  ASSERT_TRUE(s.checkDB());
  ASSERT_LT(s.GetVNum(), static_cast<int>(s.getDataBase()->vertexStore().slotCount()));
  for (int mode : {NQ_DATA_TEXT, NQ_DATA_BINARY}) {
    const std::string path = dir.file("sphere" + std::to_string(mode) + ".nqd");
    ASSERT_TRUE(s.writeData(path, mode));
    EXPECT_EQ(nq_FileInput::detectFormat(path), mode);
    nq_Solid back;
    back.makeBlock(1, 1, 1);  // replaced by the file
    back.setHistoryMode(true);
    back.moveVertex(back.GetVData(1), nq_Vector(9, 9, 9));
    ASSERT_TRUE(back.readData(path, mode)) << mode;
    EXPECT_EQ(back.getHistory().GetComIndex(), -1) << "the block's commands went with it";
    EXPECT_FALSE(back.undo());
    EXPECT_TRUE(back.compareShape(&s)) << mode;
    EXPECT_TRUE(back.checkDB());
    EXPECT_TRUE(samePalette(back, s)) << mode;
    EXPECT_EQ(back.GetLastL()->getMaterialID(), back.GetLastL()->getID() % 3);
    EXPECT_EQ(back.GetVData(2)->getDrawSize(), 2.5);
    // The draw caches follow the new store.
    ASSERT_EQ(back.getPositionArray().size(), s.getDataBase()->vertexStore().slotCount());
    EXPECT_EQ(back.getPositionArray()[1].y, s.getPositionArray()[1].y);
    // The free lists came back in their order: both hand out the same identifiers next.
    nq_Solid copy;
    copy.cloneShape(&s);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(back.GetNewVertex()->getID(), copy.GetNewVertex()->getID());
      EXPECT_EQ(back.GetNewLoop()->getID(), copy.GetNewLoop()->getID());
      EXPECT_EQ(back.GetNewHalf()->getID(), copy.GetNewHalf()->getID());
    }
  }
}

TEST(SolidDataFile, LineSetsRoundTripToo) {
  TempFolder dir;
  nq_Line line({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}, {-1, -2, -3}});
  line.GetEData(2)->setDrawWidth(3.0);
  ASSERT_TRUE(line.writeData(dir.file("line.nqd"), NQ_DATA_BINARY));
  nq_Line back;
  ASSERT_TRUE(back.readData(dir.file("line.nqd"), NQ_DATA_BINARY));
  EXPECT_TRUE(back.compareShape(&line));
  EXPECT_EQ(back.GetEData(2)->getDrawWidth(), 3.0);
  EXPECT_TRUE(back.changeLine(1, {7, 7, 7}, {8, 8, 8}));
  EXPECT_EQ(back.GetVData(4)->getPosition(), nq_Vector(8, 8, 8));
}

TEST(SolidDataFile, HandleFormsCarryTheStoreAlone) {
  Sample s;
  for (int mode : {NQ_DATA_TEXT, NQ_DATA_BINARY}) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(s.writeData(file, mode));
    ASSERT_TRUE(s.writeData(file, mode));  // two solids in one stream
    std::rewind(file);
    nq_Solid first, second;
    EXPECT_TRUE(first.readData(file, mode));
    EXPECT_TRUE(second.readData(file, mode));
    std::fclose(file);
    EXPECT_TRUE(first.compareShape(&s)) << mode;
    EXPECT_TRUE(second.compareShape(&s)) << mode;
    EXPECT_EQ(first.getPaletteSize(), 0);
  }
}

TEST(SolidDataFile, AFileWithoutPaletteKeepsThePresentOne) {
  TempFolder dir;
  Sample s;
  nq_FileOutput out;  // the store alone, as other writers of the format write it
  out.setDataBase(s.getDataBase());
  ASSERT_TRUE(out.write(dir.file("bare.nqd"), NQ_DATA_TEXT));
  nq_Solid back;
  back.pushPalette(material(0, 0, 1));
  ASSERT_TRUE(back.readData(dir.file("bare.nqd"), NQ_DATA_TEXT));
  EXPECT_TRUE(back.compareShape(&s));
  ASSERT_EQ(back.getPaletteSize(), 1);
  EXPECT_EQ(back.getPaletteData()->getMaterial(0), material(0, 0, 1));
}

TEST(SolidDataFile, SizeFlagOffReadsATextFileWithSizes) {
  TempFolder dir;
  Sample s;
  ASSERT_TRUE(s.writeData(dir.file("t.nqd"), NQ_DATA_TEXT));
  ASSERT_TRUE(s.writeData(dir.file("b.nqd"), NQ_DATA_BINARY));
  nq_Solid text, binary;
  ErrorCapture capture;
  EXPECT_TRUE(text.readData(dir.file("t.nqd"), NQ_DATA_TEXT, 0));
  EXPECT_EQ(text.GetVNum(), s.GetVNum());
  EXPECT_FALSE(binary.readData(dir.file("b.nqd"), NQ_DATA_BINARY, 0));  // must match in binary
  EXPECT_TRUE(binary.isEmpty());
}

// Replaces the first occurrence of `from`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SolidDataFile, AFailedReadLeavesTheStoreEmptyAndThePaletteAsItWas) {
  TempFolder dir;
  Sample s;
  ASSERT_TRUE(s.writeData(dir.file("good.nqd"), NQ_DATA_TEXT));
  const std::string good = dir.read("good.nqd");
  const std::size_t paletteAt = good.find("mat\t");
  ASSERT_NE(paletteAt, std::string::npos);
  struct Case {
    std::string text;
    int code;  // the "GetElem" code reported, 0 for a failure without one, -1 for "Format Error."
    const char* message;
    const char* what;
  } cases[] = {
      {"", -1, "Format Error.", "empty file"},
      {edited(good, "$NQ_DATA_FILE$", "$NQ_DATA_FILE"), -1, "Format Error.", "short marker"},
      {edited(good, "hData", "hdata"), 3, "hTag Error", "lower-case half tag"},
      {edited(good, "\tv\t4\t", "\tv\t5\t"), 2, "VertexData Error", "vertex ID out of its slot"},
      // A text file fails at the first record that is not there, having built nothing ahead.
      {edited(good, "num\t", "num\t2000000000\t2000000000\t2000000000\t2000000000 #"), 2,
       "VertexData Error", "lying counts"},
      {edited(good, "num\t", "num\t-1\t"), 9, "Count Error", "negative count"},
      {good.substr(0, good.size() / 2), 0, "", "cut in the store"},
      {good.substr(0, paletteAt + 20), 0, "", "cut in the palette"},
      {good.substr(0, paletteAt) + "garbage\n", 0, "", "garbage after the store"},
  };
  for (const Case& c : cases) {
    nq_Solid target;
    target.makeBlock(1, 2, 3);
    target.pushPalette(material(1, 1, 0));
    ErrorCapture capture;
    EXPECT_FALSE(target.readData(dir.write("bad.nqd", c.text), NQ_DATA_TEXT)) << c.what;
    EXPECT_TRUE(target.isEmpty()) << c.what;
    EXPECT_EQ(target.GetLNum(), 0) << c.what;
    EXPECT_TRUE(target.checkDB()) << c.what;
    ASSERT_EQ(target.getPaletteSize(), 1) << c.what;
    EXPECT_EQ(target.getPaletteData()->getMaterial(0), material(1, 1, 0)) << c.what;
    if (c.code > 0) {
      EXPECT_TRUE(capture.hasOnly("nq_FileInput", "GetElem", c.code, c.message))
          << c.what << "\n" << capture.texts();
    } else if (c.code < 0) {
      EXPECT_TRUE(capture.hasOnly("nq_FileInput", "read", 1, c.message)) << c.what << capture.texts();
    }
  }
}

TEST(SolidDataFile, BinaryCutsAndLyingCountsFailCleanly) {
  TempFolder dir;
  Sample s;
  ASSERT_TRUE(s.writeData(dir.file("good.nqd"), NQ_DATA_BINARY));
  std::string good = dir.read("good.nqd");
  std::string lying = good;
  const std::int32_t huge = 2000000000;
  std::memcpy(&lying[16], &huge, sizeof huge);  // the vertex count after magic and version
  ErrorCapture capture;
  for (const std::string& text : {lying, good.substr(0, good.size() - 3), good.substr(0, 40)}) {
    nq_Solid target;
    target.makeBlock(1, 1, 1);
    EXPECT_FALSE(target.readData(dir.write("bad.nqd", text), NQ_DATA_BINARY));
    EXPECT_TRUE(target.isEmpty());
  }
}

TEST(SolidDataFile, WritingFailsForBadModesAndFolders) {
  TempFolder dir;
  Sample s;
  EXPECT_FALSE(s.writeData(dir.file("x.nqd"), 2));
  EXPECT_FALSE(s.writeData(dir.file("no/such/folder.nqd"), NQ_DATA_TEXT));
  EXPECT_FALSE(s.writeData(static_cast<std::FILE*>(nullptr), NQ_DATA_TEXT));
  nq_Solid target;
  EXPECT_FALSE(target.readData(static_cast<std::FILE*>(nullptr), NQ_DATA_TEXT));
  EXPECT_FALSE(target.readData(dir.path(), NQ_DATA_TEXT));  // a folder
}

}  // namespace
