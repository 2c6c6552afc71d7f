#include <nq/base/Error.h>
#include <nq/image/StrConverter.h>
#include <nq/image/UniStr.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

nq_UniStr::nq_UniStr() : nq_BaseObject(NQ_OBJ_UNI_STR) {}
nq_UniStr::nq_UniStr(const nq_UniStr& other)
    : nq_BaseObject(NQ_OBJ_UNI_STR), codes_(other.codes_) {}
nq_UniStr& nq_UniStr::operator=(const nq_UniStr& other) {
  copyStr(other);
  return *this;
}
nq_UniStr::~nq_UniStr() = default;

void nq_UniStr::copyStr(const nq_UniStr& other) {
  if (&other == this) return;
  codes_ = other.codes_;
  cursor_ = 0;
}

int nq_UniStr::getCode(int index) const {
  return index >= 0 && index < size() ? codes_[static_cast<std::size_t>(index)] : -1;
}

int nq_UniStr::findCode(int start, int code) const {
  for (int i = start < 0 ? 0 : start; i < size(); ++i)
    if (codes_[static_cast<std::size_t>(i)] == code) return i;
  return -1;
}

void nq_UniStr::clear() {
  codes_.clear();
  cursor_ = 0;
}

void nq_UniStr::popCode() {
  if (!codes_.empty()) codes_.pop_back();
}

bool nq_UniStr::getLine(nq_UniStr& line) {
  if (cursor_ >= size()) return false;
  int end = findCode(cursor_, 10);
  if (end < 0) end = size();
  std::vector<int> codes(codes_.begin() + cursor_, codes_.begin() + end);
  line.clear();
  line.codes_.swap(codes);
  cursor_ = end + 1;
  return true;
}

void nq_UniStr::append(const char* bytes, std::size_t length, int code) {
  static const int slots[] = {0, nq_StrConverter::UTF8_TO_UTF16, nq_StrConverter::JIS_TO_UTF16,
                              nq_StrConverter::SJIS_TO_UTF16, nq_StrConverter::EUC_TO_UTF16};
  if (code < 0 || code > NQ_STR_EUC) return;
  std::string utf16;
  if (code == NQ_STR_UTF16)
    utf16.assign(bytes, length);
  else
    nq_GetStrConverter().convert(slots[code], bytes, length, utf16);
  codes_.reserve(codes_.size() + utf16.size() / 2);
  for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
    codes_.push_back(static_cast<unsigned char>(utf16[i]) |
                     (static_cast<unsigned char>(utf16[i + 1]) << 8));
}

void nq_UniStr::convert(const char* bytes, std::size_t length, int code) {
  clear();
  if (bytes) append(bytes, length, code);
}

void nq_UniStr::sprintf(int code, const char* format, ...) {
  constexpr std::size_t kBufferSize = 0xffff;
  std::unique_ptr<char[]> buffer(new char[kBufferSize]);
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(buffer.get(), kBufferSize, format, args);
  va_end(args);
  std::size_t length = written < 0 ? 0 : static_cast<std::size_t>(written);
  convert(buffer.get(), length < kBufferSize ? length : kBufferSize - 1, code);
}

bool nq_UniStr::readFile(const std::string& fileName, int code) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
  if (!file) {
    nq_ReportError("nq_UniStr", "readFile", 1);
    return false;
  }
  clear();
  if (code == NQ_STR_UTF16) {
    int low;
    while ((low = std::fgetc(file.get())) != EOF) {
      int high = std::fgetc(file.get());
      if (high == EOF) break;  // a last odd byte is no code unit
      int unit = low | (high << 8);
      if (unit != 0xFEFF) codes_.push_back(unit);
    }
    return true;
  }
  // Chunks of at most 511 bytes, each ending at a line feed where one comes first.
  char chunk[511];
  std::size_t length = 0;
  int c;
  while ((c = std::fgetc(file.get())) != EOF) {
    chunk[length++] = static_cast<char>(c);
    if (c == '\n' || length == sizeof chunk) {
      append(chunk, length, code);
      length = 0;
    }
  }
  if (length) append(chunk, length, code);
  return true;
}

void nq_UniStr::Print(const char* tag) const {
  for (int i = 0; i < size(); ++i)
    nq_PrintError("%s[%d] = %d\n", tag ? tag : "str", i, codes_[static_cast<std::size_t>(i)]);
}
