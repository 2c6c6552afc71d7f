#pragma once

#include <string>
#include <vector>

#include <nq/image/Texture.h>
#include <nq/math/Vector.h>

class nq_IndexFaceSet;

// A free list of textured triangles: triangle i uses positions and coordinates 3i, 3i + 1,
// 3i + 2. Coordinates are relative to the image. Setting anything on a triangle at or beyond
// the count first grows the list to that triangle.
class nq_MeshTexture : public nq_Texture {
 public:
  explicit nq_MeshTexture(nq_Image* image = nullptr);
  ~nq_MeshTexture() override;

  // Resets the image, material and attribute state and empties the triangle list.
  void init() override;

  // Resizes both arrays to 3n entries; new positions are (0, 0, 0), new coordinates (0, 0).
  bool setTriNum(int n);
  int getTriNum() const { return triNum_; }

  bool setVertexPos(int triangle, int vertex, double x, double y, double z);
  bool setVertexPos(int triangle, int vertex, const nq_Vector& position);
  bool setTriPos(int triangle, const std::vector<nq_Vector>& positions);
  bool setTriPos(int triangle, const nq_Vector* positions);
  bool setTextureCoord(int triangle, int vertex, double s, double t);
  bool setTextureCoord(int triangle, int vertex, float s, float t);
  bool setTriTextureCoord(int triangle, const std::vector<nq_TexCoord>& coords);
  bool setTriTextureCoord(int triangle, const nq_TexCoord* coords);

  nq_Vector getVertexPos(int triangle, int vertex) const;
  nq_TexCoord getTextureCoord(int triangle, int vertex) const;

  // Three entries per triangle, for the drawer.
  const std::vector<nq_Vector>& getPositionArray() const { return positions_; }
  const std::vector<nq_TexCoord>& getTexCoordArray() const { return coords_; }

  // Reads the object's faces of every material from an MQO file (installed by the file-format
  // layer; "Format Not Supported." without it).
  bool readMQOFile(const std::string& fileName, const std::string& objectName, bool uvSplit = true);

  // Builds `mesh` with one triangle per texture triangle and three vertices of its own each.
  bool putIndexFaceSet(nq_IndexFaceSet* mesh) const;

 private:
  // Grows the list so that `triangle` exists; false only when memory runs out.
  bool reach(int triangle);
  bool storePos(int triangle, int vertex, const nq_Vector& position);

  int triNum_ = 0;
  std::vector<nq_Vector> positions_;
  std::vector<nq_TexCoord> coords_;
};
