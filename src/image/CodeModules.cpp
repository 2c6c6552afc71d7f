#include <nq/image/CodeModules.h>

#include <nq/image/CodeTables.h>

namespace nq_codes {

namespace {

// Single bytes shared by the Shift_JIS and JIS to Unicode modules; false for a double-byte code.
bool applySingleByte(CharRecord& r) {
  unsigned code = static_cast<unsigned>(r.code);
  if (code >= 0x100) return false;
  if (code <= 0x7F) {
    if (r.cls == CLS_ROMAN && code == 0x5C) {
      r.code = 0xA5;
    } else if (r.cls == CLS_ROMAN && code == 0x7E) {
      r.code = 0x203E;
      r.cls = CLS_JIS0208;
      return true;
    }
    r.cls = CLS_ASCII;
  } else if (code >= 0xA1 && code <= 0xDF) {
    r.code = static_cast<int>(code + 0xFEC0);
    r.cls = CLS_KANA;
  } else {
    r.code = 1;
  }
  return true;
}

bool isDuplicateCode(unsigned code) {
  return (code >= 0x8790 && code <= 0x8792) || (code >= 0x8795 && code <= 0x8797) ||
         (code >= 0x879A && code <= 0x879C) || code == 0xEEF9 || (code >= 0xFA40 && code <= 0xFC4B);
}

}  // namespace

void applyEucToJis(CharRecord& r) {
  if (r.cls < 0 || r.code < 0x100) return;
  r.code &= 0x7F7F;
  // A lead byte without its high bit is no EUC double-byte code; masking must not make it ASCII.
  if (r.code < 0x100) r.cls = CLS_INVALID;
}

void applyJisToUnicode(CharRecord& r) {
  if (r.cls < 0) return;
  unsigned code = static_cast<unsigned>(r.code);
  if (r.cls == CLS_JIS0212) {
    unsigned u = jis0212ToUnicode(code);
    if (u) r.code = static_cast<int>(u);
    else r.cls = CLS_INVALID;
    return;
  }
  if (isIsoClass(r.cls)) {
    int part = r.cls - CLS_ISO8859;
    unsigned u = 0;
    if (code >= 0x20 && code <= 0x7F) u = part == 1 ? (code | 0x80) : iso8859ToUnicode(part, code + 0x80);
    if (u) r.code = static_cast<int>(u);
    else r.cls = CLS_INVALID;
    return;
  }
  if (r.cls <= CLS_KANA && applySingleByte(r)) return;
  if (unsigned u = jis0208ToUnicode(code)) {
    r.code = static_cast<int>(u);
    r.cls = CLS_JIS0208;
    return;
  }
  int cls = CLS_INVALID;
  unsigned u = 0;
  if ((code >= 0x2D21 && code <= 0x2D7C) || (code >= 0x7921 && code <= 0x7C7E &&
                                             (code & 0xFF) >= 0x21 && (code & 0xFF) <= 0x7E))
    u = extensionToUnicode(jisToSjis(code), cls);
  if (u) {
    r.code = static_cast<int>(u);
    r.cls = cls;
  } else {
    r.cls = CLS_INVALID;
  }
}

void applySjisToUnicode(CharRecord& r) {
  if (r.cls < 0) return;
  unsigned code = static_cast<unsigned>(r.code);
  if (code >= 0x100) {
    int cls = 0;
    if (unsigned u = extensionToUnicode(code, cls)) {
      if (isDuplicateCode(code)) r.read = static_cast<int>(code);
      r.code = static_cast<int>(u);
      r.cls = cls;
      return;
    }
  }
  if (applySingleByte(r)) return;
  unsigned jis = sjisToJis(code);
  if (!jis) {
    r.cls = CLS_INVALID;
    return;
  }
  unsigned u = jis0208ToUnicode(jis);
  r.code = static_cast<int>(u ? u : 0x30FB);
  r.cls = CLS_JIS0208;
}

void applyUnicodeToSjis(CharRecord& r, bool keepDuplicates) {
  if (r.cls < 0) return;
  unsigned code = static_cast<unsigned>(r.code);
  unsigned read = static_cast<unsigned>(r.read);
  if (keepDuplicates && isDuplicateCode(read)) {
    r.code = r.read;
    r.cls = read <= 0x87FC ? CLS_NEC13 : read <= 0xEFFC ? CLS_NEC_IBM : CLS_IBM;
  } else if (code == 0xA5 || code == 0x203E) {
    r.code = code == 0xA5 ? 0x5C : 0x7E;
    r.cls = CLS_ROMAN;
  } else if (code >= 0xFF61 && code <= 0xFF9F) {
    r.code = static_cast<int>(code - 0xFEC0);
    r.cls = CLS_KANA;
  } else if (code < 0xA0) {
    r.cls = CLS_ASCII;
  } else {
    int cls = CLS_JIS0208;
    unsigned sjis = unicodeToSjis(code, cls);
    r.code = static_cast<int>(sjis ? sjis : 0x8145);
    r.cls = sjis ? cls : CLS_INVALID;
  }
}

void encodeUtf8(const CharRecord& r, std::string& out) {
  unsigned c = static_cast<unsigned>(r.code);
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return;  // a lone surrogate has no UTF-8 form
    char bytes[3] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
    out.append(bytes, 3);
  } else if (c <= 0x10FFFF) {
    char bytes[4] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    out.append(bytes, 4);
  }
}

void encodeUtf16(const CharRecord& r, std::string& out) {
  unsigned c = static_cast<unsigned>(r.code);
  if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return;
    char bytes[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    out.append(bytes, 2);
  } else if (c <= 0x10FFFF) {
    unsigned high = 0xD800 + ((c - 0x10000) >> 10), low = 0xDC00 + ((c - 0x10000) & 0x3FF);
    char bytes[4] = {static_cast<char>(high & 0xFF), static_cast<char>(high >> 8),
                     static_cast<char>(low & 0xFF), static_cast<char>(low >> 8)};
    out.append(bytes, 4);
  }
}

void encodeSjis(const CharRecord& r, std::string& out) {
  if ((r.cls >= CLS_JIS0208 && r.cls <= CLS_IBM) || (r.cls == CLS_SJIS2 && r.code >= 256)) {
    char bytes[2] = {static_cast<char>((r.code >> 8) & 0xFF), static_cast<char>(r.code & 0xFF)};
    out.append(bytes, 2);
  } else if (r.cls >= 0 && r.cls <= CLS_ISO8859 && r.cls != CLS_JIS0212 && r.cls != 99) {
    out.push_back(static_cast<char>(r.code & 0xFF));
  }
}

Pipeline::Pipeline(Encoding source, std::initializer_list<Module> modules, Encoding target)
    : decoder_(makeDecoder(source)), target_(target) {
  for (Module m : modules)
    if (moduleCount_ < 3) modules_[moduleCount_++] = m;
}

}  // namespace nq_codes
