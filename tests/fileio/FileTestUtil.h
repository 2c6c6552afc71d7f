#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// A private folder for the files one test writes, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nq_fileio_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes `content` byte for byte and returns the file's path.
  std::string write(const std::string& name, const std::string& content) const {
    const std::string target = file(name);
    std::ofstream out(target, std::ios::binary);
    out << content;
    return target;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

inline std::string testDataFile(const std::string& name) {
  return std::string(NQ_TEST_DATA_DIR) + "/fileio/" + name;
}

// Damaged copies of a valid file for the readers: every step-th cut of it and, at the odd cuts,
// the whole file with `flips` bytes overwritten at places a fixed seed picks (the same copies
// on every run). Calls check(damaged copy, cut).
inline void forEachDamagedCopy(const std::string& text, std::size_t step, unsigned seed, int flips,
                               const std::function<void(const std::string&, std::size_t)>& check) {
  for (std::size_t cut = 0; cut < text.size(); cut += step) {
    std::string damaged = text.substr(0, cut);
    if (cut % 2) {
      damaged = text;
      for (int k = 0; k < flips; ++k) {
        seed = seed * 1103515245u + 12345u;
        damaged[seed % damaged.size()] = static_cast<char>(seed >> 16);
      }
    }
    check(damaged, cut);
  }
}
