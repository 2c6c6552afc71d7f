#pragma once

#include <string_view>

#include <nq/fileio/ParserBase.h>

// Words of MQO face and material lines: keys followed by parenthesised values.
constexpr std::string_view NQ_MQO_DELIMITERS = "()[]{}";

inline std::string_view nq_MQOWord(std::string_view& text) {
  return nq_ParserBase::popWord(text, NQ_MQO_DELIMITERS);
}

// A word that is a number and nothing else.
inline bool nq_MQONumber(std::string_view word, double& value) {
  std::string_view rest = word;
  return !word.empty() && nq_ParserBase::isNumber(word) && nq_ParserBase::takeDouble(rest, value) &&
         rest.empty();
}

inline bool nq_MQOInteger(std::string_view word, int& value) {
  std::string_view rest = word;
  return !word.empty() && nq_ParserBase::takeInt(rest, value) && rest.empty();
}

// "(" n numbers ")".
inline bool nq_MQOValues(std::string_view& text, int n, double* values) {
  if (nq_MQOWord(text) != "(") return false;
  for (int i = 0; i < n; ++i) {
    if (!nq_MQONumber(nq_MQOWord(text), values[i])) return false;
  }
  return nq_MQOWord(text) == ")";
}

// "(" ... ")" of a key the reader does not use.
inline bool nq_MQOSkipValues(std::string_view& text) {
  if (nq_MQOWord(text) != "(") return false;
  for (std::string_view word = nq_MQOWord(text); !word.empty(); word = nq_MQOWord(text)) {
    if (word == ")") return true;
  }
  return false;
}
