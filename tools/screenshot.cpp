// Saves what an X screen shows as a PNG: screenshot OUTPUT.png [WINDOW-ID]
// Used by scripts/run-game to record the headless demo. Without a window id it takes the
// whole root window.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <nq/platform/ScreenCapture.h>
#include <nq/platform/XDisplay.h>

#include <X11/Xlib.h>

namespace {

// Expects tightly packed rows, top row first, with at least width * height * 4 bytes in rgba. A
// failure after the open can leave a partial file at path.
bool writePng(const char* path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // libpng reports errors by jumping back here with a nonzero value, which skips the block with ok
  // still false and goes on to the cleanup.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      // Four bytes per pixel: at width 640, row 2 starts at byte 5120. The cast makes the
      // multiplication run in size_t rather than int.
      png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // fclose comes first so the file is closed even when ok is false; its flush can also reveal a
  // late write error.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: screenshot OUTPUT.png [WINDOW-ID]\n");
    return 2;
  }
  Display* display = nq_XDisplay();
  if (!display) {
    std::fprintf(stderr, "screenshot: cannot open the X display\n");
    return 1;
  }
  // Base 0 accepts decimal or 0x-prefixed hex, so 0x1c and 28 name the same window.
  Window window = argc == 3 ? std::strtoul(argv[2], nullptr, 0) : DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    std::fprintf(stderr, "screenshot: no such window\n");
    return 1;
  }
  std::vector<uint8_t> rgba;
  if (!nq_CaptureWindow(window, attributes.width, attributes.height, &rgba)) {
    std::fprintf(stderr, "screenshot: the server refused the capture\n");
    return 1;
  }
  if (!writePng(argv[1], attributes.width, attributes.height, rgba)) {
    std::fprintf(stderr, "screenshot: cannot write '%s'\n", argv[1]);
    return 1;
  }
  return 0;
}
