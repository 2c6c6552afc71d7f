#include "support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <nq/base/AllocationLimit.h>
#include <nq/image/Image.h>

namespace nq_fuzz {

// Where touchImage leaves its sum, so that the reads cannot be optimised away.
volatile unsigned touchSink = 0;

void setUp() {
  static const bool done = [] {
    nq_SetAllocationLimit(std::size_t{16} << 20);
    return true;
  }();
  (void)done;
}

const std::string& writeScratchFile(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/nq_fuzz_" +
           std::to_string(getpid()) + ".bin";
  }();
  static const bool removedAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
  (void)removedAtExit;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
  return path;
}

void touchImage(const nq_Image& image) {
  const int width = image.getWidth();
  const int height = image.getHeight();
  const int bufWidth = image.getBufWidth();
  const int bufHeight = image.getBufHeight();
  const unsigned char* pixels = image.getBufPointer();
  if (width == 0 && height == 0) {
    if (pixels != nullptr || bufWidth != 0 || bufHeight != 0) __builtin_trap();
    return;
  }
  if (pixels == nullptr || width < 1 || height < 1 || width > bufWidth || height > bufHeight) {
    __builtin_trap();
  }
  const std::size_t bytes = static_cast<std::size_t>(bufWidth) * bufHeight * 4;
  unsigned sum = 0;
  for (std::size_t i = 0; i < bytes; ++i) sum += pixels[i];
  // Every pixel through the accessors as well: they must agree with the raw buffer.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (image.getA(x, y) != pixels[image.pixelOffset(x, y) + 3]) __builtin_trap();
    }
  }
  touchSink = sum;
}

}  // namespace nq_fuzz
