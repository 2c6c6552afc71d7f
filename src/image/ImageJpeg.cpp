#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <nq/base/AllocationLimit.h>
#include <nq/base/Error.h>
#include <nq/image/Image.h>
#include <nq/image/ImageSource.h>

// libjpeg's default error handler ends the process; errors here jump back to the decoding or
// encoding function instead, which then fails. Functions that call setjmp keep only trivially
// destructible locals, so a jump never skips a destructor.

using namespace nq_image_io;

namespace {

const char kClientData[] = "nq_Image JPEG Proc";

// pub must stay the first member: libjpeg holds only a pointer to it, and jpegErrorExit casts that
// pointer back to the whole structure.
struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void jpegOutputMessage(j_common_ptr) {}

// libjpeg only warns when a scan stops before the image is complete, and fills the rest with
// grey; such an image is as truncated as a file cut short, so those warnings fail the read.
// Other warnings (unknown JFIF versions, stray bytes between markers) keep the image.
void jpegEmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) {
    const int code = cinfo->err->msg_code;
    if (code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF) jpegErrorExit(cinfo);
    ++cinfo->err->num_warnings;
  }
}

// jpeg_std_error fills in the default handlers, so the two replacements have to come after it.
void setErrorManager(JpegErrorManager& errors) {
  jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jpegErrorExit;
  errors.pub.output_message = jpegOutputMessage;
}

// Source that treats the end of the data as an error: libjpeg's own stdio and memory sources pad
// a truncated stream with a fake end marker and let it decode as grey.
struct JpegSource {
  jpeg_source_mgr pub;
  Source* input;
  JOCTET buffer[4096];
};

void sourceInit(j_decompress_ptr) {}
void sourceTerm(j_decompress_ptr) {}

boolean sourceFill(j_decompress_ptr cinfo) {
  JpegSource* src = reinterpret_cast<JpegSource*>(cinfo->src);
  const std::size_t count = src->input->read(src->buffer, sizeof src->buffer);
  if (count == 0) ERREXIT(cinfo, JERR_INPUT_EOF);
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = count;
  return TRUE;
}

void sourceSkip(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  // Each refill discards what was left in the buffer. Skipping 5000 with 1000 bytes buffered
  // leaves 4000 to go; a full refill of 4096 ends the loop, and 96 bytes remain after the advance.
  while (count > static_cast<long>(src->bytes_in_buffer)) {
    count -= static_cast<long>(src->bytes_in_buffer);
    sourceFill(cinfo);
  }
  if (count > 0) {
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
  }
}

void setSource(JpegSource& src, Source& input) {
  src.pub.init_source = sourceInit;
  src.pub.fill_input_buffer = sourceFill;
  src.pub.skip_input_data = sourceSkip;
  src.pub.resync_to_restart = jpeg_resync_to_restart;
  src.pub.term_source = sourceTerm;
  src.pub.next_input_byte = nullptr;
  src.pub.bytes_in_buffer = 0;
  src.input = &input;
}

void storeRow(const JSAMPROW row, JDIMENSION width, unsigned char* out) {
  for (JDIMENSION x = 0; x < width; ++x, out += 4) {
    out[0] = row[x * 3];
    out[1] = row[x * 3 + 1];
    out[2] = row[x * 3 + 2];
    out[3] = 255;
  }
}

bool decode(jpeg_decompress_struct& cinfo, JpegErrorManager& errors, JpegSource& source,
            nq_Image& image, const char* method) {
  if (setjmp(errors.jump)) {
    if (errors.pub.msg_code == JERR_NO_BACKING_STORE) {
      nq_ReportError("nq_Image", method, 2,
                     "Decoding the JPEG needs more working memory than the allocation limit of " +
                         std::to_string(nq_GetAllocationLimit()) + " bytes.");
    }
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.client_data = const_cast<char*>(kClientData);
  cinfo.src = &source.pub;
  // The library's own working memory (whole-image coefficient buffers of progressive files)
  // stays within the same limit; beyond it libjpeg fails for want of a backing store.
  cinfo.mem->max_memory_to_use = static_cast<long>(
      std::min<std::size_t>(nq_GetAllocationLimit(), std::numeric_limits<long>::max()));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width > NQ_IMAGE_MAX_SIZE || cinfo.image_height > NQ_IMAGE_MAX_SIZE) {
    return false;
  }
  if (!imageFitsAllocationLimit(static_cast<int>(cinfo.image_width),
                                static_cast<int>(cinfo.image_height), method)) {
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) return false;
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * 3, 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) return false;
    // The image is allocated once the first scanline has decoded.
    if (y == 0 && !image.newImage(static_cast<int>(cinfo.output_width),
                                  static_cast<int>(cinfo.output_height), true)) {
      return false;
    }
    storeRow(row[0], cinfo.output_width, image.getBufPointer() + image.pixelOffset(0, y));
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

bool readJpegFrom(nq_Image& image, Source& input, const char* method) {
  // Zeroed so that destroying is safe even when creation itself failed.
  jpeg_decompress_struct cinfo{};
  JpegErrorManager errors;
  JpegSource source;
  cinfo.err = &errors.pub;
  setErrorManager(errors);
  errors.pub.emit_message = jpegEmitMessage;
  setSource(source, input);
  const bool ok = decode(cinfo, errors, source, image, method);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) image.release();
  return ok;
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
  // Needs in_color_space to be set and resets the quantisation tables, so it sits between the
  // colour space and the quality.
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
  FileSource src(std::move(file));
  return readJpegFrom(*this, src, "readJPG");
}

bool nq_Image::readJPGData(const unsigned char* data, std::size_t size) {
  release();
  if (data == nullptr) return false;
  MemorySource src(data, size);
  return readJpegFrom(*this, src, "readJPGData");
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
  // fclose writes out the last buffered bytes, so its failure counts as a failed write.
  return ok && std::fclose(file.release()) == 0;
}
