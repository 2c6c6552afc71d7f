#pragma once

#include <cstdio>
#include <string>

class nq_IndexFaceSet;
class nq_Palette;
class nq_Solid;

// Writes an indexed face set or a solid as a one-object Metasequoia text document: its palette
// as the materials, its vertices and its polygons (corners in the file's winding, the other
// way round). A solid's loops of more than four corners go out as their triangulation, loops
// of fewer than three not at all.
class nq_MQOOut {
 public:
  // False when the file cannot be opened or written, or the mesh is not built.
  bool write(const nq_IndexFaceSet& mesh, const std::string& fileName);
  // False when the file cannot be opened or written, the solid has no store or a loop's cycle
  // is broken.
  bool write(const nq_Solid& solid, const std::string& fileName);

  // The material lines of a palette ("Material n { ... }"), nothing for an empty one.
  static void writeMaterials(std::FILE* file, const nq_Palette& palette);
};
