// Makes a smaller copy of a PNG picture for the documentation's gallery:
//   make_thumbnail IN.png OUT.png WIDTH
// The picture is shrunk to WIDTH pixels (keeping its aspect) by averaging the source pixels
// each target pixel covers, which keeps thin lines and edges smooth. A WIDTH at or above the
// picture's own copies it unchanged.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <nq/image/Image.h>

namespace {

int channel(const nq_Image& in, int x, int y, int c) {
  switch (c) {
    case 0: return in.getR(x, y);
    case 1: return in.getG(x, y);
    case 2: return in.getB(x, y);
    default: return in.getA(x, y);
  }
}

// Average of the source rectangle [x0, x1) x [y0, y1), channel c.
int average(const nq_Image& in, int x0, int x1, int y0, int y1, int c) {
  long sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum += channel(in, x, y, c);
  }
  const long count = long(x1 - x0) * (y1 - y0);
  return int((sum + count / 2) / count);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_thumbnail IN.png OUT.png WIDTH\n");
    return 2;
  }
  nq_Image in;
  if (!in.readPNG(argv[1])) {
    std::fprintf(stderr, "make_thumbnail: cannot read %s\n", argv[1]);
    return 1;
  }
  const int width = std::min(std::atoi(argv[3]), in.getWidth());
  if (width < 1) {
    std::fprintf(stderr, "make_thumbnail: WIDTH must be at least 1\n");
    return 2;
  }
  const int height = std::max(1, in.getHeight() * width / in.getWidth());
  nq_Image out(width, height);
  for (int y = 0; y < height; ++y) {
    const int y0 = y * in.getHeight() / height;
    const int y1 = std::max(y0 + 1, (y + 1) * in.getHeight() / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * in.getWidth() / width;
      const int x1 = std::max(x0 + 1, (x + 1) * in.getWidth() / width);
      out.setRGBA(x, y, average(in, x0, x1, y0, y1, 0), average(in, x0, x1, y0, y1, 1),
                  average(in, x0, x1, y0, y1, 2), average(in, x0, x1, y0, y1, 3));
    }
  }
  if (!out.writePNG(argv[2], false)) {
    std::fprintf(stderr, "make_thumbnail: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
