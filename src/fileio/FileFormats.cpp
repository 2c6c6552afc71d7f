#include <nq/shape/FileFormats.h>

namespace {

nq_FileFormats meshFormats() {
  nq_FileFormats formats;
  return formats;
}

}  // namespace

// The readers and writers of this layer go into the shapes' file operations during static
// initialisation. The build makes every program that links this layer keep this object (it
// asks the linker for the anchor below), so a static library cannot drop it.
extern "C" const int nq_FileFormatsAnchor = [] {
  nq_InstallFileFormats(meshFormats());
  return 1;
}();
