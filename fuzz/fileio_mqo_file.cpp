// MQO files read into the textures that take them: an indexed-mesh texture (a shape with
// texture coordinates and split seams) and a triangle-mesh texture. The first object is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nq/image/IFSTexture.h>
#include <nq/image/Image.h>
#include <nq/image/MeshTexture.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/FuzzSupport.h"
#include "support/MqoObject.h"
#include "support/ShapeTouch.h"

namespace {

volatile double sink = 0;

void touchTexture(nq_IFSTexture& texture) {
  nq_IndexFaceSet& mesh = *texture.getIFS();
  nq_fuzz::touchMesh(mesh);
  double total = 0;
  for (const nq_TexCoord& c : texture.getTexCoordArray()) total += c.s + c.t;
  const int vertices = mesh.getPosSize();
  const std::vector<std::vector<int>>& splits = texture.getSplitVertexLists();
  for (std::size_t v = 0; v < splits.size(); ++v) {
    for (int copy : splits[v]) {
      if (copy < 0 || copy >= vertices) __builtin_trap();
    }
    if (!splits[v].empty()) texture.moveVPosition(static_cast<int>(v), 1.0, 2.0, 3.0);
  }
  for (int f = 0; f < mesh.getFaceSize(); ++f) total += texture.getTextureCoord(f, 0).s;
  sink = sink + total;
}

void touchTriangles(const nq_MeshTexture& texture) {
  const std::size_t corners = static_cast<std::size_t>(texture.getTriNum()) * 3;
  if (texture.getPositionArray().size() != corners || texture.getTexCoordArray().size() != corners) {
    __builtin_trap();
  }
  double total = 0;
  for (std::size_t i = 0; i < corners; ++i) {
    total += texture.getPositionArray()[i].x + texture.getTexCoordArray()[i].t;
  }
  sink = sink + total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nq_fuzz::setUp();
  const std::string& path = nq_fuzz::writeScratchFile(data, size);
  const std::string object(nq_fuzz::firstMqoObject(data, size));
  nq_Image image(64, 64);
  nq_IFSTexture indexed(&image);
  if (indexed.readMQOFile(path, object)) touchTexture(indexed);
  nq_MeshTexture triangles;
  if (triangles.readMQOFile(path, object)) touchTriangles(triangles);
  return 0;
}
