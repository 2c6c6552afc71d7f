#include "viewer/MeshMerge.h"

#include <nq/fileio/MeshLists.h>
#include <nq/fileio/ParserBase.h>

namespace nqview {

namespace {

// Hands gathered polygon lists to a mesh the way the readers do.
class ListBuilder : public nq_ParserBase {
 public:
  bool build(nq_MeshLists& lists, nq_IndexFaceSet& mesh) {
    setTarget(&mesh);
    return buildTarget(lists, 1);
  }

 protected:
  const char* className() const override { return "nqview"; }
};

void copyPalette(const nq_Palette& palette, nq_IndexFaceSet& mesh) {
  for (const nq_Material& material : palette.getMaterialVector()) mesh.pushPalette(material);
}

bool finish(nq_MeshLists& lists, nq_IndexFaceSet& mesh, std::string& error) {
  if (lists.faces.empty()) {
    error = "there is no face to show";
    return false;
  }
  ListBuilder builder;
  if (!builder.build(lists, mesh)) {
    error = "the faces do not make a mesh";
    return false;
  }
  return true;
}

}  // namespace

bool meshFromStore(const nq_DataBase& store, const nq_Palette& palette, nq_IndexFaceSet& mesh,
                   std::string& error) {
  nq_MeshLists lists(false);
  // Vertex IDs may have gaps (freed elements); the mesh numbers the live ones densely.
  std::vector<int> indexOf(store.vertexStore().slotCount() + 1, 0);
  for (const nq_Vertex* v = store.GetNextV(nullptr); v; v = store.GetNextV(v)) {
    indexOf[v->getID()] = lists.addVertex(v->getPosition());
  }
  const int paletteSize = palette.getSize();
  const int maxSteps = store.GetHNum();
  for (const nq_Loop* loop = store.GetNextL(nullptr); loop; loop = store.GetNextL(loop)) {
    std::vector<int> face;
    const nq_Half* first = loop->getOneHalf();
    const nq_Half* h = first;
    // A cycle that does not come back within the store's halves is broken: it is skipped.
    for (int step = 0; h && step <= maxSteps; ++step) {
      const nq_Vertex* v = h->getVertex();
      if (!v || v->getID() <= 0 || v->getID() >= static_cast<int>(indexOf.size())) break;
      face.push_back(indexOf[v->getID()]);
      h = h->getNext();
      if (h == first) break;
    }
    if (h != first || face.size() < 3) continue;
    int material = loop->getMaterialID();
    if (paletteSize > 0 && (material < 0 || material >= paletteSize)) material = 0;
    lists.addFace(std::move(face), paletteSize > 0 ? material : -1);
  }
  if (!finish(lists, mesh, error)) return false;
  copyPalette(palette, mesh);
  return true;
}

bool mergeMeshes(const std::vector<std::unique_ptr<nq_IndexFaceSet>>& meshes, bool sharedPalette,
                 nq_IndexFaceSet& merged, std::string& error) {
  nq_MeshLists lists(false);
  nq_Palette palette;
  bool anyMaterials = false;
  for (const auto& mesh : meshes) anyMaterials = anyMaterials || mesh->getPaletteSize() > 0;
  for (const auto& mesh : meshes) {
    const int base = lists.vertexCount();
    const int paletteBase = sharedPalette ? 0 : palette.getSize();
    for (int v = 0; v < mesh->getPosSize(); ++v) lists.addVertex(mesh->getPosVec(v));
    const bool perFace = mesh->hasElemMaterialID();
    for (int f = 0; f < mesh->getFaceSize(); ++f) {
      std::vector<int> face = mesh->getFaceData(f);
      for (int& index : face) index += base + 1;
      int material = -1;
      if (anyMaterials) {
        const int own = perFace ? mesh->getElemMaterialID(f) : 0;
        material = mesh->getPaletteSize() > 0 && own >= 0 && own < mesh->getPaletteSize()
                       ? paletteBase + own
                       : 0;
      }
      lists.addFace(std::move(face), material);
    }
    if (sharedPalette && palette.getSize() > 0) continue;
    for (const nq_Material& material : mesh->getMaterialVector()) palette.pushPalette(material);
  }
  if (anyMaterials && palette.getSize() == 0) palette.pushPalette(nq_Material());
  if (!finish(lists, merged, error)) return false;
  copyPalette(palette, merged);
  return true;
}

}  // namespace nqview
