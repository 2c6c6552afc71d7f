// Layout and rendering of a text image: lines of glyphs from FreeType (through the shared glyph
// cache), the lines placed with alignment and margins, then the characters drawn.
#include <nq/base/Error.h>
#include <nq/image/FontStore.h>
#include <nq/image/TextImage.h>

#include <algorithm>
#include <cstdlib>

#include FT_OUTLINE_H

using nq_fonts::GlyphEntry;
using nq_fonts::GlyphKey;

// Colour of every coverage value 0..255, for the text and for its shadow.
struct nq_TextImage::Ramp {
  unsigned char fore[256][4];
  unsigned char shadow[256][4];
};

namespace {

int toByte(double v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); }

void buildRamp(unsigned char ramp[256][4], const nq_Color& fore, const nq_Color& back) {
  const float* f = fore.data();
  const float* b = back.data();
  for (int i = 0; i < 256; ++i) {
    float t = static_cast<float>(i) / 255.0f;
    for (int c = 0; c < 4; ++c)
      ramp[i][c] = static_cast<unsigned char>(toByte((f[c] * t + b[c] * (1.0f - t)) * 256.0f));
  }
}

// Loads, emboldens and renders one glyph into a cache entry; false (reported) on failure.
bool renderGlyph(FT_Face face, unsigned index, int bold, GlyphEntry& entry) {
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
    nq_ReportError("nq_TextImage", "LayoutGlyphs", 1);
    return false;
  }
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    nq_ReportError("nq_TextImage", "LayoutGlyohs", 2);
    return false;
  }
  if (bold != 1 && FT_Outline_Embolden(&slot->outline, bold) != 0) {
    nq_ReportError("nq_TextImage", "LayoutGlyohs", 3);
    return false;
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
      slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
    nq_ReportError("nq_TextImage", "LayoutGlyohs", 4);
    return false;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
  entry.xMin = slot->bitmap_left;
  entry.yMax = slot->bitmap_top;
  entry.xMax = entry.xMin + width;
  entry.yMin = entry.yMax - rows;
  entry.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  int pitch = std::abs(bitmap.pitch);
  for (int r = 0; r < rows; ++r) {
    // Rows may be padded, and a negative pitch stores them bottom first.
    const unsigned char* src =
        bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.pitch < 0 ? rows - 1 - r : r) * pitch;
    std::copy(src, src + width, entry.coverage.begin() + static_cast<std::ptrdiff_t>(r) * width);
  }
  return true;
}

// Draws the coverage with its top-left corner at (ox, oy) of the image.
void drawCoverage(nq_Image& image, const GlyphEntry& g, int ox, int oy,
                  const unsigned char ramp[256][4], bool smooth) {
  int width = g.xMax - g.xMin, rows = g.yMax - g.yMin;
  unsigned char* pixels = image.getBufPointer();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < width; ++c) {
      unsigned v = g.coverage[static_cast<std::size_t>(r * width + c)];
      unsigned entry = smooth ? v : (v > 128 ? 255 : 0);
      if (entry == 0) continue;
      std::copy(ramp[entry], ramp[entry] + 4, pixels + image.pixelOffset(ox + c, oy + r));
    }
  }
}

void fillRect(nq_Image& image, int x, int y, int w, int h, const unsigned char color[4]) {
  unsigned char* pixels = image.getBufPointer();
  for (int r = 0; r < h; ++r) {
    unsigned char* p = pixels + image.pixelOffset(x, y + r);
    for (int c = 0; c < w; ++c, p += 4) std::copy(color, color + 4, p);
  }
}

}  // namespace

void nq_TextImage::layoutLine(const nq_UniStr& line, int lineIndex, GlyphList& glyphs) {
  auto& cache = nq_fonts::glyphCache();
  const int w0 = static_cast<int>(static_cast<double>(dpi_) / 96.0 * ptSize_);
  const bool shadow = shadowMode_ != 0;
  const int sdx = shadow ? std::abs(shadowDx_) : 0, sdy = shadow ? std::abs(shadowDy_) : 0;
  const std::size_t first = chars_.size();
  int pen = 0, ascent = 0, descent = 0;
  for (int i = 0; i < line.size(); ++i) {
    int code = line.getCode(i);
    unsigned index = code == 0 ? 0 : FT_Get_Char_Index(face_, static_cast<FT_ULong>(code));
    GlyphKey key{index, code, face_, bold_, ptSize_, dpi_};
    auto found = cache.find(key);
    if (found == cache.end()) {
      GlyphEntry entry;
      if (!renderGlyph(face_, index, bold_, entry)) continue;
      found = cache.emplace(key, std::move(entry)).first;
    }
    const GlyphEntry& g = found->second;
    glyphs.push_back(&g);
    chars_.push_back(Rect{pen, 0, g.xMax - g.xMin + sdx, g.yMax - g.yMin + sdy});
    charLines_.push_back(lineIndex);
    if (code == 32)
      pen += charSkip_ + w0 / 2;
    else if (code == 0x3000)
      pen += charSkip_ + w0;
    else
      pen += (g.xMax - g.xMin) + charSkip_;
    if (shadow && pen != 0) pen += sdx;
    ascent = std::max(ascent, g.yMax);
    descent = std::min(descent, g.yMin);
  }
  for (std::size_t i = first; i < chars_.size(); ++i) chars_[i].y = ascent - glyphs[i]->yMax;
  int height = ascent - descent;
  // An empty line would otherwise get a negative width of minus the character spacing.
  lines_.push_back(Rect{0, 0, std::max(pen - charSkip_, 0), height + (height != 0 ? sdy : 0)});
}

void nq_TextImage::drawChar(nq_Image& target, int x, int y, const GlyphEntry& g, const Rect& rect,
                            const Ramp& ramp) const {
  fillRect(target, x, y, rect.w, rect.h, ramp.fore[0]);
  const bool smooth = smooth_ == 1;
  if (shadowMode_) {
    drawCoverage(target, g, x + std::max(shadowDx_, 0), y + std::max(shadowDy_, 0), ramp.shadow,
                 smooth);
    drawCoverage(target, g, x + (shadowDx_ < 1 ? -shadowDx_ : 0),
                 y + (shadowDy_ < 1 ? -shadowDy_ : 0), ramp.fore, smooth);
  } else {
    drawCoverage(target, g, x, y, ramp.fore, smooth);
  }
}

void nq_TextImage::fillBackground() {
  const float* b = back_.data();
  fillColor(toByte(b[0] * 256.0), toByte(b[1] * 256.0), toByte(b[2] * 256.0), toByte(b[3] * 256.0));
}

void nq_TextImage::placeLines() {
  int widest = -1, tallest = -1;
  for (const Rect& l : lines_) {
    widest = std::max(widest, l.w);
    tallest = std::max(tallest, l.h);
  }
  maxLineWidth_ = widest;
  maxLineHeight_ = tallest;
  const int width = std::max(widest, minWidth_);
  int y = margins_[0];
  for (Rect& l : lines_) {
    l.x = margins_[2] + (align_ == NQ_ALIGN_CENTER  ? (width - l.w) / 2
                         : align_ == NQ_ALIGN_RIGHT ? width - l.w
                                                    : 0);
    l.y = y;
    y += (l.h != 0 ? l.h : spaceLineSkip_) + lineSkip_;
  }
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    const Rect& l = lines_[static_cast<std::size_t>(charLines_[i])];
    chars_[i].x += l.x;
    chars_[i].y += l.y;
  }
  int textHeight = lines_.empty() ? 0 : y - margins_[0] - lineSkip_;
  newImage(margins_[2] + std::max(width, 0) + margins_[3], margins_[0] + textHeight + margins_[1],
           false);
}

bool nq_TextImage::loadUniStr(const nq_UniStr* str) {
  if (!face_) {
    nq_ReportError("nq_TextImage", "loadUniStr", 1);
    return false;
  }
  if (str && str != &text_) text_.copyStr(*str);
  nq_UniStr work(text_);
  FT_Set_Char_Size(face_, ptSize_ * 64, ptSize_ * 64, static_cast<FT_UInt>(dpi_),
                   static_cast<FT_UInt>(dpi_));
  lines_.clear();
  chars_.clear();
  charLines_.clear();
  charImages_.clear();

  auto ramp = std::make_unique<Ramp>();
  buildRamp(ramp->fore, fore_, back_);
  if (shadowMode_) buildRamp(ramp->shadow, shadow_, back_);

  nq_UniStr line;
  GlyphList glyphs;
  while (work.getLine(line)) layoutLine(line, getLineNum(), glyphs);
  placeLines();
  fillBackground();

  // All at once: characters are drawn straight into place, which is what pasting each one's
  // image there would give. Otherwise each gets its image for send().
  const bool all = sendingMode_ == NQ_SEND_ALL;
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    const Rect& r = chars_[i];
    if (all) {
      if (r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= getWidth() &&
          r.y + r.h <= getHeight())
        drawChar(*this, r.x, r.y, *glyphs[i], r, *ramp);
      continue;
    }
    auto image = std::make_unique<nq_Image>();
    if (r.w > 0 && r.h > 0 && image->newImage(r.w, r.h, false))
      drawChar(*image, 0, 0, *glyphs[i], r, *ramp);
    charImages_.push_back(std::move(image));
  }
  sentCount_ = all ? getAllCharNum() : 0;
  if (all) setUpdate(true);
  if (!nq_fonts::cacheMode()) nq_fonts::glyphCache().clear();
  return true;
}
