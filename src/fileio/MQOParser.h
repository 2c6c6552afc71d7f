#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nq/appearance/Material.h>
#include <nq/fileio/ParserBase.h>
#include <nq/image/Texture.h>
#include <nq/math/Vector.h>
#include <nq/model/Tree.h>

class nq_IFSTexture;
class nq_MeshTexture;
class nq_TreeData;

// One chunk of an MQO document in the parser's property-list tree: its name and argument
// ("Object \"body\" {" gives Object and body; "vertex 8 {" gives vertex and 8).
class _nq_MQOPropertyList : public nq_TreeBaseObject {
 public:
  _nq_MQOPropertyList(std::string name, std::string argument)
      : name(std::move(name)), argument(std::move(argument)) {}
  std::string name;
  std::string argument;
};

// Reads one named object of a Metasequoia text document (with the document's materials and
// the object's texture coordinates) into a shape, a triangle-mesh texture or an indexed-mesh
// texture. Chunks the reader does not know, from any version of the format, are skipped.
//
// Failures are reported as ("nq_MQOParser", "read", code) with nq_ParserBase's codes: 1 no
// target, 2 the file cannot be opened, 3 not an MQO 1.0 text document, 4 malformed data (a
// negative or wrong count, a bad number, a missing parenthesis, an index out of range), 6 the
// target rejects the mesh. The target is left as it was, its caches aside.
class nq_MQOParser : public nq_ParserBase {
 public:
  nq_MQOParser();
  ~nq_MQOParser() override;

  // One target at a time: setting one clears the others. An indexed-mesh texture's mesh is
  // its shape target.
  void setTargetShape(nq_ParserData* shape);
  void setTargetTexture(nq_MeshTexture* texture);
  void setTargetTexture(nq_IFSTexture* texture);
  // A vertex whose corners carry different texture coordinates is split (default on).
  void setUVSplit(bool on) { uvSplit_ = on; }
  // The shape's faces take their materials (default off: the whole shape has one).
  void setMaterialMode(bool on) { materialMode_ = on; }

  // materialIndex >= 0 keeps only that material's faces.
  bool readMQOFile(const std::string& fileName, const std::string& objectName,
                   int materialIndex = -1);
  // The document held in memory: no header check; lines end at CR or LF; empty lines skipped.
  bool readMQOData(std::string_view buffer, const std::string& objectName, int materialIndex = -1);

  // What the last read gathered.
  const std::vector<nq_Vector>& getVertices() const { return vertices_; }
  const std::vector<std::vector<int>>& getFaces() const { return faces_; }
  const std::vector<std::vector<nq_TexCoord>>& getFaceUVs() const { return faceUVs_; }
  const std::vector<int>& getFaceMaterials() const { return faceMaterials_; }
  const std::vector<nq_Material>& getMaterials() const { return materials_; }
  const nq_Tree& getPropertyTree() const { return *tree_; }

 protected:
  const char* className() const override { return "nq_MQOParser"; }

 private:
  class LineSource;
  struct Scan;

  bool read(LineSource& lines, const std::string& objectName, int materialIndex, bool header);
  int scanLine(std::string_view line, Scan& scan);
  int openChunk(std::string_view line, std::size_t brace, Scan& scan);
  int closeChunk(Scan& scan);
  bool readVertex(std::string_view line);
  bool readFace(std::string_view line, int materialIndex);
  bool readMaterial(std::string_view line);
  void addFace(std::vector<int>& corners, std::vector<nq_TexCoord>& uvs, int material,
               int materialIndex);
  // After the last line: checks, unused vertices, UV splitting, output.
  int finish();
  bool removeUnusedVertices();
  void splitByUV(std::vector<std::vector<int>>& splitLists);
  bool output(const std::vector<std::vector<int>>& splitLists);
  void clear();

  nq_ParserData* shape_ = nullptr;
  nq_MeshTexture* meshTexture_ = nullptr;
  nq_IFSTexture* ifsTexture_ = nullptr;
  bool uvSplit_ = true;
  bool materialMode_ = false;

  std::vector<nq_Vector> vertices_;
  std::vector<std::vector<int>> faces_;
  std::vector<std::vector<nq_TexCoord>> faceUVs_;
  std::vector<int> faceMaterials_;
  std::vector<nq_Material> materials_;
  bool hasUVs_ = false;
  std::unique_ptr<nq_Tree> tree_;
};
