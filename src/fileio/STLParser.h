#pragma once

#include <string>

#include <nq/fileio/ParserBase.h>

// STL reader. Binary STL (an 80-byte header, a little-endian facet count, 50 bytes per facet)
// is recognised by its size, since many binary headers begin with "solid" as well; anything
// else must be ASCII STL, whose first line contains "solid". ASCII keywords are read in any
// case; a file may hold several solids. Facet normals are ignored.
class nq_STLParser : public nq_ParserBase {
 public:
  // With `merge`, corners at equal positions share one vertex and the target closes its
  // surface; without, every corner is a vertex of its own.
  bool read(const std::string& fileName, bool merge = true);

 protected:
  const char* className() const override { return "nq_STLParser"; }

 private:
  bool readBinary(std::FILE* file, long long facets, nq_MeshLists& lists);
  bool readText(std::FILE* file, nq_MeshLists& lists);
};
