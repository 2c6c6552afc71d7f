#pragma once

#include <string>
#include <vector>

#include <nq/shape/Shape.h>

class nq_Vector;
class nq_Material;

// The face of a shape that file readers fill and file writers dump, whether the shape is an
// indexed mesh or a half-edge solid. Building (makeIFSet) and cache handling are the concrete
// shape's business. The file operations each run the reader or writer of their format that the
// file-format layer installed (nq/shape/FileFormats.h) on this shape; without one installed
// they report "Format Not Supported." and return false.
class nq_ParserData : public nq_Shape {
 public:
  explicit nq_ParserData(int kind = NQ_OBJ_SHAPE) : nq_Shape(kind) {}
  ~nq_ParserData() override;

  // Builds the shape from polygon data. Face index lists are 1-based; materials, when given,
  // hold one palette index per face. `closed` asks a solid to close its surface (meshes ignore
  // it).
  virtual bool makeIFSet(const std::vector<nq_Vector>* positions,
                         const std::vector<std::vector<int>>* faces,
                         const std::vector<int>* materials = nullptr, int closed = 1) = 0;
  // Drops derived drawing data.
  virtual void clearAllCaches() = 0;

  virtual bool readSMFFile(const std::string& fileName);
  virtual bool readVRMLFile(const std::string& fileName, bool materialMode = false,
                            bool merge = true);
  virtual bool readSTLFile(const std::string& fileName, bool merge = true);
  virtual bool readHRCFile(const std::string& fileName);
  virtual bool readRDSFile(const std::string& fileName, bool merge = true);
  virtual bool readDXFFile(const std::string& fileName, bool merge = true);
  // SRF surface text (not one of the virtual slots: every shape reads it the same way).
  bool readSRFFile(const std::string& fileName);
  // Reads the named object; materialIndex >= 0 keeps only that material's faces.
  virtual bool readMQOFile(const std::string& fileName, const std::string& objectName,
                           int materialIndex = -1, bool uvSplit = true, bool materialMode = false);

  virtual bool writeVRMLFile(const std::string& fileName, const nq_Material* material = nullptr,
                             bool splitQuads = false);
  // Animated form: keyPositions holds every vertex of the first key, then of the next, ...
  virtual bool writeVRMLFile(const std::string& fileName, const std::vector<double>& keyTimes,
                             const std::vector<nq_Vector>& keyPositions,
                             const nq_Material* material = nullptr, bool splitQuads = false);
  virtual bool writeSTLFile(const std::string& fileName);
  virtual bool writeDXFFile(const std::string& fileName, bool triangleAsThree = false);
};
