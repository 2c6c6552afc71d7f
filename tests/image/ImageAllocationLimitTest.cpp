#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstddef>
#include <string>

#include "ImageTestUtil.h"
#include <nq/base/AllocationLimit.h>
#include <nq/image/Image.h>
#include "support/ErrorCapture.h"

#if defined(__SANITIZE_ADDRESS__)
#define NQ_HAVE_MALLOC_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NQ_HAVE_MALLOC_HOOKS 1
#endif
#endif

#ifdef NQ_HAVE_MALLOC_HOOKS
// From the sanitizer runtime's allocator interface (not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));
#endif

using namespace image_test;

namespace {

// Files that declare huge images but hold (almost) no pixel data: what a hostile file looks like.
std::string dataFile(const char* name) { return std::string(NQ_TEST_DATA_DIR) + "/image/" + name; }

struct LimitGuard {
  std::size_t saved = nq_GetAllocationLimit();
  ~LimitGuard() { nq_SetAllocationLimit(saved); }
};

// The largest single block allocated while a read runs (sanitizer builds only).
std::atomic<std::size_t> largestBlock{0};
std::atomic<bool> watching{false};

#ifdef NQ_HAVE_MALLOC_HOOKS
void onMalloc(const volatile void*, std::size_t size) {
  if (!watching) return;
  std::size_t seen = largestBlock;
  while (size > seen && !largestBlock.compare_exchange_weak(seen, size)) {
  }
}
void onFree(const volatile void*) {}
const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
#else
const bool hooksInstalled = false;
#endif

template <typename Read>
std::size_t largestAllocationDuring(Read read) {
  largestBlock = 0;
  watching = true;
  read();
  watching = false;
  return largestBlock;
}

using Reader = bool (*)(nq_Image&, const std::string& path, const Bytes& bytes);

struct ReadCase {
  const char* method;
  Reader read;
};

const ReadCase kPngReaders[] = {
    {"readPNG", [](nq_Image& i, const std::string& p, const Bytes&) { return i.readPNG(p); }},
    {"readPNGData",
     [](nq_Image& i, const std::string&, const Bytes& b) {
       return i.readPNGData(b.data(), b.size());
     }},
};
const ReadCase kJpegReaders[] = {
    {"readJPG", [](nq_Image& i, const std::string& p, const Bytes&) { return i.readJPG(p); }},
    {"readJPGData",
     [](nq_Image& i, const std::string&, const Bytes& b) {
       return i.readJPGData(b.data(), b.size());
     }},
};
const ReadCase kBmpReaders[] = {
    {"readBMP", [](nq_Image& i, const std::string& p, const Bytes&) { return i.readBMP(p); }},
    {"readBMPData",
     [](nq_Image& i, const std::string&, const Bytes& b) {
       return i.readBMPData(b.data(), b.size());
     }},
};

std::string limitMessage(int width, int height, std::size_t bufferBytes) {
  return "An image of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels needs " + std::to_string(bufferBytes) +
         " bytes, more than the allocation limit of " + std::to_string(nq_GetAllocationLimit()) +
         " bytes.";
}

constexpr std::size_t kGiB = std::size_t{1} << 30;

// Reads the data file with each reader: every read fails, leaves the image empty and makes the
// given report (none when code is 0); with maxBlock set, no single allocation during the read
// reaches it.
template <std::size_t N>
void expectReadsFail(const char* file, const ReadCase (&readers)[N], int code,
                     const std::string& message, std::size_t maxBlock = 0) {
  const std::string path = dataFile(file);
  const Bytes bytes = readFile(path);
  ASSERT_FALSE(bytes.empty()) << path;
  for (const ReadCase& reader : readers) {
    SCOPED_TRACE(reader.method);
    ErrorCapture capture;
    nq_Image image(8, 8);
    const std::size_t largest =
        largestAllocationDuring([&] { EXPECT_FALSE(reader.read(image, path, bytes)); });
    expectEmpty(image);
    if (code == 0) {
      EXPECT_TRUE(capture.empty()) << capture.texts();
    } else {
      EXPECT_REPORT(capture, "nq_Image", reader.method, code, message);
    }
    if (hooksInstalled && maxBlock > 0) {
      EXPECT_LT(largest, maxBlock);
    }
  }
}

// A file that declares 16384 x 16384 pixels is refused by the default limit, with a report of
// the reader's own; with the limit raised it still fails (there are no pixels), reports
// nothing, and never allocates anything near the image's size.
template <std::size_t N>
void expectHugeHeaderRefused(const char* file, const ReadCase (&readers)[N]) {
  expectReadsFail(file, readers, 1, limitMessage(16384, 16384, kGiB));
  LimitGuard guard;
  nq_SetAllocationLimit(4 * kGiB);
  expectReadsFail(file, readers, 0, "", std::size_t{16} << 20);
}

}  // namespace

TEST(ImageAllocationLimit, InterlacedPngHeaderWithoutPixelsAllocatesNothing) {
  expectHugeHeaderRefused("interlaced-16384-without-pixels.png", kPngReaders);
}

TEST(ImageAllocationLimit, JpegWhoseScanStopsEarlyFails) {
  expectHugeHeaderRefused("scan-cut-16384.jpg", kJpegReaders);
}

TEST(ImageAllocationLimit, ProgressiveJpegHeaderIsRefusedByTheDefaultLimit) {
  expectReadsFail("scan-cut-16384-progressive.jpg", kJpegReaders, 1,
                  limitMessage(16384, 16384, kGiB));
}

// A progressive file holds all its scans before the first row comes out, so a scan cut short
// shows only as libjpeg's warning; the read fails as it does for a baseline file.
TEST(ImageAllocationLimit, ProgressiveJpegWhoseScanStopsEarlyFails) {
  expectReadsFail("scan-cut-4096-progressive.jpg", kJpegReaders, 0, "");
}

// That file's coefficient buffers (4096 x 4096 x 3 components x 2 bytes = 96 MiB) are larger
// than its image buffer (64 MiB): libjpeg's own working memory is held to the limit as well.
TEST(ImageAllocationLimit, JpegWorkingMemoryIsHeldToTheLimit) {
  LimitGuard guard;
  nq_SetAllocationLimit(80u << 20);
  expectReadsFail("scan-cut-4096-progressive.jpg", kJpegReaders, 2,
                  "Decoding the JPEG needs more working memory than the allocation limit of " +
                      std::to_string(nq_GetAllocationLimit()) + " bytes.",
                  std::size_t{16} << 20);
}

// The limit counts the whole buffer, power-of-two margins included, and applies to every reader.
TEST(ImageAllocationLimit, EveryReaderChecksTheBufferAgainstTheLimit) {
  LimitGuard guard;
  nq_Image source(65, 3);  // buffer 128 x 64 x 4 = 32768 bytes
  fillPattern(source);
  const std::string bmp = tempPath("a.bmp"), png = tempPath("a.png"), jpg = tempPath("a.jpg");
  ASSERT_TRUE(source.writeBMP(bmp, true));
  ASSERT_TRUE(source.writePNG(png, true));
  ASSERT_TRUE(source.writeJPG(jpg, 90));
  struct FileCase {
    std::string path;
    const ReadCase* readers;
  };
  for (const FileCase& file :
       {FileCase{bmp, kBmpReaders}, FileCase{png, kPngReaders}, FileCase{jpg, kJpegReaders}}) {
    const Bytes bytes = readFile(file.path);
    for (int r = 0; r < 2; ++r) {
      const ReadCase& reader = file.readers[r];
      SCOPED_TRACE(reader.method);
      nq_SetAllocationLimit(32768);
      nq_Image image;
      const std::size_t largest =
          largestAllocationDuring([&] { EXPECT_TRUE(reader.read(image, file.path, bytes)); });
      EXPECT_EQ(image.getWidth(), 65);
      // The measurement the other tests rely on sees the image buffer.
      if (hooksInstalled) {
        EXPECT_EQ(largest, 32768u);
      }
      nq_SetAllocationLimit(32767);
      ErrorCapture capture;
      EXPECT_FALSE(reader.read(image, file.path, bytes));
      expectEmpty(image);
      EXPECT_REPORT(capture, "nq_Image", reader.method, 1, limitMessage(65, 3, 32768));
    }
  }
}

// A header asking for a big image within the limit still allocates nothing until pixel data
// has decoded.
TEST(ImageAllocationLimit, PngImageIsAllocatedOnlyOnceItsFirstRowHasDecoded) {
  Bytes png = readFile(dataFile("interlaced-16384-without-pixels.png"));
  ASSERT_EQ(png.size(), 45u);
  ErrorCapture capture;
  for (const ReadCase& reader : kPngReaders) {
    SCOPED_TRACE(reader.method);
    // The same file declaring 8192 x 8192 (a 256 MiB buffer) fails as quickly.
    Bytes smaller = png;
    smaller[18] = 0x20;
    smaller[22] = 0x20;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), smaller.data() + 12, 17);
    for (int i = 0; i < 4; ++i) smaller[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    const std::string path = tempPath("8192.png");
    writeFile(path, smaller);
    nq_Image image;
    const std::size_t largest =
        largestAllocationDuring([&] { EXPECT_FALSE(reader.read(image, path, smaller)); });
    expectEmpty(image);
    if (hooksInstalled) {
      EXPECT_LT(largest, std::size_t{1} << 20);
    }
  }
  EXPECT_TRUE(capture.empty()) << capture.texts();
}
