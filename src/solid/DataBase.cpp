#include <nq/solid/DataBase.h>

#include <nq/base/Error.h>

void nq_DataBase::AllClear() {
  vertices_.clear();
  halves_.clear();
  edges_.clear();
  loops_.clear();
}

void nq_DataBase::Resize(int vNum, int hNum, int eNum, int lNum) {
  vertices_.resize(vNum);
  halves_.resize(hNum);
  edges_.resize(eNum);
  loops_.resize(lNum);
}

namespace {

int idOf(const nq_Topology* t) { return t ? t->getID() : -1; }

// Runs fn on the live element id, or on every live element for -1; reports a dead ID.
template <typename T, typename Fn>
bool forElements(const nq_ElementStore<T>& store, int id, const char* function,
                 const char* message, Fn fn) {
  if (id != -1) {
    const T* element = store.get(id);
    if (!element) {
      nq_ReportError("nq_DataBase", function, 1, message);
      return false;
    }
    return fn(*element);
  }
  bool ok = true;
  for (const T* e = store.next(nullptr); e; e = store.next(e)) ok = fn(*e) && ok;
  return ok;
}

bool sameVertex(const nq_Vertex& a, const nq_Vertex& b) {
  return a.getPosition() == b.getPosition() && idOf(a.getOneHalf()) == idOf(b.getOneHalf());
}
bool sameHalf(const nq_Half& a, const nq_Half& b) {
  return idOf(a.getVertex()) == idOf(b.getVertex()) && idOf(a.getNext()) == idOf(b.getNext()) &&
         idOf(a.getPrev()) == idOf(b.getPrev()) && idOf(a.getEdge()) == idOf(b.getEdge()) &&
         idOf(a.getLoop()) == idOf(b.getLoop());
}
bool sameEdge(const nq_Edge& a, const nq_Edge& b) {
  return idOf(a.getLeft()) == idOf(b.getLeft()) && idOf(a.getRight()) == idOf(b.getRight());
}
bool sameLoop(const nq_Loop& a, const nq_Loop& b) {
  return idOf(a.getOneHalf()) == idOf(b.getOneHalf());
}

// Walks both stores' live elements in ID order pairwise.
template <typename T, typename Same>
bool sameKind(const nq_ElementStore<T>& a, const nq_ElementStore<T>& b, Same same) {
  if (a.count() != b.count()) return false;
  const T* x = a.next(nullptr);
  const T* y = b.next(nullptr);
  for (; x && y; x = a.next(x), y = b.next(y)) {
    if (x->getID() != y->getID() || !same(*x, *y)) return false;
  }
  return !x && !y;
}

}  // namespace

bool nq_DataBase::compare(const nq_DataBase& other) const {
  return sameKind(vertices_, other.vertices_, sameVertex) &&
         sameKind(halves_, other.halves_, sameHalf) && sameKind(edges_, other.edges_, sameEdge) &&
         sameKind(loops_, other.loops_, sameLoop);
}

void nq_DataBase::copy(const nq_DataBase& other) {
  if (&other == this) return;
  vertices_.mirror(other.vertices_);
  halves_.mirror(other.halves_);
  edges_.mirror(other.edges_);
  loops_.mirror(other.loops_);
  // Links are re-resolved by ID into this store.
  auto h = [this](const nq_Half* x) { return x ? GetHData(x->getID()) : nullptr; };
  for (const nq_Vertex* src = other.GetNextV(nullptr); src; src = other.GetNextV(src)) {
    nq_Vertex* v = GetVData(src->getID());
    v->copyFields(*src);
    v->setOneHalf(h(src->getOneHalf()));
  }
  for (const nq_Half* src = other.GetNextH(nullptr); src; src = other.GetNextH(src)) {
    nq_Half* x = GetHData(src->getID());
    x->setVertex(src->getVertex() ? GetVData(src->getVertex()->getID()) : nullptr);
    x->setNext(h(src->getNext()));
    x->setPrev(h(src->getPrev()));
    x->setEdge(src->getEdge() ? GetEData(src->getEdge()->getID()) : nullptr);
    x->setLoop(src->getLoop() ? GetLData(src->getLoop()->getID()) : nullptr);
  }
  for (const nq_Edge* src = other.GetNextE(nullptr); src; src = other.GetNextE(src)) {
    nq_Edge* e = GetEData(src->getID());
    e->copyFields(*src);
    e->setLeft(h(src->getLeft()));
    e->setRight(h(src->getRight()));
  }
  for (const nq_Loop* src = other.GetNextL(nullptr); src; src = other.GetNextL(src)) {
    nq_Loop* l = GetLData(src->getID());
    l->copyFields(*src);
    l->setOneHalf(h(src->getOneHalf()));
  }
}

bool nq_DataBase::VCheck(int id) const {
  return forElements(vertices_, id, "VCheck", "Vertex Admin Error.",
                     [](const nq_Vertex& v) { return v.Check(); });
}
bool nq_DataBase::HCheck(int id) const {
  return forElements(halves_, id, "HCheck", "Half Edge Admin Error.",
                     [](const nq_Half& h) { return h.Check(); });
}
bool nq_DataBase::ECheck(int id) const {
  return forElements(edges_, id, "ECheck", "Edge Admin Error.",
                     [](const nq_Edge& e) { return e.Check(); });
}
bool nq_DataBase::LCheck(int id) const {
  const int steps = GetHNum();
  return forElements(loops_, id, "LCheck", "Loop Admin Error",
                     [steps](const nq_Loop& l) { return l.Check(steps); });
}
bool nq_DataBase::Check() const {
  const bool v = VCheck(), h = HCheck(), e = ECheck(), l = LCheck();
  return v && h && e && l;
}

void nq_DataBase::VPrint(int id) const {
  forElements(vertices_, id, "VPrint", "Vertex Admin Error.",
              [](const nq_Vertex& v) { return v.Print(), true; });
}
void nq_DataBase::HPrint(int id) const {
  forElements(halves_, id, "HPrint", "Half Edge Admin Error.",
              [](const nq_Half& h) { return h.Print(), true; });
}
void nq_DataBase::EPrint(int id) const {
  forElements(edges_, id, "EPrint", "Edge Admin Error.",
              [](const nq_Edge& e) { return e.Print(), true; });
}
void nq_DataBase::LPrint(int id) const {
  forElements(loops_, id, "LPrint", "Loop Admin Error.",
              [](const nq_Loop& l) { return l.Print(), true; });
}
