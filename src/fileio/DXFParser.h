#pragma once

#include <string>

#include <nq/fileio/ParserBase.h>

// DXF reader for 3DFACE entities. A DXF file is a sequence of pairs of lines, a group code
// and its value; the reader walks the pairs, so a value that looks like a code ("    10")
// is never taken for one. A 3DFACE entity runs from its "0"/"3DFACE" pair to the next code 0;
// codes 10/20/30 to 13/23/33 give the x, y, z of its corners and all other codes (layer,
// colour, flags, handles, subclass markers) are skipped. A face without a fourth corner, or
// whose fourth corner equals the third, is a triangle, otherwise a quad. Keywords are read in
// any case; the reading stops at the "0"/"EOF" pair or the end of the file.
class nq_DXFParser : public nq_ParserBase {
 public:
  bool read(const std::string& fileName, bool merge = true);

 protected:
  const char* className() const override { return "nq_DXFParser"; }
};
