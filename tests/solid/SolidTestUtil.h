#pragma once

#include <vector>

#include <nq/solid/Operation.h>

// A shape with its own store, as the solids will be.
struct TestSolid : nq_Operation {
  nq_DataBase db;
  TestSolid() { setDataBase(&db); }
};

// A closed polygon through the Euler operations: a wire chain r0 .. rn-1, the closing edge and
// a loop on the cycle r0 -> r1 -> ... (null on failure).
inline nq_Loop* makePolygon(nq_Operation& op, const std::vector<nq_Vector>& points) {
  if (points.size() < 3) return nullptr;
  std::vector<nq_Vertex*> r;
  for (const nq_Vector& p : points) r.push_back(op.makeVertex(p));
  nq_Edge* e = op.makeEdge(r[1], r[0]);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    nq_Half* arriving = e->getLeft()->getVertex() == r[i] ? e->getRight() : e->getLeft();
    e = op.makeEdge(r[i], r[i + 1], arriving, arriving->getMate());
    if (!e) return nullptr;
  }
  nq_Half* c = r.back()->getOneHalf();
  nq_Half* f = r.front()->getOneHalf();
  if (!op.makeEdge(r.back(), r.front(), c->getMate(), c, f->getMate(), f)) return nullptr;
  return op.makeLoop(c->getMate());
}

// Beyond the store's own checks: the end of every half is the origin of its next and of its
// mate, and every vertex fan closes.
inline bool linksConsistent(const nq_Operation& op) {
  for (nq_Half* h = op.GetNextH(nullptr); h; h = op.GetNextH(h)) {
    if (!h->getNext() || !h->getMate() || h->getNext()->getVertex() != h->getMate()->getVertex())
      return false;
  }
  for (nq_Vertex* v = op.GetNextV(nullptr); v; v = op.GetNextV(v)) {
    const int n = op.getENumOnV(v);
    if (v->getOneHalf() && (n < 1 || n > op.GetHNum())) return false;
    for (nq_Half* h : op.getAllHOnV(v))
      if (h->getVertex() != v) return false;
  }
  return true;
}
