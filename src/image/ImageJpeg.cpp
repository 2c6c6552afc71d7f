#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <nq/image/Image.h>
#include <nq/image/ImageSource.h>

// libjpeg's default error handler ends the process; errors here jump back to the decoding or
// encoding function instead, which then fails. Functions that call setjmp keep only trivially
// destructible locals, so a jump never skips a destructor.

using namespace nq_image_io;

namespace {

const char kClientData[] = "nq_Image JPEG Proc";

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void jpegOutputMessage(j_common_ptr) {}

void setErrorManager(JpegErrorManager& errors) {
  jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jpegErrorExit;
  errors.pub.output_message = jpegOutputMessage;
}

// File source that treats the end of the file as an error: libjpeg's own stdio source pads a
// truncated stream with a fake end marker and lets it decode as grey.
struct JpegFileSource {
  jpeg_source_mgr pub;
  std::FILE* file;
  JOCTET buffer[4096];
};

void sourceInit(j_decompress_ptr) {}
void sourceTerm(j_decompress_ptr) {}

boolean sourceFill(j_decompress_ptr cinfo) {
  JpegFileSource* src = reinterpret_cast<JpegFileSource*>(cinfo->src);
  const std::size_t count = std::fread(src->buffer, 1, sizeof src->buffer, src->file);
  if (count == 0) ERREXIT(cinfo, JERR_INPUT_EOF);
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = count;
  return TRUE;
}

void sourceSkip(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  while (count > static_cast<long>(src->bytes_in_buffer)) {
    count -= static_cast<long>(src->bytes_in_buffer);
    sourceFill(cinfo);
  }
  if (count > 0) {
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
  }
}

void setFileSource(JpegFileSource& src, std::FILE* file) {
  src.pub.init_source = sourceInit;
  src.pub.fill_input_buffer = sourceFill;
  src.pub.skip_input_data = sourceSkip;
  src.pub.resync_to_restart = jpeg_resync_to_restart;
  src.pub.term_source = sourceTerm;
  src.pub.next_input_byte = nullptr;
  src.pub.bytes_in_buffer = 0;
  src.file = file;
}

bool decode(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, JpegFileSource& source,
            nq_Image& image) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_decompress(&cinfo);
  cinfo.client_data = const_cast<char*>(kClientData);
  cinfo.src = &source.pub;
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width > NQ_IMAGE_MAX_SIZE || cinfo.image_height > NQ_IMAGE_MAX_SIZE) {
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3 ||
      !image.newImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                      true)) {
    return false;
  }
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * 3, 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, row, 1);
    unsigned char* out = image.getBufPointer() + image.pixelOffset(0, y);
    for (JDIMENSION x = 0; x < cinfo.output_width; ++x, out += 4) {
      out[0] = row[0][x * 3];
      out[1] = row[0][x * 3 + 1];
      out[2] = row[0][x * 3 + 2];
      out[3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

bool encode(jpeg_compress_struct& cinfo, JpegErrorManager& errors, std::FILE* file,
            const nq_Image& image, int quality, unsigned char* rowBuffer) {
  if (setjmp(errors.jump)) return false;
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(image.getWidth());
  cinfo.image_height = static_cast<JDIMENSION>(image.getHeight());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  JSAMPROW rows[1] = {rowBuffer};
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char* src =
        image.getBufPointer() + image.pixelOffset(0, static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < image.getWidth(); ++x) {
      for (int c = 0; c < 3; ++c) rowBuffer[x * 3 + c] = src[x * 4 + c];
    }
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

bool nq_Image::readJPG(const std::string& fileName) {
  release();
  FilePtr file = openFile(fileName, "rb");
  if (!file) return false;
  // Zeroed so that destroying is safe even when creation itself failed.
  jpeg_decompress_struct cinfo{};
  JpegErrorManager errors;
  JpegFileSource source;
  cinfo.err = &errors.pub;
  setErrorManager(errors);
  setFileSource(source, file.get());
  const bool ok = decode(cinfo, errors, source, *this);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) release();
  return ok;
}

bool nq_Image::writeJPG(const std::string& fileName, int quality) const {
  if (bufPtr_ == nullptr) return false;
  FilePtr file = openFile(fileName, "wb");
  if (!file) return false;
  if (quality < 0) quality = 0;
  if (quality > 100) quality = 100;
  std::vector<unsigned char> rowBuffer(static_cast<std::size_t>(width_) * 3);
  jpeg_compress_struct cinfo{};
  JpegErrorManager errors;
  cinfo.err = &errors.pub;
  setErrorManager(errors);
  const bool ok = encode(cinfo, errors, file.get(), *this, quality, rowBuffer.data());
  jpeg_destroy_compress(&cinfo);
  return ok && std::fclose(file.release()) == 0;
}
