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
  std::vector<std::vector<int>> triangles;
  std::vector<int> faceOfTriangle;
  shape_->triangles(materialIndex, triangles, faceOfTriangle);
  const std::vector<nq_Vector>& positions = shape_->getPositions();
  if (meshTexture_) {
    if (!meshTexture_->setTriNum(static_cast<int>(triangles.size()))) return false;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      for (int c = 0; c < 3; ++c) {
        const int vertex = triangles[t][c] - 1;
        const nq_TexCoord uv = textureCoord(*shape_, vertex);
        meshTexture_->setVertexPos(static_cast<int>(t), c, positions[vertex]);
        meshTexture_->setTextureCoord(static_cast<int>(t), c, uv.s, uv.t);
      }
    }
    return true;
  }
  std::vector<int> materials;
  const std::vector<int>& faceMaterials = shape_->getMaterials();
  if (static_cast<int>(faceMaterials.size()) == shape_->getFaceNum()) {
    materials.reserve(triangles.size());
    for (int face : faceOfTriangle) materials.push_back(faceMaterials[face]);
  }
  nq_ParserData* target = getTarget();
  target->clearAllCaches();
  if (!target->makeIFSet(&positions, &triangles, materials.empty() ? nullptr : &materials)) {
    return false;
  }
  if (ifsTexture_) {
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      for (int c = 0; c < 3; ++c) {
        ifsTexture_->setTextureCoord(static_cast<int>(t), c, textureCoord(*shape_, triangles[t][c] - 1));
      }
    }
  }
  return true;
}
