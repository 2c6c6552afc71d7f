// BMP images read from memory.
#include <cstddef>
#include <cstdint>

#include <nq/image/Image.h>
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  nq_Image image;
  if (image.readBMPData(data, size)) nq_fuzz::touchImage(image);
  return 0;
}
