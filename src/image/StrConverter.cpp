#include <nq/image/CodeModules.h>
#include <nq/image/StrConverter.h>

#include <map>

using nq_codes::Pipeline;

struct nq_StrConverter::Cache {
  // std::map keeps every element in place, so the returned pointers stay valid.
  std::map<std::string, std::string> utf8, sjis;
};

nq_StrConverter::nq_StrConverter() : cache_(std::make_unique<Cache>()) {}
nq_StrConverter::~nq_StrConverter() = default;

Pipeline& nq_StrConverter::pipeline(int slot) {
  std::unique_ptr<Pipeline>& p = slots_[slot - 1];
  if (!p) p = Pipeline::forSlot(slot);
  return *p;
}

void nq_StrConverter::convert(int slot, const char* bytes, std::size_t length,
                              std::string& output) {
  if (slot < 1 || slot > SLOT_COUNT) return;
  pipeline(slot).convert(reinterpret_cast<const unsigned char*>(bytes), length, output);
}

void nq_StrConverter::convertToUTF8(const std::string& source, std::string& output,
                                    int sourceCode) {
  output.clear();
  static const int slots[] = {UTF16_TO_UTF8, 0, JIS_TO_UTF8, SJIS_TO_UTF8, EUC_TO_UTF8};
  if (sourceCode == NQ_STR_UTF8)
    output = source;
  else if (sourceCode >= 0 && sourceCode <= NQ_STR_EUC)
    convert(slots[sourceCode], source.data(), source.size(), output);
}

void nq_StrConverter::convertToSJIS(const std::string& source, std::string& output,
                                    int sourceCode) {
  output.clear();
  static const int slots[] = {UTF16_TO_SJIS, UTF8_TO_SJIS, JIS_TO_SJIS, 0, EUC_TO_SJIS};
  if (sourceCode == NQ_STR_SJIS)
    output = source;
  else if (sourceCode >= 0 && sourceCode <= NQ_STR_EUC)
    convert(slots[sourceCode], source.data(), source.size(), output);
}

const char* nq_StrConverter::getUTF8Str(const std::string& source) {
  auto found = cache_->utf8.find(source);
  if (found == cache_->utf8.end()) {
    found = cache_->utf8.emplace(source, std::string()).first;
    convertToUTF8(source, found->second, defaultCode_);
  }
  return found->second.c_str();
}

const char* nq_StrConverter::getSJISStr(const std::string& source) {
  auto found = cache_->sjis.find(source);
  if (found == cache_->sjis.end()) {
    found = cache_->sjis.emplace(source, std::string()).first;
    convertToSJIS(source, found->second, defaultCode_);
  }
  return found->second.c_str();
}

nq_StrConverter& nq_GetStrConverter() {
  static nq_StrConverter converter;
  return converter;
}
