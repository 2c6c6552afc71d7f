#include <nq/window/FrameCounter.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

unsigned long long drawnFrames = 0;
int counterFile = -1;
std::string counterPath;

// Opens the file the environment names, once per name.
bool openCounterFile() {
  const char* path = std::getenv("NQ_FRAME_COUNT_FILE");
  if (path == nullptr || *path == '\0') return false;
  if (counterPath == path) return counterFile >= 0;
  if (counterFile >= 0) close(counterFile);
  counterPath = path;
  counterFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return counterFile >= 0;
}

}  // namespace

void nq_CountDrawnFrame() {
  ++drawnFrames;
  if (!openCounterFile()) return;
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%20llu\n", drawnFrames);
  // One write at the start: a reader sees either the old count or the new one.
  if (pwrite(counterFile, text, static_cast<std::size_t>(length), 0) != length) {
    close(counterFile);
    counterFile = -1;
  }
}

unsigned long long nq_GetDrawnFrameCount() { return drawnFrames; }
