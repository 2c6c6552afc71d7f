#include <nq/shape/IndexFaceSet.h>

#include <climits>

#include <nq/base/Error.h>

namespace {

// Face and vertex counts a build accepts; the index array must fit an int as well.
bool countsValid(long long faceCount, long long corners, long long vertexCount) {
  // The counts arrive as long long so that container sizes are compared before being narrowed to
  // int. With a 32-bit int, quads stop at 536,870,911 faces, since one more would need
  // 2,147,483,648 indices.
  return faceCount >= 1 && (corners == 3 || corners == 4) && vertexCount >= 3 &&
         vertexCount <= INT_MAX && faceCount * corners <= INT_MAX;
}

// Counts too large for the mesh's int indices: reported, unlike the plain count rules.
bool countsFit(long long faceCount, long long corners, long long vertexCount) {
  if (vertexCount <= INT_MAX && faceCount * corners <= INT_MAX) return true;
  nq_ReportError("nq_IndexFaceSet", "makeIFSet", 3, "Mesh Size Error.");
  return false;
}

bool reportIndexError() {
  nq_ReportError("nq_IndexFaceSet", "makeIFSet", 1, "Face Index Error.");
  return false;
}

// Index i of an array of size n, or -1 when i - base falls outside it.
long long rebase(long long index, long long base, long long size) {
  // Widened operands keep the subtraction from overflowing for int inputs. With base 1 and size 8,
  // index 8 gives 7, while 0 and 9 both give -1.
  const long long i = index - base;
  return (i < 0 || i >= size) ? -1 : i;
}

}  // namespace

nq_IndexFaceSet::nq_IndexFaceSet() : nq_ParserData(NQ_OBJ_INDEX_FACE_SET) {
  setPaletteData(&palette_);
}

nq_IndexFaceSet::~nq_IndexFaceSet() {
  // Takes this mesh off its source's clone list, which would otherwise keep a pointer to a
  // destroyed object.
  leaveCloneSource();
  // An owned animation dies with its owner: whoever shares it lets go as well.
  dropOwnAnimation();
  // Must follow dropOwnAnimation(), which walks clones_ to reach the meshes sharing the animation;
  // this call empties that list and clears each clone's pointer back to this mesh.
  detachClones();
}

// Sizes the arrays a build fills and empties the derived ones, so nothing computed for the old
// mesh outlives it. The animation and the clone links stay as they are.
bool nq_IndexFaceSet::reset(int faceCount, int corners, int vertexCount) {
  if (!countsValid(faceCount, corners, vertexCount)) return false;
  positions_.assign(vertexCount, nq_FVector());
  // The rest pose belongs to the replaced mesh.
  savedPositions_.clear();
  vertexNormals_.clear();
  faceNormals_.clear();
  faceIndices_.assign(static_cast<size_t>(faceCount) * corners, 0);
  edges_.clear();
  vfStart_.clear();
  vfFaces_.clear();
  vertexNormalFlags_.clear();
  flaggedVertices_.clear();
  facePassFlags_.clear();
  modifiedVertices_.clear();
  // Cleared together with modifiedVertices_: a flag left at 1 would keep its vertex off the list
  // at the next move.
  vertexMoved_.assign(vertexCount, 0);
  faceMaterials_.assign(faceCount, -1);
  materialFlag_ = 0;
  faceType_ = corners == 3 ? NQ_IF_TRIANGLES : NQ_IF_QUADS;
  faceCount_ = faceCount;
  vertexCount_ = vertexCount;
  return true;
}

void nq_IndexFaceSet::finishBuild(const std::vector<int>* materials) {
  buildEdgeList();
  fullVertexNormals();
  // A list of the wrong length does not fail the build; the faces then keep the -1 from reset()
  // and hasElemMaterialID() stays false.
  if (materials && materials->size() == faceMaterials_.size()) {
    faceMaterials_ = *materials;
    materialFlag_ = 1;
  }
}

bool nq_IndexFaceSet::makeIFSet(const std::vector<nq_Vector>* positions,
                                const std::vector<std::vector<int>>* faces,
                                const std::vector<int>* materials, int) {
  if (!positions || !faces || faces->empty()) return false;
  const size_t corners = faces->front().size();
  if (!countsFit(static_cast<long long>(faces->size()), static_cast<long long>(corners),
                 static_cast<long long>(positions->size())) ||
      !countsValid(static_cast<long long>(faces->size()), static_cast<long long>(corners),
                   static_cast<long long>(positions->size()))) {
    return false;
  }
  const long long vertexCount = static_cast<long long>(positions->size());
  // Everything is checked before anything changes, so a rejected build leaves the mesh whole.
  for (const std::vector<int>& face : *faces) {
    if (face.size() != corners) return false;
    for (int index : face) {
      if (rebase(index, 1, vertexCount) < 0) return reportIndexError();
    }
  }
  reset(static_cast<int>(faces->size()), static_cast<int>(corners), static_cast<int>(vertexCount));
  for (size_t i = 0; i < positions->size(); ++i) positions_[i] = (*positions)[i];
  size_t k = 0;
  for (const std::vector<int>& face : *faces) {
    for (int index : face) faceIndices_[k++] = index - 1;
  }
  finishBuild(materials);
  return true;
}

bool nq_IndexFaceSet::makeIFSet(int faceCount, int corners, const std::vector<int>& indices,
                                int vertexCount, const std::vector<nq_Vector>& positions,
                                int base) {
  if (!countsFit(faceCount, corners, vertexCount) || !countsValid(faceCount, corners, vertexCount)) {
    return false;
  }
  const size_t indexCount = static_cast<size_t>(faceCount) * corners;
  if (indices.size() < indexCount || positions.size() < static_cast<size_t>(vertexCount)) {
    nq_ReportError("nq_IndexFaceSet", "makeIFSet", 2, "Array Size Error.");
    return false;
  }
  for (size_t i = 0; i < indexCount; ++i) {
    if (rebase(indices[i], base, vertexCount) < 0) return reportIndexError();
  }
  reset(faceCount, corners, vertexCount);
  for (int i = 0; i < vertexCount; ++i) positions_[i] = positions[i];
  for (size_t i = 0; i < indexCount; ++i) {
    faceIndices_[i] = static_cast<int>(static_cast<long long>(indices[i]) - base);
  }
  finishBuild(nullptr);
  return true;
}

// Zero marks an unbuilt mesh, so callers test for it before using the result as a stride or
// divisor.
int nq_IndexFaceSet::getCornerCount() const {
  switch (faceType_) {
    case NQ_IF_TRIANGLES:
      return 3;
    case NQ_IF_QUADS:
      return 4;
    default:
      return 0;
  }
}

nq_Vector nq_IndexFaceSet::getPosVec(int vertex) const {
  const long long i = rebase(vertex, 0, static_cast<long long>(positions_.size()));
  return i < 0 ? nq_Vector() : nq_Vector(positions_[i]);
}

std::vector<int> nq_IndexFaceSet::getFaceData(int face) const {
  const int n = getCornerCount();
  if (n == 0 || rebase(face, 0, getFaceSize()) < 0) return {};
  // In a quad mesh, face 2 starts at entry 8 and takes entries 8 to 11.
  const auto first = faceIndices_.begin() + static_cast<std::ptrdiff_t>(face) * n;
  return std::vector<int>(first, first + n);
}

int nq_IndexFaceSet::getFaceData(int face, int corner) const {
  const int n = getCornerCount();
  if (n == 0 || rebase(face, 0, getFaceSize()) < 0 || corner < 0 || corner >= n) return -1;
  return faceIndices_[static_cast<size_t>(face) * n + corner];
}

nq_Vector nq_IndexFaceSet::getPNorm(int face, int base) const {
  // Bounded by the normal array, not the face count, so a built face whose normal is not yet
  // stored also gives the zero vector.
  const long long i = rebase(face, base, static_cast<long long>(faceNormals_.size()));
  return i < 0 ? nq_Vector() : nq_Vector(faceNormals_[i]);
}

nq_Vector nq_IndexFaceSet::getVNorm(int vertex, int base) const {
  const long long i = rebase(vertex, base, static_cast<long long>(vertexNormals_.size()));
  return i < 0 ? nq_Vector() : nq_Vector(vertexNormals_[i]);
}

bool nq_IndexFaceSet::setPNorm(int face, const nq_Vector& normal, int base) {
  const long long i = rebase(face, base, static_cast<long long>(faceNormals_.size()));
  if (i < 0) return false;
  faceNormals_[i] = normal;
  return true;
}

bool nq_IndexFaceSet::setVNorm(int vertex, const nq_Vector& normal, int base) {
  const long long i = rebase(vertex, base, static_cast<long long>(vertexNormals_.size()));
  if (i < 0) return false;
  vertexNormals_[i] = normal;
  return true;
}

bool nq_IndexFaceSet::setElemMaterialID(int face, int material) {
  const long long i = rebase(face, 0, static_cast<long long>(faceMaterials_.size()));
  if (i < 0) return false;
  // The material index is stored unchecked; even -1 sets the flag below.
  faceMaterials_[i] = material;
  materialFlag_ = 1;
  return true;
}

int nq_IndexFaceSet::getElemMaterialID(int face) const {
  const long long i = rebase(face, 0, static_cast<long long>(faceMaterials_.size()));
  // -1 can mean a face out of range or one without a material.
  return i < 0 ? -1 : faceMaterials_[i];
}

bool nq_IndexFaceSet::moveVPosition(int vertex, double x, double y, double z, int base) {
  const long long i = rebase(vertex, base, static_cast<long long>(positions_.size()));
  if (i < 0) return false;
  positions_[i] = nq_Vector(x, y, z);
  modified_ = 1;
  // Keeps each vertex on the list once: moving vertex 5 twice overwrites its position but adds a
  // single entry.
  if (!vertexMoved_[i]) {
    vertexMoved_[i] = 1;
    modifiedVertices_.push_back(static_cast<int>(i));
  }
  return true;
}

bool nq_IndexFaceSet::moveVPosition(int vertex, const nq_Vector& position, int base) {
  return moveVPosition(vertex, position.x, position.y, position.z, base);
}

bool nq_IndexFaceSet::moveVPosition(int vertex, const double* position, int base) {
  // Only null is caught; the pointer must otherwise address three doubles.
  if (!position) return false;
  return moveVPosition(vertex, position[0], position[1], position[2], base);
}

void nq_IndexFaceSet::Print(const char* tag) const {
  // A null tag prints as an empty one, since %s needs a valid string.
  const char* name = tag ? tag : "";
  for (size_t i = 0; i < positions_.size(); ++i) {
    const nq_FVector& p = positions_[i];
    nq_PrintError("%s[%d] = (%f, %f, %f)", name, static_cast<int>(i), p.x, p.y, p.z);
  }
}
