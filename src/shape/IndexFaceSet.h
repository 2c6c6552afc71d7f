#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/appearance/Palette.h>
#include <nq/math/Vector.h>
#include <nq/shape/IFSAnimation.h>
#include <nq/shape/ParserData.h>

class nq_Material;
class nq_Solid;

class nq_IndexFaceSet;

// The mesh-to-solid conversion behind nq_IndexFaceSet::putSolid. The solid layer, which this
// layer cannot include, installs it from a static initialiser.
using nq_PutSolidHook = bool (*)(const nq_IndexFaceSet& mesh, nq_Solid* solid);
void nq_SetPutSolidHook(nq_PutSolidHook hook);

// What the faces of an indexed face set are.
enum nq_IFType {
  NQ_IF_NONE = 0,  // not built
  NQ_IF_TRIANGLES = 1,
  NQ_IF_QUADS = 2
};

// The light-weight polygon mesh: float positions, faces that are all triangles or all
// quadrilaterals, lazily updated face and vertex normals, an undirected edge list for wire
// drawing, an optional material index per face, and a vertex animation that clones share.
//
// Normals follow moved vertices lazily: moveVPosition only records the vertex, and the next
// update recomputes the faces around the recorded vertices and the vertex normals of those
// faces' corners, so its cost follows what moved, not the size of the mesh.
//
// Not copyable (nq_Shape); cloneShape copies the geometry of another mesh instead.
class nq_IndexFaceSet : public nq_ParserData {
 public:
  nq_IndexFaceSet();
  ~nq_IndexFaceSet() override;

  // --- Building -------------------------------------------------------------------------
  // Faces are 1-based index lists, all of 3 or all of 4 corners, every index within
  // 1..positions->size(). On any violation nothing changes and false is returned. Materials
  // are taken only when there is exactly one per face. `closed` is ignored.
  bool makeIFSet(const std::vector<nq_Vector>* positions,
                 const std::vector<std::vector<int>>* faces,
                 const std::vector<int>* materials = nullptr, int closed = 1) override;
  // Flat form: face f is indices[f * corners .. f * corners + corners - 1], each counted from
  // `base`. The arrays must hold at least the counted entries (extra ones are ignored) and
  // every index must lie within base .. base + vertexCount - 1, else nothing changes.
  bool makeIFSet(int faceCount, int corners, const std::vector<int>& indices, int vertexCount,
                 const std::vector<nq_Vector>& positions, int base);
  // A mesh keeps no derived drawing data beyond its normals, which it maintains itself.
  void clearAllCaches() override {}

  // --- Queries (0-based unless a base is passed) -----------------------------------------
  int getPosSize() const { return vertexCount_ < 0 ? 0 : vertexCount_; }
  int getFaceSize() const { return faceCount_ < 0 ? 0 : faceCount_; }
  nq_IFType getFaceType() const { return faceType_; }
  // Corners per face: 3, 4, or 0 before the first build.
  int getCornerCount() const;
  // (0, 0, 0) when out of range.
  nq_Vector getPosVec(int vertex) const;
  // Empty when out of range or not built.
  std::vector<int> getFaceData(int face) const;
  // -1 when out of range.
  int getFaceData(int face, int corner) const;
  // Stored normals at index - base; (0, 0, 0) when out of range or not computed.
  nq_Vector getPNorm(int face, int base = 0) const;
  nq_Vector getVNorm(int vertex, int base = 0) const;
  // Overwrite a stored normal without touching any update flag; false when out of range.
  bool setPNorm(int face, const nq_Vector& normal, int base = 0);
  bool setVNorm(int vertex, const nq_Vector& normal, int base = 0);
  bool setElemMaterialID(int face, int material);
  int getElemMaterialID(int face) const;
  // True once any face material index was given.
  bool hasElemMaterialID() const { return materialFlag_ != 0; }
  // True while some moved vertex still waits for its faces' normals.
  bool isModified() const { return modified_ != 0; }

  // Storage as the drawers hand it to OpenGL: three floats per entry, two ints per edge,
  // corners-per-face ints per face.
  const std::vector<nq_FVector>& getPositionArray() const { return positions_; }
  const std::vector<nq_FVector>& getFaceNormalArray() const { return faceNormals_; }
  const std::vector<nq_FVector>& getVertexNormalArray() const { return vertexNormals_; }
  const std::vector<nq_FVector>& getSavedPositionArray() const { return savedPositions_; }
  const std::vector<int>& getFaceIndexArray() const { return faceIndices_; }
  const std::vector<int>& getEdgeArray() const { return edges_; }
  int getEdgeSize() const { return static_cast<int>(edges_.size() / 2); }
  const std::vector<int>& getMaterialIndexArray() const { return faceMaterials_; }

  // --- Moving vertices -------------------------------------------------------------------
  // Moves vertex - base; false when out of range (or a null pointer). Normals follow at the
  // next update.
  bool moveVPosition(int vertex, const nq_Vector& position, int base = 0);
  bool moveVPosition(int vertex, double x, double y, double z, int base = 0);
  bool moveVPosition(int vertex, const double* position, int base = 0);

  // --- Normals ---------------------------------------------------------------------------
  void updateFaceNormals();
  void updateVertexNormals();
  // Face normals when none exist yet, otherwise vertex normals (which bring faces along).
  void updateNormals();

  // --- Clones and animation --------------------------------------------------------------
  // Copies the geometry, normals and bookkeeping of `source` (not its palette or attributes)
  // and shares its animation. Nothing happens for null or for this mesh itself.
  void cloneShape(nq_IndexFaceSet* source);
  bool isClone() const { return cloneFlag_ != 0; }
  nq_IndexFaceSet* getCloneSource() const { return cloneSource_; }
  const std::vector<nq_IndexFaceSet*>& getClones() const { return clones_; }
  // The animation, created empty on first request.
  nq_IFSAnimation* getAnimation();
  // Entry point of the animation loaders: makes `animation` this mesh's own. A clone stops
  // sharing its source's; clones that shared this mesh's previous animation share the new
  // one, as if the data had been loaded into the old object. Null drops the animation.
  void setAnimation(std::unique_ptr<nq_IFSAnimation> animation);
  // Poses the mesh: every vertex goes to the animation's output for its saved rest position.
  void setAnimationTime(double time);

  // --- Primitive generators (through the virtual makeIFSet) -------------------------------
  bool makeBlock(double x, double y, double z);
  bool makeCircle(int div, double radius);
  bool makeSphere(int div, double radius);
  bool makePrism(int div, double topRadius, double bottomRadius, double height);
  bool makeCone(int div, double radius, double height);

  // --- Modifiers (move existing vertices; normals follow lazily) --------------------------
  void setBlockSize(double x, double y, double z);
  void setBlockSize(double length, int axis);
  void setBlockScale(double scale, int axis);
  void setBlockScale(double sx, double sy, double sz);
  void setBlockScale(double scale);
  void setCircleRadius(double radius);
  void setCircleScale(double scale);
  void setCircleDivide(int div);
  void setSphereRadius(double radius);
  void setSphereScale(double scale);
  void setSphereDivide(int div);
  void setPrismDivide(int div);
  void setPrismTopRadius(double radius);
  void setPrismBottomRadius(double radius);
  void setPrismHeight(double height);
  void setConeRadius(double radius);
  void setConeHeight(double height);
  void setConeDivide(int div);

  // --- Solids and files (implemented with the solid and file-format layers) --------------
  // Builds `solid` from this mesh (closed conversion, index base 0, the face material indices
  // when the mesh has them) through the conversion the solid layer installs; false for a null
  // solid, an unbuilt mesh, or when no conversion is installed.
  bool putSolid(nq_Solid* solid) const;
  bool readSMFFile(const std::string& fileName) override;
  bool readVRMLFile(const std::string& fileName, bool materialMode = false,
                    bool merge = true) override;
  bool readSTLFile(const std::string& fileName, bool merge = true) override;
  bool readHRCFile(const std::string& fileName) override;
  bool readRDSFile(const std::string& fileName, bool merge = true) override;
  bool readDXFFile(const std::string& fileName, bool merge = true) override;
  bool readMQOFile(const std::string& fileName, const std::string& objectName,
                   int materialIndex = -1, bool uvSplit = true, bool materialMode = false) override;
  bool writeVRMLFile(const std::string& fileName, const nq_Material* material = nullptr,
                     bool splitQuads = false) override;
  bool writeVRMLFile(const std::string& fileName, const std::vector<double>& keyTimes,
                     const std::vector<nq_Vector>& keyPositions,
                     const nq_Material* material = nullptr, bool splitQuads = false) override;
  bool writeSTLFile(const std::string& fileName) override;
  bool writeDXFFile(const std::string& fileName, bool triangleAsThree = false) override;
  // MQO text held in memory.
  bool readMQOData(const std::string& buffer, const std::string& objectName, int materialIndex = -1,
                   bool uvSplit = true, bool materialMode = false);
  bool readD3DXFile(const std::string& fileName, int materialIndex = -1);
  bool writeMQOFile(const std::string& fileName);

  // One line per vertex through the error reporter: "<tag>[i] = (x, y, z)".
  void Print(const char* tag) const;

 private:
  bool reset(int faceCount, int corners, int vertexCount);
  void finishBuild(const std::vector<int>* materials);

  // Normals.
  void computeFaceNormal(int face);
  void computeVertexNormal(int vertex);
  void flagVertexNormal(int vertex);
  void fullFaceNormals();
  void fullVertexNormals();
  void buildVertexFaceTable();
  void buildEdgeList();

  // Clone bookkeeping.
  void leaveCloneSource();
  void detachClones();
  void redirectSharedAnimation(const nq_IFSAnimation* from,
                               const std::shared_ptr<nq_IFSAnimation>& to);
  void dropOwnAnimation();

  // Primitive helpers.
  bool isBlock() const;
  nq_Vector blockSize() const;
  void placeRing(int first, int count, double radius, bool keepZ);

  nq_Palette palette_;
  std::vector<nq_FVector> positions_;
  std::vector<nq_FVector> savedPositions_;
  std::vector<nq_FVector> vertexNormals_;
  std::vector<nq_FVector> faceNormals_;
  std::vector<int> faceIndices_;
  std::vector<int> edges_;
  // Vertex-to-face table in compressed rows: the faces of vertex v (one entry per corner, in
  // increasing face order) are vfFaces_[vfStart_[v] .. vfStart_[v + 1]). Built on the first
  // incremental update.
  std::vector<int> vfStart_;
  std::vector<int> vfFaces_;
  int modified_ = 1;
  std::vector<unsigned char> vertexNormalFlags_;
  // The vertices whose normal flag is 1, each once, so a vertex update visits only those.
  std::vector<int> flaggedVertices_;
  // 1 outside an update pass; a pass clears the flags of the faces it computes and sets them
  // back afterwards.
  std::vector<unsigned char> facePassFlags_;
  std::vector<int> modifiedVertices_;
  // 1 while the vertex is on modifiedVertices_.
  std::vector<unsigned char> vertexMoved_;
  std::vector<int> faceMaterials_;
  unsigned char materialFlag_ = 0;
  // Shared with clones; shared ownership keeps a pointer valid however clones are chained.
  std::shared_ptr<nq_IFSAnimation> animation_;
  int vertexCount_ = -1;
  int faceCount_ = -1;
  nq_IFType faceType_ = NQ_IF_NONE;
  unsigned char cloneFlag_ = 0;
  std::vector<nq_IndexFaceSet*> clones_;
  nq_IndexFaceSet* cloneSource_ = nullptr;
};
