#pragma once

#include <nq/solid/Topology.h>

class nq_Vertex;
class nq_Edge;
class nq_Loop;

// A directed side of an edge: from its origin vertex to the origin of its next. next and prev
// run around the loop the half bounds (or around an unbounded cycle while it has no loop).
class nq_Half : public nq_Topology {
 public:
  explicit nq_Half(int id = -1) { Init(id); }

  // New ID and type; all five links cleared.
  void Init(int id) {
    initTopology(id, NQ_TOPO_HALF);
    vertex_ = nullptr;
    next_ = prev_ = nullptr;
    edge_ = nullptr;
    loop_ = nullptr;
  }

  nq_Vertex* getVertex() const { return vertex_; }
  nq_Half* getNext() const { return next_; }
  nq_Half* getPrev() const { return prev_; }
  nq_Edge* getEdge() const { return edge_; }
  nq_Loop* getLoop() const { return loop_; }
  // The other half of the parent edge (null without an edge).
  nq_Half* getMate() const;

  void setVertex(nq_Vertex* v) { vertex_ = v; }
  void setNext(nq_Half* h) { next_ = h; }
  void setPrev(nq_Half* h) { prev_ = h; }
  void setEdge(nq_Edge* e) { edge_ = e; }
  void setLoop(nq_Loop* l) { loop_ = l; }

  // next.prev and prev.next are this half; reports each failure.
  bool Check() const;
  void Print() const;

 private:
  nq_Vertex* vertex_ = nullptr;
  nq_Half* next_ = nullptr;
  nq_Half* prev_ = nullptr;
  nq_Edge* edge_ = nullptr;
  nq_Loop* loop_ = nullptr;
};
