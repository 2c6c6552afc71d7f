#pragma once

#include <string>
#include <string_view>

#include <nq/fileio/LineReader.h>

// The text of a DirectX file as the readers walk it: the rest of the current line, refilled
// from the file as values run over line ends. Values are separated by blanks, commas and
// semicolons in any mix (";;" and ",;" close lists); "//" and "#" start comments.
class nq_D3DXText {
 public:
  explicit nq_D3DXText(nq_LineReader& lines) : lines_(lines) {}

  // Moves to the next line; false at the end of the file.
  bool nextLine();
  // The unread rest of the current line.
  std::string_view& rest() { return rest_; }

  // The next number, read across lines. False when something else (or the end) comes first,
  // or when the number runs into other text ("1x", "2.5" read as an integer).
  bool number(double& value);
  bool integer(int& value);
  // A count: an integer within 0..limit.
  bool count(int& value, int limit);
  // The next text between double quotes, on the current line after separators.
  bool quoted(std::string& value);

 private:
  // Skips separators, reading lines as needed; false at the end of the file.
  bool skipToValue();

  nq_LineReader& lines_;
  std::string_view rest_;
};
