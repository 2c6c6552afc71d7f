#include <gtest/gtest.h>

#include "support/ErrorCapture.h"

#include <climits>
#include <functional>
#include <vector>

#include "ImageTestUtil.h"
#include <nq/appearance/Color.h>
#include <nq/image/Image.h>

using namespace image_test;

namespace {

// Four zeros are the answer for no pending update, and -1 in all four stands for the whole image,
// as expectWholeUpdate requires.
void expectUpdateArea(const nq_Image& image, int x, int y, int w, int h) {
  int ax = 0, ay = 0, aw = 0, ah = 0;
  image.getUpdateArea(ax, ay, aw, ah);
  EXPECT_EQ(ax, x);
  EXPECT_EQ(ay, y);
  EXPECT_EQ(aw, w);
  EXPECT_EQ(ah, h);
}

void expectWholeUpdate(const nq_Image& image) {
  EXPECT_TRUE(image.getUpdate());
  expectUpdateArea(image, -1, -1, -1, -1);
}

}  // namespace

TEST(ImageBuffer, EmptyByDefaultWithImageKind) {
  nq_Image image;
  EXPECT_EQ(image.getObjectKind(), NQ_OBJ_IMAGE);
  expectEmpty(image);
  EXPECT_EQ(image.getTexID(), 0u);
}

TEST(ImageBuffer, BufferSidesArePowersOfTwoOfAtLeast64) {
  struct Case {
    int size;
    int side;
  };
  const Case cases[] = {{1, 64},    {63, 64},   {64, 64},     {65, 128},   {100, 128},
                        {128, 128}, {129, 256}, {1000, 1024}, {4097, 8192}};
  for (const Case& c : cases) {
    nq_Image image;
    ASSERT_TRUE(image.newImage(c.size, 1, false)) << c.size;
    EXPECT_EQ(image.getBufWidth(), c.side) << c.size;
    EXPECT_EQ(image.getBufHeight(), 64) << c.size;
    int bw = 0, bh = 0;
    image.getBufSize(bw, bh);
    EXPECT_EQ(bw, c.side);
    EXPECT_EQ(bh, 64);
  }
}

TEST(ImageBuffer, TopRowIsLastBufferRow) {
  nq_Image image(100, 30);
  EXPECT_EQ(image.getWidth(), 100);
  EXPECT_EQ(image.getHeight(), 30);
  EXPECT_EQ(image.getBufWidth(), 128);
  EXPECT_EQ(image.getBufHeight(), 64);
  ASSERT_TRUE(image.setRGBA(0, 0, 1, 2, 3, 4));
  ASSERT_TRUE(image.setRGBA(99, 29, 5, 6, 7, 8));
  const unsigned char* buf = image.getBufPointer();
  // Image row y lies in buffer row height - 1 - y, and the row length is that of the buffer, not
  // of the image: (30 - 1) * 128 * 4 = 14848.
  const std::size_t topLeft = (30 - 1) * 128 * 4;
  EXPECT_EQ(image.pixelOffset(0, 0), topLeft);
  EXPECT_EQ(buf[topLeft], 1);
  EXPECT_EQ(buf[topLeft + 1], 2);
  EXPECT_EQ(buf[topLeft + 2], 3);
  EXPECT_EQ(buf[topLeft + 3], 4);
  // The bottom-right pixel sits in buffer row 0.
  EXPECT_EQ(buf[99 * 4], 5);
  EXPECT_EQ(buf[99 * 4 + 3], 8);
}

TEST(ImageBuffer, SameBufferDimensionsReuseTheBuffer) {
  nq_Image image(64, 64);
  image.setRGBA(10, 10, 9, 9, 9, 9);
  const unsigned char* before = image.getBufPointer();
  image.setUpdate(false);
  // 50 x 60 rounds up to 64 x 64 again, so the pointer stays the same. The update state must still
  // be set, because the picture has changed size.
  ASSERT_TRUE(image.newImage(50, 60, false));
  EXPECT_EQ(image.getBufPointer(), before);
  EXPECT_EQ(image.getWidth(), 50);
  EXPECT_EQ(image.getHeight(), 60);
  EXPECT_EQ(image.getBufWidth(), 64);
  expectWholeUpdate(image);
  // Kept without clearing: the byte written before is still in the buffer.
  // Row 53 of the buffer was y = 10 at height 64 and is y = 6 at height 60.
  EXPECT_EQ(image.getR(10, 6), 9);
  // With true as the last argument the reused buffer is cleared, margin included: 64 * 64 * 4 =
  // 16384 bytes.
  ASSERT_TRUE(image.newImage(50, 60, true));
  for (int i = 0; i < 64 * 64 * 4; ++i) ASSERT_EQ(image.getBufPointer()[i], 0) << i;
}

TEST(ImageBuffer, NonPositiveSizesRelease) {
  // A size of zero or less counts as a request to release, so newImage returns true; a size over
  // the limit, in the next test, returns false.
  const int sizes[][2] = {{0, 10}, {10, 0}, {-1, 10}, {10, -5}, {INT_MIN, INT_MIN}};
  for (const auto& s : sizes) {
    nq_Image image(10, 10);
    EXPECT_TRUE(image.newImage(s[0], s[1], true));
    expectEmpty(image);
  }
}

TEST(ImageBuffer, SizesBeyondTheLimitFailAndRelease) {
  const int sizes[][2] = {{NQ_IMAGE_MAX_SIZE + 1, 1},
                          {1, NQ_IMAGE_MAX_SIZE + 1},
                          {65537, 65537},
                          {INT_MAX, INT_MAX},
                          {INT_MAX, 1}};
  for (const auto& s : sizes) {
    nq_Image image(10, 10);
    ErrorCapture capture;
    EXPECT_FALSE(image.newImage(s[0], s[1], true)) << s[0] << " x " << s[1];
    EXPECT_REPORT(capture, "nq_Image", "newImage", 1, "Image Size Error.");
    expectEmpty(image);
  }
  nq_Image constructed(INT_MAX, 2);
  expectEmpty(constructed);
}

TEST(ImageBuffer, LargestSideIsAccepted) {
  nq_Image image;
  ASSERT_TRUE(image.newImage(NQ_IMAGE_MAX_SIZE, 1, false));
  EXPECT_EQ(image.getBufWidth(), NQ_IMAGE_MAX_SIZE);
  EXPECT_TRUE(image.setRGB(NQ_IMAGE_MAX_SIZE - 1, 0, 1, 2, 3));
}

TEST(ImageBuffer, SettersClampComponents) {
  nq_Image image(4, 4);
  // Components are limited to 0..255: 300 becomes 255 and -5 becomes 0.
  ASSERT_TRUE(image.setRGBA(0, 0, 300, -5, 128, 255));
  expectPixel(image, 0, 0, 255, 0, 128, 255);
  // setRGB takes no alpha and makes the pixel opaque; the cleared pixel had 0 before.
  ASSERT_TRUE(image.setRGB(1, 0, -1, 256, 7));
  expectPixel(image, 1, 0, 0, 255, 7, 255);
  ASSERT_TRUE(image.setR(2, 0, 999));
  ASSERT_TRUE(image.setG(2, 0, -999));
  ASSERT_TRUE(image.setB(2, 0, 42));
  ASSERT_TRUE(image.setA(2, 0, 256));
  expectPixel(image, 2, 0, 255, 0, 42, 255);
}

TEST(ImageBuffer, OutOfRangeAccessIsRejected) {
  nq_Image image(5, 3);
  const int points[][2] = {{-1, 0}, {0, -1}, {5, 0}, {0, 3}, {INT_MIN, 0}, {0, INT_MAX}};
  for (const auto& p : points) {
    EXPECT_FALSE(image.isInside(p[0], p[1]));
    EXPECT_FALSE(image.setRGBA(p[0], p[1], 1, 1, 1, 1));
    EXPECT_FALSE(image.setRGB(p[0], p[1], 1, 1, 1));
    EXPECT_FALSE(image.setR(p[0], p[1], 1));
    EXPECT_FALSE(image.setA(p[0], p[1], 1));
    EXPECT_FALSE(image.setColor(p[0], p[1], nq_Color(1.0, 1.0, 1.0, 1.0)));
    // The component getters report a bad point with -1, which no byte can hold. getColor returns
    // opaque black instead, so its result alone does not tell a bad point from a black pixel.
    EXPECT_EQ(image.getR(p[0], p[1]), -1);
    EXPECT_EQ(image.getG(p[0], p[1]), -1);
    EXPECT_EQ(image.getB(p[0], p[1]), -1);
    EXPECT_EQ(image.getA(p[0], p[1]), -1);
    EXPECT_EQ(image.getColor(p[0], p[1]), nq_Color(0.0, 0.0, 0.0, 1.0));
  }
  EXPECT_TRUE(image.isInside(4, 2));
  // The margin is not part of the image.
  EXPECT_FALSE(image.isInside(63, 63));
  nq_Image empty;
  EXPECT_FALSE(empty.isInside(0, 0));
  EXPECT_FALSE(empty.setRGB(0, 0, 1, 2, 3));
  EXPECT_EQ(empty.getA(0, 0), -1);
}

TEST(ImageBuffer, ColorConversion) {
  nq_Image image(2, 2);
  // 0.5 * 255 = 127.5 becomes 127, so the fraction is dropped. 0.2 and 0.6 are not exact in binary
  // yet must give the whole numbers 51 and 153, and a value slightly above 1 gives 255.
  ASSERT_TRUE(image.setColor(0, 0, nq_Color(1.0, 0.5, 0.0, 1.0)));
  expectPixel(image, 0, 0, 255, 127, 0, 255);
  ASSERT_TRUE(image.setColor(1, 1, nq_Color(0.2, 0.6, 1.00005, 0.0)));
  expectPixel(image, 1, 1, 51, 153, 255, 0);
  image.setRGBA(1, 0, 255, 0, 51, 102);
  const nq_Color c = image.getColor(1, 0);
  EXPECT_DOUBLE_EQ(c.getR(), 1.0);
  EXPECT_DOUBLE_EQ(c.getG(), 0.0);
  EXPECT_NEAR(c.getB(), 0.2, 1e-7);
  EXPECT_NEAR(c.getA(), 0.4, 1e-7);
}

TEST(ImageBuffer, EveryPixelChangeSetsTheWholeUpdate) {
  nq_Image image(8, 8);
  nq_Image other(2, 2);
  const std::function<bool(nq_Image&)> changes[] = {
      [](nq_Image& i) { return i.setRGBA(1, 1, 1, 2, 3, 4); },
      [](nq_Image& i) { return i.setRGB(1, 1, 1, 2, 3); },
      [](nq_Image& i) { return i.setR(1, 1, 5); },
      [](nq_Image& i) { return i.setG(1, 1, 5); },
      [](nq_Image& i) { return i.setB(1, 1, 5); },
      [](nq_Image& i) { return i.setA(1, 1, 5); },
      [](nq_Image& i) { return i.setColor(1, 1, nq_Color(0.1, 0.2, 0.3, 0.4)); },
      [](nq_Image& i) { return i.fillColor(1, 2, 3, 4); },
      [&](nq_Image& i) { return i.putImage(&other, 3, 3); },
      [](nq_Image& i) { return i.newImage(8, 8, true); },
  };
  for (const auto& change : changes) {
    // The state is reset before each change, so one that did not mark the image would be caught.
    image.setUpdate(false);
    EXPECT_FALSE(image.getUpdate());
    expectUpdateArea(image, 0, 0, 0, 0);
    ASSERT_TRUE(change(image));
    expectWholeUpdate(image);
  }
  // A rejected write changes nothing, so the state stays as it was.
  image.setUpdate(false);
  EXPECT_FALSE(image.setRGB(-1, 0, 1, 1, 1));
  EXPECT_FALSE(image.fillColor(0, 0, 0, 256));
  EXPECT_FALSE(image.getUpdate());
}

TEST(ImageBuffer, UpdateAreaMarksAndWidensRectangles) {
  nq_Image image(256, 256);
  image.setUpdate(false);
  image.setUpdateArea(0, 0, 10, 10);
  EXPECT_TRUE(image.getUpdate());
  expectUpdateArea(image, 0, 0, 10, 10);
  // The two rectangles merge into the one that encloses both: the right edge is max(10, 20 + 4) =
  // 24 and the bottom edge max(10, 5 + 30) = 35.
  image.setUpdateArea(20, 5, 4, 30);
  expectUpdateArea(image, 0, 0, 24, 35);
  // A whole-image change swallows later rectangles.
  image.setUpdate(true);
  image.setUpdateArea(1, 1, 2, 2);
  expectWholeUpdate(image);
  // Rectangles outside the image, or empty ones, mark the whole image.
  const int bad[][4] = {
      {-1, 0, 2, 2}, {0, 0, 0, 5}, {250, 0, 7, 1}, {0, 250, 1, 7}, {INT_MAX, 0, INT_MAX, 1}};
  // 250 + 7 = 257 passes the side of 256 by one, and INT_MAX + INT_MAX does not fit an int. An
  // unusable rectangle widens to the whole image, so the change is still uploaded.
  for (const auto& r : bad) {
    image.setUpdate(false);
    image.setUpdateArea(r[0], r[1], r[2], r[3]);
    expectWholeUpdate(image);
  }
}

TEST(ImageBuffer, FillColorCoversTheMargin) {
  nq_Image image(3, 2);
  ASSERT_TRUE(image.fillColor(10, 20, 30, 40));
  const unsigned char* buf = image.getBufPointer();
  for (int i = 0; i < 64 * 64; ++i) {
    ASSERT_EQ(buf[i * 4], 10);
    ASSERT_EQ(buf[i * 4 + 1], 20);
    ASSERT_EQ(buf[i * 4 + 2], 30);
    ASSERT_EQ(buf[i * 4 + 3], 40);
  }
}

TEST(ImageBuffer, FillColorRejectsValuesOutsideTheByteRange) {
  nq_Image image(2, 2);
  image.fillColor(1, 1, 1, 1);
  // Unlike the setters, fillColor does not clamp: one value outside 0..255 refuses the whole call.
  const int bad[][4] = {{-1, 0, 0, 0}, {0, 256, 0, 0}, {0, 0, INT_MIN, 0}, {0, 0, 0, 300}};
  for (const auto& c : bad) {
    EXPECT_FALSE(image.fillColor(c[0], c[1], c[2], c[3]));
    expectPixel(image, 0, 0, 1, 1, 1, 1);
  }
  nq_Image empty;
  EXPECT_FALSE(empty.fillColor(0, 0, 0, 0));
}

TEST(ImageBuffer, CopyImageTakesARectangle) {
  nq_Image source(10, 8);
  fillPattern(source);
  nq_Image target(100, 100);
  // Columns 2 to 6 and rows 3 to 6 are taken. The target gets the size of the rectangle, so its
  // buffer side drops from 128 to 64.
  ASSERT_TRUE(target.copyImage(&source, 2, 3, 5, 4));
  EXPECT_EQ(target.getWidth(), 5);
  EXPECT_EQ(target.getHeight(), 4);
  EXPECT_EQ(target.getBufWidth(), 64);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      expectPixel(target, x, y, source.getR(x + 2, y + 3), source.getG(x + 2, y + 3),
                  source.getB(x + 2, y + 3), source.getA(x + 2, y + 3));
    }
  }
  ASSERT_TRUE(target.copyImage(&source, 0, 0, 10, 8));
  EXPECT_EQ(target.getWidth(), 10);
}

TEST(ImageBuffer, CopyImageRejectsBadRectanglesAndKeepsThisImage) {
  nq_Image source(10, 8);
  fillPattern(source);
  nq_Image target(3, 3);
  target.fillColor(7, 7, 7, 7);
  // 5 + 6 = 11 passes the width of 10, 4 + 5 = 9 passes the height of 8, and 1 + INT_MAX would
  // overflow an int sum.
  const int bad[][4] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {0, 0, 0, 2}, {0, 0, 2, 0},
                        {5, 0, 6, 2},  {0, 4, 2, 5},  {9, 7, 2, 1}, {1, 1, INT_MAX, 1}};
  for (const auto& r : bad) {
    EXPECT_FALSE(target.copyImage(&source, r[0], r[1], r[2], r[3]))
        << r[0] << "," << r[1] << " " << r[2] << "x" << r[3];
    EXPECT_EQ(target.getWidth(), 3);
    expectPixel(target, 2, 2, 7, 7, 7, 7);
  }
  EXPECT_FALSE(target.copyImage(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(target.copyImage(&target, 0, 0, 1, 1));
  nq_Image empty;
  EXPECT_FALSE(target.copyImage(&empty, 0, 0, 1, 1));
  EXPECT_EQ(target.getWidth(), 3);
}

TEST(ImageBuffer, PutImagePastesOnlyWhenItFits) {
  nq_Image source(3, 2);
  fillPattern(source);
  nq_Image target(6, 5);
  // 3 + 3 = 6 and 3 + 2 = 5, so the source just reaches the right and bottom edges.
  ASSERT_TRUE(target.putImage(&source, 3, 3));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      expectPixel(target, x + 3, y + 3, source.getR(x, y), source.getG(x, y), source.getB(x, y),
                  source.getA(x, y));
    }
  }
  expectPixel(target, 2, 3, 0, 0, 0, 0);
  // There is no clipping: 4 + 3 = 7 is one column too many, so nothing is pasted.
  const int bad[][2] = {{4, 0}, {0, 4}, {-1, 0}, {0, -1}, {INT_MAX, 0}};
  nq_Image clean(6, 5);
  for (const auto& p : bad) {
    clean.setUpdate(false);
    EXPECT_FALSE(clean.putImage(&source, p[0], p[1]));
    EXPECT_FALSE(clean.getUpdate());
  }
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) ASSERT_EQ(clean.getA(x, y), 0);
  }
  EXPECT_FALSE(clean.putImage(nullptr, 0, 0));
  nq_Image empty;
  EXPECT_FALSE(clean.putImage(&empty, 0, 0));
  EXPECT_FALSE(empty.putImage(&source, 0, 0));
}

TEST(ImageBuffer, CopyConstructionAndAssignmentCopyPixels) {
  nq_Image source(70, 5);
  fillPattern(source);
  // The copy must not share this texture name, or both images would drop the same texture on
  // release.
  source.setTexID(12);
  nq_Image copy(source);
  EXPECT_EQ(copy.getObjectKind(), NQ_OBJ_IMAGE);
  EXPECT_EQ(copy.getWidth(), 70);
  EXPECT_EQ(copy.getBufWidth(), 128);
  EXPECT_EQ(copy.getTexID(), 0u);
  EXPECT_NE(copy.getBufPointer(), source.getBufPointer());
  nq_Image assigned(3, 3);
  assigned = source;
  for (const nq_Image* image : {&copy, &assigned}) {
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 70; ++x) {
        ASSERT_EQ(image->getR(x, y), source.getR(x, y));
        ASSERT_EQ(image->getA(x, y), source.getA(x, y));
      }
    }
  }
  // Self-assignment must keep the pixels; an assignment that released first would destroy its own
  // source.
  nq_Image& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned.getWidth(), 70);
  EXPECT_EQ(assigned.getR(69, 4), source.getR(69, 4));
  assigned = nq_Image();
  expectEmpty(assigned);
  // Resetting the made-up name keeps the destructor from reporting it to a release hook.
  source.setTexID(0);
}

TEST(ImageBuffer, ReleaseEmptiesTheImage) {
  nq_Image image(20, 20);
  image.setTexID(0);
  image.setUpdate(false);
  image.release();
  expectEmpty(image);
  expectWholeUpdate(image);
}

// --- The texture seam: releasing pixels tells the renderer's registry through a hook. ---

namespace {

// The values are recorded during the hook call, while the image still has its buffer. The pointer
// serves for comparison alone, as the image may be gone when a test looks at it.
struct HookCall {
  const nq_Image* image;
  unsigned int texID;
  int bufWidth;
  int bufHeight;
};
std::vector<HookCall> hookCalls;

void fakeHook(nq_Image* image) {
  // Recorded before the name is reset. Clearing the update state as well lets a test see whether
  // newImage marks the fresh buffer after the hook has run.
  hookCalls.push_back({image, image->getTexID(), image->getBufWidth(), image->getBufHeight()});
  image->setTexID(0);
  image->setUpdate(false);
}

class ImageReleaseHook : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old hook is saved before the fake replaces it, so TearDown can put it back for later
    // tests. Images local to a test body are destroyed before TearDown and still reach the fake.
    saved_ = nq_GetImageReleaseHook();
    nq_SetImageReleaseHook(fakeHook);
    hookCalls.clear();
  }
  void TearDown() override { nq_SetImageReleaseHook(saved_); }
  nq_ImageReleaseHook saved_ = nullptr;
};

}  // namespace

TEST_F(ImageReleaseHook, ImagesWithoutTextureNeverCallIt) {
  {
    nq_Image image(10, 10);
    image.release();
    // 300 needs a side of 512, so the buffer is replaced; with no texture name there is nothing to
    // report.
    image.newImage(300, 10, true);
    image.readBMP("");
  }
  EXPECT_TRUE(hookCalls.empty());
}

TEST_F(ImageReleaseHook, DestructionDropsTheTextureWithItsBufferSize) {
  const nq_Image* address = nullptr;
  {
    nq_Image image(100, 30);
    image.setTexID(7);
    address = &image;
  }
  ASSERT_EQ(hookCalls.size(), 1u);
  EXPECT_EQ(hookCalls[0].image, address);
  EXPECT_EQ(hookCalls[0].texID, 7u);
  EXPECT_EQ(hookCalls[0].bufWidth, 128);
  EXPECT_EQ(hookCalls[0].bufHeight, 64);
}

TEST_F(ImageReleaseHook, ReplacingTheBufferDropsTheTextureButReuseKeepsIt) {
  nq_Image image(64, 64);
  image.setTexID(3);
  // Both sizes need a 64 x 64 buffer, so the texture can stay and just has new pixels to upload.
  ASSERT_TRUE(image.newImage(40, 50, true));
  EXPECT_TRUE(hookCalls.empty());
  EXPECT_EQ(image.getTexID(), 3u);
  EXPECT_TRUE(image.getUpdate());

  ASSERT_TRUE(image.newImage(65, 64, true));
  ASSERT_EQ(hookCalls.size(), 1u);
  // The hook runs while the old buffer size is still set, so it sees a width of 64, not 128.
  EXPECT_EQ(hookCalls[0].bufWidth, 64);
  EXPECT_EQ(image.getTexID(), 0u);
  // The fresh pixels still have to be uploaded.
  EXPECT_TRUE(image.getUpdate());
}

TEST_F(ImageReleaseHook, EveryReleasingPathCallsItOnce) {
  nq_Image source(4, 4);
  const std::function<void(nq_Image&)> releasers[] = {
      [](nq_Image& i) { i.release(); },
      [](nq_Image& i) { i.newImage(0, 0, true); },
      [](nq_Image& i) { i.newImage(NQ_IMAGE_MAX_SIZE + 1, 1, true); },
      [](nq_Image& i) { i.readBMP(""); },
      [](nq_Image& i) { i.readBMP(tempPath("missing.bmp")); },
      [](nq_Image& i) { i.readBMPData(nullptr, 0); },
      [](nq_Image& i) { i.readPNG(tempPath("missing.png")); },
      [](nq_Image& i) { i.readPNGData(nullptr, 0); },
      [](nq_Image& i) { i.readJPG(tempPath("missing.jpg")); },
      [&](nq_Image& i) { i = source; },
  };
  for (const auto& releaser : releasers) {
    hookCalls.clear();
    // A 300 x 300 image has a 512 x 512 buffer, so even assigning the 4 x 4 source has to replace
    // it.
    nq_Image image(300, 300);
    image.setTexID(9);
    releaser(image);
    EXPECT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(image.getTexID(), 0u);
    // The name is already 0, so a second release makes no further call.
    image.release();
    EXPECT_EQ(hookCalls.size(), 1u);
  }
}

TEST_F(ImageReleaseHook, WithoutHookTheTextureNameIsStillReset) {
  // With no hook installed, release itself must reset the name. TearDown still restores the saved
  // hook.
  nq_SetImageReleaseHook(nullptr);
  nq_Image image(10, 10);
  image.setTexID(5);
  image.release();
  EXPECT_EQ(image.getTexID(), 0u);
  EXPECT_TRUE(hookCalls.empty());
}
