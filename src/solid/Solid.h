#pragma once

#include <cstdio>
#include <string>

#include <nq/appearance/Palette.h>
#include <nq/solid/SolidBase.h>

// The drawable half-edge solid: owns its topology store and its palette (element material IDs
// index it).
//
// Files: the native data file (writeData / readData) and the mesh formats (read...File /
// write...File) are entry points that the file-format layer fills; each runs its reader or
// writer with this shape as the target, and a mesh reader builds the topology through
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

  // Native data file in the text (mode 0) or binary (mode 1) form. The file-name forms write
  // the header, the store and then the palette; reading one detects its form from the file
  // (mode only matters for handles) and takes a palette that follows the store, keeping the
  // present one when the file has none. The handle forms carry the store alone. sizeFlag says
  // whether the records carry draw sizes and widths (the writer always writes them). A failed
  // read leaves the store empty and the palette as it was.
  bool writeData(std::FILE* file, int mode);
  bool writeData(const std::string& fileName, int mode);
  bool readData(std::FILE* file, int mode, int sizeFlag = 1);
  bool readData(const std::string& fileName, int mode, int sizeFlag = 1);

  // Mesh formats beyond the ones every shape offers through nq_ParserData: MQO text held in
  // memory, DirectX text meshes (materialIndex >= 0 keeps that material's faces) and MQO
  // output.
  bool readMQOData(const std::string& buffer, const std::string& objectName,
                   int materialIndex = -1, bool uvSplit = true, bool materialMode = false);
  bool readD3DXFile(const std::string& fileName, int materialIndex = -1);
  bool writeMQOFile(const std::string& fileName);

 protected:
  // For shapes that are solids of another kind (lines).
  explicit nq_Solid(int kind);

 private:
  bool finishRead(bool ok);

  nq_DataBase store_;
  nq_Palette palette_;
};
