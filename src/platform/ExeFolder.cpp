#include <nq/platform/ExeFolder.h>

#include <unistd.h>

#include <vector>

// "/opt/app/run" gives "/opt/app", "/run" gives "/" and "run" gives an empty string.
std::string nq_FolderOfPath(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nq_GetExeFolder() {
  // readlink does not say whether it truncated, so grow until the result fits.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // A result that exactly fills the buffer may be cut, so only a shorter one counts.
    if (static_cast<size_t>(length) < buffer.size()) {
      return nq_FolderOfPath(std::string(buffer.data(), static_cast<size_t>(length)));
    }
    // The size doubles from 256; if 65536 bytes do not suffice, the search ends.
    if (buffer.size() >= 65536) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

bool nq_ChangeDirToExeFolder() {
  const std::string folder = nq_GetExeFolder();
  return !folder.empty() && chdir(folder.c_str()) == 0;
}
