#pragma once

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace nqview {

// "reading NAME: 45%" when the total is known (total > 0), else "writing NAME: 12.3 MB".
std::string progressText(const std::string& verb, const std::string& name, long long done,
                         long long total);

// Shows on the terminal how far a file is read or written while the toolkit works on it. The
// readers and writers open their files themselves, so a watcher thread follows the file from
// outside: a read by the position of the descriptor the process holds on it (/proc/self), a
// write by the size the file has reached. Quiet for files below kBigFile unless forced; the
// last line (100% or the final size, or "failed") comes from finish.
class Progress {
 public:
  static constexpr long long kBigFile = 8ll << 20;

  enum Kind { READ, WRITE };
  Progress(Kind kind, const std::string& path, bool force, std::FILE* out = stderr);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void finish(bool ok);
  // Whether it shows anything.
  bool active() const { return active_; }

 private:
  void watch();
  long long currentAmount();
  void show(long long done);

  Kind kind_;
  std::string path_;
  std::string name_;
  std::string resolved_;
  std::FILE* out_;
  long long total_ = 0;
  bool active_ = false;
  bool terminal_ = false;
  int lastShown_ = -1;
  std::string lastText_;
  int descriptor_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  bool finished_ = false;
};

}  // namespace nqview
