#include <nq/solid/Reference.h>

namespace {

// Calls fn on each half leaving v, in the order h := mate(h).next from v's one half; stops at a
// broken fan and after `limit` halves.
template <typename Fn>
void forHalvesAround(const nq_Vertex* v, int limit, Fn fn) {
  nq_Half* const start = v ? v->getOneHalf() : nullptr;
  nq_Half* h = start;
  for (int steps = 0; h && steps < limit; ++steps) {
    fn(h);
    nq_Half* mate = h->getMate();
    h = mate ? mate->getNext() : nullptr;
    if (h == start) break;
  }
}

// Calls fn on each half of l's cycle from its one half, at most `limit` of them.
template <typename Fn>
void forHalvesOn(const nq_Loop* l, int limit, Fn fn) {
  nq_Half* const start = l ? l->getOneHalf() : nullptr;
  nq_Half* h = start;
  for (int steps = 0; h && steps < limit; ++steps) {
    fn(h);
    h = h->getNext();
    if (h == start) break;
  }
}

}  // namespace

int nq_ReferenceL1::getEdgeStatus(const nq_Edge* e) const {
  if (!e) return 0;
  const int sides = (getLeftLOnE(e) ? 1 : 0) + (getRightLOnE(e) ? 1 : 0);
  return sides == 0 ? NQ_UNDEF_EDGE : sides == 1 ? NQ_HALFDEF_EDGE : NQ_BOTHDEF_EDGE;
}

nq_Vertex* nq_ReferenceL2::getOneNeighborVOnV(const nq_Vertex* v) const {
  return getVOnH(getMateHOnH(getOneHOnV(v)));
}

int nq_ReferenceL2::getENumOnV(const nq_Vertex* v) const {
  int count = 0;
  forHalvesAround(v, walkLimit(), [&count](nq_Half*) { ++count; });
  return count;
}

int nq_ReferenceL2::getVNumOnL(const nq_Loop* l) const {
  int count = 0;
  forHalvesOn(l, walkLimit(), [&count](nq_Half*) { ++count; });
  return count;
}

nq_Loop* nq_ReferenceL2::getNeighborLOnLH(const nq_Loop* l, const nq_Half* h) const {
  if (!l || !h || h->getLoop() != l) return nullptr;
  nq_Loop* across = getParentLOnH(h->getMate());
  return across != l ? across : nullptr;
}

std::vector<nq_Half*> nq_ReferenceL3::getAllHOnV(const nq_Vertex* v) const {
  std::vector<nq_Half*> list;
  forHalvesAround(v, walkLimit(), [&list](nq_Half* h) { list.push_back(h); });
  return list;
}

std::vector<nq_Edge*> nq_ReferenceL3::getAllEOnV(const nq_Vertex* v) const {
  std::vector<nq_Edge*> list;
  forHalvesAround(v, walkLimit(), [&list](nq_Half* h) { list.push_back(h->getEdge()); });
  return list;
}

std::vector<nq_Loop*> nq_ReferenceL3::getAllLOnV(const nq_Vertex* v) const {
  std::vector<nq_Loop*> list;
  forHalvesAround(v, walkLimit(), [&list](nq_Half* h) {
    if (h->getLoop()) list.push_back(h->getLoop());
  });
  return list;
}

std::vector<nq_Vertex*> nq_ReferenceL3::getAllVOnL(const nq_Loop* l) const {
  std::vector<nq_Vertex*> list;
  forHalvesOn(l, walkLimit(), [&list](nq_Half* h) { list.push_back(h->getVertex()); });
  return list;
}

std::vector<nq_Half*> nq_ReferenceL3::getAllHOnL(const nq_Loop* l) const {
  std::vector<nq_Half*> list;
  forHalvesOn(l, walkLimit(), [&list](nq_Half* h) { list.push_back(h); });
  return list;
}

std::vector<nq_Edge*> nq_ReferenceL3::getAllEOnL(const nq_Loop* l) const {
  std::vector<nq_Edge*> list;
  forHalvesOn(l, walkLimit(), [&list](nq_Half* h) { list.push_back(h->getEdge()); });
  return list;
}
