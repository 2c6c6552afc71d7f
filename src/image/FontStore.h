#pragma once

#include <ft2build.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>
#include FT_FREETYPE_H

// The program's FreeType library, the faces it opened (one per font file, kept until the end)
// and the cache of rendered glyphs shared by every text image.
namespace nq_fonts {

struct GlyphKey {
  unsigned index;
  int code;
  FT_Face face;
  int bold;
  int size;
  int dpi;
  bool operator<(const GlyphKey& o) const {
    return std::tie(index, code, face, bold, size, dpi) <
           std::tie(o.index, o.code, o.face, o.bold, o.size, o.dpi);
  }
};

// Pixel bounding box and one coverage byte per pixel, (xMax - xMin) x (yMax - yMin), top row first.
struct GlyphEntry {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::vector<unsigned char> coverage;
};

// The face of a font file, opened on first use; null when FreeType cannot open it.
FT_Face getFace(const std::string& fileName);

std::map<GlyphKey, GlyphEntry>& glyphCache();
bool& cacheMode();

}  // namespace nq_fonts
