// Writes the seed corpora of the image fuzz targets: files from nq_Image's own writers, files
// written with libpng and libjpeg in the forms other programs produce, and hand-made BMPs of
// every depth. Usage: nq_fuzz_make_image_seeds <corpus folder>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <nq/image/Image.h>

namespace {

using Bytes = std::vector<unsigned char>;

std::string corpus;

void save(const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::string path = corpus + "/" + target + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// Saves the seed for both targets of a format (file and memory).
void seed(const std::string& format, const std::string& name, const Bytes& bytes) {
  save("image_" + format + "_file", name, bytes);
  save("image_" + format + "_data", name, bytes);
}

Bytes readBack(const std::string& path) {
  Bytes out;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) std::exit(1);
  int c;
  while ((c = std::fgetc(file)) != EOF) out.push_back(static_cast<unsigned char>(c));
  std::fclose(file);
  std::remove(path.c_str());
  return out;
}

nq_Image pattern(int width, int height) {
  nq_Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setRGBA(x, y, x * 40, y * 60, (x * y) * 9, 255 - x * 20);
  }
  return image;
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A BMP with the 40-byte information header and a colour table of 2^bits entries.
Bytes paletteBmp(int width, int height, int bits) {
  const int entries = 1 << bits;
  const std::size_t row = ((static_cast<std::size_t>(width) * bits + 7) / 8 + 3) / 4 * 4;
  Bytes b(54 + entries * 4 + row * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<std::uint32_t>(b.size()));
  put32(b, 10, 54 + entries * 4);
  put32(b, 14, 40);
  put32(b, 18, width);
  put32(b, 22, height);
  b[26] = 1;
  b[28] = static_cast<unsigned char>(bits);
  for (int i = 0; i < entries; ++i) {
    for (int c = 0; c < 3; ++c) b[54 + i * 4 + c] = static_cast<unsigned char>(i * 37 + c * 80);
  }
  for (std::size_t i = 54 + entries * 4; i < b.size(); ++i) {
    b[i] = static_cast<unsigned char>(i * 7 % entries | (i % 3) << 4);
  }
  return b;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

Bytes libpngFile(int width, int height, int depth, int colourType, bool interlace) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::exit(1);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, width, height, depth, colourType,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = {png_byte(i * 16), png_byte(255 - i * 9), 128};
    png_set_PLTE(png, info, palette, 1 << std::min(depth, 4));
    png_byte alpha[2] = {0, 128};
    png_set_tRNS(png, info, alpha, 2, nullptr);
  }
  png_write_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_byte> row(rowBytes);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      for (std::size_t i = 0; i < rowBytes; ++i) {
        row[i] = static_cast<png_byte>(colourType == PNG_COLOR_TYPE_PALETTE ? (i + y) % 2
                                                                            : i * 29 + y * 5);
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes libjpegFile(int width, int height, int components, bool progressive, bool fullChroma,
                  int restartRows) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 60, TRUE);
  cinfo.optimize_coding = TRUE;
  cinfo.restart_in_rows = restartRows;
  if (progressive) jpeg_simple_progression(&cinfo);
  if (fullChroma && components == 3) {
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * components);
  JSAMPROW rows[1] = {row.data()};
  for (int y = 0; y < height; ++y) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      row[i] = static_cast<unsigned char>(i * 11 + y * 17);
    }
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  corpus = argv[1];
  const std::string scratch = corpus + "/.seed";
  const nq_Image image = pattern(7, 5);

  image.writeBMP(scratch, false);
  seed("bmp", "writer-24bit.bmp", readBack(scratch));
  image.writeBMP(scratch, true);
  seed("bmp", "writer-32bit.bmp", readBack(scratch));
  seed("bmp", "1bit.bmp", paletteBmp(9, 3, 1));
  seed("bmp", "4bit.bmp", paletteBmp(5, 3, 4));
  seed("bmp", "8bit.bmp", paletteBmp(6, 2, 8));

  image.writePNG(scratch, false);
  seed("png", "writer-rgb.png", readBack(scratch));
  image.writePNG(scratch, true);
  seed("png", "writer-rgba.png", readBack(scratch));
  seed("png", "grey-8bit.png", libpngFile(6, 4, 8, PNG_COLOR_TYPE_GRAY, false));
  seed("png", "grey-1bit.png", libpngFile(11, 3, 1, PNG_COLOR_TYPE_GRAY, false));
  seed("png", "palette-8bit.png", libpngFile(5, 4, 8, PNG_COLOR_TYPE_PALETTE, false));
  seed("png", "interlaced-rgb.png", libpngFile(9, 9, 8, PNG_COLOR_TYPE_RGB, true));
  seed("png", "interlaced-grey-1bit.png", libpngFile(10, 9, 1, PNG_COLOR_TYPE_GRAY, true));
  seed("png", "rgba-16bit.png", libpngFile(3, 2, 16, PNG_COLOR_TYPE_RGB_ALPHA, false));
  seed("png", "grey-alpha.png", libpngFile(3, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false));
  seed("png", "palette-4bit.png", libpngFile(5, 2, 4, PNG_COLOR_TYPE_PALETTE, false));

  image.writeJPG(scratch, 50);
  seed("jpeg", "writer-q50.jpg", readBack(scratch));
  seed("jpeg", "grey.jpg", libjpegFile(9, 7, 1, false, false, 0));
  seed("jpeg", "progressive.jpg", libjpegFile(17, 9, 3, true, false, 0));
  seed("jpeg", "full-chroma-restarts.jpg", libjpegFile(16, 16, 3, false, true, 1));
  seed("jpeg", "progressive-grey.jpg", libjpegFile(8, 8, 1, true, false, 0));
  return 0;
}
