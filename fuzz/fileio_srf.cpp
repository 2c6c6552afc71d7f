// SRF surface files, through the reader (meshes have no SRF entry of their own).
#include <cstddef>
#include <cstdint>

#include <nq/fileio/SimpleParsers.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/FuzzSupport.h"
#include "support/ShapeTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string& path = nq_fuzz::writeScratchFile(data, size);
  nq_IndexFaceSet mesh;
  nq_SRFParser parser;
  parser.setTarget(&mesh);
  if (parser.read(path)) nq_fuzz::touchMesh(mesh);
  return 0;
}
