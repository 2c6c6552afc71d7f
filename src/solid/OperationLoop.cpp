// Making, deleting, splitting and merging loops.
#include <nq/base/Error.h>
#include <nq/solid/Operation.h>

namespace {
const char* const kClass = "nq_Operation";
int idOf(const nq_Topology* t) { return t ? t->getID() : -1; }
}  // namespace

bool nq_Operation::onPath(const nq_Half* from, const nq_Half* to, const nq_Half* h) const {
  const int limit = walkLimit();
  const nq_Half* k = from;
  for (int steps = 0; k && steps < limit; ++steps, k = k->getNext()) {
    if (k == h) return true;
    if (k == to) return false;
  }
  return false;
}

void nq_Operation::restoreLoops(const std::vector<std::pair<nq_Half*, nq_Loop*>>& saved) {
  for (const auto& [half, loop] : saved) half->setLoop(loop);
}

nq_Loop* nq_Operation::SetLoop(nq_Half* start, bool makeNew, nq_Loop* loop, int id) {
  if (!getDataBase() || !ExistHalf(start)) return nullptr;
  if (makeNew && start->getLoop()) {
    nq_ReportError(kClass, "SetLoop", 1, "Loop Definition Error.");
    return nullptr;
  }
  const bool created = makeNew || !loop;
  if (created && !getDataBase()->loopStore().available(id)) return nullptr;
  nq_Loop* target = created ? GetNewLoop(id) : loop;
  std::vector<std::pair<nq_Half*, nq_Loop*>>& saved = savedLoops_;
  saved.clear();
  auto giveUp = [&](int code, const char* message) {
    restoreLoops(saved);
    if (created) EraseLoop(target->getID());
    nq_ReportError(kClass, "SetLoop", code, message);
    return nullptr;
  };
  const int limit = GetHNum();
  int steps = 0;
  for (nq_Half* h = start->getNext(); h != start; h = h->getNext()) {
    if (!h || ++steps > limit) return giveUp(3, "Half Edge Connection Error.");
    if (makeNew && h->getLoop()) return giveUp(2, "Loop Definition Error.");
    // Merging into a kept loop meets the kept loop's own halves: they stay as they are.
    if (h->getLoop() != target) {
      saved.emplace_back(h, h->getLoop());
      h->setLoop(target);
    }
    if (!h->getNext() || h->getNext()->getPrev() != h)
      return giveUp(3, "Half Edge Connection Error.");
  }
  start->setLoop(target);
  target->setOneHalf(start);
  target->setDirty();
  if (created) loopList().append(target);
  return target;
}

nq_Loop* nq_Operation::makeLoop(nq_Half* h, int id) {
  nq_Loop* l = SetLoop(h, true, nullptr, id);
  if (!l) return nullptr;
  dirtyVertices(l);
  record(MAKE_LOOP, {l->getID(), h->getID()});
  return l;
}

bool nq_Operation::deleteLoop(nq_Loop* l) {
  if (!getDataBase() || !ExistLoop(l) || !l->getOneHalf()) return false;
  nq_Half* one = l->getOneHalf();
  for (nq_Half* h = one->getNext(); h != one; h = h->getNext()) {
    if (!h || h->getLoop() != l) {
      nq_ReportError(kClass, "deleteLoop", 1, "Parent Loop Error.");
      return false;
    }
    h->setLoop(nullptr);
    h->getVertex()->setDirty();
  }
  if (one->getLoop() != l) {
    nq_ReportError(kClass, "deleteLoop", 2, "Parent Loop Error.");
    return false;
  }
  one->setLoop(nullptr);
  one->getVertex()->setDirty();
  const int id = l->getID();
  if (!eraseLoop(l)) {
    nq_ReportError(kClass, "deleteLoop", 3, "Delete Loop Error.");
    return false;
  }
  record(DELETE_LOOP, {id, one->getID()});
  return true;
}

nq_Edge* nq_Operation::separateLoop(nq_Half* h1, nq_Half* h2, nq_Half* newLoopOneHalf,
                                    nq_Half* oldLoopOneHalf, bool setOneHalf1, bool setOneHalf2,
                                    int edgeID, int firstID, int secondID, int loopID) {
  if (!getDataBase() || !ExistHalf(h1) || !ExistHalf(h2)) return nullptr;
  nq_Loop* l = h1->getLoop();
  if (!l || h2->getLoop() != l) {
    nq_ReportError(kClass, "separateLoop", 1, "Illegal Loop Error.");
    return nullptr;
  }
  if (h2 == h1->getNext()) {
    nq_ReportError(kClass, "separateLoop", 2, "Illegal Connection Error.");
    return nullptr;
  }
  // A loop that passes a vertex twice must not be split between its two visits: the new edge
  // would run from the vertex to itself.
  if (h1->getNext()->getVertex() == h2->getVertex()) {
    nq_ReportError(kClass, "separateLoop", 4, "Same Vertex Error.");
    return nullptr;
  }
  // The new loop runs h2 .. h1, the old one keeps h1.next .. h2.prev: each one half given must
  // lie on its own side.
  if ((newLoopOneHalf && !onPath(h2, h1, newLoopOneHalf)) ||
      (oldLoopOneHalf && (oldLoopOneHalf == h2 || !onPath(h1->getNext(), h2, oldLoopOneHalf)))) {
    nq_ReportError(kClass, "separateLoop", 5, "Illegal One Half Error.");
    return nullptr;
  }
  if (!idsAvailable(-1, edgeID, firstID, secondID, loopID)) return nullptr;
  nq_Half* s = h1->getNext();
  nq_Half* t = h2->getPrev();
  nq_Vertex* a = s->getVertex();
  nq_Vertex* b = h2->getVertex();
  const int oldPrevOneHalf = idOf(l->getOneHalf());
  nq_Half *f, *sh;
  nq_Edge* e = newEdgeWithHalves(edgeID, firstID, secondID, f, sh);
  f->setVertex(a);
  sh->setVertex(b);
  sh->setLoop(l);
  link(h1, f);
  link(f, h2);
  link(t, sh);
  link(sh, s);
  if (setOneHalf1) a->setOneHalf(f);
  if (setOneHalf2) b->setOneHalf(sh);
  l->setOneHalf(oldLoopOneHalf ? oldLoopOneHalf : sh);
  l->setDirty();
  nq_Loop* created = SetLoop(f, false, nullptr, loopID);
  if (!created) {
    nq_ReportError(kClass, "separateLoop", 3, "Set Loop Error.");
    return nullptr;
  }
  if (newLoopOneHalf) created->setOneHalf(newLoopOneHalf);
  dirtyAround(a);
  dirtyAround(b);
  record(SEPARATE_LOOP,
         {h1->getID(), h2->getID(), e->getID(), f->getID(), sh->getID(), created->getID(),
          idOf(newLoopOneHalf), idOf(oldLoopOneHalf), oldPrevOneHalf},
         {setOneHalf1, setOneHalf2});
  return e;
}

bool nq_Operation::uniteLoop(nq_Edge* e, nq_Half* keptLoopOneHalf) {
  if (!getDataBase() || !ExistEdge(e)) return false;
  nq_Half* l = e->getLeft();
  nq_Half* r = e->getRight();
  if (!l || !r || !l->getLoop() || !r->getLoop()) {
    nq_ReportError(kClass, "uniteLoop", 1, "No BothDefEdge Error.");
    return false;
  }
  if (l->getLoop() == r->getLoop()) {
    nq_ReportError(kClass, "uniteLoop", 2, "Half Edge Connection Error.");
    return false;
  }
  // The kept one half must be a half of the merged loop that stays.
  if (keptLoopOneHalf &&
      (!ExistHalf(keptLoopOneHalf) || keptLoopOneHalf == l || keptLoopOneHalf == r ||
       (keptLoopOneHalf->getLoop() != l->getLoop() && keptLoopOneHalf->getLoop() != r->getLoop()))) {
    nq_ReportError(kClass, "uniteLoop", 4, "Illegal One Half Error.");
    return false;
  }
  nq_Loop* kept = r->getLoop();
  nq_Loop* removed = l->getLoop();
  nq_Half *lp = l->getPrev(), *ln = l->getNext(), *rp = r->getPrev(), *rn = r->getNext();
  nq_Vertex* va = l->getVertex();
  nq_Vertex* vb = r->getVertex();
  const int removedOne = removed->getOneHalf() == l ? -1 : idOf(removed->getOneHalf());
  const int keptPrevOne = kept->getOneHalf() == r ? -1 : idOf(kept->getOneHalf());
  const bool oneHalfA = va->getOneHalf() == l;
  const bool oneHalfB = vb->getOneHalf() == r;
  const int ints[] = {lp->getID(), ln->getID(), e->getID(), l->getID(), r->getID(),
                      removed->getID()};
  link(lp, rn);
  link(rp, ln);
  if (oneHalfA) va->setOneHalf(rn);
  if (oneHalfB) vb->setOneHalf(ln);
  if (!SetLoop(kept->getOneHalf() == r ? rn : kept->getOneHalf(), false, kept, -1)) return false;
  if (keptLoopOneHalf) kept->setOneHalf(keptLoopOneHalf);
  const int keptNewOne = idOf(kept->getOneHalf());
  const bool erasedLoop = eraseLoop(removed);
  if (!eraseEdgeWithHalves(e) || !erasedLoop) {
    nq_ReportError(kClass, "uniteLoop", 3, "Delete Elements Error.");
    return false;
  }
  dirtyAround(va);
  dirtyAround(vb);
  record(UNITE_LOOP, {ints[0], ints[1], ints[2], ints[3], ints[4], ints[5], removedOne,
                      keptPrevOne, keptNewOne},
         {oneHalfA, oneHalfB});
  return true;
}
