#include "WriterPolygons.h"

#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/Solid.h>

nq_WriterPolygons::nq_WriterPolygons(const nq_IndexFaceSet* mesh, const nq_Solid* solid)
    : mesh_(mesh), solid_(solid) {
  if (!solid_) return;
  const nq_DataBase* store = solid_->getDataBase();
  if (!store) return;
  rankOfSlot_.assign(store->vertexStore().slotCount(), -1);
  vertices_.reserve(static_cast<std::size_t>(store->GetVNum()));
  for (const nq_Vertex* v = store->GetNextV(nullptr); v; v = store->GetNextV(v)) {
    rankOfSlot_[static_cast<std::size_t>(v->getID() - 1)] = static_cast<int>(vertices_.size());
    vertices_.push_back(v);
  }
}

int nq_WriterPolygons::vertexCount() const {
  return solid_ ? static_cast<int>(vertices_.size()) : mesh_ ? mesh_->getPosSize() : 0;
}

nq_Vector nq_WriterPolygons::position(int vertex) const {
  return solid_ ? vertices_[static_cast<std::size_t>(vertex)]->getPosition() : mesh_->getPosVec(vertex);
}

bool nq_WriterPolygons::forEach(const std::function<bool(const Polygon&)>& visit) const {
  return solid_ ? forEachLoop(visit) : !mesh_ || forEachFace(visit);
}

bool nq_WriterPolygons::forEachFace(const std::function<bool(const Polygon&)>& visit) const {
  const int corners = mesh_->getCornerCount();
  const std::vector<int>& indices = mesh_->getFaceIndexArray();
  std::vector<int> face(static_cast<std::size_t>(corners));
  for (int f = 0; f < mesh_->getFaceSize(); ++f) {
    const auto first = indices.begin() + static_cast<std::ptrdiff_t>(f) * corners;
    face.assign(first, first + corners);
    if (!visit(Polygon{face, nullptr, mesh_->getElemMaterialID(f)})) return false;
  }
  return true;
}

bool nq_WriterPolygons::forEachLoop(const std::function<bool(const Polygon&)>& visit) const {
  const nq_DataBase* store = solid_->getDataBase();
  if (!store) return true;
  // A cycle has at most one half per half of the store.
  const std::size_t maxCorners = static_cast<std::size_t>(store->GetHNum());
  std::vector<int> corners;
  for (nq_Loop* l = store->GetNextL(nullptr); l; l = store->GetNextL(l)) {
    corners.clear();
    const nq_Half* first = l->getOneHalf();
    const nq_Half* h = first;
    while (h) {
      const nq_Vertex* v = h->getVertex();
      if (!v || !store->ExistVertex(v) || corners.size() >= maxCorners) return false;
      corners.push_back(rankOfSlot_[static_cast<std::size_t>(v->getID() - 1)]);
      h = h->getNext();
      if (h == first) break;
    }
    if (first && h != first) return false;
    if (!visit(Polygon{corners, l, l->getMaterialID()})) return false;
  }
  return true;
}
