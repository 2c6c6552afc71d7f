// Inserting and removing a vertex on an edge; reversing the body.
#include <nq/base/Error.h>
#include <nq/solid/Operation.h>

namespace {
const char* const kClass = "nq_Operation";
}  // namespace

nq_Vertex* nq_Operation::separateEdge(nq_Edge* e) {
  return separateEdge(e, false, false, false, false, nullptr);
}

nq_Vertex* nq_Operation::separateEdge(nq_Edge* e, bool side, bool leftIsFirst, bool setOneHalfA,
                                      bool setOneHalfB, const nq_Vector* position, int vertexID,
                                      int edgeID, int firstID, int secondID) {
  if (!getDataBase() || !ExistEdge(e) || !e->getLeft() || !e->getRight()) return nullptr;
  if (!idsAvailable(vertexID, edgeID, firstID, secondID, -1)) return nullptr;
  nq_Half* p = side ? e->getLeft() : e->getRight();
  nq_Half* q = p->getMate();
  nq_Vertex* a = p->getVertex();
  nq_Vertex* b = q->getVertex();
  nq_Half* pPrev = p->getPrev();
  nq_Half* qNext = q->getNext();
  const nq_Vector at = position ? *position : (a->getPosition() + b->getPosition()) * 0.5;

  nq_Vertex* v = GetNewVertex(vertexID);
  v->setPosition(at);
  vertexList().append(v);
  placeVertex(v);
  nq_Half *s, *p2;
  nq_Edge* e2 = newEdgeWithHalves(edgeID, firstID, secondID, s, p2);
  if (!leftIsFirst) e2->swapHalves();
  s->setVertex(a);
  s->setLoop(p->getLoop());
  p2->setVertex(v);
  p2->setLoop(q->getLoop());
  if (pPrev == q) {
    // a is an end of a wire: the cycle q -> p becomes q -> p2 -> s -> p.
    link(q, p2);
    link(p2, s);
  } else {
    link(pPrev, s);
    link(q, p2);
    link(p2, qNext);
  }
  link(s, p);
  p->setVertex(v);
  v->setOneHalf(p);
  if (a->getOneHalf() == p) a->setOneHalf(s);
  if (setOneHalfA && p->getLoop()) p->getLoop()->setOneHalf(s);
  if (setOneHalfB && q->getLoop()) q->getLoop()->setOneHalf(p2);
  dirtyAround(a);
  dirtyAround(b);
  record(SEPARATE_EDGE, {e->getID(), v->getID(), e2->getID(), s->getID(), p2->getID()},
         {side, leftIsFirst, setOneHalfA, setOneHalfB}, {at});
  return v;
}

bool nq_Operation::uniteEdge(nq_Vertex* v) {
  if (!getDataBase() || !ExistVertex(v)) return false;
  if (getENumOnV(v) != 2) {
    nq_ReportError(kClass, "uniteEdge", 1, "Connect Edge Number Error.");
    return false;
  }
  nq_Half* q = v->getOneHalf();
  nq_Half* r = q->getMate();
  nq_Half* s = q->getPrev();
  nq_Half* p2 = r->getNext();
  // Undo takes back a vertex inserted into a digon or a wire-bounded triangle too: the loop
  // had that size before the insertion.
  for (nq_Loop* l : {q->getLoop(), r->getLoop()}) {
    if (l && !replaying_ && getVNumOnL(l) <= 3) {
      nq_ReportError(kClass, "uniteEdge", 2, "Polygon Size Error.");
      return false;
    }
  }
  // Two edges to the same neighbour (a cycle of two edges, with or without a loop) would become
  // an edge from that neighbour to itself.
  if (s->getVertex() == r->getVertex()) {
    nq_ReportError(kClass, "uniteEdge", 4, "Same Vertex Error.");
    return false;
  }
  nq_Edge* e = q->getEdge();
  nq_Edge* e2 = s->getEdge();
  const bool side = e->getLeft() == q;
  const bool orientation = e2->getLeft() == s;
  const bool oneHalfA = s->getLoop() && s->getLoop()->getOneHalf() == s;
  const bool oneHalfB = p2->getLoop() && p2->getLoop()->getOneHalf() == p2;
  const int ints[] = {e->getID(), v->getID(), e2->getID(), s->getID(), p2->getID()};
  const nq_Vector position = v->getPosition();
  if (oneHalfA) s->getLoop()->setOneHalf(q);
  if (oneHalfB) p2->getLoop()->setOneHalf(r);
  if (s->getPrev() == p2) {
    // The far vertex is an end of a wire: r -> p2 -> s -> q becomes r -> q.
    link(r, q);
  } else {
    link(s->getPrev(), q);
    link(r, p2->getNext());
  }
  nq_Vertex* w = s->getVertex();
  q->setVertex(w);
  if (w->getOneHalf() == s) w->setOneHalf(q);
  const bool erasedVertex = eraseVertex(v);
  if (!eraseEdgeWithHalves(e2) || !erasedVertex) {
    nq_ReportError(kClass, "uniteEdge", 3, "Delete Elements Error.");
    return false;
  }
  dirtyAround(q->getVertex());
  dirtyAround(r->getVertex());
  record(UNITE_EDGE, {ints[0], ints[1], ints[2], ints[3], ints[4]},
         {side, orientation, oneHalfA, oneHalfB}, {position});
  return true;
}

bool nq_Operation::negateBody() {
  if (!getDataBase()) return false;
  auto mate = [](nq_Half* h) { return h ? h->getMate() : nullptr; };
  for (nq_Edge* e = GetNextE(nullptr); e; e = GetNextE(e)) {
    nq_Half* l = e->getLeft();
    nq_Half* r = e->getRight();
    if (!l || !r) continue;
    nq_Half *lp = mate(l->getPrev()), *ln = mate(l->getNext());
    nq_Half *rp = mate(r->getPrev()), *rn = mate(r->getNext());
    r->setNext(lp);
    r->setPrev(ln);
    l->setNext(rp);
    l->setPrev(rn);
    // The reversed cycle of a loop runs along the mates of its former halves, so the mates
    // exchange their loops: every loop stays bounded by the cycle that names it.
    nq_Loop* ll = l->getLoop();
    l->setLoop(r->getLoop());
    r->setLoop(ll);
  }
  for (nq_Loop* l = GetNextL(nullptr); l; l = GetNextL(l)) {
    if (l->getOneHalf()) l->setOneHalf(l->getOneHalf()->getMate());
    l->setDirty();
  }
  for (nq_Vertex* v = GetNextV(nullptr); v; v = GetNextV(v)) v->setDirty();
  record(NEGATE_BODY, {});
  return true;
}
