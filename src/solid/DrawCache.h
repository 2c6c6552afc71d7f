#pragma once

#include <vector>

#include <nq/math/Vector.h>
#include <nq/solid/MassProperty.h>

// An ordered list of elements with constant-time append and removal: removed entries leave a
// hole that is squeezed out once holes outnumber entries, so the list stays in creation order.
template <typename T>
class nq_DrawList {
 public:
  void append(T* element);
  void remove(const T* element);
  void clear();
  int size() const { return static_cast<int>(items_.size()) - holes_; }
  bool empty() const { return size() == 0; }
  // The entries in order.
  std::vector<T*> items() const;
  template <typename Fn>
  void forEach(Fn fn) const {
    for (T* item : items_)
      if (item) fn(item);
  }
  // From the last entry to the first when reversed.
  template <typename Fn>
  void forEach(bool reversed, Fn fn) const {
    if (!reversed) return forEach(fn);
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (*it) fn(*it);
  }

 private:
  void compact();

  std::vector<T*> items_;
  std::vector<int> position_;  // by ID - 1: index in items_, -1 when absent
  int holes_ = 0;
};

// The drawing caches of a solid shape: lists of its vertices, edges and loops in creation order,
// kept up to date by the topology operations, and the vertex positions as floats by vertex ID
// (slot ID - 1), as OpenGL takes them. A list is valid while it is non-empty or the store has
// no element of its kind; the drawers rebuild an invalid one (ensure*) before they walk it.
class nq_DrawCache : public nq_MassProperty {
 public:
  nq_DrawList<nq_Vertex>& vertexList() { return vertices_; }
  nq_DrawList<nq_Edge>& edgeList() { return edges_; }
  nq_DrawList<nq_Loop>& loopList() { return loops_; }
  const nq_DrawList<nq_Vertex>& vertexList() const { return vertices_; }
  const nq_DrawList<nq_Edge>& edgeList() const { return edges_; }
  const nq_DrawList<nq_Loop>& loopList() const { return loops_; }

  // Empties the three lists and drops the positions.
  void clearDrawCache();
  // Fills the three lists and the positions from the store in ID order.
  void rebuildDrawCache();
  // Rebuild one list from the store, in ID order, only when it is invalid.
  void ensureVertexList();
  void ensureEdgeList();
  void ensureLoopList();

  // Float positions by vertex ID - 1 (entries of dead IDs are stale), rebuilt from the store
  // when dropped.
  const std::vector<nq_FVector>& getPositionArray();
  // A vertex was created or moved: its entry follows while the array is kept.
  void placeVertex(const nq_Vertex* v);
  // "(vSize, lSize) = %d, %d".
  void PrintDrawCache() const;

 private:
  nq_DrawList<nq_Vertex> vertices_;
  nq_DrawList<nq_Edge> edges_;
  nq_DrawList<nq_Loop> loops_;
  std::vector<nq_FVector> positions_;
  bool positionsValid_ = false;
};
