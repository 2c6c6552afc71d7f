// STL files in their text form (or whatever the size does not make binary), read with and
// without merging equal corners.
#include <cstddef>
#include <cstdint>

#include <nq/shape/IndexFaceSet.h>
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string& path = nq_fuzz::writeScratchFile(data, size);
  for (bool merge : {true, false}) {
    nq_IndexFaceSet mesh;
    if (mesh.readSTLFile(path, merge)) nq_fuzz::touchMesh(mesh);
  }
  return 0;
}
