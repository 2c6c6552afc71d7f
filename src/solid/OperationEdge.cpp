// Making and deleting edges.
#include <nq/base/Error.h>
#include <nq/solid/Operation.h>

namespace {
const char* const kClass = "nq_Operation";
}  // namespace

nq_Edge* nq_Operation::MakeEdge1(nq_Vertex* va, nq_Vertex* vb, int edgeID, int firstID,
                                 int secondID) {
  if (!getDataBase() || !ExistVertex(va) || !ExistVertex(vb)) return nullptr;
  if (va->getOneHalf() || vb->getOneHalf()) {
    nq_ReportError(kClass, "MakeEdge1", 1, "Vertex Topology Error.");
    return nullptr;
  }
  // An edge from a vertex to itself is no edge the other operations can take apart.
  if (va == vb) {
    nq_ReportError(kClass, "MakeEdge1", 2, "Same Vertex Error.");
    return nullptr;
  }
  if (!idsAvailable(-1, edgeID, firstID, secondID, -1)) return nullptr;
  nq_Half *f, *s;
  nq_Edge* e = newEdgeWithHalves(edgeID, firstID, secondID, f, s);
  f->setVertex(va);
  s->setVertex(vb);
  link(f, s);
  link(s, f);
  va->setOneHalf(f);
  vb->setOneHalf(s);
  record(MAKE_EDGE1, {va->getID(), vb->getID(), e->getID(), f->getID(), s->getID()});
  return e;
}

nq_Edge* nq_Operation::MakeEdge2(nq_Vertex* va, nq_Vertex* vb, nq_Half* h1, nq_Half* h2,
                                 bool keepDirection, bool setOneHalf, int edgeID, int firstID,
                                 int secondID) {
  if (!getDataBase()) return nullptr;
  if (!ExistVertex(va) || !ExistVertex(vb) || !va->getOneHalf() || vb->getOneHalf()) {
    nq_ReportError(kClass, "MakeEdge2", 1, "Vertex Topology Error.");
    return nullptr;
  }
  // A half that is not live in this store is as unusable as none.
  if (!ExistHalf(h1) || !ExistHalf(h2)) {
    nq_ReportError(kClass, "MakeEdge2", 2, "Half Edge Null Pointer Error.");
    return nullptr;
  }
  if (h1->getNext() != h2 || h2->getPrev() != h1 || h2->getVertex() != va) {
    nq_ReportError(kClass, "MakeEdge2", 3, "Half Edge Topology Error.");
    return nullptr;
  }
  if (h1->getLoop() || h2->getLoop()) {
    nq_ReportError(kClass, "MakeEdge2", 4, "Half Edge Has Loop Error.");
    return nullptr;
  }
  if (!idsAvailable(-1, edgeID, firstID, secondID, -1)) return nullptr;
  nq_Half *f, *s;
  nq_Edge* e = newEdgeWithHalves(edgeID, firstID, secondID, f, s);
  f->setVertex(va);
  s->setVertex(vb);
  link(h1, f);
  link(f, s);
  link(s, h2);
  vb->setOneHalf(s);
  if (!keepDirection) e->swapHalves();
  if (setOneHalf) va->setOneHalf(f);
  record(MAKE_EDGE2, {vb->getID(), h1->getID(), e->getID(), f->getID(), s->getID()},
         {keepDirection, setOneHalf});
  return e;
}

nq_Edge* nq_Operation::MakeEdge3(nq_Vertex* va, nq_Vertex* vb, nq_Half* h1, nq_Half* h2,
                                 nq_Half* h3, nq_Half* h4, bool setOneHalf1, bool setOneHalf2,
                                 int edgeID, int firstID, int secondID) {
  if (!getDataBase()) return nullptr;
  if (!ExistVertex(va) || !ExistVertex(vb) || !va->getOneHalf() || !vb->getOneHalf()) {
    nq_ReportError(kClass, "MakeEdge3", 1, "Vertex Topology Error.");
    return nullptr;
  }
  if (!ExistHalf(h1) || !ExistHalf(h2) || !ExistHalf(h3) || !ExistHalf(h4)) {
    nq_ReportError(kClass, "MakeEdge3", 2, "Half Edge Null Pointer Error.");
    return nullptr;
  }
  if (h1->getNext() != h2 || h2->getPrev() != h1 || h2->getVertex() != va ||
      h3->getNext() != h4 || h4->getPrev() != h3 || h4->getVertex() != vb) {
    nq_ReportError(kClass, "MakeEdge3", 3, "Half Edge Topology Error.");
    return nullptr;
  }
  if (h1->getLoop() || h2->getLoop() || h3->getLoop() || h4->getLoop()) {
    nq_ReportError(kClass, "MakeEdge3", 4, "Half Edge Has Loop Error.");
    return nullptr;
  }
  // Both gaps at one vertex (the same gap twice among them) would make an edge from the vertex
  // to itself.
  if (va == vb) {
    nq_ReportError(kClass, "MakeEdge3", 5, "Same Vertex Error.");
    return nullptr;
  }
  if (!idsAvailable(-1, edgeID, firstID, secondID, -1)) return nullptr;
  nq_Half *f, *s;
  nq_Edge* e = newEdgeWithHalves(edgeID, firstID, secondID, f, s);
  f->setVertex(va);
  s->setVertex(vb);
  link(h1, f);
  link(f, h4);
  link(h3, s);
  link(s, h2);
  if (setOneHalf1) va->setOneHalf(f);
  if (setOneHalf2) vb->setOneHalf(s);
  record(MAKE_EDGE3, {h1->getID(), h3->getID(), e->getID(), f->getID(), s->getID()},
         {setOneHalf1, setOneHalf2});
  return e;
}

nq_Edge* nq_Operation::makeEdge(nq_Vertex* va, nq_Vertex* vb, nq_Half* h1, nq_Half* h2,
                                nq_Half* h3, nq_Half* h4) {
  if (!va || !vb) return nullptr;
  if ((h1 || h2) && !h3 && !h4) return MakeEdge2(va, vb, h1, h2, true, false);
  if (!h1 && !h2 && !h3 && !h4) return MakeEdge1(va, vb);
  return MakeEdge3(va, vb, h1, h2, h3, h4, false, false);
}

// The delete operations refuse an edge that does not have the shape they take apart (or that
// still bounds a loop): removing it would leave links to erased halves.
bool nq_Operation::DeleteEdge1(nq_Edge* e) {
  if (!getDataBase() || !ExistEdge(e)) return false;
  nq_Half* l = e->getLeft();
  nq_Half* r = e->getRight();
  if (!l || !r || l->getNext() != r || r->getNext() != l || l->getLoop() || r->getLoop())
    return false;
  nq_Vertex* va = l->getVertex();
  nq_Vertex* vb = r->getVertex();
  va->setOneHalf(nullptr);
  vb->setOneHalf(nullptr);
  return eraseRecorded(e, "DeleteEdge1", DELETE_EDGE1,
                       {va->getID(), vb->getID(), e->getID(), l->getID(), r->getID()}, {});
}

bool nq_Operation::DeleteEdge2(nq_Half* h) {
  if (!getDataBase() || !ExistHalf(h)) return false;
  nq_Half* m = h->getMate();
  nq_Edge* e = h->getEdge();
  if (!m || h->getNext() != m || h->getPrev() == m || h->getLoop() || m->getLoop())
    return false;
  nq_Half* hp = h->getPrev();
  nq_Half* mn = m->getNext();
  nq_Vertex* far = m->getVertex();
  nq_Vertex* near = h->getVertex();
  const bool direction = e->getLeft() == h;
  const bool oneHalf = near->getOneHalf() == h;
  link(hp, mn);
  far->setOneHalf(nullptr);
  if (oneHalf) near->setOneHalf(mn);
  return eraseRecorded(e, "DeleteEdge2", DELETE_EDGE2,
                       {far->getID(), hp->getID(), e->getID(), h->getID(), m->getID()},
                       {direction, oneHalf});
}

bool nq_Operation::DeleteEdge3(nq_Edge* e) {
  if (!getDataBase() || !ExistEdge(e)) return false;
  nq_Half* l = e->getLeft();
  nq_Half* r = e->getRight();
  if (!l || !r || l->getNext() == r || r->getNext() == l || l->getLoop() || r->getLoop())
    return false;
  nq_Half *lp = l->getPrev(), *ln = l->getNext(), *rp = r->getPrev(), *rn = r->getNext();
  nq_Vertex* va = l->getVertex();
  nq_Vertex* vb = r->getVertex();
  const bool oneHalfA = va->getOneHalf() == l;
  const bool oneHalfB = vb->getOneHalf() == r;
  link(lp, rn);
  link(rp, ln);
  if (oneHalfA) va->setOneHalf(rn);
  if (oneHalfB) vb->setOneHalf(ln);
  return eraseRecorded(e, "DeleteEdge3", DELETE_EDGE3,
                       {lp->getID(), rp->getID(), e->getID(), l->getID(), r->getID()},
                       {oneHalfA, oneHalfB});
}

bool nq_Operation::eraseRecorded(nq_Edge* e, const char* function, int code,
                                 std::initializer_list<int> ints,
                                 std::initializer_list<bool> bools) {
  if (!eraseEdgeWithHalves(e)) {
    nq_ReportError(kClass, function, 1, "DataBase Error.");
    return false;
  }
  record(code, ints, bools);
  return true;
}

bool nq_Operation::deleteEdge(nq_Edge* e) {
  if (!getDataBase() || !ExistEdge(e)) return false;
  if (getEdgeStatus(e) != NQ_UNDEF_EDGE) {
    nq_ReportError(kClass, "deleteEdge", 1, "No UndefEdge Error.");
    return false;
  }
  nq_Half* l = e->getLeft();
  nq_Half* r = e->getRight();
  if (l == r->getNext() && l == r->getPrev()) return DeleteEdge1(e);
  if (r == l->getNext()) return DeleteEdge2(l);
  if (l == r->getNext()) return DeleteEdge2(r);
  return DeleteEdge3(e);
}
