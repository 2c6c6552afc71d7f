#include "D3DXText.h"

#include <climits>

#include <nq/fileio/ParserBase.h>

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';'; }

// A number must end at a separator, a brace or the end of the line.
bool endsCleanly(std::string_view rest) {
  return rest.empty() || isSeparator(rest.front()) || rest.front() == '}' || rest.front() == '{';
}

}  // namespace

bool nq_D3DXText::nextLine() {
  if (!lines_.next(rest_)) {
    rest_ = {};
    return false;
  }
  // One pass for both comment markers: lines are short and many.
  for (std::size_t i = 0; i < rest_.size(); ++i) {
    const char c = rest_[i];
    if (c == '#' || (c == '/' && i + 1 < rest_.size() && rest_[i + 1] == '/')) {
      rest_ = rest_.substr(0, i);
      break;
    }
  }
  return true;
}

bool nq_D3DXText::skipToValue() {
  for (;;) {
    std::size_t i = 0;
    while (i < rest_.size() && isSeparator(rest_[i])) ++i;
    rest_.remove_prefix(i);
    if (!rest_.empty()) return true;
    if (!nextLine()) return false;
  }
}

bool nq_D3DXText::number(double& value) {
  if (!skipToValue()) return false;
  std::string_view probe = rest_;
  if (!nq_ParserBase::takeDouble(probe, value) || !endsCleanly(probe)) return false;
  rest_ = probe;
  return true;
}

bool nq_D3DXText::integer(int& value) {
  if (!skipToValue()) return false;
  // Indices make up most of a mesh file: converted here rather than through from_chars.
  const char* p = rest_.data();
  const char* const end = p + rest_.size();
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (p == end || *p < '0' || *p > '9') return false;
  long long v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  const std::string_view rest(p, static_cast<std::size_t>(end - p));
  if (!endsCleanly(rest)) return false;
  value = static_cast<int>(v);
  rest_ = rest;
  return true;
}

bool nq_D3DXText::count(int& value, int limit) {
  return integer(value) && value >= 0 && value <= limit;
}

bool nq_D3DXText::quoted(std::string& value) {
  if (!skipToValue()) return false;
  if (rest_.front() != '"') return false;
  const std::size_t close = rest_.find('"', 1);
  if (close == std::string_view::npos) return false;
  value = std::string(rest_.substr(1, close - 1));
  rest_.remove_prefix(close + 1);
  return true;
}
