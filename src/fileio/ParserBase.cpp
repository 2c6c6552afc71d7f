#include <nq/fileio/ParserBase.h>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <nq/base/Error.h>

namespace {

constexpr std::string_view kWordDelimiters = " \t\r\n,";
constexpr std::string_view kWordNeighbours = " \t\n\r,{}[]";

bool isOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

void skipSeparators(std::string_view& text) {
  std::size_t i = 0;
  while (i < text.size() && isOneOf(text[i], kWordDelimiters)) ++i;
  text.remove_prefix(i);
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first number of `text` after skipping white space, as the C conversion reads it.
double cDouble(std::string_view text) {
  std::string copy(text.substr(0, 400));
  return std::strtod(copy.c_str(), nullptr);
}

const char* messageOf(int code) {
  switch (code) {
    case nq_ParserBase::NO_TARGET:
      return "No Target.";
    case nq_ParserBase::FILE_OPEN_ERROR:
      return "File Open Error.";
    case nq_ParserBase::FORMAT_ERROR:
      return "Format Error.";
    case nq_ParserBase::DATA_ERROR:
      return "Data Error.";
    case nq_ParserBase::SIZE_ERROR:
      return "Size Error.";
    default:
      return "Build Error.";
  }
}

}  // namespace

nq_ParserBase::~nq_ParserBase() = default;

void nq_ParserBase::addCommentMarker(const std::string& marker) {
  if (marker.empty()) return;
  if (std::find(commentMarkers_.begin(), commentMarkers_.end(), marker) == commentMarkers_.end()) {
    commentMarkers_.push_back(marker);
  }
}

void nq_ParserBase::removeComments(std::string& text) const {
  std::size_t cut = text.size();
  for (const std::string& marker : commentMarkers_) cut = std::min(cut, text.find(marker));
  text.resize(cut);
}

bool nq_ParserBase::getLine(std::FILE* file, std::string& line) {
  line.clear();
  if (!file) return false;
  int c = EOF;
  bool any = false;
  while (line.size() < NQ_MAX_LINE && (c = getc_unlocked(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (c != '\n' && line.size() == NQ_MAX_LINE) {
    // A line end right at the limit still belongs to this line.
    c = getc_unlocked(file);
    if (c != '\n' && c != EOF) ungetc(c, file);
  }
  if (!line.empty() && line.back() == '\r' && c == '\n') line.pop_back();
  return any;
}

bool nq_ParserBase::getLineNoComment(std::FILE* file, std::string& text) const {
  std::string line;
  if (!getLine(file, line)) return false;
  removeComments(line);
  text += line;
  return true;
}

std::string_view nq_ParserBase::popWord(std::string_view& text, std::string_view extra) {
  skipSeparators(text);
  if (text.empty()) return {};
  std::size_t end = 1;
  if (!isOneOf(text[0], extra)) {
    while (end < text.size() && !isOneOf(text[end], kWordDelimiters) &&
           !isOneOf(text[end], extra)) {
      ++end;
    }
  }
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

std::string nq_ParserBase::popWord(std::string& text, const std::string& extra) {
  std::string_view rest(text);
  const std::string word(popWord(rest, extra));
  text.erase(0, text.size() - rest.size());
  return word;
}

std::string nq_ParserBase::popWordNextLine(std::FILE* file, std::string& text,
                                           const std::string& extra) const {
  for (;;) {
    std::string word = popWord(text, extra);
    if (!word.empty()) return word;
    text.clear();
    if (!getLineNoComment(file, text)) return {};
  }
}

int nq_ParserBase::findWord(std::string_view text, std::string_view word, int from) {
  if (word.empty() || from < 0) return -1;
  std::size_t at = static_cast<std::size_t>(from);
  while ((at = text.find(word, at)) != std::string_view::npos) {
    const std::size_t after = at + word.size();
    const bool before = at == 0 || isOneOf(text[at - 1], kWordNeighbours);
    const bool behind = after >= text.size() || isOneOf(text[after], kWordNeighbours);
    if (before && behind) return at > static_cast<std::size_t>(INT_MAX) ? -1 : static_cast<int>(at);
    ++at;
  }
  return -1;
}

void nq_ParserBase::trim(std::string& text) {
  const std::string_view kept = trim(std::string_view(text));
  text = std::string(kept);
}

std::string_view nq_ParserBase::trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

void nq_ParserBase::toLower(std::string& text) {
  for (char& c : text) c = lowerAscii(c);
}

bool nq_ParserBase::equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

bool nq_ParserBase::isInteger(std::string_view text) {
  return text.find_first_not_of("-0123456789 \t") == std::string_view::npos;
}

bool nq_ParserBase::isNumber(std::string_view text) {
  return text.find_first_not_of("-0123456789. Ee\t") == std::string_view::npos;
}

int nq_ParserBase::countChars(std::string_view text, std::string_view set) {
  int count = 0;
  for (char c : text) count += isOneOf(c, set) ? 1 : 0;
  return count;
}

void nq_ParserBase::removeChars(std::string& text, std::string_view set) {
  text.erase(std::remove_if(text.begin(), text.end(), [set](char c) { return isOneOf(c, set); }),
             text.end());
}

int nq_ParserBase::toInt(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string_view::npos) return 0;
  text.remove_prefix(first);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return text[0] == '-' ? INT_MIN : INT_MAX;
  if (result.ec != std::errc()) return 0;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float nq_ParserBase::toFloat(std::string_view text) { return static_cast<float>(toDouble(text)); }

double nq_ParserBase::toDouble(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string_view::npos) return 0.0;
  text.remove_prefix(first);
  std::string_view digits = text;
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc()) return value;
  return result.ec == std::errc::result_out_of_range ? cDouble(text) : 0.0;
}

bool nq_ParserBase::takeInt(std::string_view& text, int& value) {
  std::string_view rest = text;
  skipSeparators(rest);
  if (!rest.empty() && rest[0] == '+' && rest.size() > 1 && rest[1] != '-') rest.remove_prefix(1);
  int parsed = 0;
  const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
  if (result.ec != std::errc()) return false;
  value = parsed;
  text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
  return true;
}

bool nq_ParserBase::takeDouble(std::string_view& text, double& value) {
  std::string_view rest = text;
  skipSeparators(rest);
  if (!rest.empty() && rest[0] == '+' && rest.size() > 1 && rest[1] != '-') rest.remove_prefix(1);
  double parsed = 0.0;
  auto result = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to represent comes back as (nearly) zero, which is fine; too large is not.
    parsed = cDouble(std::string_view(rest.data(), static_cast<std::size_t>(result.ptr - rest.data())));
  } else if (result.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  text.remove_prefix(static_cast<std::size_t>(result.ptr - text.data()));
  return true;
}

bool nq_ParserBase::readInts(std::FILE* file, std::int32_t* values, std::size_t count) {
  return file && (count == 0 || std::fread(values, sizeof(std::int32_t), count, file) == count);
}

bool nq_ParserBase::readDoubles(std::FILE* file, double* values, std::size_t count) {
  return file && (count == 0 || std::fread(values, sizeof(double), count, file) == count);
}

bool nq_ParserBase::writeInts(std::FILE* file, const std::int32_t* values, std::size_t count) {
  return file && (count == 0 || std::fwrite(values, sizeof(std::int32_t), count, file) == count);
}

bool nq_ParserBase::writeDoubles(std::FILE* file, const double* values, std::size_t count) {
  return file && (count == 0 || std::fwrite(values, sizeof(double), count, file) == count);
}

namespace {
template <typename T>
void reverseEach(T* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &values[i], sizeof(T));
    std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&values[i], bytes, sizeof(T));
  }
}
}  // namespace

void nq_ParserBase::reverseBytes(std::int32_t* values, std::size_t count) {
  reverseEach(values, count);
}

void nq_ParserBase::reverseBytes(double* values, std::size_t count) { reverseEach(values, count); }

nq_FilePtr nq_ParserBase::openFile(const std::string& fileName, const char* mode) {
  nq_FilePtr file(std::fopen(fileName.c_str(), mode));
  if (!file) return nullptr;
  struct stat info {};
  if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  return file;
}

long long nq_ParserBase::fileSize(std::FILE* file) {
  struct stat info {};
  if (!file || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

bool nq_ParserBase::reportError(int code) const {
  nq_ReportError(className(), "read", code, messageOf(code));
  return false;
}
