// JPEG images read from memory.
#include <cstddef>
#include <cstdint>

#include <nq/image/Image.h>
#include "support/FuzzSupport.h"
#include "support/JpegMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  nq_Image image;
  if (image.readJPGData(data, size)) nq_fuzz::touchImage(image);
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  return nq_fuzz::mutateJpeg(data, size, maxSize, seed);
}
