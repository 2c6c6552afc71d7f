#include <nq/image/ImageSource.h>

#include <cstring>
#include <string>

#include <nq/base/AllocationLimit.h>
#include <nq/base/Error.h>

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

bool imageFitsAllocationLimit(int width, int height, const char* method) {
  const std::size_t pixels =
      static_cast<std::size_t>(bufferSide(width)) * static_cast<std::size_t>(bufferSide(height));
  if (nq_AllocationAllowed(pixels, 4)) return true;
  nq_ReportError("nq_Image", method, 1,
                 "An image of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels needs " + std::to_string(pixels * 4) +
                     " bytes, more than the allocation limit of " +
                     std::to_string(nq_GetAllocationLimit()) + " bytes.");
  return false;
}

std::size_t MemorySource::read(void* dst, std::size_t n) {
  // pos_ never passes size_, so the subtraction cannot wrap: with 10 bytes and pos_ at 7, a
  // request for 8 copies 3.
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
