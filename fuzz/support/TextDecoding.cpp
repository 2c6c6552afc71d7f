#include "support/TextDecoding.h"

#include <string>
#include <vector>

#include <nq/image/StrConverter.h>
#include <nq/image/UniStr.h>

namespace nq_fuzz {

namespace {

volatile unsigned textSink = 0;

// The pipelines that start from each encoding, and whether they write UTF-16.
struct Route {
  int slot;
  bool utf16;
};

std::vector<Route> routesFrom(int code) {
  using C = nq_StrConverter;
  switch (code) {
    case NQ_STR_JIS: return {{C::JIS_TO_UTF8, false}, {C::JIS_TO_UTF16, true}, {C::JIS_TO_SJIS, false}};
    case NQ_STR_SJIS: return {{C::SJIS_TO_UTF8, false}, {C::SJIS_TO_UTF16, true}};
    case NQ_STR_EUC: return {{C::EUC_TO_UTF8, false}, {C::EUC_TO_UTF16, true}, {C::EUC_TO_SJIS, false}};
    case NQ_STR_UTF8: return {{C::UTF8_TO_UTF16, true}, {C::UTF8_TO_SJIS, false}};
    case NQ_STR_UTF16: return {{C::UTF16_TO_UTF8, false}, {C::UTF16_TO_SJIS, false}};
    default: return {};
  }
}

void touchBytes(const std::string& bytes) {
  unsigned total = 0;
  for (char c : bytes) total += static_cast<unsigned char>(c);
  textSink = textSink + total;
}

}  // namespace

void touchString(nq_UniStr& text) {
  unsigned total = 0;
  for (int i = 0; i < text.size(); ++i) {
    const int code = text.getCode(i);
    if (code < 0 || code > 0xFFFF) __builtin_trap();
    total += static_cast<unsigned>(code);
  }
  nq_UniStr line;
  int lines = 0;
  while (text.getLine(line)) {
    if (++lines > text.size() + 1) __builtin_trap();  // the cursor must move on
    for (int i = 0; i < line.size(); ++i) total += static_cast<unsigned>(line.getCode(i));
  }
  textSink = textSink + total;
}

void decodeEverywhere(const std::uint8_t* data, std::size_t size, int code) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
  // A converter of its own, so that no decoder state carries over from the previous input.
  nq_StrConverter converter;
  for (const Route& route : routesFrom(code)) {
    std::string out;
    converter.convert(route.slot, bytes, cut, out);
    converter.convert(route.slot, bytes + cut, size - cut, out);
    if (route.utf16 && out.size() % 2 != 0) __builtin_trap();
    touchBytes(out);
  }
  const std::string whole(bytes, size);
  std::string out;
  converter.convertToUTF8(whole, out, code);
  touchBytes(out);
  converter.convertToSJIS(whole, out, code);
  touchBytes(out);
  nq_UniStr text;
  text.convert(bytes, size, code);
  touchString(text);
}

}  // namespace nq_fuzz
