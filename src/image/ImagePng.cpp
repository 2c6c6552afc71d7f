#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include <nq/image/Image.h>
#include <nq/image/ImageSource.h>

// libpng reports errors by longjmp. Every function that calls setjmp below keeps only trivially
// destructible locals (the buffers it fills belong to its caller or to the image), so a jump never
// skips a destructor.

using namespace nq_image_io;

namespace {

enum PngResult { PNG_OK = 0, PNG_CANNOT_OPEN = 1, PNG_BAD_DATA = 2, PNG_NO_MEMORY = 3 };

// Only the first 4 of the 8 signature bytes are read here; png_set_sig_bytes tells libpng they are
// consumed, and it checks the rest itself.
constexpr std::size_t kSignatureBytes = 4;

// libpng requires that an error handler doesn't return. The jump lands at the last setjmp made on
// this png, so readHeader, readRows and writeRows each set their own target while they run.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep data, png_size_t length) {
  Source* src = static_cast<Source*>(png_get_io_ptr(png));
  if (!src->readAll(data, length)) png_error(png, "truncated data");
}

struct PngReadHandles {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReadHandles() {
    // info is null if creating it failed after png succeeded. The palette in PngHeader points into
    // memory freed here, so it is valid only while the handles live.
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  }
};

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  int passes = 1;
  std::size_t rowBytes = 0;
  png_colorp palette = nullptr;
  int paletteSize = 0;
};

int readHeader(png_structp png, png_infop info, Source* src, PngHeader& header) {
  if (setjmp(png_jmpbuf(png))) return PNG_BAD_DATA;
  png_set_read_fn(png, src, pngRead);
  png_set_sig_bytes(png, static_cast<int>(kSignatureBytes));
  // Must precede png_read_info, which then raises an error for larger sides.
  png_set_user_limits(png, NQ_IMAGE_MAX_SIZE, NQ_IMAGE_MAX_SIZE);
  png_read_info(png, info);
  int interlace = 0;
  png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colorType,
               &interlace, nullptr, nullptr);
  // Gives 7 for an interlaced image and 1 otherwise. It has to come before png_read_update_info,
  // after which the row size is final.
  header.passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // No expanding transform is requested, so 1-bit rows stay packed: 10 pixels give 2 bytes.
  header.rowBytes = png_get_rowbytes(png, info);
  if (header.colorType == PNG_COLOR_TYPE_PALETTE &&
      png_get_PLTE(png, info, &header.palette, &header.paletteSize) == 0) {
    return PNG_BAD_DATA;
  }
  return PNG_OK;
}

// Grey with alpha, 16-bit channels, 2-bit and 4-bit grey and palettes below 8 bits are refused, so
// convertRow has only the remaining layouts to handle.
bool isSupported(const PngHeader& h) {
  if (h.width == 0 || h.height == 0 || h.width > NQ_IMAGE_MAX_SIZE ||
      h.height > NQ_IMAGE_MAX_SIZE) {
    return false;
  }
  switch (h.colorType) {
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_RGB_ALPHA:
    case PNG_COLOR_TYPE_PALETTE:
      return h.bitDepth == 8;
    case PNG_COLOR_TYPE_GRAY:
      return h.bitDepth == 8 || h.bitDepth == 1;
    default:
      return false;
  }
}

// Converts one decoded row, which libpng wrote at the start of the image row out, into RGBA in
// place. Every supported raw row is at most 4 bytes per pixel, and going from the last pixel to
// the first never overwrites raw bytes still to be read. False on a palette index without an
// entry.
bool convertRow(const PngHeader& h, unsigned char* out) {
  if (h.colorType == PNG_COLOR_TYPE_RGB_ALPHA) return true;  // already in place
  const unsigned char* row = out;
  for (png_uint_32 x = h.width; x-- > 0;) {
    unsigned char* px = out + x * 4;
    switch (h.colorType) {
      case PNG_COLOR_TYPE_RGB: {
        const unsigned char r = row[x * 3], g = row[x * 3 + 1], b = row[x * 3 + 2];
        px[0] = r;
        px[1] = g;
        px[2] = b;
        px[3] = 255;
        break;
      }
      case PNG_COLOR_TYPE_GRAY: {
        const unsigned char grey =
            h.bitDepth == 8 ? row[x] : (((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0);
        px[0] = px[1] = px[2] = grey;
        px[3] = 255;
        break;
      }
      default: {  // palette
        if (row[x] >= h.paletteSize) return false;
        const png_color& entry = h.palette[row[x]];
        px[0] = entry.red;
        px[1] = entry.green;
        px[2] = entry.blue;
        px[3] = 255;
        break;
      }
    }
  }
  return true;
}

unsigned char* imageRow(nq_Image& image, png_uint_32 y) {
  return image.getBufPointer() + image.pixelOffset(0, static_cast<int>(y));
}

// Decodes the rows straight into the image's rows (the first PNG row is the top image row) and
// converts them once complete: interlaced passes fill each row in turn, so the image itself holds
// the partial rows and no whole-image buffer is needed. The image is allocated only once libpng
// has produced the first row, so a header without pixel data allocates nothing; firstRow holds
// that row until then.
int readRows(png_structp png, const PngHeader& h, unsigned char* firstRow, nq_Image& image) {
  if (setjmp(png_jmpbuf(png))) return PNG_BAD_DATA;
  const bool interlaced = h.passes > 1;
  for (int pass = 0; pass < h.passes; ++pass) {
    for (png_uint_32 y = 0; y < h.height; ++y) {
      const bool allocated = image.getBufPointer() != nullptr;
      png_read_row(png, allocated ? imageRow(image, y) : firstRow, nullptr);
      if (!allocated) {
        if (!image.newImage(static_cast<int>(h.width), static_cast<int>(h.height), true)) {
          return PNG_NO_MEMORY;
        }
        std::memcpy(imageRow(image, y), firstRow, h.rowBytes);
      }
      if (!interlaced && !convertRow(h, imageRow(image, y))) return PNG_BAD_DATA;
    }
  }
  for (png_uint_32 y = 0; interlaced && y < h.height; ++y) {
    if (!convertRow(h, imageRow(image, y))) return PNG_BAD_DATA;
  }
  return PNG_OK;
}

int readPngFrom(nq_Image& image, Source& src, const char* method) {
  unsigned char signature[kSignatureBytes];
  if (!src.readAll(signature, kSignatureBytes) || png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
    return PNG_BAD_DATA;
  }
  PngReadHandles handles;
  handles.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (handles.png == nullptr) return PNG_NO_MEMORY;
  handles.info = png_create_info_struct(handles.png);
  if (handles.info == nullptr) return PNG_NO_MEMORY;
  PngHeader header;
  int result = readHeader(handles.png, handles.info, &src, header);
  if (result != PNG_OK) return result;
  if (!isSupported(header)) return PNG_BAD_DATA;
  const int width = static_cast<int>(header.width);
  const int height = static_cast<int>(header.height);
  if (!imageFitsAllocationLimit(width, height, method)) return PNG_NO_MEMORY;
  // A decoded row never needs more bytes than its RGBA form.
  if (header.rowBytes > header.width * 4) return PNG_BAD_DATA;
  std::vector<unsigned char> firstRow;
  try {
    firstRow.resize(header.rowBytes);
  } catch (const std::bad_alloc&) {
    return PNG_NO_MEMORY;
  }
  return readRows(handles.png, header, firstRow.data(), image);
}

bool finishRead(nq_Image& image, int result) {
  if (result != PNG_OK) image.release();
  return result == PNG_OK;
}

struct PngWriteHandles {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriteHandles() {
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  }
};

// rowBuffer needs width * 3 bytes and is used only without alpha. With alpha, the buffer's R, G,
// B, A order is what PNG expects, so rows go to libpng directly.
int writeRows(png_structp png, png_infop info, std::FILE* file, const nq_Image& image,
              bool withAlpha, unsigned char* rowBuffer) {
  if (setjmp(png_jmpbuf(png))) return PNG_BAD_DATA;
  png_init_io(png, file);
  const int width = image.getWidth();
  const int height = image.getHeight();
  png_set_IHDR(png, info, width, height, 8,
               withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const unsigned char* src = image.getBufPointer() + image.pixelOffset(0, y);
    if (!withAlpha) {
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) rowBuffer[x * 3 + c] = src[x * 4 + c];
      }
      src = rowBuffer;
    }
    png_write_row(png, src);
  }
  // Writes the closing chunk, without which the file would be incomplete.
  png_write_end(png, nullptr);
  return PNG_OK;
}

}  // namespace

bool nq_Image::readPNG(const std::string& fileName) {
  release();
  FilePtr file = openFile(fileName, "rb");
  if (!file) return false;
  FileSource src(std::move(file));
  return finishRead(*this, readPngFrom(*this, src, "readPNG"));
}

bool nq_Image::readPNGData(const unsigned char* data, std::size_t size) {
  release();
  if (data == nullptr) return false;
  MemorySource src(data, size);
  return finishRead(*this, readPngFrom(*this, src, "readPNGData"));
}

bool nq_Image::writePNG(const std::string& fileName, bool withAlpha) const {
  if (bufPtr_ == nullptr) return false;
  FilePtr file = openFile(fileName, "wb");
  if (!file) return false;
  PngWriteHandles handles;
  handles.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (handles.png == nullptr) return false;
  handles.info = png_create_info_struct(handles.png);
  if (handles.info == nullptr) return false;
  std::vector<unsigned char> rowBuffer(static_cast<std::size_t>(width_) * 3);
  if (writeRows(handles.png, handles.info, file.get(), *this, withAlpha, rowBuffer.data()) !=
      PNG_OK) {
    return false;
  }
  // handles outlives this close; destroying it frees libpng's memory and writes nothing more to
  // the file.
  return std::fclose(file.release()) == 0;
}
