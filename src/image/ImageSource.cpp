#include <nq/image/ImageSource.h>

#include <cstring>

namespace nq_image_io {

FileSource::FileSource(FilePtr file) : file_(std::move(file)) {
  if (!file_) return;
  if (std::fseek(file_.get(), 0, SEEK_END) == 0) {
    const long end = std::ftell(file_.get());
    if (end > 0) size_ = static_cast<std::uint64_t>(end);
  }
  std::fseek(file_.get(), 0, SEEK_SET);
}

std::size_t FileSource::read(void* dst, std::size_t n) {
  if (!file_ || n == 0) return 0;
  return std::fread(dst, 1, n, file_.get());
}

bool FileSource::seek(std::uint64_t pos) {
  if (!file_ || pos > size_) return false;
  return std::fseek(file_.get(), static_cast<long>(pos), SEEK_SET) == 0;
}

std::size_t MemorySource::read(void* dst, std::size_t n) {
  const std::size_t count = n < size_ - pos_ ? n : size_ - pos_;
  if (count > 0) std::memcpy(dst, data_ + pos_, count);
  pos_ += count;
  return count;
}

bool MemorySource::seek(std::uint64_t pos) {
  if (pos > size_) return false;
  pos_ = static_cast<std::size_t>(pos);
  return true;
}

}  // namespace nq_image_io
