// The body of a binary native data file. The target writes the header (magic number and
// version) itself, so that mutations spend themselves on the records; the body is then read
// as a store (with and without the size fields) and as a palette.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <nq/appearance/Palette.h>
#include <nq/fileio/NativeFile.h>
#include <nq/solid/DataBase.h>
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::int32_t header[4] = {NQ_DATA_MAGIC, 2, 0, 1};
  std::vector<std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(header),
                                 reinterpret_cast<const std::uint8_t*>(header + 4));
  file.insert(file.end(), data, data + size);
  const std::string& path = nq_fuzz::writeScratchFile(file.data(), file.size());
  for (int sizeFlag : {1, 0}) {
    nq_DataBase store;
    nq_FileInput input;
    input.setDataBase(&store);
    input.setSizeFlag(sizeFlag);
    if (input.read(path)) nq_fuzz::touchStore(store);
  }
  nq_Palette palette;
  nq_FileInput input;
  input.setPalette(&palette);
  if (input.readPalette(path)) nq_fuzz::touchPalette(palette);
  return 0;
}
