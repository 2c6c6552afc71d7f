#pragma once

#include <cstdio>
#include <string>

class nq_IndexFaceSet;
class nq_Palette;

// Writes an indexed face set as a one-object Metasequoia text document: its palette as the
// materials, its vertices and its faces (corners in the file's winding, the other way round).
class nq_MQOOut {
 public:
  // False when the file cannot be opened or the mesh is not built.
  bool write(const nq_IndexFaceSet& mesh, const std::string& fileName);

  // The material lines of a palette ("Material n { ... }"), nothing for an empty one.
  static void writeMaterials(std::FILE* file, const nq_Palette& palette);
};
