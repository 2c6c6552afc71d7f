#include <nq/image/CodeDecoders.h>
#include <nq/image/CodeModules.h>
#include <nq/image/CodeTables.h>
#include <nq/image/JisDecoder.h>

#include <algorithm>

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

inline void applyEucToJis(CharRecord& r) {
  if (r.cls < 0 || r.code < 0x100) return;
  r.code &= 0x7F7F;
  // A lead byte without its high bit is no EUC double-byte code; masking must not make it ASCII.
  if (r.code < 0x100) r.cls = CLS_INVALID;
}

inline void applyJisToUnicode(CharRecord& r) {
  if (r.cls < 0) return;
  unsigned code = static_cast<unsigned>(r.code);
  if (r.cls == CLS_JIS0212) {
    unsigned u = jis0212ToUnicode(code);
    if (u)
      r.code = static_cast<int>(u);
    else
      r.cls = CLS_INVALID;
    return;
  }
  if (isIsoClass(r.cls)) {
    int part = r.cls - CLS_ISO8859;
    unsigned u = 0;
    if (code >= 0x20 && code <= 0x7F)
      u = part == 1 ? (code | 0x80) : iso8859ToUnicode(part, code + 0x80);
    if (u)
      r.code = static_cast<int>(u);
    else
      r.cls = CLS_INVALID;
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
  if ((code >= 0x2D21 && code <= 0x2D7C) ||
      (code >= 0x7921 && code <= 0x7C7E && (code & 0xFF) >= 0x21 && (code & 0xFF) <= 0x7E))
    u = extensionToUnicode(jisToSjis(code), cls);
  if (u) {
    r.code = static_cast<int>(u);
    r.cls = cls;
  } else {
    r.cls = CLS_INVALID;
  }
}

inline void applySjisToUnicode(CharRecord& r) {
  if (r.cls < 0) return;
  unsigned code = static_cast<unsigned>(r.code);
  unsigned lead = code >> 8;
  if (lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xFA) {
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

inline void applyUnicodeToSjis(CharRecord& r, bool keepDuplicates) {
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
  } else if (code < 0x80) {
    r.cls = CLS_ASCII;
  } else if (code < 0xA0) {
    // Written as single bytes these would be Shift_JIS lead bytes and swallow the next byte.
    r.code = 0x8145;
    r.cls = CLS_INVALID;
  } else {
    int cls = CLS_JIS0208;
    unsigned sjis = unicodeToSjis(code, cls);
    r.code = static_cast<int>(sjis ? sjis : 0x8145);
    r.cls = sjis ? cls : CLS_INVALID;
  }
}

inline void encodeUtf8(const CharRecord& r, char*& out) {
  unsigned c = static_cast<unsigned>(r.code);
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return;  // a lone surrogate has no UTF-8 form
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
}

inline void writeUnit(unsigned unit, char*& out) {
  *out++ = static_cast<char>(unit & 0xFF);
  *out++ = static_cast<char>(unit >> 8);
}

inline void encodeUtf16(const CharRecord& r, char*& out) {
  unsigned c = static_cast<unsigned>(r.code);
  if (c < 0x10000) {
    if (c < 0xD800 || c > 0xDFFF) writeUnit(c, out);
  } else if (c <= 0x10FFFF) {
    writeUnit(0xD800 + ((c - 0x10000) >> 10), out);
    writeUnit(0xDC00 + ((c - 0x10000) & 0x3FF), out);
  }
}

inline void encodeSjis(const CharRecord& r, char*& out) {
  if ((r.cls >= CLS_JIS0208 && r.cls <= CLS_IBM) || (r.cls == CLS_SJIS2 && r.code >= 256)) {
    *out++ = static_cast<char>((r.code >> 8) & 0xFF);
    *out++ = static_cast<char>(r.code & 0xFF);
  } else if (r.cls >= 0 && r.cls <= CLS_ISO8859 && r.cls != CLS_JIS0212 && r.cls != 99) {
    *out++ = static_cast<char>(r.code & 0xFF);
  }
}

inline void applyModule(Module m, CharRecord& r, bool keepDuplicates) {
  switch (m) {
    case Module::EucToJis:
      applyEucToJis(r);
      break;
    case Module::JisToUnicode:
      applyJisToUnicode(r);
      break;
    case Module::SjisToUnicode:
      applySjisToUnicode(r);
      break;
    case Module::UnicodeToSjis:
      applyUnicodeToSjis(r, keepDuplicates);
      break;
  }
}

inline void encode(Encoding target, const CharRecord& r, char*& out) {
  if (r.cls < 0) return;  // invalid characters are dropped
  switch (target) {
    case Encoding::Utf8:
      encodeUtf8(r, out);
      break;
    case Encoding::Utf16:
      encodeUtf16(r, out);
      break;
    default:
      encodeSjis(r, out);
      break;
  }
}

// Modules and encoder known at compile time.
template <Encoding Target, Module... Modules>
struct Compiled {
  void write(CharRecord r, [[maybe_unused]] bool keepDuplicates, char*& out) const {
    (applyModule(Modules, r, keepDuplicates), ...);
    encode(Target, r, out);
  }
};

// Any other combination, chosen at run time.
struct Generic {
  Module modules[3] = {};
  int count = 0;
  Encoding target = Encoding::Utf8;
  void write(CharRecord r, bool keepDuplicates, char*& out) const {
    for (int i = 0; i < count; ++i) applyModule(modules[i], r, keepDuplicates);
    encode(target, r, out);
  }
};

}  // namespace

struct Pipeline::Stages {
  virtual ~Stages() = default;
  // Decode the bytes, writing from out on; returns the end of what was written.
  virtual char* decode(const unsigned char* bytes, std::size_t count, char* out) = 0;
  virtual char* finish(char* out) = 0;
  bool keepDuplicates = false;
};

namespace {

template <class Decoder, class Chain>
struct StagesOf : Pipeline::Stages {
  explicit StagesOf(Chain c = Chain()) : chain(c) {}
  // What the decoder puts its records into.
  struct Out {
    const StagesOf& stages;
    char* cursor;
    void put(CharRecord r) { stages.chain.write(r, stages.keepDuplicates, cursor); }
  };
  char* decode(const unsigned char* bytes, std::size_t count, char* out) override {
    Out o{*this, out};
    decoder.decode(bytes, count, o);
    return o.cursor;
  }
  char* finish(char* out) override {
    Out o{*this, out};
    decoder.finish(o);
    return o.cursor;
  }
  Decoder decoder;
  Chain chain;
};

template <class Decoder, class Chain>
std::unique_ptr<Pipeline::Stages> make() {
  return std::make_unique<StagesOf<Decoder, Chain>>();
}

struct Combination {
  Encoding source;
  std::initializer_list<Module> modules;
  Encoding target;
  std::unique_ptr<Pipeline::Stages> (*make)();
};

constexpr Module kE2J = Module::EucToJis, kJ2U = Module::JisToUnicode;
constexpr Module kS2U = Module::SjisToUnicode, kU2S = Module::UnicodeToSjis;

// The converter's twelve pipelines, in the order of its slots.
const Combination kCombinations[] = {
    {Encoding::Jis, {kJ2U}, Encoding::Utf8, make<JisDecoder, Compiled<Encoding::Utf8, kJ2U>>},
    {Encoding::Sjis, {kS2U}, Encoding::Utf8, make<SjisDecoder, Compiled<Encoding::Utf8, kS2U>>},
    {Encoding::Euc,
     {kE2J, kJ2U},
     Encoding::Utf8,
     make<EucDecoder, Compiled<Encoding::Utf8, kE2J, kJ2U>>},
    {Encoding::Utf16, {}, Encoding::Utf8, make<Utf16Decoder, Compiled<Encoding::Utf8>>},
    {Encoding::Jis, {kJ2U}, Encoding::Utf16, make<JisDecoder, Compiled<Encoding::Utf16, kJ2U>>},
    {Encoding::Sjis, {kS2U}, Encoding::Utf16, make<SjisDecoder, Compiled<Encoding::Utf16, kS2U>>},
    {Encoding::Euc,
     {kE2J, kJ2U},
     Encoding::Utf16,
     make<EucDecoder, Compiled<Encoding::Utf16, kE2J, kJ2U>>},
    {Encoding::Utf8, {}, Encoding::Utf16, make<Utf8Decoder, Compiled<Encoding::Utf16>>},
    {Encoding::Jis,
     {kJ2U, kU2S},
     Encoding::Sjis,
     make<JisDecoder, Compiled<Encoding::Sjis, kJ2U, kU2S>>},
    {Encoding::Euc,
     {kE2J, kJ2U, kU2S},
     Encoding::Sjis,
     make<EucDecoder, Compiled<Encoding::Sjis, kE2J, kJ2U, kU2S>>},
    {Encoding::Utf8, {kU2S}, Encoding::Sjis, make<Utf8Decoder, Compiled<Encoding::Sjis, kU2S>>},
    {Encoding::Utf16, {kU2S}, Encoding::Sjis, make<Utf16Decoder, Compiled<Encoding::Sjis, kU2S>>},
};

template <class Decoder>
std::unique_ptr<Pipeline::Stages> makeGeneric(const Generic& chain) {
  return std::make_unique<StagesOf<Decoder, Generic>>(chain);
}

std::unique_ptr<Pipeline::Stages> makeStages(Encoding source, std::initializer_list<Module> modules,
                                             Encoding target) {
  for (const Combination& c : kCombinations) {
    if (c.source == source && c.target == target && c.modules.size() == modules.size() &&
        std::equal(modules.begin(), modules.end(), c.modules.begin()))
      return c.make();
  }
  Generic chain;
  for (Module m : modules)
    if (chain.count < 3) chain.modules[chain.count++] = m;
  chain.target = target;
  switch (source) {
    case Encoding::Utf16:
      return makeGeneric<Utf16Decoder>(chain);
    case Encoding::Utf8:
      return makeGeneric<Utf8Decoder>(chain);
    case Encoding::Jis:
      return makeGeneric<JisDecoder>(chain);
    case Encoding::Sjis:
      return makeGeneric<SjisDecoder>(chain);
    default:
      return makeGeneric<EucDecoder>(chain);
  }
}

// Input is decoded in blocks so that the output buffer stays small.
constexpr std::size_t kBlock = 16384;

}  // namespace

Pipeline::Pipeline(Encoding source, std::initializer_list<Module> modules, Encoding target)
    : stages_(makeStages(source, modules, target)),
      buffer_(kBlock * kMaxOutputPerByte + 64, '\0') {}

Pipeline::~Pipeline() = default;

std::unique_ptr<Pipeline> Pipeline::forSlot(int slot) {
  const Combination& c = kCombinations[slot - 1];
  return std::make_unique<Pipeline>(c.source, c.modules, c.target);
}

void Pipeline::setKeepDuplicates(bool keep) { stages_->keepDuplicates = keep; }

void Pipeline::convert(const unsigned char* bytes, std::size_t count, std::string& out) {
  for (std::size_t done = 0; done < count;) {
    std::size_t n = std::min(kBlock, count - done);
    char* end = stages_->decode(bytes + done, n, &buffer_[0]);
    out.append(buffer_.data(), static_cast<std::size_t>(end - buffer_.data()));
    done += n;
  }
}

void Pipeline::finish(std::string& out) {
  char* end = stages_->finish(&buffer_[0]);
  out.append(buffer_.data(), static_cast<std::size_t>(end - buffer_.data()));
}

}  // namespace nq_codes
