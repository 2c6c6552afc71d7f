#include <gtest/gtest.h>
#include <nq/image/TextImage.h>
#include <support/ErrorCapture.h>

#include <cstring>

#include "ImageTestUtil.h"

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

nq_UniStr text(const char* utf8) {
  nq_UniStr s;
  s.convert(utf8, NQ_STR_UTF8);
  return s;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

Rect charRect(const nq_TextImage& t, int i) {
  Rect r;
  EXPECT_TRUE(t.getCharRect(i, r.x, r.y, r.w, r.h)) << i;
  return r;
}

bool isColor(const nq_Image& img, int x, int y, int r, int g, int b) {
  return img.getR(x, y) == r && img.getG(x, y) == g && img.getB(x, y) == b;
}

// Number of pixels inside the rectangle that are not the background colour.
int inked(const nq_Image& img, const Rect& r, int bg = 0) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += !isColor(img, x, y, bg, bg, bg);
  return n;
}

class TextImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.initFont(kDejaVu)) << "fonts-dejavu-core is needed: " << kDejaVu;
  }
  void load(const char* utf8) {
    nq_UniStr s = text(utf8);
    ASSERT_TRUE(t.loadUniStr(&s));
  }
  nq_TextImage t;
};

TEST(TextImage, DefaultsAndMissingFont) {
  ErrorCapture capture;
  nq_TextImage t;
  EXPECT_EQ(t.getObjectKind(), NQ_OBJ_TEXT_IMAGE);
  EXPECT_EQ(t.getDPI(), 48);
  EXPECT_EQ(t.getPTSize(), 48);
  EXPECT_EQ(t.getBoldStrength(), 1);
  EXPECT_EQ(t.getForeColor(), nq_Color(1.0, 1.0, 1.0, 1.0));
  EXPECT_EQ(t.getBackColor(), nq_Color(0.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(t.getAlign(), NQ_ALIGN_LEFT);
  EXPECT_EQ(t.getSendingMode(), NQ_SEND_ALL);
  EXPECT_FALSE(t.getShadowMode());
  EXPECT_EQ(t.getSmoothMode(), 1);
  EXPECT_EQ(t.getMaxLineWidth(), -1);
  nq_UniStr s = text("A");
  EXPECT_FALSE(t.loadUniStr(&s));
  EXPECT_REPORT(capture, "nq_TextImage", "loadUniStr", 1, "");
  // Neither a missing file nor a file that is no font gives a face.
  std::string notAFont = image_test::tempPath("font.ttf");
  image_test::writeFile(notAFont, image_test::Bytes(300, 0x42));
  EXPECT_FALSE(t.initFont("/nonexistent/font.ttf"));
  EXPECT_FALSE(t.initFont(notAFont));
  EXPECT_FALSE(t.loadUniStr(&s));
  EXPECT_REPORT(capture, "nq_TextImage", "loadUniStr", 1, "");
  EXPECT_FALSE(t.loadStrFile("/nonexistent/text.txt", NQ_STR_UTF8));
  ASSERT_EQ(capture.count(), 2u);
  EXPECT_EQ(describe(capture.records()[0]), "nq_UniStr::readFile #1: ");
  EXPECT_EQ(describe(capture.records()[1]), "nq_TextImage::loadStrFile #1: ");
}

TEST(TextImage, SettersIgnoreOutOfRangeValues) {
  nq_TextImage t;
  t.setDPI(0);
  t.setPTSize(-3);
  t.setBoldStrength(0);
  t.setLineSkip(-1);
  t.setCharSkip(-1);
  t.setSpaceLineSkip(-1);
  EXPECT_EQ(t.getDPI(), 48);
  EXPECT_EQ(t.getPTSize(), 48);
  EXPECT_EQ(t.getBoldStrength(), 1);
  EXPECT_EQ(t.getLineSkip(), 0);
  EXPECT_EQ(t.getCharSkip(), 0);
  EXPECT_EQ(t.getSpaceLineSkip(), 0);
  EXPECT_TRUE(t.setForeColor(0.5, 0.25, 0.0, 1.0));
  EXPECT_FALSE(t.setBackColor(2.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(t.getBackColor(), nq_Color(0.0, 0.0, 0.0, 1.0));
}

TEST_F(TextImageTest, PixelsOfARenderedString) {
  load("I-");
  ASSERT_EQ(t.getAllCharNum(), 2);
  Rect bar = charRect(t, 0);
  EXPECT_GT(bar.h, 10);
  EXPECT_EQ(t.getWidth(), t.getMaxLineWidth());
  EXPECT_EQ(t.getHeight(), t.getMaxLineHeight());
  // The middle of the capital I's stem is text colour; the image corner is background.
  EXPECT_TRUE(isColor(t, bar.x + bar.w / 2, bar.y + bar.h / 2, 255, 255, 255));
  EXPECT_EQ(t.getA(bar.x + bar.w / 2, bar.y + bar.h / 2), 255);
  Rect dash = charRect(t, 1);
  EXPECT_TRUE(isColor(t, dash.x, 0, 0, 0, 0));
  EXPECT_EQ(dash.x, bar.w);
  EXPECT_GT(inked(t, dash), 0);
  // Without anti-aliasing every pixel is either colour.
  t.setSmoothMode(0);
  t.setForeColor(1.0, 0.0, 0.0, 1.0);
  t.setBackColor(0.0, 0.0, 1.0, 1.0);
  load("W");
  int grey = 0;
  for (int y = 0; y < t.getHeight(); ++y)
    for (int x = 0; x < t.getWidth(); ++x)
      grey += !isColor(t, x, y, 255, 0, 0) && !isColor(t, x, y, 0, 0, 255);
  EXPECT_EQ(grey, 0);
  t.setSmoothMode(1);
  load("W");
  grey = 0;
  for (int y = 0; y < t.getHeight(); ++y)
    for (int x = 0; x < t.getWidth(); ++x)
      grey += !isColor(t, x, y, 255, 0, 0) && !isColor(t, x, y, 0, 0, 255);
  EXPECT_GT(grey, 0);
}

TEST_F(TextImageTest, SpacesAdvanceByHalfTheBaseWidth) {
  t.setCharSkip(3);
  load("A A");
  Rect a = charRect(t, 0), space = charRect(t, 1), b = charRect(t, 2);
  EXPECT_EQ(space.x, a.w + 3);
  EXPECT_EQ(b.x, space.x + 12 + 3);
  EXPECT_EQ(t.getLineWidth(0), b.x + b.w);
  nq_TextImage j;
  ASSERT_TRUE(j.initFont(kIpaGothic)) << "fonts-ipafont-gothic is needed: " << kIpaGothic;
  nq_UniStr s = text("あ\u3000い");
  ASSERT_TRUE(j.loadUniStr(&s));
  EXPECT_EQ(charRect(j, 2).x, charRect(j, 0).w + 24);
  EXPECT_GT(charRect(j, 0).h, 15);
}

TEST_F(TextImageTest, ShadowEnlargesEachCharacter) {
  load("Ag");
  Rect a = charRect(t, 0), g = charRect(t, 1);
  int plainHeight = t.getLineHeight(0);
  t.setShadowMode(true);
  t.setShadowOffset(2, 3);
  t.setShadowColor(0.0, 1.0, 0.0, 1.0);
  load("Ag");
  Rect sa = charRect(t, 0), sg = charRect(t, 1);
  EXPECT_EQ(sa.w, a.w + 2);
  EXPECT_EQ(sa.h, a.h + 3);
  EXPECT_EQ(sg.w, g.w + 2);
  EXPECT_EQ(sg.x, sa.w - 2 + 2);  // glyph width plus |dx|
  EXPECT_EQ(t.getLineHeight(0), plainHeight + 3);
  // Shadow pixels show at the offset, below and right of the glyph.
  int green = 0;
  for (int y = sa.y; y < sa.y + sa.h; ++y)
    for (int x = sa.x; x < sa.x + sa.w; ++x) green += isColor(t, x, y, 0, 255, 0);
  EXPECT_GT(green, 10);
}

TEST_F(TextImageTest, LinesMarginsAlignmentAndBlankLines) {
  t.setLineSkip(2);
  t.setSpaceLineSkip(7);
  t.setOffset(5, 6, 7, 8);
  t.setMinLineWidth(400);
  t.setAlign(NQ_ALIGN_CENTER);
  load("Wide line\n\nI\n");
  ASSERT_EQ(t.getLineNum(), 3);
  EXPECT_EQ(t.getLineCharNum(0), 9);
  EXPECT_EQ(t.getLineCharNum(1), 0);
  EXPECT_EQ(t.getLineCharNum(2), 1);
  EXPECT_EQ(t.getLineCharNum(3), 0);
  EXPECT_EQ(t.getAllCharNum(), 10);
  EXPECT_EQ(t.getLineHeight(1), 0);
  EXPECT_EQ(t.getLineStartYPos(0), 5);
  EXPECT_EQ(t.getLineStartYPos(1), 5 + t.getLineHeight(0) + 2);
  EXPECT_EQ(t.getLineStartYPos(2), t.getLineStartYPos(1) + 7 + 2);
  EXPECT_EQ(t.getLineStartXPos(0), 7 + (400 - t.getLineWidth(0)) / 2);
  EXPECT_EQ(t.getLineStartXPos(2), 7 + (400 - t.getLineWidth(2)) / 2);
  EXPECT_EQ(t.getLineStartXPos(3), -1);
  EXPECT_EQ(t.getLineWidth(-1), -1);
  EXPECT_EQ(t.getWidth(), 7 + 400 + 8);
  EXPECT_EQ(t.getHeight(), t.getLineStartYPos(2) + t.getLineHeight(2) + 6);
  EXPECT_EQ(t.getMaxLineHeight(), std::max(t.getLineHeight(0), t.getLineHeight(2)));
  Rect i = charRect(t, 9);
  EXPECT_EQ(i.x, t.getLineStartXPos(2));
  EXPECT_EQ(t.getCharLine(9), 2);
  t.setAlign(NQ_ALIGN_RIGHT);
  t.setMinLineWidth(0);
  load("Wide line\nI");
  EXPECT_EQ(t.getLineStartXPos(1), 7 + t.getLineWidth(0) - t.getLineWidth(1));
  EXPECT_EQ(t.getWidth(), 7 + t.getMaxLineWidth() + 8);
}

TEST_F(TextImageTest, LineSendingModePastesOneLinePerSend) {
  t.setSendingMode(NQ_SEND_LINE);
  load("AB\nCD");
  Rect line0{0, t.getLineStartYPos(0), t.getWidth(), t.getLineHeight(0)};
  Rect line1{0, t.getLineStartYPos(1), t.getWidth(), t.getLineHeight(1)};
  EXPECT_EQ(inked(t, line0) + inked(t, line1), 0);
  EXPECT_FALSE(t.clear());
  ASSERT_TRUE(t.send());
  EXPECT_EQ(t.getSentCount(), 2);
  EXPECT_GT(inked(t, line0), 0);
  EXPECT_EQ(inked(t, line1), 0);
  ASSERT_TRUE(t.send());
  EXPECT_GT(inked(t, line1), 0);
  EXPECT_FALSE(t.send());
  EXPECT_FALSE(t.finish());
  EXPECT_TRUE(t.clear());
  EXPECT_EQ(inked(t, line0) + inked(t, line1), 0);
  EXPECT_TRUE(t.finish());
  EXPECT_GT(inked(t, line1), 0);
}

TEST_F(TextImageTest, CharacterModeAndUnknownModes) {
  t.setSendingMode(NQ_SEND_CHAR);
  load("AB");
  ASSERT_TRUE(t.send());
  EXPECT_GT(inked(t, charRect(t, 0)), 0);
  EXPECT_EQ(inked(t, charRect(t, 1)), 0);
  t.setSendingMode(7);
  EXPECT_FALSE(t.send());
  EXPECT_EQ(t.getSentCount(), 1);
  EXPECT_TRUE(t.finish());
  EXPECT_GT(inked(t, charRect(t, 1)), 0);
  // All at once: the images are pasted and dropped, and clear renders the text again.
  t.setSendingMode(NQ_SEND_ALL);
  load("AB");
  EXPECT_EQ(t.getSentCount(), 2);
  EXPECT_FALSE(t.send());
  EXPECT_TRUE(t.clear());
  EXPECT_GT(inked(t, charRect(t, 1)), 0);
}

TEST_F(TextImageTest, EmboldeningWidensGlyphs) {
  load("l");
  Rect thin = charRect(t, 0);
  int thinInk = inked(t, thin);
  t.setBoldStrength(128);
  load("l");
  Rect bold = charRect(t, 0);
  EXPECT_GT(bold.w, thin.w);
  EXPECT_GT(inked(t, bold), thinInk);
}

TEST_F(TextImageTest, GlyphCacheKeptOnlyInCacheMode) {
  nq_TextImage::clearCache();
  nq_TextImage::setCacheMode(false);
  load("abcabc");
  EXPECT_EQ(nq_TextImage::getCacheSize(), 0u);
  nq_TextImage::setCacheMode(true);
  EXPECT_TRUE(nq_TextImage::getCacheMode());
  load("abcabc");
  EXPECT_EQ(nq_TextImage::getCacheSize(), 3u);
  t.setPTSize(20);
  load("ab");
  EXPECT_EQ(nq_TextImage::getCacheSize(), 5u);  // size is part of the key
  nq_TextImage::clearCache();
  EXPECT_EQ(nq_TextImage::getCacheSize(), 0u);
  nq_TextImage::setCacheMode(false);
}

TEST_F(TextImageTest, JapaneseTextFromAFile) {
  nq_TextImage j;
  ASSERT_TRUE(j.initFont(kIpaGothic));
  std::string path = image_test::tempPath("jp.txt");
  std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA\nABC";  // 日本語
  image_test::writeFile(path, image_test::Bytes(sjis.begin(), sjis.end()));
  ASSERT_TRUE(j.loadStrFile(path, NQ_STR_SJIS));
  ASSERT_EQ(j.getLineNum(), 2);
  EXPECT_EQ(j.getLineCharNum(0), 3);
  EXPECT_EQ(j.getText().getCode(0), 0x65E5);
  for (int i = 0; i < 3; ++i) EXPECT_GT(inked(j, charRect(j, i)), 20) << i;
  // Reloading the current text gives the same layout.
  int width = j.getWidth();
  ASSERT_TRUE(j.loadUniStr(nullptr));
  EXPECT_EQ(j.getWidth(), width);
}

TEST_F(TextImageTest, EmptyTextGivesNoLines) {
  load("");
  EXPECT_EQ(t.getLineNum(), 0);
  EXPECT_EQ(t.getMaxLineWidth(), -1);
  EXPECT_EQ(t.getWidth(), 0);
  EXPECT_FALSE(t.send());
}

}  // namespace

namespace {

// A font with bitmaps only: FreeType opens it, but it has no outline to render.
const char* kBitmapFont =
    "STARTFONT 2.1\nFONT -nq-test-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\n"
    "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
    "FF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nENDCHAR\nENDFONT\n";

TEST(TextImage, GlyphsThatFailAreLeftOutAndReported) {
  std::string path = image_test::tempPath("bitmap.bdf");
  image_test::writeFile(path,
                        image_test::Bytes(kBitmapFont, kBitmapFont + std::strlen(kBitmapFont)));
  nq_TextImage t;
  ASSERT_TRUE(t.initFont(path));
  ErrorCapture capture;
  nq_UniStr s = text("AA");
  ASSERT_TRUE(t.loadUniStr(&s));
  ASSERT_EQ(capture.count(), 2u);
  // The bitmap glyph loads but is no outline (the reported name is spelled so).
  EXPECT_EQ(describe(capture.records()[0]), "nq_TextImage::LayoutGlyohs #2: ");
  EXPECT_EQ(t.getLineNum(), 1);
  EXPECT_EQ(t.getAllCharNum(), 0);
  EXPECT_EQ(t.getLineWidth(0), 0);
}

}  // namespace
