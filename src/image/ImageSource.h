#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// Byte sources shared by the image decoders. Both know their total size, so a decoder can check
// the sizes a header declares against the bytes actually there before it allocates anything.
namespace nq_image_io {

class Source {
 public:
  virtual ~Source() = default;
  // Reads up to n bytes; returns how many were read.
  virtual std::size_t read(void* dst, std::size_t n) = 0;
  virtual bool seek(std::uint64_t pos) = 0;
  virtual std::uint64_t size() const = 0;
  bool readAll(void* dst, std::size_t n) { return read(dst, n) == n; }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

inline FilePtr openFile(const std::string& name, const char* mode) {
  return FilePtr(name.empty() ? nullptr : std::fopen(name.c_str(), mode));
}

class FileSource : public Source {
 public:
  // Takes over an open file; size() is 0 when the file's length cannot be found.
  explicit FileSource(FilePtr file);
  std::size_t read(void* dst, std::size_t n) override;
  bool seek(std::uint64_t pos) override;
  std::uint64_t size() const override { return size_; }

 private:
  FilePtr file_;
  std::uint64_t size_ = 0;
};

class MemorySource : public Source {
 public:
  MemorySource(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t read(void* dst, std::size_t n) override;
  bool seek(std::uint64_t pos) override;
  std::uint64_t size() const override { return size_; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Smallest power of two >= size and >= 64: a buffer side of nq_Image. size is at most
// NQ_IMAGE_MAX_SIZE.
inline int bufferSide(int size) {
  int side = 64;
  while (side < size) side *= 2;
  return side;
}

// True when the buffer of a width x height image fits the process's allocation limit. Otherwise
// reports error 1 of nq_Image::<method> and returns false: a reader calls it with the size a
// header declares, before it allocates anything for the pixels.
bool imageFitsAllocationLimit(int width, int height, const char* method);

// Little-endian fields of file headers.
inline std::uint32_t getU16(const unsigned char* p) { return p[0] | (p[1] << 8); }
inline std::uint32_t getU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void putU16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void putU32(unsigned char* p, std::uint32_t v) {
  putU16(p, v);
  putU16(p + 2, v >> 16);
}

}  // namespace nq_image_io
