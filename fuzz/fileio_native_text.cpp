// The native data file as a user hands it over: detected as text or binary by its first
// bytes, read as a store (with and without the size fields) and as a palette.
#include <cstddef>
#include <cstdint>

#include <nq/appearance/Palette.h>
#include <nq/fileio/NativeFile.h>
#include <nq/solid/DataBase.h>
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string& path = nq_fuzz::writeScratchFile(data, size);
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
