#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nq/appearance/Palette.h>
#include "support/ErrorCapture.h"

namespace {

// The shininess acts as a marker that shows which material sits at an index. Keep the argument
// within 0 to 128, since setShininess rejects other values and the material would stay at 17.
nq_Material shinyMaterial(double shininess) {
  nq_Material m;
  m.setShininess(shininess);
  return m;
}

TEST(PaletteTest, StartsEmptyWithNoCurrentIndex) {
  nq_Palette p;
  EXPECT_EQ(p.getObjectKind(), NQ_OBJ_PALETTE);
  EXPECT_EQ(p.getSize(), 0);
  EXPECT_EQ(p.getColorID(), -1);
  EXPECT_TRUE(p.getMaterialVector().empty());
}

TEST(PaletteTest, ColorIdIsStoredUnchecked) {
  nq_Palette p;
  p.setColorID(12);
  EXPECT_EQ(p.getColorID(), 12);
  p.setColorID(-7);
  EXPECT_EQ(p.getColorID(), -7);
}

TEST(PaletteTest, LookupsOutsideTheListYieldDefaultMaterial) {
  nq_Palette p;
  // Comparing addresses shows that the result refers to DefaultMaterial itself and not to an equal
  // copy.
  EXPECT_EQ(&p.getMaterial(0), &DefaultMaterial);
  p.pushPalette(shinyMaterial(5.0));
  p.pushPalette(shinyMaterial(6.0));
  EXPECT_EQ(p.getMaterial(0).getShininess(), 5.0);
  EXPECT_EQ(p.getMaterial(1).getShininess(), 6.0);
  EXPECT_EQ(&p.getMaterial(-1), &DefaultMaterial);
  // The size, 2 here, is the first index past the end.
  EXPECT_EQ(&p.getMaterial(p.getSize()), &DefaultMaterial);
  EXPECT_EQ(&p.getMaterial(1 << 30), &DefaultMaterial);
}

TEST(PaletteTest, PushPaletteStoresACopy) {
  nq_Palette p;
  nq_Material m = shinyMaterial(30.0);
  p.pushPalette(m);
  m.setShininess(31.0);
  EXPECT_EQ(p.getMaterial(0).getShininess(), 30.0);
  EXPECT_EQ(p.getMaterialVector().size(), 1u);
}

TEST(PaletteTest, SetPaletteBeyondTheEndPadsWithDefaults) {
  nq_Palette p;
  const nq_Material m = shinyMaterial(99.0);
  // Index 3 on an empty palette needs four entries, so 0 to 2 are padded before 3 gets the
  // material.
  p.setPalette(m, 3);
  ASSERT_EQ(p.getSize(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.getMaterial(i) == nq_Material()) << i;
  EXPECT_TRUE(p.getMaterial(3) == m);

  p.setPalette(shinyMaterial(1.0), 1);
  EXPECT_EQ(p.getSize(), 4);
  EXPECT_EQ(p.getMaterial(1).getShininess(), 1.0);

  // An index equal to the size adds one entry and needs no padding.
  p.setPalette(shinyMaterial(2.0), 4);
  EXPECT_EQ(p.getSize(), 5);
  EXPECT_EQ(p.getMaterial(4).getShininess(), 2.0);
}

TEST(PaletteTest, SetPaletteWithNegativeIndexDoesNothing) {
  nq_Palette p;
  p.setPalette(shinyMaterial(99.0), -1);
  EXPECT_EQ(p.getSize(), 0);
  p.pushPalette(shinyMaterial(3.0));
  p.setPalette(shinyMaterial(99.0), -1);
  EXPECT_EQ(p.getSize(), 1);
  EXPECT_EQ(p.getMaterial(0).getShininess(), 3.0);
}

TEST(PaletteTest, ResizeTruncatesOrPads) {
  nq_Palette p;
  for (int i = 0; i < 4; ++i) p.pushPalette(shinyMaterial(10.0 + i));
  p.resize(2);
  ASSERT_EQ(p.getSize(), 2);
  EXPECT_EQ(p.getMaterial(1).getShininess(), 11.0);
  p.resize(5);
  ASSERT_EQ(p.getSize(), 5);
  EXPECT_EQ(p.getMaterial(1).getShininess(), 11.0);
  EXPECT_TRUE(p.getMaterial(4) == nq_Material());
  {
    ErrorCapture capture;
    p.resize(-3);
    EXPECT_REPORT(capture, "nq_Palette", "resize", 1, "Size Error.");
  }
  EXPECT_EQ(p.getSize(), 5);
  p.resize(0);
  EXPECT_EQ(p.getSize(), 0);
}

TEST(PaletteTest, ClearMaterialEmptiesAndResetsTheIndex) {
  nq_Palette p;
  p.pushPalette(nq_Material());
  p.setColorID(0);
  p.clearMaterial();
  EXPECT_EQ(p.getSize(), 0);
  EXPECT_EQ(p.getColorID(), -1);
}

TEST(PaletteTest, CopyIsIndependent) {
  nq_Palette p;
  p.pushPalette(shinyMaterial(7.0));
  p.setColorID(0);
  nq_Palette copy(p);
  // If the two palettes shared storage, this change to the source would show in the copy.
  p.setPalette(shinyMaterial(8.0), 0);
  EXPECT_EQ(copy.getMaterial(0).getShininess(), 7.0);
  EXPECT_EQ(copy.getColorID(), 0);
}

TEST(PaletteTest, PrintEmptyPalette) {
  ErrorCapture capture;
  nq_Palette().Print();
  EXPECT_TRUE(capture.printsOnly());
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{"MatAdmin {", "\tthisColorID = -1;",
                                                         "\tColID = {", "\t}", "}"}));
}

TEST(PaletteTest, PrintNestsMaterialsWithIndexTags) {
  ErrorCapture capture;
  nq_Palette p;
  p.pushPalette(nq_Material());
  p.pushPalette(shinyMaterial(64.0));
  p.setColorID(1);
  p.Print(1, "pal");
  EXPECT_TRUE(capture.printsOnly());
  const std::vector<std::string> lines = capture.messages();
  ASSERT_EQ(lines.size(), 2u + 16u + 3u);
  EXPECT_EQ(lines[0], "\tMatAdmin[pal] = {");
  EXPECT_EQ(lines[1], "\t\tthisColorID = 1;");
  EXPECT_EQ(lines[2], "\t\tMat[PAL0] = {");
  EXPECT_EQ(lines[3], "\t\t\talpha = 1;");
  EXPECT_EQ(lines[9], "\t\t}");
  EXPECT_EQ(lines[10], "\t\tMat[PAL1] = {");
  EXPECT_EQ(lines[16], "\t\t\tshini = 64;");
  EXPECT_EQ(lines[17], "\t\t}");
  EXPECT_EQ(lines[18], "\t\tColID = {");
  EXPECT_EQ(lines[19], "\t\t}");
  EXPECT_EQ(lines[20], "\t}");
}

}  // namespace
