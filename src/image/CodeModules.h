#pragma once

#include <memory>
#include <string>

// The pieces of a code-conversion pipeline: decoders turn bytes into character records, modules
// map records between character sets, encoders write records as bytes.

namespace nq_codes {

// Character classes carried by a record.
enum CharClass {
  CLS_END = -1,
  CLS_INVALID = -2,
  CLS_RAW = 0,  // raw double-byte code or decoded Unicode value
  CLS_ASCII = 1,
  CLS_ROMAN = 2,  // JIS X 0201 Roman
  CLS_KANA = 3,   // half-width katakana
  CLS_JIS0208 = 4,
  CLS_NEC13 = 5,
  CLS_NEC_IBM = 6,
  CLS_IBM = 7,
  CLS_SJIS2 = 8,
  CLS_JIS0212 = 9,
  CLS_ISO8859 = 885900  // plus the part number
};

inline bool isIsoClass(int cls) { return cls > CLS_ISO8859 && cls <= CLS_ISO8859 + 15; }

struct CharRecord {
  int code;
  int read;  // the code as read, kept for the code page 932 duplicates
  int cls;
};

// A record as a decoder makes it: the code as read is the code.
inline CharRecord rec(unsigned code, int cls) {
  return CharRecord{static_cast<int>(code), static_cast<int>(code), cls};
}

// Standard row/cell formulas; sjisToJis returns 0 outside the Shift_JIS double-byte ranges.
inline unsigned jisToSjis(unsigned jis) {
  unsigned hi = jis >> 8, lo = jis & 0xFF;
  unsigned lead = ((hi + 1) >> 1) + (hi <= 0x5E ? 0x70 : 0xB0);
  unsigned trail = (hi & 1) ? lo + (lo <= 0x5F ? 0x1F : 0x20) : lo + 0x7E;
  return (lead << 8) | trail;
}

inline unsigned sjisToJis(unsigned sjis) {
  unsigned lead = sjis >> 8, trail = sjis & 0xFF;
  if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF))) return 0;
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return 0;
  unsigned row = (lead - (lead >= 0xE0 ? 0xC1 : 0x81)) * 2 + 0x21;
  if (trail > 0x7F) --trail;
  if (trail >= 0x9E) return ((row + 1) << 8) | (trail - 0x9E + 0x21);
  return (row << 8) | (trail - 0x40 + 0x21);
}

enum class Module { EucToJis, JisToUnicode, SjisToUnicode, UnicodeToSjis };
enum class Encoding { Utf16, Utf8, Jis, Sjis, Euc };

// Decoder, up to three modules and an encoder (Utf8, Utf16 or Sjis). For the converter's
// combinations the modules and the encoder are compiled into the decoder's loop.
class Pipeline {
 public:
  Pipeline(Encoding source, std::initializer_list<Module> modules, Encoding target);
  ~Pipeline();
  // The converter's pipeline of a slot, 1..12 (see nq_StrConverter::Slot).
  static std::unique_ptr<Pipeline> forSlot(int slot);
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  // Feeds bytes through and appends what the encoder writes; the decoder keeps its state.
  void convert(const unsigned char* bytes, std::size_t count, std::string& out);
  // End of input: what the decoder holds is flushed (and dropped as invalid).
  void finish(std::string& out);
  // Writes the code page 932 duplicate codes back as they were read (Unicode to Shift_JIS).
  void setKeepDuplicates(bool keep);

  // Most bytes one input byte can make an encoder write, records held from before included.
  static constexpr std::size_t kMaxOutputPerByte = 4;

  struct Stages;

 private:
  std::unique_ptr<Stages> stages_;
  std::string buffer_;
};

}  // namespace nq_codes
