#pragma once

#include <utility>

#include <nq/solid/Half.h>

// An edge: two halves of opposite direction (the left half's origin is the right half's end).
class nq_Edge : public nq_Topology, public nq_TopologyMaterial {
 public:
  explicit nq_Edge(int id = -1) {
    initTopology(id, NQ_TOPO_EDGE);
  }

  // A recycled edge only gets its new ID: its links are set by the operation that reuses it,
  // and its material stays (so an edge recreated by undo keeps it).
  void Init(int id) { initTopology(id, NQ_TOPO_EDGE); }

  nq_Half* getLeft() const { return left_; }
  nq_Half* getRight() const { return right_; }
  void setLeft(nq_Half* h) { left_ = h; }
  void setRight(nq_Half* h) { right_ = h; }
  void swapHalves() { std::swap(left_, right_); }
  nq_Half* getMate(const nq_Half* h) const { return h == left_ ? right_ : left_; }

  // Negative means the shape's line width applies; stored as -1.
  double getDrawWidth() const { return drawWidth_; }
  void setDrawWidth(double width) { drawWidth_ = width < 0.0 ? -1.0 : width; }

  // Both halves name this edge as their parent; reports each failure.
  bool Check() const;
  void Print() const;

  void copyFields(const nq_Edge& other) {
    copyMaterial(other);
    drawWidth_ = other.drawWidth_;
  }

 private:
  nq_Half* left_ = nullptr;
  nq_Half* right_ = nullptr;
  double drawWidth_ = -1.0;
};

inline nq_Half* nq_Half::getMate() const { return edge_ ? edge_->getMate(this) : nullptr; }
