// nqview: shows a model or motion file, converts between mesh formats, or saves a picture.
#include <cstdio>

#include "viewer/Convert.h"
#include "viewer/Options.h"
#include "viewer/Status.h"
#include "viewer/Viewer.h"

int main(int argc, char** argv) {
  const nqview::Options options =
      nqview::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.mode) {
    case nqview::Options::HELP:
      std::fputs(nqview::usageText().c_str(), stdout);
      return 0;
    case nqview::Options::INVALID:
      std::fprintf(stderr, "nqview: %s\n%s", options.error.c_str(), nqview::usageText().c_str());
      return 2;
    case nqview::Options::CONVERT:
      return nqview::convertFile(options.input, options.output, options.progress);
    case nqview::Options::VIEW:
      break;
  }
  nqview::Content content;
  if (!nqview::loadFile(options.input, options.progress, content)) return 1;
  nqview::Viewer viewer(content, nqview::baseName(options.input));
  return viewer.run(argc, argv);
}
