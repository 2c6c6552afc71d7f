#include "viewer/Convert.h"

#include <nq/fileio/NativeFile.h>

#include "viewer/Progress.h"
#include "viewer/Status.h"

namespace nqview {

namespace {

Format sniffFormat(const std::string& path) {
  const Format format = formatFromPath(path);
  if (format != Format::UNKNOWN) return format;
  switch (nq_FileInput::detectFormat(path)) {
    case NQ_DATA_TEXT: return Format::NATIVE_TEXT;
    case NQ_DATA_BINARY: return Format::NATIVE_BINARY;
    default: return Format::UNKNOWN;
  }
}

// Reads the file; `shown` says whether progress was shown (a big file).
bool load(const std::string& path, bool forceProgress, Content& content, std::FILE* progressOut,
          std::FILE* errorOut, bool& shown) {
  std::string error;
  const Format format = sniffFormat(path);
  Progress progress(Progress::READ, path, forceProgress && canRead(format), progressOut);
  const bool ok = readContent(path, format, content, error);
  progress.finish(ok);
  shown = progress.active();
  if (!ok) std::fprintf(errorOut, "nqview: cannot read %s: %s\n", path.c_str(), error.c_str());
  return ok;
}

}  // namespace

bool loadFile(const std::string& path, bool forceProgress, Content& content,
              std::FILE* progressOut, std::FILE* errorOut) {
  bool shown = false;
  return load(path, forceProgress, content, progressOut, errorOut, shown);
}

int convertFile(const std::string& input, const std::string& output, bool forceProgress,
                std::FILE* progressOut, std::FILE* errorOut) {
  const Format target = formatFromPath(output);
  if (!canWrite(target)) {
    std::fprintf(errorOut, "nqview: cannot write %s: writable are %s\n", output.c_str(),
                 formatList(true).c_str());
    return 1;
  }
  Content content;
  bool big = false;
  if (!load(input, forceProgress, content, progressOut, errorOut, big)) return 1;
  std::string error;
  // The output of a big input is followed too.
  Progress progress(Progress::WRITE, output, forceProgress || big, progressOut);
  const bool ok = writeContent(content, output, target, error);
  progress.finish(ok);
  if (!ok) {
    std::fprintf(errorOut, "nqview: cannot write %s: %s\n", output.c_str(), error.c_str());
    return 1;
  }
  std::printf("nqview: %s (%s) -> %s\n", baseName(input).c_str(),
               countsText(content.vertexCount(), content.faceCount(), content.materialCount())
                   .c_str(),
               baseName(output).c_str());
  return 0;
}

}  // namespace nqview
