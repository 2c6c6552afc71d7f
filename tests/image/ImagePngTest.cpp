#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <functional>
#include <string>
#include <vector>

#include "ImageTestUtil.h"
#include <nq/image/Image.h>
#include "support/ErrorCapture.h"

using namespace image_test;

namespace {

// What the test writes with libpng: rows are given exactly as PNG stores them (top row first).
struct PngSpec {
  int width = 1;
  int height = 1;
  int bitDepth = 8;
  int colorType = PNG_COLOR_TYPE_RGB;
  bool interlace = false;
  // An empty palette means no palette chunk is written, so palette images must fill it.
  std::vector<png_color> palette;
  // Writes a one-entry transparency chunk with alpha 0, which makes palette entry 0 fully
  // transparent.
  bool transparency = false;
};

// libpng may call this many times for one file, so it appends. The io pointer is the Bytes object
// that encodePng handed to png_set_write_fn, and it must outlive the encoding.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

bool encodePng(const PngSpec& spec, const std::vector<Bytes>& rows, Bytes& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No error handler was given, so libpng reports a fatal error by jumping back here. The function
  // then returns false, and out may already hold part of a file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // Lets the tests write palette indices that have no entry.
  png_set_check_for_invalid_index(png, 0);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
               spec.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) {
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  }
  if (spec.transparency) {
    png_byte alpha[1] = {0};
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  // libpng wants one pointer per row and reads as many as the height says. The caller must
  // therefore supply spec.height rows, each long enough for the width and bit depth; nothing here
  // checks it.
  for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

Bytes makePng(const PngSpec& spec, const std::vector<Bytes>& rows) {
  Bytes out;
  EXPECT_TRUE(encodePng(spec, rows, out));
  return out;
}

// Reads from a file and from memory; both must agree.
bool readPngBoth(const Bytes& bytes, nq_Image& image) {
  const std::string path = tempPath("in.png");
  writeFile(path, bytes);
  const bool fileOk = image.readPNG(path);
  nq_Image fromMemory;
  static const unsigned char none = 0;
  // An empty vector may have a null data pointer. Passing the address of a real byte with length 0
  // makes this a test of empty input, not of a null pointer.
  const bool memoryOk = fromMemory.readPNGData(bytes.empty() ? &none : bytes.data(), bytes.size());
  EXPECT_EQ(fileOk, memoryOk);
  if (!memoryOk) expectEmpty(fromMemory);
  if (fileOk && memoryOk) {
    EXPECT_EQ(fromMemory.getWidth(), image.getWidth());
    EXPECT_EQ(fromMemory.getHeight(), image.getHeight());
    for (int y = 0; y < image.getHeight(); ++y) {
      for (int x = 0; x < image.getWidth(); ++x) {
        EXPECT_EQ(fromMemory.getR(x, y), image.getR(x, y));
        EXPECT_EQ(fromMemory.getA(x, y), image.getA(x, y));
      }
    }
  }
  return fileOk && memoryOk;
}

// Braced lists of unsigned char reject a computed int without a cast. Only the low 8 bits are
// kept.
unsigned char Uc(int v) { return static_cast<unsigned char>(v); }

// Recomputes the header chunk's checksum after a test changed its fields.
void fixHeaderCrc(Bytes& b) {
  // The checksum covers the chunk type at 12 to 15 and the 13 data bytes at 16 to 28, 17 bytes
  // together. It is stored at 29 to 32, high byte first, so b needs at least 33 bytes.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), b.data() + 12, 17);
  for (int i = 0; i < 4; ++i) b[29 + i] = Uc(static_cast<int>(crc >> (24 - 8 * i)));
}

std::uint32_t bigEndian32(const Bytes& b, std::size_t at) {
  // The top byte is widened before the shift because 0x80 or more shifted by 24 does not fit a
  // signed int. Bytes 0, 0, 0, 70 give 70.
  return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) |
         b[at + 3];
}

}  // namespace

TEST(ImagePng, RoundTripWithAndWithoutAlpha) {
  nq_Image image(70, 9);
  fillPattern(image);
  // The pattern's alpha runs from 1 to 94 at this size, so the 255 expected without alpha cannot
  // be a source value that slipped through.
  for (bool withAlpha : {true, false}) {
    const std::string path = tempPath(withAlpha ? "rgba.png" : "rgb.png");
    ASSERT_TRUE(image.writePNG(path, withAlpha));
    const Bytes file = readFile(path);
    ASSERT_GT(file.size(), 33u);
    // IHDR: width, height, bit depth 8, colour type, no interlace.
    EXPECT_EQ(bigEndian32(file, 16), 70u);
    EXPECT_EQ(bigEndian32(file, 20), 9u);
    EXPECT_EQ(file[24], 8);
    EXPECT_EQ(file[25], withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(file[28], PNG_INTERLACE_NONE);
    nq_Image back;
    ASSERT_TRUE(readPngBoth(file, back));
    ASSERT_EQ(back.getWidth(), 70);
    ASSERT_EQ(back.getHeight(), 9);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 70; ++x) {
        expectPixel(back, x, y, image.getR(x, y), image.getG(x, y), image.getB(x, y),
                    withAlpha ? image.getA(x, y) : 255);
      }
    }
  }
}

TEST(ImagePng, FirstRowIsTheTopRow) {
  PngSpec spec;
  spec.width = 1;
  spec.height = 2;
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  nq_Image image;
  ASSERT_TRUE(readPngBoth(makePng(spec, {{1, 2, 3, 4}, {5, 6, 7, 8}}), image));
  expectPixel(image, 0, 0, 1, 2, 3, 4);
  expectPixel(image, 0, 1, 5, 6, 7, 8);
  // Top row in the last used buffer row.
  EXPECT_EQ(image.getBufPointer()[64 * 4], 1);
  // The buffer is 64 pixels wide at 4 bytes each although the picture is 1 wide, so its second row
  // starts at byte 256. The bottom picture row comes first, at byte 0.
  EXPECT_EQ(image.getBufPointer()[0], 5);
}

TEST(ImagePng, GreyImages) {
  PngSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.colorType = PNG_COLOR_TYPE_GRAY;
  nq_Image image;
  ASSERT_TRUE(readPngBoth(makePng(spec, {{0, 128, 255}, {7, 8, 9}}), image));
  expectPixel(image, 1, 0, 128, 128, 128, 255);
  expectPixel(image, 2, 1, 9, 9, 9, 255);
  // 1 bit, most significant bit first: width 10 needs 2 bytes per row.
  spec.width = 10;
  spec.height = 1;
  spec.bitDepth = 1;
  // 0xa0 is 10100000 and 0x40 is 01000000, so pixels 0, 2 and 9 are set. The last 6 bits of the
  // second byte are padding. A set bit reads as 255.
  ASSERT_TRUE(readPngBoth(makePng(spec, {{0xa0, 0x40}}), image));
  const int expected[10] = {255, 0, 255, 0, 0, 0, 0, 0, 0, 255};
  for (int x = 0; x < 10; ++x) {
    expectPixel(image, x, 0, expected[x], expected[x], expected[x], 255);
  }
}

TEST(ImagePng, PaletteImageIgnoresTransparency) {
  PngSpec spec;
  spec.width = 3;
  spec.height = 1;
  spec.colorType = PNG_COLOR_TYPE_PALETTE;
  spec.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
  spec.transparency = true;
  nq_Image image;
  ASSERT_TRUE(readPngBoth(makePng(spec, {{2, 0, 1}}), image));
  expectPixel(image, 0, 0, 70, 80, 90, 255);
  // This pixel uses entry 0, the transparent one, and must still come back opaque.
  expectPixel(image, 1, 0, 10, 20, 30, 255);
  expectPixel(image, 2, 0, 40, 50, 60, 255);
}

TEST(ImagePng, InterlacedImageReadsLikeAPlainOne) {
  PngSpec spec;
  spec.width = 11;
  spec.height = 9;
  spec.interlace = true;
  std::vector<Bytes> rows;
  for (int y = 0; y < 9; ++y) {
    Bytes row;
    // The largest values are 200, 200 and 18, so no cast wraps and each pixel has its own colour.
    // A row or column put in the wrong place by an interlace pass would show.
    for (int x = 0; x < 11; ++x) row.insert(row.end(), {Uc(x * 20), Uc(y * 25), Uc(x + y)});
    rows.push_back(row);
  }
  nq_Image image;
  ASSERT_TRUE(readPngBoth(makePng(spec, rows), image));
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 11; ++x) expectPixel(image, x, y, x * 20, y * 25, x + y, 255);
  }
}

TEST(ImagePng, MissingFileOrNullDataFails) {
  nq_Image image(3, 3);
  EXPECT_FALSE(image.readPNG(tempPath("missing.png")));
  expectEmpty(image);
  image.newImage(3, 3, true);
  EXPECT_FALSE(image.readPNG(""));
  expectEmpty(image);
  image.newImage(3, 3, true);
  EXPECT_FALSE(image.readPNG(::testing::TempDir()));
  expectEmpty(image);
  image.newImage(3, 3, true);
  EXPECT_FALSE(image.readPNGData(nullptr, 10));
  expectEmpty(image);
}

TEST(ImagePng, WritingFailsWithoutPixelsOrFile) {
  nq_Image empty;
  EXPECT_FALSE(empty.writePNG(tempPath("empty.png"), true));
  nq_Image image(2, 2);
  EXPECT_FALSE(image.writePNG(::testing::TempDir() + "nq_no_such_dir/x.png", true));
  EXPECT_FALSE(image.writePNG("", true));
}

TEST(ImagePng, UnsupportedFormatsAndMalformedFilesFail) {
  PngSpec rgb;
  rgb.width = 4;
  rgb.height = 4;
  const Bytes good = makePng(rgb, std::vector<Bytes>(4, Bytes(12, 100)));
  {
    nq_Image image;
    // The unchanged file must read, or the failures below would prove nothing about the changes
    // made to it.
    ASSERT_TRUE(readPngBoth(good, image));
  }
  const auto spec = [](int bits, int type, std::vector<png_color> palette = {}) {
    PngSpec s;
    s.width = 2;
    s.height = 2;
    s.bitDepth = bits;
    s.colorType = type;
    s.palette = std::move(palette);
    return s;
  };
  // Two rows to match the height in spec. The length is the bytes per row: two 16-bit RGB pixels
  // take 2 * 3 * 2 = 12.
  const auto rowsOf = [](std::size_t length) { return std::vector<Bytes>(2, Bytes(length, 0)); };
  const auto with = [&](const std::function<void(Bytes&)>& change) {
    Bytes b = good;
    change(b);
    // With a stale checksum the reader could refuse the file for that alone. Repairing it makes
    // the changed field the reason for the failure.
    fixHeaderCrc(b);
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<png_color> two = {{1, 1, 1}, {2, 2, 2}};
  const std::vector<Case> cases = {
      {"16-bit RGB", makePng(spec(16, PNG_COLOR_TYPE_RGB), rowsOf(12))},
      {"16-bit RGBA", makePng(spec(16, PNG_COLOR_TYPE_RGB_ALPHA), rowsOf(16))},
      {"16-bit grey", makePng(spec(16, PNG_COLOR_TYPE_GRAY), rowsOf(4))},
      {"grey and alpha", makePng(spec(8, PNG_COLOR_TYPE_GRAY_ALPHA), rowsOf(4))},
      {"2-bit grey", makePng(spec(2, PNG_COLOR_TYPE_GRAY), rowsOf(1))},
      {"4-bit grey", makePng(spec(4, PNG_COLOR_TYPE_GRAY), rowsOf(1))},
      {"4-bit palette", makePng(spec(4, PNG_COLOR_TYPE_PALETTE, two), rowsOf(1))},
      {"1-bit palette", makePng(spec(1, PNG_COLOR_TYPE_PALETTE, two), rowsOf(1))},
      {"index beyond palette", makePng(spec(8, PNG_COLOR_TYPE_PALETTE, two), {{0, 1}, {1, 5}})},
      {"empty", {}},
      {"three bytes", Bytes(good.begin(), good.begin() + 3)},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"header cut", Bytes(good.begin(), good.begin() + 20)},
      {"pixel data cut", Bytes(good.begin(), good.begin() + good.size() / 2 + 10)},
      {"BMP bytes", makeBmp(1, 1, 24, {}, {1, 2, 3, 0})},
      {"wrong signature", with([](Bytes& b) { b[1] = 'Q'; })},
      {"bad header checksum",
       [&] {
         // Built without the helper above, which would repair the checksum again.
         Bytes b = good;
         b[29] ^= 0xff;
         return b;
       }()},
      {"zero width", with([](Bytes& b) { b[16] = b[17] = b[18] = b[19] = 0; })},
      {"width over limit", with([](Bytes& b) {
         b[16] = 0;
         b[17] = 0;
         b[18] = 0x40;
         b[19] = 0x01;
       })},
      {"huge height", with([](Bytes& b) {
         // Gives 2147483647, the largest height the PNG format allows.
         b[20] = 0x7f;
         b[21] = b[22] = b[23] = 0xff;
       })},
  };
  // Readers answer through their result alone; nothing goes to the error channel.
  ErrorCapture capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nq_Image image(5, 5);
    EXPECT_FALSE(readPngBoth(c.bytes, image));
    expectEmpty(image);
  }
  EXPECT_TRUE(capture.empty()) << capture.texts();
}
