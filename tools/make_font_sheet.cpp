// Renders the digits 0-9 into the number display's font sheet: one row of ten 28 x 36 cells,
// white glyphs with a dark outline on a transparent background.
//
//   make_font_sheet OUTPUT.png [FONT.ttf]
//
// The font defaults to DejaVu Sans Bold as Debian's fonts-dejavu-core installs it.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kCellWidth = 28;
constexpr int kCellHeight = 36;
constexpr int kCells = 10;
constexpr int kSheetWidth = kCellWidth * kCells;
// Outline thickness in pixels and the free margin kept inside each cell around it.
constexpr double kOutlineRadius = 2.2;
constexpr int kOutlineReach = 3;  // ceil of the radius: how far the ring can spread
constexpr int kMargin = 1;
constexpr unsigned char kOutline[3] = {24, 28, 48};
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A rendered glyph: 8-bit coverage with its ink box relative to the pen on the baseline.
struct Glyph {
  int width = 0;
  int height = 0;
  int left = 0;  // ink's left edge right of the pen
  int top = 0;   // ink's top edge above the baseline
  std::vector<unsigned char> coverage;

  unsigned char at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return coverage[static_cast<size_t>(y) * width + x];
  }
};

class FontRenderer {
 public:
  FontRenderer() = default;
  FontRenderer(const FontRenderer&) = delete;
  FontRenderer& operator=(const FontRenderer&) = delete;
  ~FontRenderer() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  bool open(const char* path) {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      std::fprintf(stderr, "make_font_sheet: FreeType could not be initialised\n");
      return false;
    }
    if (FT_New_Face(library_, path, 0, &face_) != 0) {
      face_ = nullptr;
      std::fprintf(stderr, "make_font_sheet: cannot open font '%s'\n", path);
      return false;
    }
    return true;
  }

  bool render(char digit, int pixelSize, Glyph& out) {
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Char(face_, static_cast<FT_ULong>(digit), FT_LOAD_RENDER) != 0) {
      std::fprintf(stderr, "make_font_sheet: cannot render '%c' at %d px\n", digit, pixelSize);
      return false;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      std::memcpy(&out.coverage[static_cast<size_t>(y) * out.width], row, out.width);
    }
    return true;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The ten digits at one size, with the extent they share above and below the baseline so
// that all of them sit on one line in their cells.
struct DigitSet {
  Glyph glyphs[kCells];
  int maxWidth = 0;
  int maxTop = 0;     // highest ink above the baseline
  int minBottom = 0;  // lowest ink, negative below the baseline
};

bool renderDigits(FontRenderer& font, int pixelSize, DigitSet& set) {
  set = DigitSet();
  set.maxTop = -1000000;
  set.minBottom = 1000000;
  for (int i = 0; i < kCells; ++i) {
    Glyph& glyph = set.glyphs[i];
    if (!font.render(static_cast<char>('0' + i), pixelSize, glyph)) return false;
    set.maxWidth = std::max(set.maxWidth, glyph.width);
    set.maxTop = std::max(set.maxTop, glyph.top);
    set.minBottom = std::min(set.minBottom, glyph.top - glyph.height);
  }
  return true;
}

bool fitsCell(const DigitSet& set) {
  const int pad = 2 * (kOutlineReach + kMargin);
  return set.maxWidth + pad <= kCellWidth && set.maxTop - set.minBottom + pad <= kCellHeight;
}

// The largest size whose every digit, outline included, fits a cell.
bool renderLargestFitting(FontRenderer& font, DigitSet& set) {
  for (int size = kCellHeight * 2; size >= 8; --size) {
    if (!renderDigits(font, size, set)) return false;
    if (fitsCell(set)) return true;
  }
  std::fprintf(stderr, "make_font_sheet: the digits do not fit a %d x %d cell\n", kCellWidth,
               kCellHeight);
  return false;
}

// Coverage of the outline at (x, y): the strongest glyph coverage within the ring's radius,
// faded by how far the ring's edge reaches into that sample so the outline stays smooth.
double outlineCoverage(const Glyph& glyph, int x, int y) {
  double best = 0.0;
  for (int dy = -kOutlineReach; dy <= kOutlineReach; ++dy) {
    for (int dx = -kOutlineReach; dx <= kOutlineReach; ++dx) {
      const unsigned char c = glyph.at(x + dx, y + dy);
      if (c == 0) continue;
      const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      const double weight = std::clamp(kOutlineRadius + 0.5 - distance, 0.0, 1.0);
      best = std::max(best, weight * c / 255.0);
    }
  }
  return best;
}

// Composes the white glyph over its dark outline into one cell of the RGBA sheet.
void drawCell(const Glyph& glyph, const DigitSet& set, int cell, std::vector<unsigned char>& rgba) {
  const int originX = cell * kCellWidth + (kCellWidth - glyph.width) / 2;
  const int inkHeight = set.maxTop - set.minBottom;
  const int baseline = (kCellHeight - inkHeight) / 2 + set.maxTop;
  const int originY = baseline - glyph.top;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int cx = 0; cx < kCellWidth; ++cx) {
      const int x = cell * kCellWidth + cx;
      const int gx = x - originX;
      const int gy = y - originY;
      const double front = glyph.at(gx, gy) / 255.0;
      const double back = outlineCoverage(glyph, gx, gy);
      const double alpha = front + back * (1.0 - front);
      unsigned char* px = &rgba[(static_cast<size_t>(y) * kSheetWidth + x) * 4];
      if (alpha <= 0.0) continue;
      for (int k = 0; k < 3; ++k) {
        const double value = (255.0 * front + kOutline[k] * back * (1.0 - front)) / alpha;
        px[k] = static_cast<unsigned char>(std::lround(std::clamp(value, 0.0, 255.0)));
      }
      px[3] = static_cast<unsigned char>(std::lround(alpha * 255.0));
    }
  }
}

bool writePng(const char* path, const std::vector<unsigned char>& rgba) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::fprintf(stderr, "make_font_sheet: cannot open '%s' for writing\n", path);
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kSheetWidth;
  image.height = kCellHeight;
  image.format = PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_stdio(&image, file, 0, rgba.data(), 0, nullptr) != 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "make_font_sheet: writing '%s' failed: %s\n", path,
                 written ? "cannot close the file" : image.message);
    std::remove(path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_font_sheet OUTPUT.png [FONT.ttf]\n");
    return 2;
  }
  const char* output = argv[1];
  const char* fontPath = argc == 3 ? argv[2] : kDefaultFont;

  FontRenderer font;
  if (!font.open(fontPath)) return 1;
  DigitSet digits;
  if (!renderLargestFitting(font, digits)) return 1;

  std::vector<unsigned char> rgba(static_cast<size_t>(kSheetWidth) * kCellHeight * 4, 0);
  for (int i = 0; i < kCells; ++i) drawCell(digits.glyphs[i], digits, i, rgba);
  if (!writePng(output, rgba)) return 1;
  std::printf("make_font_sheet: wrote %s (%d x %d, %d cells of %d x %d)\n", output, kSheetWidth,
              kCellHeight, kCells, kCellWidth, kCellHeight);
  return 0;
}
