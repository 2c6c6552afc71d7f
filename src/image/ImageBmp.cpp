#include <cstdint>
#include <vector>

#include <nq/image/Image.h>
#include <nq/image/ImageSource.h>

using namespace nq_image_io;

namespace {

enum BmpResult { BMP_OK = 0, BMP_CANNOT_OPEN = 1, BMP_BAD_DATA = 2 };

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

struct BmpHeader {
  std::uint64_t dataOffset;
  std::uint64_t tableOffset;  // the colour table follows the information header
  int width;
  int height;
  int bitsPerPixel;
  std::uint64_t rowLength;  // bytes per file row, padded to a multiple of 4
};

bool isPaletteDepth(int bits) { return bits == 1 || bits == 4 || bits == 8; }

// h must hold all 54 header bytes. The final comparison is done in 64 bits, so large offsets from
// the file can't wrap around and pass.
bool parseHeader(const unsigned char* h, std::uint64_t fileSize, BmpHeader& out) {
  out.dataOffset = getU32(h + 10);
  out.tableOffset = kFileHeaderSize + getU32(h + 14);
  out.width = static_cast<std::int32_t>(getU32(h + 18));
  out.height = static_cast<std::int32_t>(getU32(h + 22));
  out.bitsPerPixel = static_cast<int>(getU16(h + 28));
  const std::uint32_t compression = getU32(h + 30);
  const int bits = out.bitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // Top-down (negative height) and compressed files are not supported.
  if (compression != 0 || getU32(h + 14) < kInfoHeaderSize) return false;
  if (out.width <= 0 || out.height <= 0) return false;
  if (out.width > NQ_IMAGE_MAX_SIZE || out.height > NQ_IMAGE_MAX_SIZE) return false;
  // Rounds bits up to bytes, then bytes up to a multiple of 4: 5 pixels at 24 bits take 15 bytes,
  // padded to 16; 10 pixels at 1 bit take 2, padded to 4.
  out.rowLength = ((static_cast<std::uint64_t>(out.width) * bits + 7) / 8 + 3) / 4 * 4;
  // Every row must be in the file before anything is allocated for it.
  if (out.dataOffset < out.tableOffset) return false;
  return out.dataOffset + out.rowLength * out.height <= fileSize;
}

// The colour table as packed B, G, R, reserved entries; at most 256 are ever addressed.
bool readColorTable(Source& src, const BmpHeader& header, std::vector<unsigned char>& table) {
  if (!isPaletteDepth(header.bitsPerPixel)) return true;
  // The table's size comes from the gap before the pixel data: offsets 54 and 1078 leave 1024
  // bytes, or 256 entries. parseHeader has ruled out a negative difference.
  std::uint64_t entries = (header.dataOffset - header.tableOffset) / 4;
  if (entries > 256) entries = 256;
  table.resize(static_cast<std::size_t>(entries) * 4);
  return src.seek(header.tableOffset) && src.readAll(table.data(), table.size());
}

int paletteIndex(const unsigned char* row, int x, int bits) {
  switch (bits) {
    case 1:
      // The leftmost pixel sits in the highest bit: x = 10 reads byte 1, shifted right by 5.
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (x & 1) ? (row[x >> 1] & 0x0f) : (row[x >> 1] >> 4);
    default:
      return row[x];
  }
}

bool decodeRow(const unsigned char* row, const BmpHeader& header,
               const std::vector<unsigned char>& table, unsigned char* out) {
  const int bits = header.bitsPerPixel;
  const int entries = static_cast<int>(table.size() / 4);
  for (int x = 0; x < header.width; ++x, out += 4) {
    const unsigned char* src;
    if (isPaletteDepth(bits)) {
      const int index = paletteIndex(row, x, bits);
      // The table may be shorter than the bit depth allows; an index past its end makes the whole
      // read fail.
      if (index >= entries) return false;
      src = &table[static_cast<std::size_t>(index) * 4];
    } else {
      src = row + static_cast<std::size_t>(x) * (bits / 8);
    }
    out[0] = src[2];
    out[1] = src[1];
    out[2] = src[0];
    // The fourth byte is stored inverted, so 0 in the file becomes opaque 255. writeBMP inverts it
    // too, which keeps alpha intact over a round trip.
    out[3] = bits == 32 ? static_cast<unsigned char>(255 - src[3]) : 255;
  }
  return true;
}

int readBmpFrom(nq_Image& image, Source& src, const char* method) {
  unsigned char headers[kHeadersSize];
  if (!src.readAll(headers, 2) || headers[0] != 'B' || headers[1] != 'M') return BMP_BAD_DATA;
  if (!src.readAll(headers + 2, kHeadersSize - 2)) return BMP_BAD_DATA;
  BmpHeader header;
  if (!parseHeader(headers, src.size(), header)) return BMP_BAD_DATA;
  if (!imageFitsAllocationLimit(header.width, header.height, method)) return BMP_BAD_DATA;
  std::vector<unsigned char> table;
  if (!readColorTable(src, header, table) || !src.seek(header.dataOffset)) return BMP_BAD_DATA;
  if (!image.newImage(header.width, header.height, true)) return BMP_BAD_DATA;
  std::vector<unsigned char> row(static_cast<std::size_t>(header.rowLength));
  const std::size_t stride = static_cast<std::size_t>(image.getBufWidth()) * 4;
  // File rows run bottom-up, as the buffer's rows do.
  for (int r = 0; r < header.height; ++r) {
    if (!src.readAll(row.data(), row.size())) return BMP_BAD_DATA;
    if (!decodeRow(row.data(), header, table, image.getBufPointer() + r * stride)) {
      return BMP_BAD_DATA;
    }
  }
  return BMP_OK;
}

int finishRead(nq_Image& image, int result) {
  if (result != BMP_OK) image.release();
  return result;
}

}  // namespace

bool nq_Image::readBMP(const std::string& fileName) {
  release();
  if (fileName.empty()) return true;
  FilePtr file = openFile(fileName, "rb");
  if (!file) return false;
  FileSource src(std::move(file));
  return finishRead(*this, readBmpFrom(*this, src, "readBMP")) == BMP_OK;
}

bool nq_Image::readBMPData(const unsigned char* data, std::size_t size) {
  release();
  if (data == nullptr) return true;
  MemorySource src(data, size);
  return finishRead(*this, readBmpFrom(*this, src, "readBMPData")) == BMP_OK;
}

bool nq_Image::writeBMP(const std::string& fileName, bool withAlpha) const {
  if (bufPtr_ == nullptr) return false;
  FilePtr file = openFile(fileName, "wb");
  if (!file) return false;
  const int bytesPerPixel = withAlpha ? 4 : 3;
  const std::size_t rowLength = (static_cast<std::size_t>(width_) * bytesPerPixel + 3) / 4 * 4;
  // Fields not set below, compression among them, stay 0 from this initialiser.
  unsigned char headers[kHeadersSize] = {'B', 'M'};
  putU32(headers + 2, static_cast<std::uint32_t>(kHeadersSize + rowLength * height_));
  putU32(headers + 10, kHeadersSize);
  putU32(headers + 14, kInfoHeaderSize);
  putU32(headers + 18, static_cast<std::uint32_t>(width_));
  putU32(headers + 22, static_cast<std::uint32_t>(height_));
  putU16(headers + 26, 1);
  putU16(headers + 28, withAlpha ? 32 : 24);
  if (std::fwrite(headers, 1, kHeadersSize, file.get()) != kHeadersSize) return false;
  // Zero-filled once; the pixel loop doesn't reach the padding at the end, so it stays 0.
  std::vector<unsigned char> row(rowLength, 0);
  for (int r = 0; r < height_; ++r) {
    const unsigned char* src = bufPtr_ + static_cast<std::size_t>(r) * bufWidth_ * 4;
    unsigned char* out = row.data();
    for (int x = 0; x < width_; ++x, src += 4, out += bytesPerPixel) {
      out[0] = src[2];
      out[1] = src[1];
      out[2] = src[0];
      if (withAlpha) out[3] = static_cast<unsigned char>(255 - src[3]);
    }
    if (std::fwrite(row.data(), 1, rowLength, file.get()) != rowLength) return false;
  }
  // release() gives up ownership so that the file is closed once, and the result of fclose reveals
  // a failed last flush.
  return std::fclose(file.release()) == 0;
}
