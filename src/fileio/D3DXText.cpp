#include "D3DXText.h"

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
  for (std::string_view marker : {"//", "#"}) {
    const std::size_t at = rest_.find(marker);
    if (at != std::string_view::npos) rest_ = rest_.substr(0, at);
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
  std::string_view probe = rest_;
  if (!nq_ParserBase::takeInt(probe, value) || !endsCleanly(probe)) return false;
  rest_ = probe;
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
