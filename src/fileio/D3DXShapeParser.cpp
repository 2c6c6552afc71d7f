#include <nq/fileio/D3DXShapeParser.h>

#include <algorithm>
#include <climits>

#include <nq/base/AllocationLimit.h>
#include <nq/base/Error.h>
#include <nq/fileio/D3DXPropertyList.h>

#include "D3DXText.h"

namespace {

constexpr const char* kClass = "nq_D3DXShapeParser";
// More corners than this in one face cannot be meant.
constexpr int kMaxCorners = 65535;

bool countAllowed(nq_D3DXText& text, int& n, std::size_t elementSize) {
  return text.count(n, INT_MAX - 1) && nq_AllocationAllowed(static_cast<std::size_t>(n), elementSize);
}

// No more entries than a file of `bytes` can hold, at `bytesPerEntry` each at least.
std::size_t reservable(int count, long long bytes, long long bytesPerEntry) {
  return static_cast<std::size_t>(std::min<long long>(count, bytes / bytesPerEntry));
}

}  // namespace

bool nq_D3DXShapeParser::SetFrameMatrix(const nq_TreeData* meshNode) {
  const nq_D3DXPropertyList* frame =
      meshNode ? nq_D3DXPropertyList::of(meshNode->getParent()) : nullptr;
  if (!frame) {
    nq_ReportError(kClass, "SetFrameMatrix", 1);
    return false;
  }
  frameMatrix_ = frame->matrix;
  return true;
}

bool nq_D3DXShapeParser::ReadMeshData(nq_D3DXText& text, const nq_TreeData* meshNode) {
  int code = 0;
  if (!SetFrameMatrix(meshNode)) {
    code = 1;
  } else if (!readVertices(text)) {
    code = 2;
  } else if (!readFaces(text)) {
    code = 3;
  }
  if (code) {
    nq_ReportError(kClass, "ReadMeshData", code);
    return false;
  }
  meshRead_ = true;
  return true;
}

bool nq_D3DXShapeParser::readVertices(nq_D3DXText& text) {
  int n = 0;
  if (!countAllowed(text, n, sizeof(nq_Vector))) return false;
  positions_.clear();
  positions_.reserve(reservable(n, sizeHint_, 6));  // "0;0;0;"
  for (int i = 0; i < n; ++i) {
    double v[3];
    for (double& x : v) {
      if (!text.number(x)) return false;
    }
    positions_.emplace_back(v[0], v[1], v[2]);
  }
  return true;
}

bool nq_D3DXShapeParser::readFaces(nq_D3DXText& text) {
  int n = 0;
  if (!countAllowed(text, n, 3 * sizeof(int))) return false;
  faceStarts_.assign(1, 0);
  faceIndices_.clear();
  faceStarts_.reserve(reservable(n, sizeHint_, 8) + 1);  // "3;0,0,0;"
  faceIndices_.reserve(3 * reservable(n, sizeHint_, 8));
  const int vertexCount = getVertexNum();
  for (int f = 0; f < n; ++f) {
    int corners = 0;
    if (!text.count(corners, kMaxCorners) || corners < 3) return false;
    for (int c = 0; c < corners; ++c) {
      int index = 0;
      if (!text.integer(index) || index < 0 || index >= vertexCount) return false;
      faceIndices_.push_back(index);
    }
    faceStarts_.push_back(static_cast<int>(faceIndices_.size()));
  }
  return true;
}

bool nq_D3DXShapeParser::ReadTextureCoords(nq_D3DXText& text) {
  int n = 0;
  if (!countAllowed(text, n, sizeof(TexturePair))) return false;
  textureCoords_.clear();
  for (int i = 0; i < n; ++i) {
    TexturePair pair{};
    if (!text.number(pair.u) || !text.number(pair.v)) return false;
    textureCoords_.push_back(pair);
  }
  return true;
}

bool nq_D3DXShapeParser::ReadMaterialList(nq_D3DXText& text) {
  int materialCount = 0;
  int faceCount = 0;
  if (!text.count(materialCount, INT_MAX - 1) || !countAllowed(text, faceCount, sizeof(int))) {
    return false;
  }
  materials_.clear();
  for (int f = 0; f < faceCount; ++f) {
    int material = 0;
    if (!text.integer(material) || material < 0 || material >= materialCount) return false;
    materials_.push_back(material);
  }
  return true;
}

void nq_D3DXShapeParser::triangles(int materialIndex, std::vector<int>& out,
                                   std::vector<int>& faceOfTriangle) const {
  const int faceCount = getFaceNum();
  const bool filter = materialIndex >= 0 && static_cast<int>(materials_.size()) == faceCount;
  out.clear();
  faceOfTriangle.clear();
  out.reserve(faceIndices_.size());
  faceOfTriangle.reserve(faceIndices_.size() / 3);
  for (int f = 0; f < faceCount; ++f) {
    if (filter && materials_[f] != materialIndex) continue;
    const int* corners = &faceIndices_[faceStarts_[f]];
    const int count = faceStarts_[f + 1] - faceStarts_[f];
    for (int i = 1; i + 1 < count; ++i) {
      out.insert(out.end(), {corners[0], corners[i], corners[i + 1]});
      faceOfTriangle.push_back(f);
    }
  }
}

void nq_D3DXShapeParser::Print() const {
  nq_PrintError("vsize = %d", getVertexNum());
  for (int i = 0; i < getVertexNum(); ++i) {
    const nq_Vector& p = positions_[i];
    nq_PrintError("v[%d]\t= (%f, %f, %f)", i, p.x, p.y, p.z);
  }
  nq_PrintError("fSize = %d", getFaceNum());
  for (int f = 0; f < getFaceNum(); ++f) {
    std::string line = "f[" + std::to_string(f) + "]\t= (";
    for (int k = faceStarts_[f]; k < faceStarts_[f + 1]; ++k) {
      if (k > faceStarts_[f]) line += ", ";
      line += std::to_string(faceIndices_[k]);
    }
    nq_PrintError("%s)", line.c_str());
  }
  nq_PrintError("tSize = %d", static_cast<int>(textureCoords_.size()));
  for (std::size_t i = 0; i < textureCoords_.size(); ++i) {
    nq_PrintError("t[%d]\t= (%f, %f)", static_cast<int>(i), textureCoords_[i].u, textureCoords_[i].v);
  }
  nq_PrintError("mSize = %d", static_cast<int>(materials_.size()));
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    nq_PrintError("m[%d]\t = %d", static_cast<int>(i), materials_[i]);
  }
}
