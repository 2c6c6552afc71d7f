#pragma once

#include <nq/appearance/Color.h>
#include <nq/image/Image.h>
#include <nq/image/UniStr.h>

#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
namespace nq_fonts {
struct GlyphEntry;
}

enum nq_TextAlign { NQ_ALIGN_LEFT = 0, NQ_ALIGN_CENTER = 1, NQ_ALIGN_RIGHT = 2 };
enum nq_SendingMode { NQ_SEND_ALL = 0, NQ_SEND_CHAR = 1, NQ_SEND_LINE = 2 };

// A multi-line string rendered with FreeType into this image: one small image per character,
// placed by a line layout with alignment, margins, spacing and an optional drop shadow. The
// characters are pasted all at once, or one character or one line per send() for typewriter
// display. Fonts are opened once per program; rendered glyphs are shared through a cache.
class nq_TextImage : public nq_Image {
 public:
  nq_TextImage();
  ~nq_TextImage() override;
  nq_TextImage(const nq_TextImage&) = delete;
  nq_TextImage& operator=(const nq_TextImage&) = delete;

  // Takes the font file's face from the shared store, opening it on first use. False (and the
  // face in use unchanged) when the file cannot be opened as a font.
  bool initFont(const std::string& fontFile);

  // Sizes: resolution in dots per inch and character size in points; non-positive values are
  // ignored.
  void setDPI(int dpi);
  int getDPI() const { return dpi_; }
  void setPTSize(int size);
  int getPTSize() const { return ptSize_; }
  // Outline emboldening strength; 1 leaves glyphs as they are, values <= 0 are ignored.
  void setBoldStrength(int strength);
  int getBoldStrength() const { return bold_; }
  // Pixels between lines, between characters, and the height of an empty line; negative values
  // are ignored.
  void setLineSkip(int pixels);
  int getLineSkip() const { return lineSkip_; }
  void setCharSkip(int pixels);
  int getCharSkip() const { return charSkip_; }
  void setSpaceLineSkip(int pixels);
  int getSpaceLineSkip() const { return spaceLineSkip_; }
  // The text area is at least this wide.
  void setMinLineWidth(int pixels) { minWidth_ = pixels; }
  int getMinLineWidth() const { return minWidth_; }
  void setOffset(int top, int bottom, int left, int right);
  void getOffset(int& top, int& bottom, int& left, int& right) const;
  // 1: grey levels; anything else: two levels.
  void setSmoothMode(int mode) { smooth_ = static_cast<unsigned char>(mode); }
  int getSmoothMode() const { return smooth_; }
  bool setForeColor(const nq_Color& color) {
    return fore_.set(color.getR(), color.getG(), color.getB(), color.getA());
  }
  bool setForeColor(float r, float g, float b, float a) { return fore_.set(r, g, b, a); }
  bool setForeColor(double r, double g, double b, double a) { return fore_.set(r, g, b, a); }
  const nq_Color& getForeColor() const { return fore_; }
  bool setBackColor(const nq_Color& color) {
    return back_.set(color.getR(), color.getG(), color.getB(), color.getA());
  }
  bool setBackColor(float r, float g, float b, float a) { return back_.set(r, g, b, a); }
  bool setBackColor(double r, double g, double b, double a) { return back_.set(r, g, b, a); }
  const nq_Color& getBackColor() const { return back_; }
  bool setShadowColor(const nq_Color& color) {
    return shadow_.set(color.getR(), color.getG(), color.getB(), color.getA());
  }
  bool setShadowColor(float r, float g, float b, float a) { return shadow_.set(r, g, b, a); }
  bool setShadowColor(double r, double g, double b, double a) { return shadow_.set(r, g, b, a); }
  const nq_Color& getShadowColor() const { return shadow_; }
  void setAlign(int align) { align_ = align; }
  int getAlign() const { return align_; }
  void setSendingMode(int mode) { sendingMode_ = mode; }
  int getSendingMode() const { return sendingMode_; }
  void setShadowMode(bool on) { shadowMode_ = on ? 1 : 0; }
  bool getShadowMode() const { return shadowMode_ != 0; }
  void setShadowOffset(int dx, int dy);
  void getShadowOffset(int& dx, int& dy) const;

  // Renders the string, or the current text when null; false when no font is loaded.
  bool loadUniStr(const nq_UniStr* str = nullptr);
  bool loadStrFile(const std::string& fileName, int code);
  const nq_UniStr& getText() const { return text_; }

  // Pastes the next portion as the sending mode says; false when everything is pasted already.
  bool send();
  // Pastes all remaining characters; false when none remained.
  bool finish();
  // Back to the background only; false when nothing had been pasted.
  bool clear();
  int getSentCount() const { return sentCount_; }

  int getLineNum() const { return static_cast<int>(lines_.size()); }
  int getAllCharNum() const { return static_cast<int>(chars_.size()); }
  int getLineCharNum(int line) const;
  int getLineWidth(int line) const;
  int getLineHeight(int line) const;
  int getLineStartXPos(int line) const;
  int getLineStartYPos(int line) const;
  int getMaxLineWidth() const { return maxLineWidth_; }
  int getMaxLineHeight() const { return maxLineHeight_; }
  // Rectangle of one character in the image (x, y from the top left); false when out of range.
  bool getCharRect(int index, int& x, int& y, int& w, int& h) const;
  int getCharLine(int index) const;

  // The shared glyph cache: kept between strings when the cache mode is on, else emptied at the
  // end of every loadUniStr.
  static void setCacheMode(bool on);
  static bool getCacheMode();
  static void clearCache();
  static std::size_t getCacheSize();

  struct Rect {
    int x, y, w, h;
  };

 private:
  struct Ramp;
  using GlyphList = std::vector<const nq_fonts::GlyphEntry*>;
  // Lays one line out: its rectangle, and each character's rectangle and glyph.
  void layoutLine(const nq_UniStr& line, int lineIndex, GlyphList& glyphs);
  // Draws a character whose top-left corner is (x, y) of the target.
  void drawChar(nq_Image& target, int x, int y, const nq_fonts::GlyphEntry& glyph, const Rect& rect,
                const Ramp& ramp) const;
  void placeLines();
  void fillBackground();
  void paste(int count);

  FT_FaceRec_* face_ = nullptr;
  int dpi_ = 48;
  int ptSize_ = 48;
  int bold_ = 1;
  int lineSkip_ = 0;
  int charSkip_ = 0;
  int spaceLineSkip_ = 0;
  int maxLineHeight_ = -1;
  int maxLineWidth_ = -1;
  std::vector<Rect> lines_;
  std::vector<Rect> chars_;
  std::vector<int> charLines_;
  int minWidth_ = 0;
  int margins_[4] = {0, 0, 0, 0};  // top, bottom, left, right
  unsigned char smooth_ = 1;
  nq_Color fore_{1.0f, 1.0f, 1.0f, 1.0f};
  nq_Color back_{0.0f, 0.0f, 0.0f, 1.0f};
  nq_Color shadow_{0.0f, 0.0f, 0.0f, 1.0f};
  int align_ = NQ_ALIGN_LEFT;
  std::vector<std::unique_ptr<nq_Image>> charImages_;
  int sendingMode_ = NQ_SEND_ALL;
  int sentCount_ = 0;
  unsigned char shadowMode_ = 0;
  int shadowDx_ = 0;
  int shadowDy_ = 0;
  nq_UniStr text_;
};
