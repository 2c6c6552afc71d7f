// Vertex operations and the element bookkeeping shared by all operations.
#include <nq/base/Error.h>
#include <nq/solid/Operation.h>

namespace {
const char* const kClass = "nq_Operation";
int idOf(const nq_Topology* t) { return t ? t->getID() : -1; }
}  // namespace

bool nq_Operation::idsAvailable(int vertexID, int edgeID, int firstID, int secondID,
                                int loopID) const {
  const nq_DataBase* db = getDataBase();
  if (firstID != -1 && firstID == secondID) return false;
  return db->vertexStore().available(vertexID) && db->edgeStore().available(edgeID) &&
         db->halfStore().available(firstID) && db->halfStore().available(secondID) &&
         db->loopStore().available(loopID);
}

nq_Edge* nq_Operation::newEdgeWithHalves(int edgeID, int firstID, int secondID,
                                         nq_Half*& first, nq_Half*& second) {
  nq_Edge* e = GetNewEdge(edgeID);
  // Given IDs first, so that a fresh ID cannot take one of them.
  first = firstID != -1 ? GetNewHalf(firstID) : nullptr;
  second = secondID != -1 ? GetNewHalf(secondID) : nullptr;
  if (!first) first = GetNewHalf();
  if (!second) second = GetNewHalf();
  first->setEdge(e);
  second->setEdge(e);
  e->setLeft(first);
  e->setRight(second);
  edgeList().append(e);
  return e;
}

bool nq_Operation::eraseEdgeWithHalves(nq_Edge* e) {
  const int left = idOf(e->getLeft()), right = idOf(e->getRight());
  edgeList().remove(e);
  const bool ok = EraseEdge(e->getID());
  return EraseHalf(left) && EraseHalf(right) && ok;
}

bool nq_Operation::eraseVertex(nq_Vertex* v) {
  vertexList().remove(v);
  return EraseVertex(v->getID());
}

bool nq_Operation::eraseLoop(nq_Loop* l) {
  loopList().remove(l);
  return EraseLoop(l->getID());
}

void nq_Operation::dirtyVertices(nq_Loop* l) {
  nq_Half* const one = l->getOneHalf();
  const int limit = walkLimit();
  nq_Half* k = one;
  for (int steps = 0; k && steps < limit; ++steps) {
    k->getVertex()->setDirty();
    k = k->getNext();
    if (k == one) break;
  }
}

void nq_Operation::dirtyAround(nq_Vertex* v) {
  if (!v) return;
  v->setDirty();
  // Walked in place: this runs in every operation and must not allocate.
  nq_Half* const start = v->getOneHalf();
  const int limit = walkLimit();
  nq_Half* h = start;
  for (int steps = 0; h && steps < limit; ++steps) {
    if (nq_Loop* l = h->getLoop()) {
      l->setDirty();
      dirtyVertices(l);
    }
    nq_Half* mate = h->getMate();
    h = mate ? mate->getNext() : nullptr;
    if (h == start) break;
  }
}

nq_Vertex* nq_Operation::makeVertex(const nq_Vector& position, int id) {
  if (!getDataBase() || !idsAvailable(id, -1, -1, -1, -1)) return nullptr;
  nq_Vertex* v = GetNewVertex(id);
  if (!v) return nullptr;
  v->setPosition(position);
  vertexList().append(v);
  placeVertex(v);
  record(MAKE_VERTEX, {v->getID()}, {}, {position});
  return v;
}

bool nq_Operation::DeleteVertex(nq_Vertex* v) {
  if (!getDataBase() || !ExistVertex(v)) return false;
  if (v->getOneHalf()) {
    nq_ReportError(kClass, "DeleteVertex", 1, "Vertex Connection Error.");
    return false;
  }
  const int id = v->getID();
  const nq_Vector position = v->getPosition();
  if (!eraseVertex(v)) return false;
  record(DELETE_VERTEX, {id}, {}, {position});
  return true;
}

bool nq_Operation::moveVertex(nq_Vertex* v, const nq_Vector& position) {
  if (!getDataBase() || !ExistVertex(v)) return false;
  const nq_Vector old = v->getPosition();
  v->setPosition(position);
  placeVertex(v);
  dirtyAround(v);
  record(MOVE_VERTEX, {v->getID()}, {}, {old, position});
  return true;
}
