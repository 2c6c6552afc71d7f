#pragma once

#include <vector>

#include <nq/fileio/HeapBase.h>
#include <nq/math/Vector.h>

// The three lists a mesh reader gathers for its target's makeIFSet: vertex positions,
// polygons as lists of 1-based vertex indices, and (when the format has them) one material
// index per polygon. The lists grow as records arrive.
class nq_MeshLists {
 public:
  // With `merge`, equal positions (nq_HeapBase) become one vertex.
  explicit nq_MeshLists(bool merge) : merge_(merge) {}

  // Adds a corner position and returns its 1-based vertex index.
  int addPosition(const nq_Vector& position);
  // Adds a vertex without merging; its 1-based index.
  int addVertex(const nq_Vector& position);
  // Adds a polygon (1-based indices) and, when material >= 0 or materials were given before,
  // its material index.
  void addFace(std::vector<int> face, int material = -1);

  // True when every polygon has at least three corners, each within 1..vertex count.
  bool indicesValid() const;
  // Drops the merge table (its work is done once the corners are in).
  void releaseMergeTable() { heap_.clear(); }

  bool isMerging() const { return merge_; }
  int vertexCount() const { return static_cast<int>(positions.size()); }
  int faceCount() const { return static_cast<int>(faces.size()); }
  bool hasMaterials() const { return !materials.empty(); }

  std::vector<nq_Vector> positions;
  std::vector<std::vector<int>> faces;
  // Empty, or one entry per face.
  std::vector<int> materials;

 private:
  bool merge_;
  nq_HeapBase heap_;
};
