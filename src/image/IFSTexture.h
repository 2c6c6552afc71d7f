#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/image/Texture.h>
#include <nq/math/Vector.h>

class nq_IndexFaceSet;
class nq_IFSAnimation;

// An indexed face set with one texture coordinate per vertex, stored already scaled into the
// image's buffer. All corners that share a vertex share its coordinate, so a vertex that needs
// two coordinates exists twice in the mesh. The mesh readers that split such vertices record,
// per vertex as first numbered, the copies they appended (the split-vertex lists); moving a
// vertex through this class moves its copies along, and the normals along such a seam can be
// joined so that it shades as if the surface were continuous.
class nq_IFSTexture : public nq_Texture {
 public:
  explicit nq_IFSTexture(nq_Image* image = nullptr);
  ~nq_IFSTexture() override;

  // Resets the image, material and attribute state and empties the coordinates and the
  // split-vertex lists; the mesh stays.
  void init() override;

  nq_IndexFaceSet* getIFS() const { return mesh_.get(); }

  // Stores the coordinate, relative to the image, at the corner's vertex scaled into the
  // buffer. Only with an image whose buffer is at least 64 x 64 and for a corner of a built
  // mesh; otherwise nothing happens and false is returned, without a report.
  bool setTextureCoord(int face, int corner, const nq_TexCoord& coord);
  // The stored (scaled) coordinate of the corner's vertex.
  nq_TexCoord getTextureCoord(int face, int corner) const;
  // Entry i belongs to vertex i; it may be shorter than the mesh's vertex list.
  const std::vector<nq_TexCoord>& getTexCoordArray() const { return coords_; }

  void setConnectMode(bool on) { connectMode_ = on ? 1 : 0; }
  bool getConnectMode() const { return connectMode_ != 0; }

  // List v: 0-based indices of the copies of vertex v, in creation order. The mesh readers fill
  // them; other builds leave none.
  const std::vector<std::vector<int>>& getSplitVertexLists() const { return splitLists_; }
  void setSplitVertexLists(std::vector<std::vector<int>> lists) { splitLists_ = std::move(lists); }
  // Gives every split vertex and its copies the normalised sum of their vertex normals. The
  // mesh readers call it after a successful read when the connect mode is on.
  void joinSplitNormals();

  // Moves vertex - base and then each of its copies; false when vertex - base has no
  // split-vertex list (always, when the mesh was not split) or when a move fails.
  bool moveVPosition(int vertex, const nq_Vector& position, int base = 0);
  bool moveVPosition(int vertex, double x, double y, double z, int base = 0);
  bool moveVPosition(int vertex, const double* position, int base = 0);

  // Mesh files (installed by the file-format layer; "Format Not Supported." without it). After
  // an MQO read with the connect mode on, the normals along split seams are joined. A DirectX
  // file with an animation leaves the mesh posed at time -1 (its rest pose). The object name
  // of a DirectX read is not used: such a file holds one mesh.
  bool readMQOFile(const std::string& fileName, const std::string& objectName,
                   int materialIndex = -1, bool uvSplit = true);
  bool readMQOData(const std::string& buffer, const std::string& objectName,
                   int materialIndex = -1, bool uvSplit = true);
  bool readD3DXFile(const std::string& fileName, const std::string& objectName = std::string(),
                    int materialIndex = -1);

  void setAnimationTime(double time);
  void setAnimation(std::unique_ptr<nq_IFSAnimation> animation);
  nq_IFSAnimation* getAnimation();

  // Takes over another indexed-mesh texture: a clone of its mesh, its image (the pixels copied
  // into this texture's own image when it uses its own, else the same outside image), its
  // coordinates and split-vertex lists. Nothing happens for null or for this texture itself.
  void copyTexture(nq_IFSTexture* other);

 private:
  std::unique_ptr<nq_IndexFaceSet> mesh_;
  std::vector<nq_TexCoord> coords_;
  std::vector<std::vector<int>> splitLists_;
  unsigned char connectMode_ = 1;
};
