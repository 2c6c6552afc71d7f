#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <nq/shape/IndexFaceSet.h>

namespace ifs_test {

// Everything a build or a failed build may change, for whole-mesh comparisons.
struct MeshState {
  std::vector<float> positions;
  std::vector<float> faceNormals;
  std::vector<float> vertexNormals;
  std::vector<int> faceIndices;
  std::vector<int> edges;
  std::vector<int> materials;
  int vertexCount;
  int faceCount;
  int faceType;
  bool materialFlag;
  bool modified;

  // Floats are compared exactly, so even a last-bit change in a nonzero value shows; a NaN would
  // make two snapshots of the same mesh differ.
  bool operator==(const MeshState& o) const {
    return positions == o.positions && faceNormals == o.faceNormals &&
           vertexNormals == o.vertexNormals && faceIndices == o.faceIndices && edges == o.edges &&
           materials == o.materials && vertexCount == o.vertexCount && faceCount == o.faceCount &&
           faceType == o.faceType && materialFlag == o.materialFlag && modified == o.modified;
  }
};

inline std::vector<float> flatten(const std::vector<nq_FVector>& v) {
  std::vector<float> out;
  out.reserve(v.size() * 3);
  for (const nq_FVector& p : v) {
    out.push_back(p.x);
    out.push_back(p.y);
    out.push_back(p.z);
  }
  return out;
}

inline MeshState snapshot(const nq_IndexFaceSet& m) {
  // The values fill MeshState by position, and neighbours of the same type would swap without a
  // compile error, so both orders must stay the same.
  return MeshState{flatten(m.getPositionArray()),
                   flatten(m.getFaceNormalArray()),
                   flatten(m.getVertexNormalArray()),
                   m.getFaceIndexArray(),
                   m.getEdgeArray(),
                   m.getMaterialIndexArray(),
                   m.getPosSize(),
                   m.getFaceSize(),
                   static_cast<int>(m.getFaceType()),
                   m.hasElemMaterialID(),
                   m.isModified()};
}

// 1-based face lists of a built mesh, as makeIFSet takes them.
inline std::vector<std::vector<int>> oneBasedFaces(const nq_IndexFaceSet& m) {
  std::vector<std::vector<int>> faces;
  for (int f = 0; f < m.getFaceSize(); ++f) {
    std::vector<int> face = m.getFaceData(f);
    for (int& i : face) ++i;
    faces.push_back(face);
  }
  return faces;
}

inline std::vector<nq_Vector> positionsOf(const nq_IndexFaceSet& m) {
  std::vector<nq_Vector> out;
  // Widening a stored float to double and narrowing it again loses nothing, so a rebuilt mesh gets
  // the same positions.
  for (int i = 0; i < m.getPosSize(); ++i) out.push_back(m.getPosVec(i));
  return out;
}

// A mesh built from scratch (full normal computation) on m's current positions and faces.
inline void rebuildFresh(const nq_IndexFaceSet& m, nq_IndexFaceSet& fresh) {
  const std::vector<nq_Vector> positions = positionsOf(m);
  const std::vector<std::vector<int>> faces = oneBasedFaces(m);
  // A failed ASSERT_TRUE ends only this helper; the caller carries on unless it checks for the
  // failure.
  ASSERT_TRUE(fresh.makeIFSet(&positions, &faces));
}

}  // namespace ifs_test
