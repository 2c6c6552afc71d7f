#pragma once

#include <nq/base/BaseObject.h>

#include <cstddef>
#include <string>
#include <vector>

// Character encodings known to the string and the converter.
enum nq_StringCode {
  NQ_STR_UTF16 = 0,  // low byte first, no byte-order mark written
  NQ_STR_UTF8 = 1,
  NQ_STR_JIS = 2,   // 7-bit JIS with escape sequences (ISO-2022-JP and extensions)
  NQ_STR_SJIS = 3,  // Shift_JIS, Windows code page 932
  NQ_STR_EUC = 4    // EUC-JP
};

// A string of UTF-16 code units, one int each, with a cursor for reading it line by line.
class nq_UniStr : public nq_BaseObject {
 public:
  nq_UniStr();
  nq_UniStr(const nq_UniStr& other);
  nq_UniStr& operator=(const nq_UniStr& other);
  ~nq_UniStr() override;

  void copyStr(const nq_UniStr& other);
  int size() const { return static_cast<int>(codes_.size()); }
  // The code at index, or -1 when out of range.
  int getCode(int index) const;
  // First index >= start holding code, or -1.
  int findCode(int start, int code) const;
  void clear();
  void pushCode(int code) { codes_.push_back(code); }
  void popCode();

  // Copies the codes from the cursor up to the next line feed into line and moves past it;
  // false when the cursor is already at the end.
  bool getLine(nq_UniStr& line);

  // Replaces the contents with the characters of the bytes in the given encoding. The JIS,
  // Shift_JIS, EUC and UTF-8 converters keep their state between calls, so a character split
  // across two calls is completed by the second.
  void convert(const char* bytes, std::size_t length, int code);
  void convert(const std::string& bytes, int code) { convert(bytes.data(), bytes.size(), code); }
  // Formats into a buffer of 0xffff bytes and converts the result.
  void sprintf(int code, const char* format, ...) __attribute__((format(printf, 3, 4)));

  // Reads a whole file in the given encoding; reports and returns false when it cannot be opened.
  bool readFile(const std::string& fileName, int code);

  // One line "tag[index] = code" per code through the error reporter.
  void Print(const char* tag = "str") const;

 private:
  void append(const char* bytes, std::size_t length, int code);

  std::vector<int> codes_;
  int cursor_ = 0;
};
