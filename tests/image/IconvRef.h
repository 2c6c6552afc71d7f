#pragma once

#include <iconv.h>

#include <string>

// glibc's iconv as the reference the converter's tables and pipelines are checked against.
namespace iconv_ref {

// Converts the whole input; "" when iconv rejects any of it.
inline std::string convert(const std::string& input, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  std::string out(input.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* dst = &out[0];
  size_t outLeft = out.size();
  size_t result = iconv(cd, &in, &inLeft, &dst, &outLeft);
  if (result != static_cast<size_t>(-1)) result = iconv(cd, nullptr, nullptr, &dst, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return "";
  out.resize(out.size() - outLeft);
  return out;
}

// The single UTF-16 code unit one character decodes to, or 0.
inline unsigned toUnit(const std::string& bytes, const char* from) {
  std::string u = convert(bytes, from, "UTF-16LE");
  if (u.size() != 2) return 0;
  return static_cast<unsigned char>(u[0]) | (static_cast<unsigned char>(u[1]) << 8);
}

}  // namespace iconv_ref
