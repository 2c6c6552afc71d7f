// Point sets, line sets, polygons, vertex removal and edge contraction.
#include <algorithm>

#include <nq/base/Error.h>
#include <nq/solid/Modify.h>

namespace {
const char* const kClass = "nq_Modify";

nq_Edge* edgeOf(const nq_Half* h) { return h ? h->getEdge() : nullptr; }
}  // namespace

bool nq_Modify::makePoints(int count, const nq_Vector* positions) {
  if (!getDataBase() || count < 0 || (count > 0 && !positions)) return false;
  clearShape();
  for (int i = 0; i < count; ++i) makeVertex(positions[i]);
  return true;
}

bool nq_Modify::setPoints(const std::vector<nq_Vector>& positions) {
  return makePoints(static_cast<int>(positions.size()), positions.data());
}

nq_Vertex* nq_Modify::pushPointVertex(const nq_Vector& position) { return makeVertex(position); }

bool nq_Modify::makeLines(int count, const nq_Vector* pairs) {
  if (!getDataBase() || count < 0 || (count > 0 && !pairs)) return false;
  clearShape();
  for (int i = 0; i < count; ++i) pushLine(pairs[2 * i], pairs[2 * i + 1]);
  return true;
}

bool nq_Modify::setLines(const std::vector<nq_Vector>& pairs) {
  return makeLines(static_cast<int>(pairs.size() / 2), pairs.data());
}

nq_Edge* nq_Modify::pushLine(const nq_Vector& start, const nq_Vector& end) {
  nq_Vertex* a = makeVertex(start);
  nq_Vertex* b = a ? makeVertex(end) : nullptr;
  return b ? makeEdge(a, b) : nullptr;
}

bool nq_Modify::changeLine(int lineID, const nq_Vector& start, const nq_Vector& end) {
  nq_Vertex* a = GetVData(2 * lineID + 1);
  nq_Vertex* b = GetVData(2 * lineID + 2);
  if (!a || !b) return false;
  return moveVertex(a, start) && moveVertex(b, end);
}

bool nq_Modify::setLinePos(int lineID, int vertexID, const nq_Vector& position) {
  return moveVertex(GetVData(vertexID + 2 * lineID + 1), position);
}

bool nq_Modify::setLinePos(int vertexID, const nq_Vector& position) {
  if (vertexID != 0 && vertexID != 1) return false;
  return setLinePos(0, vertexID, position);
}

nq_Loop* nq_Modify::makePolygon(const std::vector<nq_Vector>& positions, bool openPath,
                                bool clearFirst) {
  if (!getDataBase() || positions.size() < 3) return nullptr;
  if (clearFirst) clearShape();
  std::vector<nq_Vertex*> r;
  r.reserve(positions.size());
  for (const nq_Vector& p : positions) r.push_back(makeVertex(p));
  nq_Edge* e = makeEdge(r[1], r[0]);
  if (!e) {
    nq_ReportError(kClass, "makePolygon", 1, "Make Edge Error.");
    return nullptr;
  }
  for (size_t i = 1; i + 1 < r.size(); ++i) {
    nq_Half* arriving = e->getLeft()->getVertex() == r[i] ? e->getRight() : e->getLeft();
    e = makeEdge(r[i], r[i + 1], arriving, arriving->getMate());
    if (!e) {
      nq_ReportError(kClass, "makePolygon", 2, "Make Edge Error.");
      return nullptr;
    }
  }
  if (openPath) return nullptr;
  nq_Half* c = r.back()->getOneHalf();
  nq_Half* f = r.front()->getOneHalf();
  if (!makeEdge(r.back(), r.front(), c->getMate(), c, f->getMate(), f)) {
    nq_ReportError(kClass, "makePolygon", 3, "Make Edge Error.");
    return nullptr;
  }
  nq_Loop* loop = makeLoop(c->getMate());
  if (!loop) nq_ReportError(kClass, "makePolygon", 4, "Make Loop Error.");
  return loop;
}

bool nq_Modify::pushPolygonVertex(const nq_Vector& position, bool openPath) {
  if (!getDataBase()) return false;
  const int count = GetVNum();
  if (count == 0) return makeVertex(position) != nullptr;
  if (count == 1) {
    nq_Vertex* first = GetNextV(nullptr);
    nq_Vertex* v = makeVertex(position);
    return v && makeEdge(first, v);
  }
  nq_Vertex* last = GetLastV();
  if (openPath && getENumOnV(last) == 1) {
    nq_Half* leaving = last->getOneHalf();
    nq_Vertex* v = makeVertex(position);
    return v && makeEdge(last, v, leaving->getPrev(), leaving);
  }
  std::vector<nq_Vector> all;
  all.reserve(static_cast<size_t>(count) + 1);
  for (nq_Vertex* v = GetNextV(nullptr); v; v = GetNextV(v)) all.push_back(v->getPosition());
  all.push_back(position);
  clearShape();
  return makePolygon(all, false, true) != nullptr;
}

nq_Loop* nq_Modify::removeVertexInLoop(nq_Vertex* v) {
  if (!ExistVertex(v) || !v->getOneHalf()) return nullptr;
  const std::vector<nq_Half*> around = getAllHOnV(v);
  for (nq_Half* h : around) {
    if (getENumOnV(h->getMate()->getVertex()) < 3) return nullptr;
  }
  nq_Half* h = v->getOneHalf()->getNext();
  std::vector<nq_Loop*> loops = getAllLOnV(v);
  std::sort(loops.begin(), loops.end());
  loops.erase(std::unique(loops.begin(), loops.end()), loops.end());
  for (nq_Loop* l : loops) {
    if (!deleteLoop(l)) return nullptr;
  }
  for (nq_Edge* e : getAllEOnV(v)) {
    if (!deleteEdge(e)) return nullptr;
  }
  if (!DeleteVertex(v)) return nullptr;
  return makeLoop(h);
}

bool nq_Modify::ContractEdge(nq_Edge* e, bool keepRight) {
  if (!ExistEdge(e)) return false;
  const nq_Vector middle =
      (e->getLeft()->getVertex()->getPosition() + e->getRight()->getVertex()->getPosition()) * 0.5;
  return ContractEdge(e, middle, keepRight);
}

bool nq_Modify::ContractEdge(nq_Edge* e, const nq_Vector& position, bool keepRight) {
  if (!ExistEdge(e) || !e->getLeft()->getLoop() || !e->getRight()->getLoop()) return false;
  for (nq_Half* h : {e->getLeft(), e->getRight()}) {
    if (h->getNext() == h->getPrev()) return false;
    if (edgeOf(h->getNext()->getMate()->getPrev()) == edgeOf(h->getPrev()->getMate()->getNext()))
      return false;
  }
  nq_Half* fromK = keepRight ? e->getRight() : e->getLeft();
  nq_Half* fromX = fromK->getMate();
  nq_Vertex* K = fromK->getVertex();
  nq_Vertex* X = fromX->getVertex();
  if (getENumOnV(K) <= 2 || getENumOnV(X) <= 2) return false;

  nq_Half* a = fromX->getNext();
  const nq_Vertex* beside1 = a->getNext()->getVertex();
  const nq_Vertex* beside2 = fromK->getPrev()->getVertex();
  if (!uniteLoop(e)) return false;

  std::vector<nq_Vertex*> neighbours;
  for (nq_Half* h : getAllHOnV(X)) neighbours.push_back(h->getMate()->getVertex());
  nq_Loop* hole = removeVertexInLoop(X);
  if (!hole || hole != a->getLoop()) {
    nq_ReportError(kClass, "ContractEdge", 1, "Illegal Loop Error.");
    return false;
  }
  std::vector<nq_Half*> fanFrom;
  for (nq_Half* h = a->getNext(); h != a; h = h->getNext()) {
    const nq_Vertex* o = h->getVertex();
    if (o == beside1 || o == beside2) continue;
    if (std::find(neighbours.begin(), neighbours.end(), o) != neighbours.end())
      fanFrom.push_back(h->getPrev());
  }
  nq_Half* toK = a;
  for (nq_Half* h : fanFrom) {
    nq_Edge* made = separateLoop(h, toK);
    if (!made) return false;
    toK = made->getRight();
  }
  return moveVertex(K, position);
}
