#pragma once

#include <string>

#include <nq/appearance/Palette.h>
#include <nq/fileio/NativeFile.h>
#include <nq/solid/DataBase.h>
#include "support/ShapeTouch.h"

namespace nq_fuzz {

// Reads a native data file as a store (with and without the size fields) and as a palette, and
// touches what each successful read gives. Header-only: only the targets that link the file
// formats include it.
inline void readNativeEverywhere(const std::string& path) {
  for (int sizeFlag : {1, 0}) {
    nq_DataBase store;
    nq_FileInput input;
    input.setDataBase(&store);
    input.setSizeFlag(sizeFlag);
    if (input.read(path)) touchStore(store);
  }
  nq_Palette palette;
  nq_FileInput input;
  input.setPalette(&palette);
  if (input.readPalette(path)) touchPalette(palette);
}

}  // namespace nq_fuzz
