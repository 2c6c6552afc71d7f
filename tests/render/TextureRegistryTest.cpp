#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "TextureTestUtil.h"
#include <nq/image/RectTexture.h>

using namespace texture_test;

namespace {

using TextureRegistryTest = TextureFixture;

// Live registry entries (zeroed ones left out).
int liveEntries() {
  // A released texture leaves a zero in its slot instead of shortening the list, so the list's
  // size alone would overstate what is in use.
  const std::vector<unsigned int>& names = nq_TextureRegistry::getNames();
  return static_cast<int>(std::count_if(names.begin(), names.end(),
                                        [](unsigned int n) { return n != 0; }));
}

// A window of 256 pixels shows a 256 x 256 image with one window pixel for each image pixel, so
// single pixels of an update can be checked.
class LargeTextureTest : public TextureFixture {
 protected:
  LargeTextureTest() : TextureFixture(256) {}
};

}  // namespace

TEST_F(TextureRegistryTest, SharedImageIsUploadedOnceAndCountedOnce) {
  nq_Image image(100, 30);
  nq_RectTexture a(&image);
  nq_RectTexture b(&image);
  RecordingModel ma, mb;
  showTexture(ma, &a);
  showTexture(mb, &b);
  const nq_TextureRegistry::Stats before = stats();
  frame({&ma, &mb});
  EXPECT_EQ(stats().uploads, before.uploads + 1);
  // The 100 x 30 image occupies a 128 x 64 buffer at 4 bytes per pixel, 32768 bytes, counted once
  // although two shapes use it.
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 128 * 64 * 4);
  // The first upload has installed the hook through which a released image reaches the registry.
  EXPECT_NE(nq_GetImageReleaseHook(), nullptr);
  EXPECT_FALSE(image.getUpdate());
  EXPECT_EQ(liveEntries(), 1);
  EXPECT_EQ(nq_TextureRegistry::getImages().front(), &image);

  // Drawing again, with both models or with one, must not change any of the counters.
  frame({&ma, &mb});
  frame({&mb});
  EXPECT_EQ(stats().uploads, before.uploads + 1);
  EXPECT_EQ(stats().partialUpdates, before.partialUpdates);
  EXPECT_EQ(stats().fullUpdates, before.fullUpdates);
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 128 * 64 * 4);
}

TEST_F(TextureRegistryTest, MemoryIsTheSumOverImages) {
  nq_Image small(64, 64);
  nq_Image large(300, 200);  // buffer 512 x 256
  nq_RectTexture a(&small);
  nq_RectTexture b(&large);
  RecordingModel ma, mb;
  showTexture(ma, &a);
  showTexture(mb, &b);
  frame({&ma, &mb});
  // 16384 + 524288 = 540672 bytes. The larger image counts with its 512 x 256 buffer, not with its
  // 300 x 200 pixels.
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 64 * 64 * 4 + 512 * 256 * 4);
  EXPECT_NE(small.getTexID(), large.getTexID());
  EXPECT_EQ(liveEntries(), 2);
}

TEST_F(LargeTextureTest, MarkedRectangleIsTheOnlyPartResent) {
  nq_Image image(256, 256);
  paint(image, 0, 0, 256, 256, kRed);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  const nq_TextureRegistry::Stats before = stats();

  // The 10 x 10 block in the top-left corner: upper half green, lower half blue. A pixel
  // outside it changes too but is not marked, so it must not reach the texture.
  paint(image, 0, 0, 10, 5, kGreen);
  paint(image, 0, 5, 10, 5, kBlue);
  paint(image, 100, 100, 1, 1, kWhite);
  // Clears the mark for the whole image first. If it stayed set, the next frame would send
  // everything and the white pixel would arrive too.
  image.setUpdate(false);
  image.setUpdateArea(0, 0, 10, 10);
  frame({&model});
  EXPECT_EQ(stats().partialUpdates, before.partialUpdates + 1);
  EXPECT_EQ(stats().uploads, before.uploads);
  EXPECT_EQ(stats().fullUpdates, before.fullUpdates);
  const int* area = stats().lastArea;
  // Texture rows count from the bottom and image rows from the top, so the block starts at row 256
  // - 0 - 10 = 246.
  EXPECT_EQ(std::vector<int>(area, area + 4), (std::vector<int>{0, 246, 10, 10}));
  EXPECT_FALSE(image.getUpdate());
  // Two colours in the block show that its rows arrive in the right order; a block sent upside
  // down would swap green and blue.
  expectPixel(5, 2, kGreen);
  expectPixel(5, 7, kBlue);
  expectPixel(15, 5, kRed);
  // The buffer already holds white here, while the texture still holds the old red.
  expectPixel(100, 100, kRed);

  // A whole-image mark re-sends everything.
  image.setUpdate(true);
  frame({&model});
  EXPECT_EQ(stats().fullUpdates, before.fullUpdates + 1);
  EXPECT_EQ(stats().uploads, before.uploads);
  expectPixel(100, 100, kWhite);
  expectPixel(5, 2, kGreen);
}

TEST_F(TextureRegistryTest, PartialUpdateCountsRowsFromTheImageNotTheBuffer) {
  // 100 x 30 in a 128 x 64 buffer, stretched over the 64 x 64 window.
  nq_Image image(100, 30);
  paint(image, 0, 0, 100, 30, kRed);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  // Two stripes of three rows fill the marked six rows, so a wrong offset or a flipped block
  // changes the probed colours.
  paint(image, 10, 5, 20, 3, kGreen);
  paint(image, 10, 8, 20, 3, kBlue);
  image.setUpdate(false);
  image.setUpdateArea(10, 5, 20, 6);
  frame({&model});
  const int* area = stats().lastArea;
  // The row offset is 30 - 5 - 6 = 19, counted from the image's height. Counting from the buffer's
  // 64 rows would give 53, outside the image.
  EXPECT_EQ(std::vector<int>(area, area + 4), (std::vector<int>{10, 19, 20, 6}));
  // Image rows 5..7 cover window rows 11..17, rows 8..10 window rows 17..23; columns 10..29
  // cover window columns 6..19.
  expectPixel(12, 13, kGreen);
  expectPixel(12, 21, kBlue);
  expectPixel(12, 30, kRed);
  expectPixel(30, 13, kRed);
}

TEST_F(TextureRegistryTest, ReleasingAnImageDeletesItsTexture) {
  nq_Image image(64, 64);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  // Saved now, because release() sets the image's own name to 0 and the deletion is checked
  // afterwards.
  const unsigned int name = image.getTexID();
  ASSERT_NE(name, 0u);
  // Taken while the entry is in use, to show at the end that the freed slot is filled again and
  // the list doesn't grow.
  const std::size_t slots = nq_TextureRegistry::getNames().size();

  image.release();
  EXPECT_EQ(image.getTexID(), 0u);
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 0);
  EXPECT_EQ(liveEntries(), 0);
  GLboolean exists = GL_TRUE;
  inContext([&] { exists = glIsTexture(name); });
  EXPECT_EQ(exists, GL_FALSE);

  // Drawing the emptied image does nothing; a new buffer is uploaded into the freed slot.
  const long long uploads = stats().uploads;
  frame({&model});
  EXPECT_EQ(stats().uploads, uploads);
  image.newImage(200, 100);
  frame({&model});
  EXPECT_EQ(stats().uploads, uploads + 1);
  // 200 x 100 goes into a 256 x 128 buffer, 131072 bytes. Nothing of the old 64 x 64 texture may
  // remain in the total.
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 256 * 128 * 4);
  EXPECT_EQ(nq_TextureRegistry::getNames().size(), slots);
}

TEST_F(TextureRegistryTest, ImageLifetimeBoundsTheTexture) {
  nq_Image kept(64, 64);
  nq_RectTexture keptRect(&kept);
  RecordingModel keptModel;
  showTexture(keptModel, &keptRect);
  unsigned int name = 0;
  {
    // The image is declared before the shape and the model that refer to it, so it is destroyed
    // after them at the end of the block.
    nq_Image image(128, 128);
    nq_RectTexture rect(&image);
    RecordingModel model;
    showTexture(model, &rect);
    frame({&model, &keptModel});
    // The name has to outlive the image so that OpenGL can be asked about it later.
    name = image.getTexID();
    EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 128 * 128 * 4 + 64 * 64 * 4);
  }
  // The total falls from 65536 + 16384 to 16384 bytes: the destroyed image takes away its own
  // share and leaves the other texture alone.
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 64 * 64 * 4);
  GLboolean exists = GL_TRUE;
  inContext([&] { exists = glIsTexture(name); });
  EXPECT_EQ(exists, GL_FALSE);
  EXPECT_EQ(liveEntries(), 1);
}

// An image that gives up its texture name (0, or a name of the caller's own) takes its entry
// out of the registry at once; the texture object made for it goes too. An image that later
// goes away then leaves nothing behind.
TEST_F(TextureRegistryTest, ChangingTheTextureNameTellsTheRegistry) {
  for (unsigned int newName : {0u, 12345u}) {
    SCOPED_TRACE(newName);
    unsigned int name = 0;
    {
      nq_Image image(64, 64);
      nq_RectTexture rect(&image);
      RecordingModel model;
      showTexture(model, &rect);
      frame({&model});
      name = image.getTexID();
      ASSERT_NE(name, 0u);
      ASSERT_EQ(liveEntries(), 1);
      image.setTexID(newName);
      EXPECT_EQ(image.getTexID(), newName);
      EXPECT_EQ(liveEntries(), 0);
      EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 0);
      const std::vector<nq_Image*>& images = nq_TextureRegistry::getImages();
      EXPECT_EQ(std::count(images.begin(), images.end(), &image), 0);
      GLboolean exists = GL_TRUE;
      inContext([&] { exists = glIsTexture(name); });
      EXPECT_EQ(exists, GL_FALSE);
      image.setTexID(0);
    }
    const std::vector<nq_Image*>& images = nq_TextureRegistry::getImages();
    EXPECT_EQ(std::count(images.begin(), images.end(), nullptr),
              static_cast<long>(images.size()))
        << "no entry points at the image that went";
  }
}

TEST_F(TextureRegistryTest, ResizingWithinTheSameBufferKeepsTheTexture) {
  nq_Image image(64, 64);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  const unsigned int name = image.getTexID();
  const nq_TextureRegistry::Stats before = stats();
  image.newImage(40, 50);  // still a 64 x 64 buffer
  EXPECT_EQ(image.getTexID(), name);
  frame({&model});
  EXPECT_EQ(stats().uploads, before.uploads);
  // The texture object already has the right size, so the new contents count as a full update and
  // not as an upload.
  EXPECT_EQ(stats().fullUpdates, before.fullUpdates + 1);
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 64 * 64 * 4);
}

TEST_F(TextureRegistryTest, ContextLossForgetsEverything) {
  nq_Image a(64, 64);
  nq_Image b(100, 100);
  paint(a, 0, 0, 64, 64, kGreen);
  nq_RectTexture ra(&a);
  nq_RectTexture rb(&b);
  RecordingModel ma, mb;
  showTexture(ma, &ra);
  showTexture(mb, &rb);
  frame({&ma, &mb});
  const unsigned int oldName = a.getTexID();
  ASSERT_GT(nq_TextureDraw::getTextureMemory(), 0);

  // Leaves a pending mark, to show that losing the context clears it too.
  a.setUpdateArea(1, 1, 2, 2);
  // Runs with the context current, since the textures are deleted through OpenGL.
  inContext([&] { drawer.releaseContext(); });
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 0);
  EXPECT_TRUE(nq_TextureRegistry::getNames().empty());
  EXPECT_TRUE(nq_TextureRegistry::getImages().empty());
  EXPECT_EQ(a.getTexID(), 0u);
  EXPECT_EQ(b.getTexID(), 0u);
  EXPECT_FALSE(a.getUpdate());
  EXPECT_EQ(drawer.getLastBound(), 0u);
  GLboolean exists = GL_TRUE;
  inContext([&] { exists = glIsTexture(oldName); });
  EXPECT_EQ(exists, GL_FALSE);

  const long long uploads = stats().uploads;
  // The images keep their pixels, so drawing is enough to restore the texture. Only the first
  // image is drawn, and the memory total below therefore contains it alone.
  frame({&ma});
  EXPECT_EQ(stats().uploads, uploads + 1);
  EXPECT_NE(a.getTexID(), 0u);
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 64 * 64 * 4);
  expectPixel(32, 32, kGreen);
}

TEST_F(TextureRegistryTest, TextureLostBehindTheRegistryIsUploadedAgainAndCountedOnce) {
  nq_Image image(64, 64);
  paint(image, 0, 0, 64, 64, kBlue);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  const unsigned int name = image.getTexID();
  // Deletes the texture directly, so the registry and the image still hold a name that OpenGL no
  // longer knows.
  inContext([&] { glDeleteTextures(1, &name); });
  const long long uploads = stats().uploads;
  frame({&model});
  EXPECT_EQ(stats().uploads, uploads + 1);
  // The second upload has to replace the old entry. Adding another would double the total to 32768
  // bytes and leave a remainder after the release below.
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 64 * 64 * 4);
  EXPECT_EQ(liveEntries(), 1);
  expectPixel(32, 32, kBlue);
  image.release();
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 0);
  EXPECT_EQ(liveEntries(), 0);
}

TEST_F(TextureRegistryTest, TextureOfAnotherSizeIsRespecifiedFromTheBuffer) {
  nq_Image image(64, 64);
  paint(image, 0, 0, 64, 64, kGreen);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  // Someone else redefines the texture object with another size.
  inContext([&] {
    std::vector<unsigned char> red(32 * 32 * 4, 0);
    // Sets the first and fourth byte of each pixel, red and alpha, which gives opaque red.
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    glBindTexture(GL_TEXTURE_2D, image.getTexID());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
  });
  image.setUpdate(false);
  // The mark covers just 4 x 4 pixels, but a partial update can't repair a texture of the wrong
  // size. The full update must win, or red would remain at the centre.
  image.setUpdateArea(0, 0, 4, 4);
  const nq_TextureRegistry::Stats before = stats();
  frame({&model});
  EXPECT_EQ(stats().fullUpdates, before.fullUpdates + 1);
  EXPECT_EQ(stats().partialUpdates, before.partialUpdates);
  GLint width = 0;
  inContext([&] {
    glBindTexture(GL_TEXTURE_2D, image.getTexID());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  });
  EXPECT_EQ(width, 64);
  expectPixel(32, 32, kGreen);
}
