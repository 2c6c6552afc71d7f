#include "NativeRecords.h"

#include <cmath>

#include <nq/solid/DataBase.h>

namespace {

bool within(int id, int count) { return id >= 1 && id <= count; }
bool idFits(int id, int slot) { return id == slot + 1 || id == -1; }
bool modeFits(int mode) { return mode >= 0 && mode <= 255; }
// A link that may be missing: kept when it names an element, else none.
void optional(int& link, int count) {
  if (!within(link, count)) link = -1;
}

}  // namespace

bool nq_NativeRecords::checkVertex(Vertex& v, int slot) const {
  if (!idFits(v.id, slot) || !modeFits(v.mode)) return false;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) ||
      !std::isfinite(v.size)) {
    return false;
  }
  optional(v.half, counts[HALF]);
  return true;
}

bool nq_NativeRecords::checkHalf(Half& h, int slot) const {
  if (!idFits(h.id, slot)) return false;
  if (h.vertex != -1 && !within(h.vertex, counts[VERTEX])) return false;
  optional(h.next, counts[HALF]);
  optional(h.prev, counts[HALF]);
  optional(h.loop, counts[LOOP]);
  return true;
}

bool nq_NativeRecords::checkEdge(Edge& e, int slot) const {
  if (!idFits(e.id, slot) || !std::isfinite(e.width)) return false;
  if (e.left == -1) {  // a freed slot: skipped when building, so its other link means nothing
    e.right = -1;
    return true;
  }
  if (!modeFits(e.mode) || !within(e.left, counts[HALF])) return false;
  return e.right == -1 || within(e.right, counts[HALF]);
}

bool nq_NativeRecords::checkLoop(Loop& l, int slot) const {
  if (!idFits(l.id, slot) || !modeFits(l.mode)) return false;
  return l.half == -1 || within(l.half, counts[HALF]);
}

bool nq_NativeRecords::checkFreeLists() const {
  for (int kind = 0; kind < 4; ++kind) {
    std::vector<unsigned char> seen(static_cast<std::size_t>(counts[kind]), 0);
    for (int id : freeLists[kind]) {
      if (!within(id, counts[kind]) || seen[id - 1]) return false;
      seen[id - 1] = 1;
    }
  }
  return true;
}

int nq_NativeRecords::deadLink() const {
  std::array<std::vector<unsigned char>, 4> dead;
  for (int kind = 0; kind < 4; ++kind) {
    dead[kind].assign(static_cast<std::size_t>(counts[kind]) + 1, 0);
    for (int id : freeLists[kind]) dead[kind][id] = 1;
  }
  // -1 links are fine; so are all links of a freed element.
  const auto bad = [&](int kind, int id) { return id > 0 && dead[kind][id]; };
  for (const Vertex& v : vertices) {
    if (v.id > 0 && !dead[VERTEX][v.id] && bad(HALF, v.half)) return VERTEX;
  }
  // A live half also needs its origin (loops walk it); a freed one is written without. Every
  // slot that is not on the free list is live once built, whatever its record's ID says.
  for (std::size_t i = 0; i < halves.size(); ++i) {
    const Half& h = halves[i];
    if (dead[HALF][i + 1]) continue;
    if (h.vertex <= 0 || (h.id > 0 && (bad(VERTEX, h.vertex) || bad(HALF, h.next) ||
                                       bad(HALF, h.prev) || bad(LOOP, h.loop)))) {
      return HALF;
    }
  }
  for (const Edge& e : edges) {
    if (e.id > 0 && !dead[EDGE][e.id] && (bad(HALF, e.left) || bad(HALF, e.right))) return EDGE;
  }
  for (const Loop& l : loops) {
    if (l.id > 0 && !dead[LOOP][l.id] && bad(HALF, l.half)) return LOOP;
  }
  return -1;
}

void nq_NativeRecords::build(nq_DataBase& store) const {
  store.AllClear();
  store.Resize(counts[VERTEX], counts[HALF], counts[EDGE], counts[LOOP]);
  const auto half = [&store](int id) { return id > 0 ? store.GetHData(id) : nullptr; };
  for (int i = 0; i < counts[VERTEX]; ++i) {
    const Vertex& r = vertices[i];
    nq_Vertex* v = store.GetVData(i + 1);
    v->setOneHalf(half(r.half));
    v->setPosition(nq_Vector(r.x, r.y, r.z));
    v->setMaterialID(r.material);
    v->setMaterialMode(static_cast<std::uint8_t>(r.mode));
    v->setDrawSize(r.size);
  }
  for (int i = 0; i < counts[HALF]; ++i) {
    const Half& r = halves[i];
    nq_Half* h = store.GetHData(i + 1);
    h->setVertex(r.vertex > 0 ? store.GetVData(r.vertex) : nullptr);
    h->setNext(half(r.next));
    h->setPrev(half(r.prev));
    h->setLoop(r.loop > 0 ? store.GetLData(r.loop) : nullptr);
    h->setEdge(nullptr);
  }
  for (int i = 0; i < counts[EDGE]; ++i) {
    const Edge& r = edges[i];
    nq_Edge* e = store.GetEData(i + 1);
    e->setLeft(nullptr);
    e->setRight(nullptr);
    if (r.left == -1) continue;
    e->setLeft(half(r.left));
    e->setRight(half(r.right));
    if (e->getLeft()) e->getLeft()->setEdge(e);
    if (e->getRight()) e->getRight()->setEdge(e);
    e->setMaterialID(r.material);
    e->setMaterialMode(static_cast<std::uint8_t>(r.mode));
    e->setDrawWidth(r.width);
  }
  for (int i = 0; i < counts[LOOP]; ++i) {
    const Loop& r = loops[i];
    nq_Loop* l = store.GetLData(i + 1);
    l->setOneHalf(half(r.half));
    l->setMaterialID(r.material);
    l->setMaterialMode(static_cast<std::uint8_t>(r.mode));
  }
  // Freeing in file order rebuilds each free list in its saved order.
  for (int id : freeLists[VERTEX]) store.EraseVertex(id);
  for (int id : freeLists[HALF]) store.EraseHalf(id);
  for (int id : freeLists[EDGE]) store.EraseEdge(id);
  for (int id : freeLists[LOOP]) store.EraseLoop(id);
}
