#include <nq/fileio/D3DXAnimation.h>
#include <nq/fileio/D3DXParser.h>
#include <nq/fileio/D3DXPropertyList.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/model/Tree.h>
#include <nq/shape/IndexFaceSet.h>

#include "D3DXParserState.h"

// The second half of a read: bones from the frame nodes, the skin map, and the mesh handed to
// the target.

namespace {

// The frame's matrix through its parent chain, unposed.
nq_Matrix restCombined(const nq_TreeData* frameNode) {
  nq_Matrix combined;
  for (const nq_TreeData* node = frameNode; node; node = nq_D3DXEnclosingFrame(node)) {
    combined = nq_D3DXPropertyList::of(node)->matrix * combined;
  }
  return combined;
}

// Texture coordinates count from the image's top in the file.
nq_TexCoord textureCoord(const nq_D3DXShapeParser& shape, int vertex) {
  const auto& coords = shape.getTextureCoords();
  if (vertex < 0 || static_cast<std::size_t>(vertex) >= coords.size()) return nq_TexCoord();
  return nq_TexCoord(coords[vertex].u, 1.0 - coords[vertex].v);
}

}  // namespace

void nq_D3DXParser::buildBones(State& state) {
  for (nq_TreeData* node : state.frameNodes) {
    nq_D3DXPropertyList* list = nq_D3DXPropertyList::of(node);
    const nq_TreeData* parent = nq_D3DXEnclosingFrame(node);
    const int parentIndex = parent ? nq_D3DXPropertyList::of(parent)->frame : -1;
    list->frame = built_->addFrame(list->objectName, parentIndex, list->matrix);
  }
  const int vertexCount = shape_->getVertexNum();
  const nq_TreeData* meshFrame = nq_D3DXEnclosingFrame(state.meshNode);
  if (!state.skinWeights && meshFrame) {
    // Without skin weights the mesh moves rigidly with its frame; the offset undoes the rest
    // pose so that the unposed mesh stays where the file puts it.
    nq_D3DXSkinData skin;
    skin.boneName = nq_D3DXPropertyList::of(meshFrame)->objectName;
    skin.vertices.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) skin.vertices[i] = i;
    skin.weights.assign(static_cast<std::size_t>(vertexCount), 1.0);
    const nq_Matrix rest = restCombined(meshFrame);
    skin.offset = rest.isInvertible() ? invert(rest) : nq_Matrix();
    built_->addSkinData(std::move(skin));
  }
  skinned_ = !built_->getSkinData().empty();
  built_->setChunkTree(std::move(state.tree));
  built_->link(vertexCount);
}

bool nq_D3DXParser::buildOutput(int materialIndex) {
  std::vector<int> corners;
  std::vector<int> faceOfTriangle;
  shape_->triangles(materialIndex, corners, faceOfTriangle);
  const int triangleCount = static_cast<int>(faceOfTriangle.size());
  const std::vector<nq_Vector>& positions = shape_->getPositions();
  if (meshTexture_) {
    if (!meshTexture_->setTriNum(triangleCount)) return false;
    for (int t = 0; t < triangleCount; ++t) {
      for (int c = 0; c < 3; ++c) {
        const int vertex = corners[3 * t + c];
        const nq_TexCoord uv = textureCoord(*shape_, vertex);
        meshTexture_->setVertexPos(t, c, positions[vertex]);
        meshTexture_->setTextureCoord(t, c, uv.s, uv.t);
      }
    }
    return true;
  }
  std::vector<int> materials;
  const std::vector<int>& faceMaterials = shape_->getMaterials();
  if (static_cast<int>(faceMaterials.size()) == shape_->getFaceNum()) {
    materials.reserve(faceOfTriangle.size());
    for (int face : faceOfTriangle) materials.push_back(faceMaterials[face]);
  }
  nq_ParserData* target = getTarget();
  target->clearAllCaches();
  if (!buildShape(*target, corners, materials)) return false;
  if (ifsTexture_) {
    for (int t = 0; t < triangleCount; ++t) {
      for (int c = 0; c < 3; ++c) {
        ifsTexture_->setTextureCoord(t, c, textureCoord(*shape_, corners[3 * t + c]));
      }
    }
  }
  return true;
}

bool nq_D3DXParser::buildShape(nq_ParserData& target, const std::vector<int>& corners,
                               const std::vector<int>& materials) const {
  const std::vector<nq_Vector>& positions = shape_->getPositions();
  const int triangleCount = static_cast<int>(corners.size() / 3);
  if (target.getObjectKind() == NQ_OBJ_INDEX_FACE_SET) {
    // A mesh takes the flat index list as it is: no list per triangle to build.
    auto& mesh = static_cast<nq_IndexFaceSet&>(target);
    if (!mesh.makeIFSet(triangleCount, 3, corners, shape_->getVertexNum(), positions, 0)) return false;
    for (std::size_t t = 0; t < materials.size(); ++t) mesh.setElemMaterialID(static_cast<int>(t), materials[t]);
    return true;
  }
  std::vector<std::vector<int>> faces;
  faces.reserve(static_cast<std::size_t>(triangleCount));
  for (int t = 0; t < triangleCount; ++t) {
    faces.push_back({corners[3 * t] + 1, corners[3 * t + 1] + 1, corners[3 * t + 2] + 1});
  }
  return target.makeIFSet(&positions, &faces, materials.empty() ? nullptr : &materials);
}
