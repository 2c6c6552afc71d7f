#pragma once

#include <string>
#include <vector>

namespace nqview {

// The command line:
//   nqview FILE [--snapshot PNG] [--progress]
//   nqview --convert IN OUT [--progress]
//   nqview --help
struct Options {
  enum Mode { VIEW, CONVERT, HELP, INVALID };
  Mode mode = INVALID;
  std::string input;
  std::string output;    // --convert
  std::string snapshot;  // --snapshot
  // Progress on the terminal also for small files.
  bool progress = false;
  std::string error;  // INVALID: what is wrong
};

Options parseOptions(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace nqview
