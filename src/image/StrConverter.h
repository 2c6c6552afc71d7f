#pragma once

#include <nq/image/UniStr.h>

#include <memory>
#include <string>

namespace nq_codes {
class Pipeline;
}

// The program's character-code converters: twelve pipelines, each built on first use and kept
// with its decoder state for the life of the program. Use the shared object, nq_GetStrConverter().
class nq_StrConverter {
 public:
  // The pipelines, numbered as their slots.
  enum Slot {
    JIS_TO_UTF8 = 1,
    SJIS_TO_UTF8,
    EUC_TO_UTF8,
    UTF16_TO_UTF8,
    JIS_TO_UTF16,
    SJIS_TO_UTF16,
    EUC_TO_UTF16,
    UTF8_TO_UTF16,
    JIS_TO_SJIS,
    EUC_TO_SJIS,
    UTF8_TO_SJIS,
    UTF16_TO_SJIS
  };
  static constexpr int SLOT_COUNT = 12;

  nq_StrConverter();
  virtual ~nq_StrConverter();
  nq_StrConverter(const nq_StrConverter&) = delete;
  nq_StrConverter& operator=(const nq_StrConverter&) = delete;

  // Clear output, then append what the source bytes convert to. A source encoding without a
  // conversion (UTF-8 to UTF-8, Shift_JIS to Shift_JIS) is copied; an unknown one gives nothing.
  void convertToUTF8(const std::string& source, std::string& output, int sourceCode);
  void convertToSJIS(const std::string& source, std::string& output, int sourceCode);

  // Feeds bytes through one pipeline (slot 1..12), appending its output.
  void convert(int slot, const char* bytes, std::size_t length, std::string& output);

  // Encoding assumed by getUTF8Str and getSJISStr.
  void setDefaultCode(int code) { defaultCode_ = code; }
  int getDefaultCode() const { return defaultCode_; }
  // Zero-terminated conversion of source from the default encoding; each function keeps the
  // first result for a source text until the program ends.
  const char* getUTF8Str(const std::string& source);
  const char* getSJISStr(const std::string& source);

 private:
  nq_codes::Pipeline& pipeline(int slot);

  std::unique_ptr<nq_codes::Pipeline> slots_[SLOT_COUNT];
  int defaultCode_ = NQ_STR_UTF8;  // source text of this platform
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

nq_StrConverter& nq_GetStrConverter();
