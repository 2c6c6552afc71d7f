#include "viewer/Progress.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "viewer/Status.h"

namespace nqview {

namespace fs = std::filesystem;

std::string progressText(const std::string& verb, const std::string& name, long long done,
                         long long total) {
  char amount[32];
  if (total > 0) {
    const long long percent = done >= total ? 100 : done * 100 / total;
    std::snprintf(amount, sizeof amount, "%lld%%", percent < 0 ? 0 : percent);
  } else {
    std::snprintf(amount, sizeof amount, "%.1f MB", static_cast<double>(done) / 1e6);
  }
  return verb + " " + name + ": " + amount;
}

Progress::Progress(Kind kind, const std::string& path, bool force, std::FILE* out)
    : kind_(kind), path_(path), name_(baseName(path)), out_(out) {
  std::error_code ec;
  if (kind_ == READ) {
    const auto size = fs::file_size(path, ec);
    total_ = ec ? 0 : static_cast<long long>(size);
    resolved_ = fs::canonical(path, ec).string();
    if (ec) return;  // nothing to follow; the reader will say why
  }
  active_ = force || total_ >= kBigFile;
  if (!active_) return;
  terminal_ = isatty(fileno(out_)) != 0;
  thread_ = std::thread([this] { watch(); });
}

Progress::~Progress() { finish(false); }

void Progress::finish(bool ok) {
  if (finished_) return;
  finished_ = true;
  if (!active_) return;
  stop_ = true;
  thread_.join();
  const std::string verb = kind_ == READ ? "reading" : "writing";
  std::string last;
  if (!ok) {
    last = verb + " " + name_ + ": failed";
  } else if (kind_ == READ) {
    last = progressText(verb, name_, total_, total_);
  } else {
    std::error_code ec;
    const auto size = fs::file_size(path_, ec);
    last = progressText(verb, name_, ec ? 0 : static_cast<long long>(size), 0);
  }
  if (last == lastText_) {
    if (terminal_) std::fputc('\n', out_);
  } else {
    std::fprintf(out_, "%s%s\n", terminal_ ? "\r" : "", last.c_str());
  }
  std::fflush(out_);
}

long long Progress::currentAmount() {
  std::error_code ec;
  if (kind_ == WRITE) {
    const auto size = fs::file_size(path_, ec);
    return ec ? -1 : static_cast<long long>(size);
  }
  if (descriptor_ < 0) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
      std::error_code linkError;
      if (fs::read_symlink(entry.path(), linkError).string() == resolved_) {
        descriptor_ = std::atoi(entry.path().filename().c_str());
        break;
      }
    }
    if (descriptor_ < 0) return -1;
  }
  std::ifstream info("/proc/self/fdinfo/" + std::to_string(descriptor_));
  std::string key;
  long long position = -1;
  // A descriptor that is gone (or reused for another file) ends the following.
  if (!(info >> key >> position) || key != "pos:") {
    descriptor_ = -1;
    return -1;
  }
  return position;
}

void Progress::show(long long done) {
  // A line on a terminal is rewritten in place; elsewhere a line per tenth.
  const int step = total_ > 0 ? static_cast<int>(done * (terminal_ ? 100 : 10) / total_)
                              : static_cast<int>(done >> 20);
  if (step == lastShown_) return;
  lastShown_ = step;
  const std::string verb = kind_ == READ ? "reading" : "writing";
  const std::string text = progressText(verb, name_, done, total_);
  lastText_ = text;
  std::fprintf(out_, terminal_ ? "\r%s" : "%s\n", text.c_str());
  std::fflush(out_);
}

void Progress::watch() {
  while (!stop_) {
    const long long done = currentAmount();
    if (done >= 0) show(done);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace nqview
