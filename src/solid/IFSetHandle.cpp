#include <nq/solid/IFSetHandle.h>

#include <cstdio>
#include <string>

#include <nq/base/Error.h>
#include <nq/solid/DataBase.h>

namespace {
const char* const kClass = "nq_IFSetHandle";

void link(nq_Half* a, nq_Half* b) {
  a->setNext(b);
  b->setPrev(a);
}

// "Edge ID ... ", "VID ... " and both end positions of an edge, as the diagnostics print them.
std::string describeEdge(const nq_Edge& e) {
  const nq_Vertex* r = e.getLeft()->getVertex();
  const nq_Vertex* l = e.getRight()->getVertex();
  const nq_Vector& rp = r->getPosition();
  const nq_Vector& lp = l->getPosition();
  char text[512];
  std::snprintf(text, sizeof text,
                "Edge ID ... %d\nVID ... %d, %d\nRPosition ... (%g, %g, %g), "
                "LPosition ... (%g, %g, %g), ",
                e.getID(), r->getID(), l->getID(), rp.x, rp.y, rp.z, lp.x, lp.y, lp.z);
  return text;
}
}  // namespace

nq_IFSetHandle::nq_IFSetHandle(nq_DataBase* store) : store_(store) {}

nq_IFSetHandle::~nq_IFSetHandle() = default;

bool nq_IFSetHandle::fail() {
  store_->AllClear();
  return false;
}

bool nq_IFSetHandle::convert(const std::vector<nq_Vector>& positions,
                             const std::vector<std::vector<int>>& faces, bool closed) {
  if (!store_) return false;
  for (const nq_Vector& p : positions) store_->GetNewVertex()->setPosition(p);
  firstEdgeAt_.assign(static_cast<size_t>(store_->vertexStore().slotCount()), -1);
  edgesAt_.clear();
  edgeUse_.clear();
  looplessHalves_ = 0;
  if (closed) {
    size_t corners = 0;
    for (const std::vector<int>& face : faces) corners += face.size();
    edgesAt_.reserve(corners / 2 + 1);
    edgeUse_.reserve(corners / 2 + 1);
  }
  for (const std::vector<int>& face : faces) {
    if (!buildFace(face, closed)) return fail();
  }
  if (closed && (!SearchUndefLoop() || !store_->Check())) return fail();
  return true;
}

bool nq_IFSetHandle::buildFace(const std::vector<int>& face, bool closed) {
  if (face.empty()) {
    nq_ReportError(kClass, "convert", 1, "Empty Face Error.");
    return false;
  }
  faceHalves_.clear();
  mateHalves_.clear();
  const size_t n = face.size();
  for (size_t i = 0; i < n; ++i) {
    if (!DefineNewEH(face[i], face[(i + 1) % n], closed)) return false;
  }
  nq_Loop* loop = store_->GetNewLoop();
  for (size_t i = 0; i < n; ++i) {
    link(faceHalves_[i], faceHalves_[(i + 1) % n]);
    faceHalves_[i]->setLoop(loop);
  }
  loop->setOneHalf(faceHalves_.front());
  // The outer halves run the face backwards: the one leaving v(i+1) towards v(i) is followed
  // by the one leaving v(i) towards v(i-1).
  for (size_t i = 0; i < mateHalves_.size(); ++i) {
    link(mateHalves_[(i + 1) % n], mateHalves_[i]);
  }
  return true;
}

nq_Edge* nq_IFSetHandle::findEdge(int a, int b) const {
  const int low = a < b ? a : b, high = a < b ? b : a;
  for (int r = firstEdgeAt_[static_cast<size_t>(low - 1)]; r >= 0;) {
    const EdgeAtVertex& record = edgesAt_[static_cast<size_t>(r)];
    if (record.other == high) return record.edge;
    r = record.next;
  }
  return nullptr;
}

void nq_IFSetHandle::recordEdge(int a, int b, nq_Edge* edge) {
  const int low = a < b ? a : b, high = a < b ? b : a;
  int& first = firstEdgeAt_[static_cast<size_t>(low - 1)];
  edgesAt_.push_back({edge, high, first});
  first = static_cast<int>(edgesAt_.size()) - 1;
}

bool nq_IFSetHandle::DefineNewEH(int a, int b, bool closed) {
  nq_Vertex* va = store_->GetVData(a);
  nq_Vertex* vb = store_->GetVData(b);
  if (!va || !vb) {
    nq_ReportError(kClass, "DefineNewEH", 1, "No Exist Vertex Error.");
    return false;
  }
  if (closed) {
    if (nq_Edge* e = findEdge(a, b)) {
      int& uses = edgeUse_[static_cast<size_t>(e->getID() - 1)];
      if (++uses == 3) {
        nq_ReportError(kClass, "DefineNewEH", 2, describeEdge(*e));
        return false;
      }
      // The first face ran the edge from its left half's origin; a second face running it the
      // same way would get a half that does not start where its previous half ends.
      if (e->getLeft()->getVertex() == va) {
        nq_ReportError(kClass, "DefineNewEH", 3,
                       "Inconsistent Winding Error.\n" + describeEdge(*e));
        return false;
      }
      faceHalves_.push_back(e->getRight());
      --looplessHalves_;
      return true;
    }
  }
  nq_Half* first = store_->GetNewHalf();
  nq_Half* second = store_->GetNewHalf();
  nq_Edge* e = store_->GetNewEdge();
  first->setVertex(va);
  second->setVertex(vb);
  first->setEdge(e);
  second->setEdge(e);
  e->setLeft(first);
  e->setRight(second);
  va->setOneHalf(first);
  vb->setOneHalf(second);
  faceHalves_.push_back(first);
  if (closed) {
    recordEdge(a, b, e);
    ++looplessHalves_;
    const size_t slot = static_cast<size_t>(e->getID() - 1);
    if (slot == edgeUse_.size()) {
      edgeUse_.push_back(1);  // the usual case: IDs handed out in order
    } else {
      if (edgeUse_.size() < slot) edgeUse_.resize(slot + 1, 0);
      edgeUse_[slot] = 1;
    }
  } else {
    mateHalves_.push_back(second);
  }
  return true;
}

bool nq_IFSetHandle::SearchUndefLoop() {
  if (looplessHalves_ == 0) return true;  // a closed surface: nothing to walk
  // Per vertex: how many halves without a loop leave it, and the last such half.
  const size_t vertexSlots = store_->vertexStore().slotCount();
  std::vector<int> outCount(vertexSlots, 0);
  std::vector<nq_Half*> outHalf(vertexSlots, nullptr);
  const nq_ElementStore<nq_Half>& halves = store_->halfStore();
  std::vector<nq_Half*> loopless;  // in store order
  loopless.reserve(looplessHalves_);
  for (size_t i = 0; i < halves.slotCount(); ++i) {
    nq_Half* h = halves.slot(i);
    if (!h->isUsed() || h->getLoop()) continue;
    loopless.push_back(h);
    const size_t slot = static_cast<size_t>(h->getVertex()->getID() - 1);
    ++outCount[slot];
    outHalf[slot] = h;
  }
  // Each face corner gives its vertex one half in and one half out, and an edge shared by two
  // faces (in opposite directions) takes one of each, so every vertex has as many loopless
  // halves arriving as leaving: with exactly one leaving, each walk comes back to its start.
  std::vector<unsigned char> linked(halves.slotCount(), 0);
  for (nq_Half* start : loopless) {
    if (linked[static_cast<size_t>(start->getID() - 1)]) continue;
    nq_Half* h = start;
    do {
      const size_t end = static_cast<size_t>(h->getMate()->getVertex()->getID() - 1);
      if (outCount[end] != 1) {
        nq_ReportError(kClass, "SearchUndefLoop", 1, "Half Edge Count Error.");
        return false;
      }
      link(h, outHalf[end]);
      linked[static_cast<size_t>(h->getID() - 1)] = 1;
      h = outHalf[end];
    } while (h != start);
  }
  return true;
}
