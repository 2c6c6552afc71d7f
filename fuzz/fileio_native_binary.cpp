// The body of a binary native data file. The target writes the header (magic number and
// version) itself, so that mutations spend themselves on the records; the body is then read
// as a store (with and without the size fields) and as a palette.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/FuzzSupport.h"
#include "support/NativeRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::int32_t header[4] = {NQ_DATA_MAGIC, 2, 0, 1};
  std::vector<std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(header),
                                 reinterpret_cast<const std::uint8_t*>(header + 4));
  file.insert(file.end(), data, data + size);
  nq_fuzz::readNativeEverywhere(nq_fuzz::writeScratchFile(file.data(), file.size()));
  return 0;
}
