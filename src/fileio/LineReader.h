#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

// Fast line-by-line reading of a large text file: the lines come as views into a buffer of
// its own, so reading allocates nothing per line. Lines follow the rules of
// nq_ParserBase::getLine (at most nq_ParserBase::NQ_MAX_LINE characters, the rest of a longer
// line as the next line; no line end in the line). The reader buffers ahead: once it is used,
// read the file through it only.
class nq_LineReader {
 public:
  explicit nq_LineReader(std::FILE* file);

  // The next line, valid until the next call; false at the end of the file.
  bool next(std::string_view& line);
  // Lines handed out so far.
  long long lineCount() const { return lines_; }

 private:
  bool fill();

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  long long lines_ = 0;
};
