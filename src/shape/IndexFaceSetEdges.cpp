#include <nq/shape/IndexFaceSet.h>

// Both tables are laid out by counting sort over the face corners, which keeps the order of
// first appearance within each vertex at linear cost and without per-vertex allocations.

void nq_IndexFaceSet::buildVertexFaceTable() {
  const int n = getCornerCount();
  const size_t vertices = positions_.size();
  vfStart_.assign(vertices + 1, 0);
  vfFaces_.assign(faceIndices_.size(), 0);
  if (n == 0) return;
  for (int v : faceIndices_) ++vfStart_[v + 1];
  for (size_t v = 0; v < vertices; ++v) vfStart_[v + 1] += vfStart_[v];
  std::vector<int> fill(vfStart_.begin(), vfStart_.end() - 1);
  for (size_t k = 0; k < faceIndices_.size(); ++k) {
    vfFaces_[fill[faceIndices_[k]]++] = static_cast<int>(k / n);
  }
}

void nq_IndexFaceSet::buildEdgeList() {
  edges_.clear();
  const int n = getCornerCount();
  if (n == 0) return;
  const size_t vertices = positions_.size();
  const size_t corners = faceIndices_.size();

  // Group the higher end of every face side under its lower end, in corner order.
  std::vector<int> start(vertices + 1, 0);
  auto side = [&](size_t k, int& lower, int& higher) {
    const size_t faceStart = k - k % n;
    const int a = faceIndices_[k];
    const int b = faceIndices_[faceStart + (k % n + 1) % n];
    lower = a < b ? a : b;
    higher = a < b ? b : a;
  };
  int lower = 0;
  int higher = 0;
  for (size_t k = 0; k < corners; ++k) {
    side(k, lower, higher);
    ++start[lower + 1];
  }
  for (size_t v = 0; v < vertices; ++v) start[v + 1] += start[v];
  std::vector<int> grouped(corners);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (size_t k = 0; k < corners; ++k) {
    side(k, lower, higher);
    grouped[fill[lower]++] = higher;
  }

  // Emit each distinct pair once; seen[h] remembers the last lower end h was paired with.
  std::vector<int> seen(vertices, -1);
  edges_.reserve(corners);
  for (size_t v = 0; v < vertices; ++v) {
    for (int k = start[v]; k < start[v + 1]; ++k) {
      const int h = grouped[k];
      if (seen[h] == static_cast<int>(v)) continue;
      seen[h] = static_cast<int>(v);
      edges_.push_back(static_cast<int>(v));
      edges_.push_back(h);
    }
  }
  edges_.shrink_to_fit();
}
