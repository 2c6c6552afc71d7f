#pragma once

#include <vector>

#include <nq/fileio/ParserBase.h>
#include <nq/math/Matrix.h>
#include <nq/math/Vector.h>

class nq_D3DXText;
class nq_TreeData;

// The mesh of a DirectX file: positions, faces (0-based corner lists), texture coordinates
// per vertex, a material index per face and the matrix of the frame the mesh sits in.
class nq_D3DXShapeParser : public nq_ParserBase {
 public:
  struct TexturePair {
    double u, v;
  };

  // Takes the matrix of the frame node enclosing the mesh node; false (reported) without one.
  bool SetFrameMatrix(const nq_TreeData* meshNode);
  // Reads the body of a "Mesh" template (vertex and face lists) from `text`; false (reported)
  // when a count or index is out of range or a value is missing.
  bool ReadMeshData(nq_D3DXText& text, const nq_TreeData* meshNode);
  // The body of "MeshTextureCoords" and "MeshMaterialList"; false when malformed (the caller
  // reports).
  bool ReadTextureCoords(nq_D3DXText& text);
  bool ReadMaterialList(nq_D3DXText& text);

  // The size of the file being read: lists are reserved up to what it can hold.
  void setSizeHint(long long bytes) { sizeHint_ = bytes > 0 ? bytes : 0; }

  bool hasMesh() const { return meshRead_; }
  int getVertexNum() const { return static_cast<int>(positions_.size()); }
  int getFaceNum() const { return static_cast<int>(faceStarts_.size()) - 1; }
  const std::vector<nq_Vector>& getPositions() const { return positions_; }
  // Corners of face f: getFaceIndices()[getFaceStarts()[f] .. getFaceStarts()[f + 1]).
  const std::vector<int>& getFaceStarts() const { return faceStarts_; }
  const std::vector<int>& getFaceIndices() const { return faceIndices_; }
  const std::vector<TexturePair>& getTextureCoords() const { return textureCoords_; }
  const std::vector<int>& getMaterials() const { return materials_; }
  const nq_Matrix& getFrameMatrix() const { return frameMatrix_; }

  // The triangles of the faces in file order, three 0-based corners each, every face split
  // into the fan (0, i, i + 1); with materialIndex >= 0 and a material per face only that
  // material's. `faceOfTriangle` receives the file face of each triangle.
  void triangles(int materialIndex, std::vector<int>& corners, std::vector<int>& faceOfTriangle) const;

  // The mesh data through nq_PrintError.
  void Print() const;

 protected:
  const char* className() const override { return "nq_D3DXShapeParser"; }

 private:
  bool readVertices(nq_D3DXText& text);
  bool readFaces(nq_D3DXText& text);

  std::vector<nq_Vector> positions_;
  std::vector<int> faceStarts_{0};
  std::vector<int> faceIndices_;
  std::vector<TexturePair> textureCoords_;
  std::vector<int> materials_;
  nq_Matrix frameMatrix_;
  bool meshRead_ = false;
  long long sizeHint_ = 0;
};
