// Binary STL files. A file is binary only when its size matches its facet count, which byte
// mutations rarely keep, so for inputs whose first byte is odd the count is set to what the
// size holds; even ones keep the count they have (a lying count).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <nq/shape/IndexFaceSet.h>
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  std::vector<std::uint8_t> file(data, data + size);
  if (size >= 84 && (data[0] & 1) != 0) {
    const std::size_t facets = (size - 84) / 50;
    for (int i = 0; i < 4; ++i) file[80 + i] = static_cast<std::uint8_t>(facets >> (8 * i));
  }
  const std::string& path = nq_fuzz::writeScratchFile(file.data(), file.size());
  for (bool merge : {true, false}) {
    nq_IndexFaceSet mesh;
    if (mesh.readSTLFile(path, merge)) nq_fuzz::touchMesh(mesh);
  }
  return 0;
}
