#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ImageTestUtil.h"
#include <nq/image/Image.h>
#include "support/ErrorCapture.h"

using namespace image_test;

namespace {

// A smooth pattern, the kind of content JPEG keeps well.
void fillGradient(nq_Image& image) {
  // Colours stay within 0 to 255 up to 64 by 64 pixels: at x = 63 red is 252, and blue runs from
  // 65 to 191. Alpha never exceeds 60, so an alpha of 255 after a round trip cannot come from the
  // source.
  for (int y = 0; y < image.getHeight(); ++y) {
    for (int x = 0; x < image.getWidth(); ++x) {
      image.setRGBA(x, y, x * 4, y * 4, 128 + (x - y), x % 7 * 10);
    }
  }
}

Bytes writeJpegBytes(const nq_Image& image, int quality, const std::string& name) {
  const std::string path = tempPath(name);
  EXPECT_TRUE(image.writeJPG(path, quality));
  return readFile(path);
}

// A grey-scale JPEG written straight with libjpeg.
Bytes makeGreyJpeg(int width, int height, unsigned char value) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  // With a null buffer and size 0 libjpeg allocates the output itself with malloc, hence the call
  // to free at the end.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 1;
  cinfo.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(width, value);
  JSAMPROW rows[1] = {row.data()};
  while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
  jpeg_finish_compress(&cinfo);
  // Buffer and size are final only after jpeg_finish_compress, so the copy comes after it and
  // before the free.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

// Offset of the frame header (SOF0 marker) in a baseline JPEG, or 0.
std::size_t frameHeader(const Bytes& b) {
  // The search starts behind the two-byte start marker, so a match is never at 0 and 0 can mean
  // not found.
  for (std::size_t i = 2; i + 1 < b.size(); ++i) {
    if (b[i] == 0xff && b[i + 1] == 0xc0) return i;
  }
  return 0;
}

// Reads from a file and from memory; both must agree.
bool readJpegBytes(const Bytes& bytes, nq_Image& image) {
  const std::string path = tempPath("in.jpg");
  writeFile(path, bytes);
  const bool fileOk = image.readJPG(path);
  nq_Image fromMemory;
  static const unsigned char none = 0;
  const bool memoryOk = fromMemory.readJPGData(bytes.empty() ? &none : bytes.data(), bytes.size());
  EXPECT_EQ(fileOk, memoryOk);
  if (fileOk && memoryOk) {
    EXPECT_EQ(fromMemory.getWidth(), image.getWidth());
    EXPECT_EQ(fromMemory.getHeight(), image.getHeight());
    const int x = image.getWidth() / 2, y = image.getHeight() / 2;
    EXPECT_EQ(fromMemory.getG(x, y), image.getG(x, y));
  } else {
    expectEmpty(fromMemory);
  }
  return fileOk && memoryOk;
}

}  // namespace

TEST(ImageJpeg, RoundTripWithinTolerance) {
  nq_Image image(40, 24);
  fillGradient(image);
  const Bytes file = writeJpegBytes(image, 95, "q95.jpg");
  ASSERT_GT(file.size(), 4u);
  EXPECT_EQ(file[0], 0xff);
  EXPECT_EQ(file[1], 0xd8);
  nq_Image back;
  ASSERT_TRUE(readJpegBytes(file, back));
  ASSERT_EQ(back.getWidth(), 40);
  ASSERT_EQ(back.getHeight(), 24);
  long total = 0;
  int worst = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int diffs[3] = {back.getR(x, y) - image.getR(x, y), back.getG(x, y) - image.getG(x, y),
                            back.getB(x, y) - image.getB(x, y)};
      for (int d : diffs) {
        total += std::abs(d);
        worst = std::max(worst, std::abs(d));
      }
      ASSERT_EQ(back.getA(x, y), 255);
    }
  }
  // 2880 samples are compared, so the mean may hide one bad block: the summed error can reach
  // almost 5760. The limit on worst covers that case.
  EXPECT_LT(static_cast<double>(total) / (40 * 24 * 3), 2.0);
  EXPECT_LT(worst, 20);
  // Orientation: the top-left corner is dark in red and green, the bottom-right bright.
  EXPECT_LT(back.getR(0, 0), 20);
  // The source has red 156 and green 92 here, which leaves 16 and 17 for coding loss.
  EXPECT_GT(back.getR(39, 23), 140);
  EXPECT_GT(back.getG(39, 23), 75);
}

TEST(ImageJpeg, QualityIsClampedToZeroToHundred) {
  nq_Image image(32, 32);
  fillGradient(image);
  const Bytes q100 = writeJpegBytes(image, 100, "q100.jpg");
  const Bytes q90 = writeJpegBytes(image, 90, "q90.jpg");
  // Equal bytes show the clamp: 150 must give the file of 100, and -20 that of 0. The inequalities
  // are needed too, since a writer that ignored quality would pass the equalities.
  EXPECT_EQ(writeJpegBytes(image, 150, "q150.jpg"), q100);
  EXPECT_NE(q90, q100);
  const Bytes q0 = writeJpegBytes(image, 0, "q0.jpg");
  EXPECT_EQ(writeJpegBytes(image, -20, "qneg.jpg"), q0);
  EXPECT_NE(q0, q90);
}

TEST(ImageJpeg, GreyJpegReadsAsEqualComponents) {
  nq_Image image;
  ASSERT_TRUE(readJpegBytes(makeGreyJpeg(9, 5, 200), image));
  ASSERT_EQ(image.getWidth(), 9);
  ASSERT_EQ(image.getHeight(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 9; ++x) {
      EXPECT_NEAR(image.getR(x, y), 200, 2);
      EXPECT_EQ(image.getG(x, y), image.getR(x, y));
      EXPECT_EQ(image.getB(x, y), image.getR(x, y));
      EXPECT_EQ(image.getA(x, y), 255);
    }
  }
}

TEST(ImageJpeg, MissingFileOrNullDataFails) {
  nq_Image image(3, 3);
  EXPECT_FALSE(image.readJPGData(nullptr, 10));
  expectEmpty(image);
  image.newImage(3, 3, true);
  EXPECT_FALSE(image.readJPG(tempPath("missing.jpg")));
  expectEmpty(image);
  image.newImage(3, 3, true);
  EXPECT_FALSE(image.readJPG(""));
  expectEmpty(image);
  image.newImage(3, 3, true);
  EXPECT_FALSE(image.readJPG(::testing::TempDir()));
  expectEmpty(image);
}

TEST(ImageJpeg, WritingFailsWithoutPixelsOrFile) {
  nq_Image empty;
  EXPECT_FALSE(empty.writeJPG(tempPath("empty.jpg"), 80));
  nq_Image image(2, 2);
  EXPECT_FALSE(image.writeJPG(::testing::TempDir() + "nq_no_such_dir/x.jpg", 80));
  EXPECT_FALSE(image.writeJPG("", 80));
}

TEST(ImageFiles, WriteErrorsFailInsteadOfEndingTheProcess) {
  // /dev/full can be opened but refuses the data with a no-space error, so this reaches failures
  // after opening. libjpeg's default error handler calls exit, which would end the whole test run.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  nq_Image image(300, 200);
  fillPattern(image);
  EXPECT_FALSE(image.writeJPG("/dev/full", 90));
  EXPECT_FALSE(image.writePNG("/dev/full", true));
  EXPECT_FALSE(image.writeBMP("/dev/full", true));
}

TEST(ImageJpeg, CorruptStreamsFailAndLeaveTheImageEmpty) {
  nq_Image source(40, 24);
  fillGradient(source);
  const Bytes good = writeJpegBytes(source, 80, "good.jpg");
  const std::size_t sof = frameHeader(good);
  ASSERT_GT(sof, 0u);
  const auto with = [&](const std::function<void(Bytes&)>& change) {
    Bytes b = good;
    change(b);
    return b;
  };
  // Counted from the marker, precision is at +4, height at +5 and +6, width at +7 and +8 and the
  // component count at +9, high byte first. Width 40 is stored as 0x00 0x28; 65535 is the largest
  // value that fits.
  const auto setSize = [&](int width, int height) {
    return with([&](Bytes& b) {
      b[sof + 5] = static_cast<unsigned char>(height >> 8);
      b[sof + 6] = static_cast<unsigned char>(height);
      b[sof + 7] = static_cast<unsigned char>(width >> 8);
      b[sof + 8] = static_cast<unsigned char>(width);
    });
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"start marker only", {0xff, 0xd8}},
      {"PNG bytes", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0}},
      {"BMP bytes", makeBmp(1, 1, 24, {}, {1, 2, 3, 0})},
      {"cut in the headers", Bytes(good.begin(), good.begin() + static_cast<long>(sof) + 4)},
      {"cut in the scan", Bytes(good.begin(), good.begin() + static_cast<long>(good.size()) / 2)},
      {"end marker missing", Bytes(good.begin(), good.end() - 2)},
      {"zero width", setSize(0, 24)},
      {"zero height", setSize(40, 0)},
      {"width over limit", setSize(NQ_IMAGE_MAX_SIZE + 1, 24)},
      {"largest size", setSize(65535, 65535)},
      {"12-bit precision", with([&](Bytes& b) { b[sof + 4] = 12; })},
      {"unknown component count", with([&](Bytes& b) { b[sof + 9] = 2; })},
  };
  // Readers answer through their result alone; nothing goes to the error channel.
  ErrorCapture capture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nq_Image image(5, 5);
    EXPECT_FALSE(readJpegBytes(c.bytes, image));
    expectEmpty(image);
  }
  EXPECT_TRUE(capture.empty()) << capture.texts();
}

TEST(ImageJpeg, GarbageScanDataNeverEndsTheProcess) {
  nq_Image source(64, 64);
  fillPattern(source);
  const Bytes good = writeJpegBytes(source, 80, "good.jpg");
  const std::size_t sof = frameHeader(good);
  ASSERT_GT(sof, 0u);
  // Overwrite stretches after the headers with byte patterns, including stray markers.
  const unsigned char fills[] = {0x00, 0xff, 0x55, 0xd9};
  for (unsigned char fill : fills) {
    // Each round damages a fresh copy in one 30-byte stretch. With 1000 bytes and sof at 158 the
    // stretches start at 198, 398, 598 and 798; the frame header itself is never touched.
    for (std::size_t start = sof + 40; start + 30 < good.size(); start += good.size() / 5) {
      Bytes bad = good;
      for (std::size_t i = start; i < start + 30; ++i) bad[i] = fill;
      nq_Image image(5, 5);
      // Damaged data may still decode, so both results are accepted, but a success must give the
      // full size and a failure an empty image.
      if (readJpegBytes(bad, image)) {
        EXPECT_EQ(image.getWidth(), 64);
        EXPECT_EQ(image.getA(63, 63), 255);
      } else {
        expectEmpty(image);
      }
    }
  }
}
