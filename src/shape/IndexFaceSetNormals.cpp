#include <nq/shape/IndexFaceSet.h>

// Lazy normals. The bookkeeping, kept true between calls:
// - modified_ is 1 exactly when modifiedVertices_ may hold vertices whose faces still carry
//   normals of an earlier position;
// - every face pass flag is 1 (a pass clears the flags of the faces it computes and sets
//   exactly those back before it returns);
// - a vertex normal flag is 1 exactly when its vertex is on flaggedVertices_, and then some
//   face around it got a new normal since the vertex normal was computed.
// A vertex update therefore works through flaggedVertices_ whatever modified_ says: a face
// update before it may have consumed the moved vertices and left their neighbours flagged.

namespace {

nq_Vector cornerProduct(const nq_Vector& prev, const nq_Vector& at, const nq_Vector& next) {
  return (at - prev) ^ (next - at);
}

}  // namespace

void nq_IndexFaceSet::computeFaceNormal(int face) {
  const int n = getCornerCount();
  const int* corner = faceIndices_.data() + static_cast<size_t>(face) * n;
  nq_Vector p[6];
  for (int i = 0; i < n; ++i) p[i] = positions_[corner[i]];
  nq_Vector normal;
  if (n == 3) {
    normal = cornerProduct(p[0], p[1], p[2]);
  } else {
    // A quadrilateral may be non-planar or concave: corner products that disagree with
    // their sum are turned round before they are added up.
    p[n] = p[0];
    p[n + 1] = p[1];
    nq_Vector c[4];
    nq_Vector sum;
    for (int i = 1; i <= n; ++i) {
      c[i - 1] = cornerProduct(p[i - 1], p[i], p[i + 1]);
      sum += c[i - 1];
    }
    for (int i = 0; i < n; ++i) normal += (c[i] * sum < 0.0) ? -c[i] : c[i];
  }
  normal.normalize();
  faceNormals_[face] = normal;
  facePassFlags_[face] = 0;
  if (!vertexNormals_.empty()) {
    for (int i = 0; i < n; ++i) flagVertexNormal(corner[i]);
  }
}

void nq_IndexFaceSet::flagVertexNormal(int vertex) {
  if (vertexNormalFlags_[vertex]) return;
  vertexNormalFlags_[vertex] = 1;
  flaggedVertices_.push_back(vertex);
}

void nq_IndexFaceSet::computeVertexNormal(int vertex) {
  nq_Vector sum;
  for (int k = vfStart_[vertex]; k < vfStart_[vertex + 1]; ++k) sum += faceNormals_[vfFaces_[k]];
  sum.normalize();
  vertexNormals_[vertex] = sum;
  vertexNormalFlags_[vertex] = 0;
}

void nq_IndexFaceSet::fullFaceNormals() {
  const int faces = getFaceSize();
  faceNormals_.assign(faces, nq_FVector());
  facePassFlags_.assign(faces, 1);
  for (int f = 0; f < faces; ++f) computeFaceNormal(f);
  // Every face is fresh: no pass is under way and no moved vertex is pending any more.
  facePassFlags_.assign(faces, 1);
  for (int v : modifiedVertices_) vertexMoved_[v] = 0;
  modifiedVertices_.clear();
  modified_ = 0;
}

void nq_IndexFaceSet::fullVertexNormals() {
  if (faceType_ == NQ_IF_NONE) return;
  if (faceNormals_.empty()) {
    fullFaceNormals();
  } else if (modified_) {
    updateFaceNormals();
  }
  const int n = getCornerCount();
  std::vector<nq_Vector> sums(positions_.size());
  for (size_t k = 0; k < faceIndices_.size(); ++k) {
    sums[faceIndices_[k]] += faceNormals_[k / n];
  }
  vertexNormals_.resize(positions_.size());
  for (size_t v = 0; v < sums.size(); ++v) {
    sums[v].normalize();
    vertexNormals_[v] = sums[v];
  }
  vertexNormalFlags_.assign(positions_.size(), 0);
  flaggedVertices_.clear();
}

void nq_IndexFaceSet::updateFaceNormals() {
  if (faceNormals_.empty()) {
    fullFaceNormals();
    return;
  }
  if (!modified_) return;
  if (vfStart_.empty()) buildVertexFaceTable();
  for (int v : modifiedVertices_) {
    for (int k = vfStart_[v]; k < vfStart_[v + 1]; ++k) {
      if (facePassFlags_[vfFaces_[k]]) computeFaceNormal(vfFaces_[k]);
    }
  }
  // Only the faces of this pass lost their flag: set those back, not the whole mesh.
  for (int v : modifiedVertices_) {
    for (int k = vfStart_[v]; k < vfStart_[v + 1]; ++k) facePassFlags_[vfFaces_[k]] = 1;
    vertexMoved_[v] = 0;
  }
  modifiedVertices_.clear();
  modified_ = 0;
}

void nq_IndexFaceSet::updateVertexNormals() {
  if (vertexNormals_.empty()) {
    fullVertexNormals();
    return;
  }
  if (modified_) updateFaceNormals();
  if (flaggedVertices_.empty()) return;
  if (vfStart_.empty()) buildVertexFaceTable();
  for (int v : flaggedVertices_) computeVertexNormal(v);
  flaggedVertices_.clear();
}

void nq_IndexFaceSet::updateNormals() {
  if (faceNormals_.empty()) {
    updateFaceNormals();
  } else {
    updateVertexNormals();
  }
}
