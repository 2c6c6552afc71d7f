#include <nq/image/MeshTexture.h>

#include <new>
#include <stdexcept>

#include <nq/base/Error.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

const char* const kClass = "nq_MeshTexture";

bool isCorner(int vertex) { return vertex >= 0 && vertex <= 2; }

}  // namespace

nq_MeshTexture::nq_MeshTexture(nq_Image* image) : nq_Texture(NQ_OBJ_MESH_TEXTURE, image) {}

nq_MeshTexture::~nq_MeshTexture() = default;

// The count and both arrays are emptied together, since the getters check a triangle only against
// triNum_.
void nq_MeshTexture::init() {
  initBase();
  triNum_ = 0;
  positions_.clear();
  coords_.clear();
}

// Shrinking drops the triangles past n and keeps the rest; setTriNum(2) on five triangles leaves 6
// entries in each array.
bool nq_MeshTexture::setTriNum(int n) {
  if (n < 0) {
    nq_ReportError(kClass, "setTriNum", 1, "Triangle Number Error.");
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(n) * 3;
  try {
    // Reserve both first so that running out of memory leaves the mesh as it was.
    if (size > positions_.size()) {
      positions_.reserve(size);
      coords_.reserve(size);
    }
    positions_.resize(size);
    coords_.resize(size);
  } catch (const std::bad_alloc&) {
    nq_ReportError(kClass, "setTriNum", 1, "Triangle Number Error.");
    return false;
  } catch (const std::length_error&) {
    nq_ReportError(kClass, "setTriNum", 1, "Triangle Number Error.");
    return false;
  }
  // Set only after both arrays have their new length, so a failed allocation leaves the old count
  // matching the old arrays.
  triNum_ = n;
  return true;
}

// Callers must have rejected negative triangles, which would pass the comparison here. With 2
// triangles stored, reach(4) calls setTriNum(5), and triangles 2 and 3 appear as well, filled with
// defaults.
bool nq_MeshTexture::reach(int triangle) {
  return triangle < triNum_ || setTriNum(triangle + 1);
}

bool nq_MeshTexture::storePos(int triangle, int vertex, const nq_Vector& position) {
  if (!reach(triangle)) return false;
  positions_[static_cast<std::size_t>(triangle) * 3 + vertex].set(position.x, position.y,
                                                                  position.z);
  return true;
}

bool nq_MeshTexture::setVertexPos(int triangle, int vertex, double x, double y, double z) {
  if (triangle < 0 || !isCorner(vertex)) {
    nq_ReportError(kClass, "setVertexPos", 1, "ID Error.");
    return false;
  }
  return storePos(triangle, vertex, nq_Vector(x, y, z));
}

bool nq_MeshTexture::setVertexPos(int triangle, int vertex, const nq_Vector& position) {
  if (triangle < 0 || !isCorner(vertex)) {
    nq_ReportError(kClass, "setVertexPos", 2, "ID Error.");
    return false;
  }
  return storePos(triangle, vertex, position);
}

bool nq_MeshTexture::setTriPos(int triangle, const std::vector<nq_Vector>& positions) {
  if (triangle < 0) {
    nq_ReportError(kClass, "setTriPos", 1, "ID Error.");
    return false;
  }
  if (positions.size() != 3) {
    nq_ReportError(kClass, "setTriPos", 2, "Vertex Number Error.");
    return false;
  }
  // Growing before the loop means the reach inside each storePos finds the triangle present, so
  // the three corners are written together or not at all.
  if (!reach(triangle)) return false;
  for (int i = 0; i < 3; ++i) storePos(triangle, i, positions[i]);
  return true;
}

bool nq_MeshTexture::setTriPos(int triangle, const nq_Vector* positions) {
  if (triangle < 0) {
    nq_ReportError(kClass, "setTriPos", 3, "Triangle ID Error.");
    return false;
  }
  // A null pointer fails without an error report and, being tested first, without growing the
  // list.
  if (positions == nullptr || !reach(triangle)) return false;
  for (int i = 0; i < 3; ++i) storePos(triangle, i, positions[i]);
  return true;
}

bool nq_MeshTexture::setTextureCoord(int triangle, int vertex, double s, double t) {
  if (triangle < 0 || !isCorner(vertex)) {
    nq_ReportError(kClass, "setTextureCoord", 1, "Triangle ID Error.");
    return false;
  }
  // Tested before reach, so a rejected coordinate does not leave an enlarged list behind.
  if (!nq_IsTexCoordInRange(s) || !nq_IsTexCoordInRange(t)) {
    nq_ReportError(kClass, "setTextureCoord", 2, "Texture Coord Error.");
    return false;
  }
  if (!reach(triangle)) return false;
  coords_[static_cast<std::size_t>(triangle) * 3 + vertex].set(s, t);
  return true;
}

bool nq_MeshTexture::setTextureCoord(int triangle, int vertex, float s, float t) {
  if (triangle < 0 || !isCorner(vertex)) {
    nq_ReportError(kClass, "setTextureCoord", 3, "Triangle ID Error.");
    return false;
  }
  // The floats are widened to double for the test, so the margin admits no float above 1: the next
  // one, about 1.00000012, is already refused.
  if (!nq_IsTexCoordInRange(s) || !nq_IsTexCoordInRange(t)) {
    nq_ReportError(kClass, "setTextureCoord", 4, "Texture Coord Error.");
    return false;
  }
  if (!reach(triangle)) return false;
  coords_[static_cast<std::size_t>(triangle) * 3 + vertex].set(s, t);
  return true;
}

bool nq_MeshTexture::setTriTextureCoord(int triangle, const std::vector<nq_TexCoord>& coords) {
  if (triangle < 0) {
    nq_ReportError(kClass, "setTriTextureCoord", 1, "Triangle ID Error.");
    return false;
  }
  if (coords.size() != 3) {
    nq_ReportError(kClass, "setTriTextureCoord", 2, "Vertex Number Error.");
    return false;
  }
  return setTriTextureCoord(triangle, coords.data());
}

bool nq_MeshTexture::setTriTextureCoord(int triangle, const nq_TexCoord* coords) {
  if (triangle < 0) {
    nq_ReportError(kClass, "setTriTextureCoord", 3, "Triangle ID Error.");
    return false;
  }
  if (coords == nullptr || !reach(triangle)) return false;
  for (int i = 0; i < 3; ++i) coords_[static_cast<std::size_t>(triangle) * 3 + i] = coords[i];
  return true;
}

nq_Vector nq_MeshTexture::getVertexPos(int triangle, int vertex) const {
  if (triangle < 0 || triangle >= triNum_ || !isCorner(vertex)) {
    nq_ReportError(kClass, "getVertexPos", 1, "Triangle ID Error.");
    return nq_Vector();
  }
  return positions_[static_cast<std::size_t>(triangle) * 3 + vertex];
}

nq_TexCoord nq_MeshTexture::getTextureCoord(int triangle, int vertex) const {
  if (triangle < 0 || triangle >= triNum_ || !isCorner(vertex)) {
    nq_ReportError(kClass, "getTextureCoord", 1, "Triangle ID Error.");
    return nq_TexCoord();
  }
  return coords_[static_cast<std::size_t>(triangle) * 3 + vertex];
}

// Vertices are not shared between triangles: the index list simply counts up, so two triangles
// give indices 0 to 5 over 6 positions, with corner k of triangle i at 3i + k.
bool nq_MeshTexture::putIndexFaceSet(nq_IndexFaceSet* mesh) const {
  if (mesh == nullptr) return false;
  const int vertexCount = triNum_ * 3;
  std::vector<int> indices(static_cast<std::size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) indices[i] = i;
  return mesh->makeIFSet(triNum_, 3, indices, vertexCount, positions_, 0);
}
