// Softimage HRC files.
#include <cstddef>
#include <cstdint>

#include <nq/shape/IndexFaceSet.h>
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string& path = nq_fuzz::writeScratchFile(data, size);
  nq_IndexFaceSet mesh;
  if (mesh.readHRCFile(path)) nq_fuzz::touchMesh(mesh);
  return 0;
}
