#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ImageTestUtil.h"
#include <nq/image/Image.h>
#include "support/ErrorCapture.h"

using namespace image_test;

namespace {

// Palette of four colours: black, red, green, blue (stored B, G, R, 0).
const Bytes kTable4 = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};

// Reads bytes both from a file and from memory; both must agree.
bool readBoth(const Bytes& bytes, nq_Image& fromFile, nq_Image& fromMemory) {
  const std::string path = tempPath("in.bmp");
  writeFile(path, bytes);
  const bool fileOk = fromFile.readBMP(path);
  // A null pointer means "no data" and succeeds, so empty input still passes a real address.
  static const unsigned char none = 0;
  const bool memoryOk = fromMemory.readBMPData(bytes.empty() ? &none : bytes.data(), bytes.size());
  // The return value joins both results, so a caller expecting false would be satisfied if just
  // one reader failed; this check catches that.
  EXPECT_EQ(fileOk, memoryOk);
  return fileOk && memoryOk;
}

bool readBmpBytes(const Bytes& bytes, nq_Image& image) {
  // The caller gets the image read from the file; the one read from memory serves for comparison
  // here. Red and alpha are compared, green and blue are not.
  nq_Image other;
  const bool ok = readBoth(bytes, image, other);
  if (ok) {
    EXPECT_EQ(other.getWidth(), image.getWidth());
    for (int y = 0; y < image.getHeight(); ++y) {
      for (int x = 0; x < image.getWidth(); ++x) {
        EXPECT_EQ(other.getR(x, y), image.getR(x, y));
        EXPECT_EQ(other.getA(x, y), image.getA(x, y));
      }
    }
  }
  return ok;
}

}  // namespace

TEST(ImageBmp, RoundTripWithoutAlpha) {
  nq_Image image(5, 3);
  fillPattern(image);
  const std::string path = tempPath("rgb.bmp");
  ASSERT_TRUE(image.writeBMP(path, false));
  const Bytes file = readFile(path);
  // 5 pixels x 3 bytes = 15, padded to 16 per row.
  ASSERT_EQ(file.size(), 54u + 16 * 3);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(get32(file, 2), 54u + 16 * 3);
  EXPECT_EQ(get32(file, 6), 0u);
  EXPECT_EQ(get32(file, 10), 54u);
  EXPECT_EQ(get32(file, 14), 40u);
  EXPECT_EQ(get32(file, 18), 5u);
  EXPECT_EQ(get32(file, 22), 3u);
  // Two-byte fields are little-endian, low byte first: one plane, then 24 bits per pixel.
  EXPECT_EQ(file[26] | (file[27] << 8), 1);
  EXPECT_EQ(file[28] | (file[29] << 8), 24);
  // The rest of the 40-byte information header, from the compression at 30 to the colour counts,
  // is written as zero.
  for (std::size_t i = 30; i < 54; ++i) EXPECT_EQ(file[i], 0) << i;
  // First file row is the bottom image row, blue first; the pad byte is 0.
  EXPECT_EQ(file[54], image.getB(0, 2));
  EXPECT_EQ(file[55], image.getG(0, 2));
  EXPECT_EQ(file[56], image.getR(0, 2));
  EXPECT_EQ(file[54 + 15], 0);

  nq_Image back;
  ASSERT_TRUE(back.readBMP(path));
  ASSERT_EQ(back.getWidth(), 5);
  ASSERT_EQ(back.getHeight(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // A 24-bit file stores no alpha, so the pattern's alpha is lost and the pixels read back as
      // 255.
      expectPixel(back, x, y, image.getR(x, y), image.getG(x, y), image.getB(x, y), 255);
    }
  }
}

TEST(ImageBmp, RoundTripWithAlpha) {
  nq_Image image(7, 4);
  fillPattern(image);
  const std::string path = tempPath("rgba.bmp");
  ASSERT_TRUE(image.writeBMP(path, true));
  const Bytes file = readFile(path);
  ASSERT_EQ(file.size(), 54u + 28 * 4);
  EXPECT_EQ(file[28], 32);
  // The fourth byte stores 255 minus alpha, so 0 means opaque. The first file row is y = 3.
  EXPECT_EQ(file[54 + 3], 255 - image.getA(0, 3));
  nq_Image back;
  ASSERT_TRUE(back.readBMPData(file.data(), file.size()));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 7; ++x) {
      expectPixel(back, x, y, image.getR(x, y), image.getG(x, y), image.getB(x, y),
                  image.getA(x, y));
    }
  }
}

TEST(ImageBmp, ZeroFourthBytesReadOpaqueAndWriteBackAsZero) {
  // Four pixels in blue, green, red order with a zero fourth byte: 10, 20, 30 reads as red 30,
  // green 20, blue 10. Since zero stands for opaque, writing the image back with alpha must give
  // the same bytes.
  const Bytes pixels = {10, 20, 30, 0, 40, 50, 60, 0, 1, 2, 3, 0, 4, 5, 6, 0};
  nq_Image image;
  ASSERT_TRUE(readBmpBytes(makeBmp(2, 2, 32, {}, pixels), image));
  expectPixel(image, 0, 1, 30, 20, 10, 255);
  expectPixel(image, 1, 1, 60, 50, 40, 255);
  expectPixel(image, 0, 0, 3, 2, 1, 255);
  const std::string path = tempPath("out.bmp");
  ASSERT_TRUE(image.writeBMP(path, true));
  const Bytes file = readFile(path);
  ASSERT_EQ(file.size(), 54u + pixels.size());
  EXPECT_EQ(Bytes(file.begin() + 54, file.end()), pixels);
}

TEST(ImageBmp, OneBitRowsArePaddedToFourBytes) {
  const Bytes table = {0, 0, 0, 0, 255, 255, 255, 0};
  for (int width : {3, 33}) {
    // 3 bits need 1 byte, padded to 4; 33 bits need 5 bytes, padded to 8.
    const int rowLength = width == 3 ? 4 : 8;
    // Bottom row: pixels 0 and 2 set (and pixel 32 for the wide one); top row: pixel 1 set.
    Bytes pixels(rowLength * 2, 0);
    // The highest bit is the leftmost pixel: 0xa0 is 1010 0000, so pixels 0 and 2 are set.
    pixels[0] = 0xa0;
    if (width == 33) pixels[4] = 0x80;
    pixels[rowLength] = 0x40;
    const Bytes bmp = makeBmp(width, 2, 1, table, pixels);
    nq_Image image;
    ASSERT_TRUE(readBmpBytes(bmp, image)) << width;
    ASSERT_EQ(image.getWidth(), width);
    expectPixel(image, 0, 1, 255, 255, 255, 255);
    expectPixel(image, 1, 1, 0, 0, 0, 255);
    expectPixel(image, 2, 1, 255, 255, 255, 255);
    expectPixel(image, 1, 0, 255, 255, 255, 255);
    expectPixel(image, 0, 0, 0, 0, 0, 255);
    if (width == 33) {
      expectPixel(image, 32, 1, 255, 255, 255, 255);
      expectPixel(image, 31, 1, 0, 0, 0, 255);
    }
    // One byte short of the padded rows fails.
    const Bytes shortBmp(bmp.begin(), bmp.end() - 1);
    // The byte cut off is mere padding of the last row, yet the reader requires it. The image
    // still holds the earlier picture, so this also shows that a failure clears it.
    EXPECT_FALSE(readBmpBytes(shortBmp, image)) << width;
    expectEmpty(image);
  }
}

TEST(ImageBmp, FourAndEightBitPalettes) {
  nq_Image image;
  // 4 bits, width 5: 3 bytes of nibbles padded to 4; high nibble first.
  const Bytes four = {0x01, 0x23, 0x10, 0, 0x32, 0x10, 0x00, 0};
  ASSERT_TRUE(readBmpBytes(makeBmp(5, 2, 4, kTable4, four), image));
  // The same colours as kTable4, but in red, green, blue order.
  const int colours[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const int bottom[5] = {0, 1, 2, 3, 1};
  const int top[5] = {3, 2, 1, 0, 0};
  for (int x = 0; x < 5; ++x) {
    const int* b = colours[bottom[x]];
    const int* t = colours[top[x]];
    expectPixel(image, x, 1, b[0], b[1], b[2], 255);
    expectPixel(image, x, 0, t[0], t[1], t[2], 255);
  }
  // 8 bits, width 3: padded to 4.
  const Bytes eight = {3, 2, 1, 0xee, 0, 1, 3, 0xee};
  // The pad byte 0xee lies far beyond the four table entries, so a reader that took padding for a
  // pixel would fail here.
  ASSERT_TRUE(readBmpBytes(makeBmp(3, 2, 8, kTable4, eight), image));
  expectPixel(image, 0, 1, 0, 0, 255, 255);
  expectPixel(image, 2, 1, 255, 0, 0, 255);
  expectPixel(image, 0, 0, 0, 0, 0, 255);
  expectPixel(image, 2, 0, 0, 0, 255, 255);
}

TEST(ImageBmp, TwentyFourBitRowsArePadded) {
  // Width 1: 3 bytes padded to 4; first file row is the bottom row.
  const Bytes pixels = {1, 2, 3, 0xff, 4, 5, 6, 0xff};
  nq_Image image;
  // The pad bytes are 0xff, not zero, so the reader has to skip them whatever they hold.
  ASSERT_TRUE(readBmpBytes(makeBmp(1, 2, 24, {}, pixels), image));
  expectPixel(image, 0, 1, 3, 2, 1, 255);
  expectPixel(image, 0, 0, 6, 5, 4, 255);
}

TEST(ImageBmp, PixelDataIsReadFromItsOffset) {
  // A gap of 8 bytes between the headers and the pixels of a 24-bit file.
  Bytes bmp = makeBmp(1, 1, 24, {}, {9, 9, 9, 9, 9, 9, 9, 9, 1, 2, 3, 0});
  // 54 header bytes plus the gap of 8 give 62. Reading at 54 would return the 9s.
  put32(bmp, 10, 62);
  nq_Image image;
  ASSERT_TRUE(readBmpBytes(bmp, image));
  expectPixel(image, 0, 0, 3, 2, 1, 255);
}

TEST(ImageBmp, LargerInformationHeaderKeepsThePaletteAfterIt) {
  // 108-byte information header: the table starts at 14 + 108.
  Bytes bmp = makeBmp(2, 1, 8, {}, {});
  put32(bmp, 14, 108);
  bmp.resize(14 + 108, 0);
  bmp.insert(bmp.end(), kTable4.begin(), kTable4.end());
  // Taken after the table and before the pixels go in, so the size is the pixel offset: 14 + 108 +
  // 16 = 138.
  put32(bmp, 10, static_cast<std::uint32_t>(bmp.size()));
  bmp.insert(bmp.end(), {2, 3, 0, 0});
  nq_Image image;
  ASSERT_TRUE(readBmpBytes(bmp, image));
  expectPixel(image, 0, 0, 0, 255, 0, 255);
  expectPixel(image, 1, 0, 0, 0, 255, 255);
}

TEST(ImageBmp, EmptyNameOrNullDataOnlyRelease) {
  nq_Image image(4, 4);
  EXPECT_TRUE(image.readBMP(""));
  expectEmpty(image);
  image.newImage(4, 4, true);
  // The size of 100 is ignored when the pointer is null.
  EXPECT_TRUE(image.readBMPData(nullptr, 100));
  expectEmpty(image);
}

TEST(ImageBmp, MissingFileOrDirectoryFails) {
  nq_Image image(4, 4);
  EXPECT_FALSE(image.readBMP(tempPath("does_not_exist.bmp")));
  expectEmpty(image);
  image.newImage(4, 4, true);
  // On some systems a directory can be opened like a file and fails only when read; either way the
  // result must be false.
  EXPECT_FALSE(image.readBMP(::testing::TempDir()));
  expectEmpty(image);
}

TEST(ImageBmp, WritingFailsWithoutPixelsOrFile) {
  nq_Image empty;
  const std::string path = tempPath("empty.bmp");
  EXPECT_FALSE(empty.writeBMP(path, true));
  EXPECT_TRUE(readFile(path).empty());
  nq_Image image(2, 2);
  EXPECT_FALSE(image.writeBMP(::testing::TempDir() + "nq_no_such_dir/x.bmp", false));
  EXPECT_FALSE(image.writeBMP("", false));
}

TEST(ImageBmp, MalformedFilesFailAndLeaveTheImageEmpty) {
  const Bytes good24 = makeBmp(2, 2, 24, {}, Bytes(16, 7));
  const Bytes good8 = makeBmp(2, 1, 8, kTable4, {1, 2, 0, 0});
  // Both base files must read correctly first. Otherwise the altered copies below could fail for a
  // reason other than their own change.
  ASSERT_TRUE([&] {
    nq_Image i;
    return readBmpBytes(good24, i) && readBmpBytes(good8, i);
  }());

  struct Case {
    const char* name;
    std::function<Bytes()> make;
  };
  // Takes the bytes by value, so a change stays in its own case and the base files remain whole.
  const auto with = [](Bytes b, const std::function<void(Bytes&)>& change) {
    change(b);
    return b;
  };
  const std::vector<Case> cases = {
      {"empty file", [] { return Bytes(); }},
      {"one byte", [] { return Bytes{'B'}; }},
      {"magic only",
       [] {
         return Bytes{'B', 'M'};
       }},
      {"headers cut", [&] { return Bytes(good24.begin(), good24.begin() + 53); }},
      {"headers only", [&] { return Bytes(good24.begin(), good24.begin() + 54); }},
      {"last row cut", [&] { return Bytes(good24.begin(), good24.end() - 1); }},
      {"wrong magic", [&] { return with(good24, [](Bytes& b) { b[1] = 'A'; }); }},
      {"PNG magic",
       [&] {
         return with(good24, [](Bytes& b) {
           // 0x89 and P open a PNG file; the rest stays a valid BMP, so the signature alone must
           // lead to rejection.
           b[0] = 0x89;
           b[1] = 'P';
         });
       }},
      {"16 bits", [&] { return with(good24, [](Bytes& b) { put16(b, 28, 16); }); }},
      {"2 bits", [&] { return with(good8, [](Bytes& b) { put16(b, 28, 2); }); }},
      {"0 bits", [&] { return with(good24, [](Bytes& b) { put16(b, 28, 0); }); }},
      {"64 bits", [&] { return with(good24, [](Bytes& b) { put16(b, 28, 64); }); }},
      {"zero width", [&] { return with(good24, [](Bytes& b) { put32(b, 18, 0); }); }},
      {"zero height", [&] { return with(good24, [](Bytes& b) { put32(b, 22, 0); }); }},
      {"negative width", [&] { return with(good24, [](Bytes& b) { put32(b, 18, -2); }); }},
      {"negative height", [&] { return with(good24, [](Bytes& b) { put32(b, 22, -2); }); }},
      {"width over limit",
       [&] { return with(good24, [](Bytes& b) { put32(b, 18, NQ_IMAGE_MAX_SIZE + 1); }); }},
      {"huge width", [&] { return with(good24, [](Bytes& b) { put32(b, 18, 0x7fffffff); }); }},
      {"huge height", [&] { return with(good24, [](Bytes& b) { put32(b, 22, 0x7fffffff); }); }},
      {"largest size, tiny file",
       [&] {
         return with(good24, [](Bytes& b) {
           // Each side is within the limit, so the file must fail for lack of pixel data: it holds
           // just 16 bytes of it.
           put32(b, 18, NQ_IMAGE_MAX_SIZE);
           put32(b, 22, NQ_IMAGE_MAX_SIZE);
         });
       }},
      {"offset beyond file", [&] { return with(good24, [](Bytes& b) { put32(b, 10, 1000); }); }},
      {"offset at 4 GiB", [&] { return with(good24, [](Bytes& b) { put32(b, 10, 0xffffffff); }); }},
      {"offset inside headers", [&] { return with(good24, [](Bytes& b) { put32(b, 10, 20); }); }},
      {"short information header",
       [&] { return with(good24, [](Bytes& b) { put32(b, 14, 12); }); }},
      {"huge information header",
       [&] { return with(good24, [](Bytes& b) { put32(b, 14, 0xfffffff0); }); }},
      {"compressed", [&] { return with(good8, [](Bytes& b) { put32(b, 30, 1); }); }},
      {"index beyond table",
       [&] {
         // Four entries have indices 0 to 3, so 4 is the first one outside.
         return makeBmp(2, 1, 8, kTable4, {1, 4, 0, 0});
       }},
      {"index with no table",
       [&] {
         return makeBmp(2, 1, 8, {}, {0, 0, 0, 0});
       }},
      {"1-bit index beyond table",
       [&] {
         // One entry allows index 0 alone; 0x20 is 0010 0000, which gives pixel 2 the index 1.
         return makeBmp(3, 1, 1, {0, 0, 0, 0}, {0x20, 0, 0, 0});
       }},
      {"4-bit index beyond table",
       [&] {
         // The high nibble 0 is a valid index, the low nibble 4 is not.
         return makeBmp(2, 1, 4, kTable4, {0x04, 0, 0, 0});
       }},
  };
  // Readers answer through their result alone; nothing goes to the error channel.
  ErrorCapture capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from 5 x 5 images makes the empty checks below prove a real release.
    nq_Image fromFile(5, 5);
    nq_Image fromMemory(5, 5);
    EXPECT_FALSE(readBoth(c.make(), fromFile, fromMemory)) << c.name;
    expectEmpty(fromFile);
    expectEmpty(fromMemory);
  }
  EXPECT_TRUE(capture.empty()) << capture.texts();
}
