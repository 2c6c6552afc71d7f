// Making and deleting edges.
#include <nq/base/Error.h>
#include <nq/solid/Operation.h>

namespace {
const char* const kClass = "nq_Operation";
int idOf(const nq_Topology* t) { return t ? t->getID() : -1; }
}  // namespace

nq_Edge* nq_Operation::MakeEdge1(nq_Vertex* va, nq_Vertex* vb, int edgeID, int firstID,
                                 int secondID) {
  if (!getDataBase() || !ExistVertex(va) || !ExistVertex(vb)) return nullptr;
  if (va->getOneHalf() || vb->getOneHalf()) {
    nq_ReportError(kClass, "MakeEdge1", 1, "Vertex Topology Error.");
    return nullptr;
  }
  if (!idsAvailable(-1, edgeID, firstID, secondID, -1)) return nullptr;
  nq_Half *f, *s;
  nq_Edge* e = newEdgeWithHalves(edgeID, firstID, secondID, f, s);
  e->setLeft(f);
  e->setRight(s);
  f->setVertex(va);
  f->setNext(s);
  f->setPrev(s);
  s->setVertex(vb);
  s->setNext(f);
  s->setPrev(f);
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
  if (!h1 || !h2) {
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
  e->setLeft(f);
  e->setRight(s);
  f->setVertex(va);
  f->setPrev(h1);
  f->setNext(s);
  h1->setNext(f);
  s->setVertex(vb);
  s->setPrev(f);
  s->setNext(h2);
  h2->setPrev(s);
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
  if (!h1 || !h2 || !h3 || !h4) {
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
  if (!idsAvailable(-1, edgeID, firstID, secondID, -1)) return nullptr;
  nq_Half *f, *s;
  nq_Edge* e = newEdgeWithHalves(edgeID, firstID, secondID, f, s);
  e->setLeft(f);
  e->setRight(s);
  f->setVertex(va);
  f->setPrev(h1);
  f->setNext(h4);
  s->setVertex(vb);
  s->setPrev(h3);
  s->setNext(h2);
  h1->setNext(f);
  h4->setPrev(f);
  h3->setNext(s);
  h2->setPrev(s);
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
  const int ints[] = {idOf(va), idOf(vb), e->getID(), l->getID(), r->getID()};
  va->setOneHalf(nullptr);
  vb->setOneHalf(nullptr);
  if (!eraseEdgeWithHalves(e)) {
    nq_ReportError(kClass, "DeleteEdge1", 1, "DataBase Error.");
    return false;
  }
  record(DELETE_EDGE1, {ints[0], ints[1], ints[2], ints[3], ints[4]});
  return true;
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
  const int ints[] = {far->getID(), hp->getID(), e->getID(), h->getID(), m->getID()};
  hp->setNext(mn);
  mn->setPrev(hp);
  far->setOneHalf(nullptr);
  if (oneHalf) near->setOneHalf(mn);
  if (!eraseEdgeWithHalves(e)) {
    nq_ReportError(kClass, "DeleteEdge2", 1, "DataBase Error.");
    return false;
  }
  record(DELETE_EDGE2, {ints[0], ints[1], ints[2], ints[3], ints[4]}, {direction, oneHalf});
  return true;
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
  const int ints[] = {lp->getID(), rp->getID(), e->getID(), l->getID(), r->getID()};
  lp->setNext(rn);
  rn->setPrev(lp);
  rp->setNext(ln);
  ln->setPrev(rp);
  if (oneHalfA) va->setOneHalf(rn);
  if (oneHalfB) vb->setOneHalf(ln);
  if (!eraseEdgeWithHalves(e)) {
    nq_ReportError(kClass, "DeleteEdge3", 1, "DataBase Error.");
    return false;
  }
  record(DELETE_EDGE3, {ints[0], ints[1], ints[2], ints[3], ints[4]}, {oneHalfA, oneHalfB});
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
