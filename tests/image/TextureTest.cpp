#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ImageTestUtil.h"
#include <nq/appearance/Color.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/image/RectTexture.h>
#include <nq/image/TriTexture.h>
#include "support/ErrorCapture.h"

using namespace image_test;

namespace {

// A 2 x 2, 24-bit BMP: bottom row blue, green; top row red, white.
Bytes smallBmp() {
  // BMP stores each pixel as blue, green, red and pads a row to a multiple of 4 bytes: 2 * 3 = 6,
  // so 2 more.
  const Bytes rows = {255, 0, 0, 0, 255, 0, 0, 0,       // bottom: blue, green, padding
                      0, 0, 255, 255, 255, 255, 0, 0};  // top: red, white, padding
  return makeBmp(2, 2, 24, {}, rows);
}

void expectCoord(const nq_TexCoord& c, double s, double t) {
  EXPECT_FLOAT_EQ(c.s, static_cast<float>(s));
  EXPECT_FLOAT_EQ(c.t, static_cast<float>(t));
}

}  // namespace

// ---- nq_TexCoord ----------------------------------------------------------------------

TEST(TexCoordTest, DefaultsToOriginAndStoresFloats) {
  nq_TexCoord c;
  EXPECT_EQ(c.s, 0.0f);
  EXPECT_EQ(c.t, 0.0f);
  c.set(0.1, 0.7);
  EXPECT_EQ(c.s, 0.1f);
  // getT widens the stored float, so the result equals 0.7f and not the double 0.7 passed in.
  EXPECT_EQ(c.getT(), static_cast<double>(0.7f));
}

TEST(TexCoordTest, EqualWithinOneMillionthOfDistance) {
  const nq_TexCoord base(0.5, 0.25);
  // Squared distances 8.1e-13 (equal) and 1.21e-12 (not equal), split across s and t too.
  EXPECT_TRUE(base == nq_TexCoord(0.5 + 9e-7, 0.25));
  EXPECT_FALSE(base == nq_TexCoord(0.5 + 1.1e-6, 0.25));
  EXPECT_TRUE(base == nq_TexCoord(0.5, 0.25 - 6e-7));
  // Either offset alone would pass at 6.4e-13, but their sum of 1.28e-12 is over the limit of
  // 1e-12.
  EXPECT_FALSE(base == nq_TexCoord(0.5 + 8e-7, 0.25 + 8e-7));
  EXPECT_TRUE(base != nq_TexCoord(0.25, 0.5));
  EXPECT_TRUE(nq_TexCoord() == nq_TexCoord(0.0, 0.0));
}

TEST(TexCoordTest, RangeIncludesTheMargins) {
  EXPECT_TRUE(nq_IsTexCoordInRange(-1e-8));
  EXPECT_TRUE(nq_IsTexCoordInRange(1.00000001));
  EXPECT_FALSE(nq_IsTexCoordInRange(-2e-8));
  // The argument has to stay a double: as a float, 1.00000002 would round to 1 and be accepted.
  EXPECT_FALSE(nq_IsTexCoordInRange(1.00000002));
  EXPECT_FALSE(nq_IsTexCoordInRange(std::numeric_limits<double>::quiet_NaN()));
}

// ---- nq_Texture base ------------------------------------------------------------------

TEST(TextureBaseTest, EveryKindStartsInTheBaseState) {
  nq_RectTexture rect;
  nq_TriTexture tri;
  nq_MeshTexture mesh;
  nq_IFSTexture ifs;
  const struct {
    nq_Texture* texture;
    int kind;
  } cases[] = {{&rect, 25}, {&tri, 26}, {&mesh, 27}, {&ifs, 28}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.texture->getObjectKind(), c.kind);
    EXPECT_EQ(c.texture->getImage(), nullptr);
    EXPECT_EQ(c.texture->getTextureMode(), 0);
    EXPECT_EQ(c.texture->getTexRendMode(), 0);
    EXPECT_EQ(c.texture->getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
    ASSERT_NE(c.texture->getPaletteData(), nullptr);
    EXPECT_EQ(c.texture->getPaletteSize(), 0);
  }
}

TEST(TextureBaseTest, ConstructorKeepsAnOutsideImage) {
  nq_Image image(10, 10);
  nq_RectTexture rect(&image);
  nq_IFSTexture ifs(&image);
  EXPECT_EQ(rect.getImage(), &image);
  EXPECT_EQ(ifs.getImage(), &image);
}

TEST(TextureBaseTest, InitResetsImageMaterialAndAttributes) {
  nq_Image image(10, 10);
  nq_MeshTexture tex(&image);
  tex.setTextureMode(2);
  tex.setTexRendMode(1);
  tex.pushPalette(nq_Material());
  tex.setMaterialID(0);
  tex.setAttrII(3, 7);
  // Makes sure the mode has left its default before init; otherwise the reset checked below could
  // pass without anything having been reset.
  ASSERT_EQ(tex.getMaterialMode(), NQ_MATERIAL_WHOLE);
  tex.init();
  EXPECT_EQ(tex.getImage(), nullptr);
  EXPECT_EQ(tex.getTextureMode(), 0);
  EXPECT_EQ(tex.getTexRendMode(), 0);
  EXPECT_EQ(tex.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  EXPECT_EQ(tex.getPaletteSize(), 0);
  EXPECT_FALSE(tex.existAttrII(3));
}

TEST(TextureBaseTest, FileReadsSwitchToTheOwnImage) {
  const Bytes bmp = smallBmp();
  const std::string path = tempPath("tex.bmp");
  writeFile(path, bmp);
  nq_Image outside(5, 5);

  nq_RectTexture fromFile(&outside);
  // The read makes the texture's own image the current one and loads into that, so the outside
  // image keeps its size of 5.
  EXPECT_TRUE(fromFile.readBMP(path));
  EXPECT_EQ(fromFile.getImage(), fromFile.getOwnImage());
  // Row 0 is the top of the picture although the file stores the bottom row first: (0, 0) is red
  // and (1, 1) is green.
  expectPixel(*fromFile.getImage(), 0, 0, 255, 0, 0, 255);
  expectPixel(*fromFile.getImage(), 1, 1, 0, 255, 0, 255);
  EXPECT_EQ(outside.getWidth(), 5);

  nq_TriTexture fromMemory(&outside);
  EXPECT_TRUE(fromMemory.setBMPData(bmp.data(), bmp.size()));
  EXPECT_EQ(fromMemory.getImage(), fromMemory.getOwnImage());
  expectPixel(*fromMemory.getImage(), 1, 0, 255, 255, 255, 255);
}

TEST(TextureBaseTest, FailedReadsStillPointAtTheOwnImage) {
  nq_Image outside(5, 5);
  const std::string missing = tempPath("missing");
  nq_RectTexture png(&outside);
  // The switch to the own image happens even if the read fails, so a caller who wants the outside
  // image back must set it again.
  EXPECT_FALSE(png.readPNG(missing + ".png"));
  EXPECT_EQ(png.getImage(), png.getOwnImage());
  nq_RectTexture jpg(&outside);
  EXPECT_FALSE(jpg.readJPG(missing + ".jpg"));
  EXPECT_EQ(jpg.getImage(), jpg.getOwnImage());
  nq_RectTexture pngData(&outside);
  const unsigned char junk[4] = {1, 2, 3, 4};
  EXPECT_FALSE(pngData.setPNGData(junk, sizeof junk));
  EXPECT_EQ(pngData.getImage(), pngData.getOwnImage());
}

TEST(TextureBaseTest, FillColorFromColourRoundsDownAfterTheLift) {
  nq_Image image(3, 2);
  nq_RectTexture tex(&image);
  ASSERT_TRUE(tex.fillColor(nq_Color(0.2f, 0.4f, 1.0f, 0.5f)));
  // 0.5 * 255 = 127.5 -> 127; margin pixels outside the image are filled too.
  expectPixel(image, 2, 1, 51, 102, 255, 127);
  // Counts the buffer's pixels, not the image's, to find the last one at 4 bytes each. The cast
  // comes first so that the product is formed in size_t.
  const std::size_t pixels = static_cast<std::size_t>(image.getBufWidth()) * image.getBufHeight();
  const unsigned char* last = image.getBufPointer() + (pixels - 1) * 4;
  EXPECT_EQ(last[0], 51);
  EXPECT_EQ(last[3], 127);
}

TEST(TextureBaseTest, FillColorRejectsComponentsOutsideByteRange) {
  nq_Image image(2, 2);
  nq_RectTexture tex(&image);
  // Known values go in first, so that a rejected call that wrote anyway would show at the pixel
  // check.
  ASSERT_TRUE(tex.fillColor(1, 2, 3, 4));
  EXPECT_FALSE(tex.fillColor(-1, 0, 0, 0));
  EXPECT_FALSE(tex.fillColor(0, 256, 0, 0));
  EXPECT_FALSE(tex.fillColor(0, 0, 0, 1000));
  expectPixel(image, 1, 1, 1, 2, 3, 4);
  nq_RectTexture none;
  EXPECT_FALSE(none.fillColor(1, 2, 3, 4));
  EXPECT_FALSE(none.fillColor(nq_Color(1.0f, 1.0f, 1.0f, 1.0f)));
}

TEST(TextureBaseTest, ForwardersAnswerZeroWithoutImage) {
  nq_RectTexture tex;
  // Start values other than zero show that the call writes its outputs even without an image.
  int w = 9, h = 9;
  tex.getImageSize(w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  tex.getBufferSize(w, h);
  EXPECT_EQ(w + h, 0);
  EXPECT_EQ(tex.getBufPointer(), nullptr);
  EXPECT_FALSE(tex.getUpdate());
  EXPECT_EQ(tex.getTexID(), 0u);
  tex.setTexID(5);
  tex.setUpdate(true);
  EXPECT_EQ(tex.getTexID(), 0u);
  double ru = 1, rv = 1;
  EXPECT_FALSE(tex.getBufferScale(ru, rv));
  EXPECT_EQ(ru, 0.0);
}

TEST(TextureBaseTest, ForwardersReachTheCurrentImage) {
  nq_Image image(100, 30);
  nq_RectTexture tex(&image);
  int w = 0, h = 0;
  tex.getImageSize(w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 30);
  tex.getBufferSize(w, h);
  EXPECT_EQ(w, 128);
  // The next power of two above 30 would be 32, but the buffer height is 64, so ask for the buffer
  // size and do not work it out from the image size.
  EXPECT_EQ(h, 64);
  EXPECT_EQ(tex.getBufPointer(), image.getBufPointer());
  tex.setUpdate(false);
  EXPECT_FALSE(image.getUpdate());
  tex.setUpdate(true);
  EXPECT_TRUE(tex.getUpdate());
  tex.setTexID(17);
  // The id is kept in the image, so textures that point at the same image share it.
  EXPECT_EQ(image.getTexID(), 17u);
  EXPECT_EQ(tex.getTexID(), 17u);
  image.setTexID(0);  // no texture object exists behind 17
}

TEST(TextureBaseTest, BufferScaleFor100x30) {
  nq_Image image(100, 30);
  nq_TriTexture tex(&image);
  double ru = 0, rv = 0;
  ASSERT_TRUE(tex.getBufferScale(ru, rv));
  // 100 / 128 = 0.78125 and 30 / 64 = 0.46875, the part of the buffer that the image fills.
  EXPECT_DOUBLE_EQ(ru, 0.78125);
  EXPECT_DOUBLE_EQ(rv, 0.46875);
  nq_Image empty;
  tex.setImage(&empty);
  // A default image has no buffer to scale by, so a non-null image pointer is not enough.
  EXPECT_FALSE(tex.getBufferScale(ru, rv));
}

// ---- nq_RectTexture -------------------------------------------------------------------

TEST(RectTextureTest, Defaults) {
  nq_RectTexture tex;
  double w = 0, h = 0;
  tex.getTextureSize(w, h);
  EXPECT_EQ(w, 2.0);
  EXPECT_EQ(h, 2.0);
  EXPECT_FALSE(tex.getRepeatMode());
  double rs = 0, rt = 0;
  tex.getRepeatParam(rs, rt);
  EXPECT_EQ(rs, 1.0);
  EXPECT_EQ(rt, 1.0);
  expectCoord(tex.getTextureCoord(0), 0, 0);
  expectCoord(tex.getTextureCoord(1), 1, 1);
  EXPECT_EQ(tex.getTextureMode(), 0);
  EXPECT_EQ(tex.getTexRendMode(), 0);
  EXPECT_EQ(tex.getMaterialMode(), 2);
}

TEST(RectTextureTest, InitKeepsSizeRepeatAndCoordinates) {
  nq_Image image(8, 8);
  nq_RectTexture tex(&image);
  tex.setTextureSize(3, 4);
  tex.setRepeatMode(true);
  tex.setRepeatParam(2, 5);
  tex.setTextureCoord(0.1, 0.2, 0.3, 0.4);
  // init resets what belongs to nq_Texture, here the image pointer, and leaves the rectangle's own
  // settings; nq_MeshTexture, in contrast, loses its triangles.
  tex.init();
  EXPECT_EQ(tex.getImage(), nullptr);
  double a = 0, b = 0;
  tex.getTextureSize(a, b);
  EXPECT_EQ(a, 3.0);
  EXPECT_EQ(b, 4.0);
  EXPECT_TRUE(tex.getRepeatMode());
  tex.getRepeatParam(a, b);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 5.0);
  expectCoord(tex.getTextureCoord(1), 0.3, 0.4);
}

TEST(RectTextureTest, TextureSizeRejectsNegativeSides) {
  nq_RectTexture tex;
  // A side may fall slightly below zero: -1e-9 passes and is stored unclamped, while -2e-8 is
  // refused. A refused pair changes neither side, not even the valid 5.0.
  EXPECT_TRUE(tex.setTextureSize(0.0, -1e-9));
  EXPECT_FALSE(tex.setTextureSize(5.0, -0.5));
  EXPECT_FALSE(tex.setTextureSize(-2e-8, 5.0));
  double w = 9, h = 9;
  tex.getTextureSize(w, h);
  EXPECT_EQ(w, 0.0);
  EXPECT_FLOAT_EQ(h, -1e-9f);
}

TEST(RectTextureTest, TextureSizeRefusesNaNWithAReport) {
  ErrorCapture capture;
  nq_RectTexture tex;
  ASSERT_TRUE(tex.setTextureSize(3.0, 4.0));
  const double nan = std::nan("");
  for (const auto& size : {std::make_pair(nan, 4.0), std::make_pair(3.0, nan)}) {
    EXPECT_FALSE(tex.setTextureSize(size.first, size.second));
    EXPECT_REPORT(capture, "nq_RectTexture", "setTextureSize", 1, "Texture Size Error.");
  }
  double w = 0, h = 0;
  tex.getTextureSize(w, h);
  EXPECT_EQ(w, 3.0);
  EXPECT_EQ(h, 4.0);
}

TEST(RectTextureTest, CoordinatesOutOfRangeReportAndKeepThePrevious) {
  ErrorCapture capture;
  nq_RectTexture tex;
  ASSERT_TRUE(tex.setTextureCoord(0.25, 0.5, 0.75, 1.0));
  EXPECT_TRUE(capture.empty());

  // The first corner is valid in this call; it must still not be stored when the second fails.
  EXPECT_FALSE(tex.setTextureCoord(0.0, 0.0, 1.1, 1.0));
  EXPECT_REPORT(capture, "nq_RectTexture", "setTextureCoord", 1, "Texture Coord Error.");
  EXPECT_FALSE(tex.setTextureCoord(-0.01, 0.0, 1.0, 1.0));
  EXPECT_REPORT(capture, "nq_RectTexture", "setTextureCoord", 1, "Texture Coord Error.");
  // As a float, 1.0000001 becomes about 1.00000012, still above the margin of 1e-8.
  EXPECT_FALSE(tex.setTextureCoord(nq_TexCoord(0.0, 0.0), nq_TexCoord(1.0000001, 1.0)));
  EXPECT_REPORT(capture, "nq_RectTexture", "setTextureCoord", 2, "Texture Coord Error.");
  EXPECT_FALSE(tex.setTextureCoord(nq_TexCoord(0.0, -0.5), nq_TexCoord(1.0, 1.0)));
  EXPECT_REPORT(capture, "nq_RectTexture", "setTextureCoord", 2, "Texture Coord Error.");

  expectCoord(tex.getTextureCoord(0), 0.25, 0.5);
  expectCoord(tex.getTextureCoord(1), 0.75, 1.0);
  // Here t runs from 0.5 down to 0: the second corner need not be the larger one.
  EXPECT_TRUE(tex.setTextureCoord(nq_TexCoord(0.5, 0.5), nq_TexCoord(1.0, 0.0)));
  expectCoord(tex.getTextureCoord(0), 0.5, 0.5);
  EXPECT_TRUE(capture.empty());
}

TEST(RectTextureTest, GetTextureCoordRejectsOtherIndices) {
  ErrorCapture capture;
  nq_RectTexture tex;
  for (int index : {2, -1, 100}) {
    SCOPED_TRACE(index);
    expectCoord(tex.getTextureCoord(index), 0, 0);
    EXPECT_REPORT(capture, "nq_RectTexture", "getTextureCoord", 1, "ID Error");
  }
}

TEST(RectTextureTest, DrawCoordinatesAreScaledIntoTheBuffer) {
  nq_Image image(100, 30);
  nq_RectTexture tex(&image);
  nq_TexCoord first, second;
  ASSERT_TRUE(tex.getDrawCoord(first, second));
  expectCoord(first, 0, 0);
  expectCoord(second, 0.78125, 0.46875);

  tex.setTextureCoord(0.5, 0.5, 1.0, 0.0);
  ASSERT_TRUE(tex.getDrawCoord(first, second));
  // 0.5 * 0.78125 = 0.390625 and 0.5 * 0.46875 = 0.234375.
  expectCoord(first, 0.390625, 0.234375);
  expectCoord(second, 0.78125, 0.0);
}

TEST(RectTextureTest, RepeatModeUsesTheCountsUnscaled) {
  nq_Image image(100, 30);
  nq_RectTexture tex(&image);
  // These coordinates must have no effect: in repeat mode the range runs from 0 to the repeat
  // counts, which may exceed 1 and be fractional.
  tex.setTextureCoord(0.5, 0.5, 1.0, 1.0);
  tex.setRepeatMode(true);
  tex.setRepeatParam(3, 2.5);
  nq_TexCoord first, second;
  ASSERT_TRUE(tex.getDrawCoord(first, second));
  expectCoord(first, 0, 0);
  expectCoord(second, 3.0, 2.5);
}

TEST(RectTextureTest, NothingToDrawWithoutABuffer) {
  nq_RectTexture tex;
  nq_TexCoord first(0.5, 0.5), second(0.5, 0.5);
  EXPECT_FALSE(tex.getDrawCoord(first, second));
  // On failure the outputs are set to zero, so the 0.5 they came in with is gone.
  expectCoord(second, 0, 0);
  nq_Image empty;
  tex.setImage(&empty);
  EXPECT_FALSE(tex.getDrawCoord(first, second));
}
