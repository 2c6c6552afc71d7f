// UTF-8 text decoded through every converter pipeline and into a string.
#include <cstddef>
#include <cstdint>

#include <nq/image/UniStr.h>
#include "support/FuzzSupport.h"
#include "support/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  nq_fuzz::decodeEverywhere(data, size, NQ_STR_UTF8);
  return 0;
}
