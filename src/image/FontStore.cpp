#include <nq/image/FontStore.h>

namespace nq_fonts {

namespace {

struct Store {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;
  std::map<GlyphKey, GlyphEntry> glyphs;
  bool cacheMode = false;

  Store() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Store() {
    glyphs.clear();
    for (auto& entry : faces) FT_Done_Face(entry.second);
    if (library) FT_Done_FreeType(library);
  }
};

Store& store() {
  static Store s;
  return s;
}

}  // namespace

FT_Face getFace(const std::string& fileName) {
  Store& s = store();
  auto found = s.faces.find(fileName);
  if (found != s.faces.end()) return found->second;
  FT_Face face = nullptr;
  if (!s.library || FT_New_Face(s.library, fileName.c_str(), 0, &face) != 0) return nullptr;
  s.faces.emplace(fileName, face);
  return face;
}

std::map<GlyphKey, GlyphEntry>& glyphCache() { return store().glyphs; }
bool& cacheMode() { return store().cacheMode; }

}  // namespace nq_fonts
