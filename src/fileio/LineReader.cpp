#include <nq/fileio/LineReader.h>

#include <cstring>

#include <nq/fileio/ParserBase.h>

namespace {
constexpr std::size_t kBufferSize = std::size_t{1} << 20;
static_assert(kBufferSize > nq_ParserBase::NQ_MAX_LINE + 1, "a whole line must fit");
}  // namespace

// A file smaller than the buffer gets a buffer of its own size (all its lines then fit), and
// no file a byte, so reading a small file costs no megabyte of memory.
nq_LineReader::nq_LineReader(std::FILE* file) : file_(file) {
  atEnd_ = file_ == nullptr;
  const long long size = file_ ? nq_ParserBase::fileSize(file_) : 0;
  const bool small = size >= 0 && static_cast<unsigned long long>(size) < kBufferSize;
  buffer_.resize(small ? static_cast<std::size_t>(size) + 1 : kBufferSize);
}

bool nq_LineReader::fill() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += got;
  if (got == 0) atEnd_ = true;
  return got > 0;
}

bool nq_LineReader::next(std::string_view& line) {
  constexpr std::size_t limit = nq_ParserBase::NQ_MAX_LINE;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const std::size_t scan = available < limit + 1 ? available : limit + 1;
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', scan));
    std::size_t length = 0;
    std::size_t consumed = 0;
    if (newline) {
      length = static_cast<std::size_t>(newline - start);
      consumed = length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
    } else if (available <= limit && fill()) {
      continue;
    } else if (available >= limit) {
      length = consumed = limit;
    } else if (available > 0) {
      length = consumed = available;
    } else {
      return false;
    }
    line = std::string_view(start, length);
    begin_ += consumed;
    ++lines_;
    return true;
  }
}
