// MQO documents held in memory, read into a shape with per-face materials (all of them, then
// only the first material's faces) and without splitting vertices at texture seams.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nq/shape/IndexFaceSet.h>
#include "support/FuzzSupport.h"
#include "support/MqoObject.h"
#include "support/ShapeTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string buffer(reinterpret_cast<const char*>(data), size);
  const std::string object(nq_fuzz::firstMqoObject(data, size));
  for (int material : {-1, 0}) {
    nq_IndexFaceSet mesh;
    if (mesh.readMQOData(buffer, object, material, material < 0, true)) nq_fuzz::touchMesh(mesh);
  }
  return 0;
}
