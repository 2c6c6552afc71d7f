// The native data file as a user hands it over: detected as text or binary by its first
// bytes, read as a store (with and without the size fields) and as a palette.
#include <cstddef>
#include <cstdint>

#include "support/FuzzSupport.h"
#include "support/NativeRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  nq_fuzz::readNativeEverywhere(nq_fuzz::writeScratchFile(data, size));
  return 0;
}
