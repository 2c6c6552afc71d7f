#include <nq/fileio/MeshLists.h>
#include <nq/fileio/ParserBase.h>
#include <nq/shape/ParserData.h>

namespace {

// True when the polygons are not all triangles or all quadrilaterals.
bool needsTriangles(const nq_MeshLists& lists) {
  const std::size_t corners = lists.faces.front().size();
  if (corners != 3 && corners != 4) return true;
  for (const std::vector<int>& face : lists.faces) {
    if (face.size() != corners) return true;
  }
  return false;
}

// Replaces every polygon by the fan of triangles (0, i, i + 1); materials follow.
void splitIntoTriangles(nq_MeshLists& lists) {
  std::vector<std::vector<int>> faces;
  std::vector<int> materials;
  for (std::size_t f = 0; f < lists.faces.size(); ++f) {
    const std::vector<int>& face = lists.faces[f];
    for (std::size_t i = 1; i + 1 < face.size(); ++i) {
      faces.push_back({face[0], face[i], face[i + 1]});
      if (lists.hasMaterials()) materials.push_back(lists.materials[f]);
    }
  }
  lists.faces.swap(faces);
  lists.materials.swap(materials);
}

}  // namespace

nq_FilePtr nq_ParserBase::beginRead(const std::string& fileName) {
  if (!target_) {
    reportError(NO_TARGET);
    return nullptr;
  }
  target_->clearAllCaches();
  nq_FilePtr file = openFile(fileName, "rb");
  if (!file) reportError(FILE_OPEN_ERROR);
  return file;
}

bool nq_ParserBase::buildTarget(nq_MeshLists& lists, int closed) {
  if (lists.faces.empty() || !lists.indicesValid()) return reportError(DATA_ERROR);
  lists.releaseMergeTable();
  if (target_->getObjectKind() == NQ_OBJ_INDEX_FACE_SET && needsTriangles(lists)) {
    splitIntoTriangles(lists);
  }
  const std::vector<int>* materials = lists.hasMaterials() ? &lists.materials : nullptr;
  if (!target_->makeIFSet(&lists.positions, &lists.faces, materials, closed)) {
    return reportError(BUILD_ERROR);
  }
  return true;
}
