#include <nq/base/Error.h>
#include <nq/image/FontStore.h>
#include <nq/image/TextImage.h>

nq_TextImage::nq_TextImage() { setObjectKind(NQ_OBJ_TEXT_IMAGE); }
nq_TextImage::~nq_TextImage() = default;

bool nq_TextImage::initFont(const std::string& fontFile) {
  FT_Face face = nq_fonts::getFace(fontFile);
  if (!face) return false;
  face_ = face;
  return true;
}

void nq_TextImage::setDPI(int dpi) {
  if (dpi > 0) dpi_ = dpi;
}
void nq_TextImage::setPTSize(int size) {
  if (size > 0) ptSize_ = size;
}
void nq_TextImage::setBoldStrength(int strength) {
  if (strength > 0) bold_ = strength;
}
void nq_TextImage::setLineSkip(int pixels) {
  if (pixels >= 0) lineSkip_ = pixels;
}
void nq_TextImage::setCharSkip(int pixels) {
  if (pixels >= 0) charSkip_ = pixels;
}
void nq_TextImage::setSpaceLineSkip(int pixels) {
  if (pixels >= 0) spaceLineSkip_ = pixels;
}

void nq_TextImage::setOffset(int top, int bottom, int left, int right) {
  margins_[0] = top;
  margins_[1] = bottom;
  margins_[2] = left;
  margins_[3] = right;
}

void nq_TextImage::getOffset(int& top, int& bottom, int& left, int& right) const {
  top = margins_[0];
  bottom = margins_[1];
  left = margins_[2];
  right = margins_[3];
}

void nq_TextImage::setShadowOffset(int dx, int dy) {
  shadowDx_ = dx;
  shadowDy_ = dy;
}

void nq_TextImage::getShadowOffset(int& dx, int& dy) const {
  dx = shadowDx_;
  dy = shadowDy_;
}

bool nq_TextImage::loadStrFile(const std::string& fileName, int code) {
  nq_UniStr str;
  if (!str.readFile(fileName, code)) {
    nq_ReportError("nq_TextImage", "loadStrFile", 1);
    return false;
  }
  return loadUniStr(&str);
}

void nq_TextImage::paste(int count) {
  for (int i = 0; i < count; ++i, ++sentCount_) {
    const Rect& r = chars_[static_cast<std::size_t>(sentCount_)];
    putImage(charImages_[static_cast<std::size_t>(sentCount_)].get(), r.x, r.y);
  }
}

bool nq_TextImage::send() {
  int total = getAllCharNum();
  if (sentCount_ >= total || static_cast<int>(charImages_.size()) < total) return false;
  switch (sendingMode_) {
    case NQ_SEND_ALL:
      paste(total - sentCount_);
      return true;
    case NQ_SEND_CHAR:
      paste(1);
      return true;
    case NQ_SEND_LINE: {
      int line = charLines_[static_cast<std::size_t>(sentCount_)];
      int end = sentCount_;
      while (end < total && charLines_[static_cast<std::size_t>(end)] == line) ++end;
      paste(end - sentCount_);
      return true;
    }
    default:
      return false;
  }
}

bool nq_TextImage::finish() {
  int total = getAllCharNum();
  if (sentCount_ >= total || static_cast<int>(charImages_.size()) < total) return false;
  paste(total - sentCount_);
  return true;
}

bool nq_TextImage::clear() {
  if (sentCount_ == 0) return false;
  fillBackground();
  sentCount_ = 0;
  if (charImages_.empty()) loadUniStr(nullptr);
  return true;
}

int nq_TextImage::getLineCharNum(int line) const {
  if (line < 0 || line >= getLineNum()) return 0;
  int count = 0;
  for (int l : charLines_) count += l == line;
  return count;
}

int nq_TextImage::getLineWidth(int line) const {
  return line >= 0 && line < getLineNum() ? lines_[static_cast<std::size_t>(line)].w : -1;
}
int nq_TextImage::getLineHeight(int line) const {
  return line >= 0 && line < getLineNum() ? lines_[static_cast<std::size_t>(line)].h : -1;
}
int nq_TextImage::getLineStartXPos(int line) const {
  return line >= 0 && line < getLineNum() ? lines_[static_cast<std::size_t>(line)].x : -1;
}
int nq_TextImage::getLineStartYPos(int line) const {
  return line >= 0 && line < getLineNum() ? lines_[static_cast<std::size_t>(line)].y : -1;
}

bool nq_TextImage::getCharRect(int index, int& x, int& y, int& w, int& h) const {
  if (index < 0 || index >= getAllCharNum()) return false;
  const Rect& r = chars_[static_cast<std::size_t>(index)];
  x = r.x;
  y = r.y;
  w = r.w;
  h = r.h;
  return true;
}

int nq_TextImage::getCharLine(int index) const {
  return index >= 0 && index < getAllCharNum() ? charLines_[static_cast<std::size_t>(index)] : -1;
}

void nq_TextImage::setCacheMode(bool on) { nq_fonts::cacheMode() = on; }
bool nq_TextImage::getCacheMode() { return nq_fonts::cacheMode(); }
void nq_TextImage::clearCache() { nq_fonts::glyphCache().clear(); }
std::size_t nq_TextImage::getCacheSize() { return nq_fonts::glyphCache().size(); }
