#pragma once

#include <vector>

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

 private:
  void compact();

  std::vector<T*> items_;
  std::vector<int> position_;  // by ID - 1: index in items_, -1 when absent
  int holes_ = 0;
};

// The drawing caches of a solid shape: lists of its vertices, edges and loops in creation order,
// kept up to date by the topology operations.
class nq_DrawCache : public nq_MassProperty {
 public:
  nq_DrawList<nq_Vertex>& vertexList() { return vertices_; }
  nq_DrawList<nq_Edge>& edgeList() { return edges_; }
  nq_DrawList<nq_Loop>& loopList() { return loops_; }
  const nq_DrawList<nq_Vertex>& vertexList() const { return vertices_; }
  const nq_DrawList<nq_Edge>& edgeList() const { return edges_; }
  const nq_DrawList<nq_Loop>& loopList() const { return loops_; }

  // Empties the three lists.
  void clearDrawCache();
  // Fills the three lists from the store in ID order.
  void rebuildDrawCache();
  // "(vSize, lSize) = %d, %d".
  void PrintDrawCache() const;

 private:
  nq_DrawList<nq_Vertex> vertices_;
  nq_DrawList<nq_Edge> edges_;
  nq_DrawList<nq_Loop> loops_;
};
