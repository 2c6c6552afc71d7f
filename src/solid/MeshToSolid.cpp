// Installs the mesh-to-solid conversion behind nq_IndexFaceSet::putSolid.
#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/Solid.h>

namespace {
bool putMeshInSolid(const nq_IndexFaceSet& mesh, nq_Solid* solid) {
  const int corners = mesh.getCornerCount();
  const int faceCount = mesh.getFaceSize();
  const std::vector<int>& indices = mesh.getFaceIndexArray();
  if (corners <= 0 || indices.size() < static_cast<size_t>(faceCount) * corners) return false;
  std::vector<nq_Vector> positions(mesh.getPositionArray().begin(),
                                   mesh.getPositionArray().end());
  std::vector<std::vector<int>> faces(static_cast<size_t>(faceCount));
  for (int f = 0; f < faceCount; ++f) {
    const auto first = indices.begin() + static_cast<std::ptrdiff_t>(f) * corners;
    faces[static_cast<size_t>(f)].assign(first, first + corners);
  }
  const std::vector<int>* materials =
      mesh.hasElemMaterialID() ? &mesh.getMaterialIndexArray() : nullptr;
  return solid->makeIFSet(positions, faces, 0, materials, 1);
}
}  // namespace

// Referenced by the link options of the solid layer, so that static linking keeps this object.
extern "C" const int nq_SolidMeshConversionAnchor = [] {
  nq_SetPutSolidHook(putMeshInSolid);
  return 1;
}();
