#include "viewer/Options.h"

#include "viewer/Formats.h"

namespace nqview {

namespace {

Options invalid(const std::string& error) {
  Options options;
  options.error = error;
  return options;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::vector<std::string> files;
  bool convert = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      options.mode = Options::HELP;
      return options;
    } else if (a == "--convert") {
      convert = true;
    } else if (a == "--progress") {
      options.progress = true;
    } else if (a == "--snapshot") {
      if (i + 1 >= arguments.size()) return invalid("--snapshot needs a PNG file name");
      options.snapshot = arguments[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return invalid("unknown option " + a);
    } else {
      files.push_back(a);
    }
  }
  if (convert) {
    if (files.size() != 2) return invalid("--convert needs an input and an output file");
    if (!options.snapshot.empty()) return invalid("--snapshot does not go with --convert");
    options.mode = Options::CONVERT;
    options.input = files[0];
    options.output = files[1];
    return options;
  }
  if (files.size() != 1) return invalid(files.empty() ? "no file given" : "one file at a time");
  options.mode = Options::VIEW;
  options.input = files[0];
  return options;
}

std::string usageText() {
  return "usage: nqview FILE [--snapshot PNG] [--progress]\n"
         "       nqview --convert IN OUT [--progress]\n"
         "reads:  " + formatList(false) + "\n"
         "writes: " + formatList(true) + "\n"
         "mouse: right-drag orbit, middle-drag pan, wheel or Shift+right-drag zoom\n"
         "keys: r reset view, w wireframe, space pause or play the motion, q quit\n";
}

}  // namespace nqview
