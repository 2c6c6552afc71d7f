#pragma once

#include <cstdio>
#include <string>

#include <nq/appearance/Palette.h>
#include <nq/solid/SolidBase.h>

// The drawable half-edge solid: owns its topology store and its palette (element material IDs
// index it).
//
// Files: the native data file (writeData / readData) and the mesh formats (read...File /
// write...File) are entry points that the file-format layer fills; each runs its
// reader or writer with this shape as the target, and a reader builds the topology through
// makeIFSet. Until a format is installed its entry point reports "Format Not Supported."
// (class "nq_Solid" or "nq_ParserData", the entry point's name) and returns false, changing
// nothing.
class nq_Solid : public nq_SolidBase {
 public:
  nq_Solid();
  ~nq_Solid() override;

  // Empties the store, the shape's attributes and (with clearMaterials) the palette.
  void allClear(bool clearMaterials = true);
  // No vertices.
  bool isEmpty() const { return GetVNum() <= 0; }
  // Becomes a copy of other's topology (IDs included); nothing for null or itself.
  void cloneShape(const nq_Solid* other);
  // Same live elements with the same IDs and links.
  bool compareShape(const nq_Solid* other) const;
  // The whole-store consistency check; each failure is reported.
  bool checkDB() const;

  // Native data file; mode chooses the text or binary form. A failed read leaves the store
  // empty.
  bool writeData(std::FILE* file, int mode);
  bool writeData(const std::string& fileName, int mode);
  bool readData(std::FILE* file, int mode);
  bool readData(const std::string& fileName, int mode);

  // Mesh formats beyond the ones every shape offers through nq_ParserData.
  bool readSRFFile(const std::string& fileName);
  bool readD3DXFile(const std::string& fileName, int materialIndex = -1);
  bool writeMQOFile(const std::string& fileName);

 protected:
  // For shapes that are solids of another kind (lines).
  explicit nq_Solid(int kind);

 private:
  nq_DataBase store_;
  nq_Palette palette_;
};
