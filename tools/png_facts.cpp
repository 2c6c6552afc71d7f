// Checks pixel facts about a PNG picture, for tests of programs that save a snapshot:
//   png_facts PICTURE.png FACTS.txt
// Each line of FACTS.txt other than blank lines and # comments is "X Y R G B TOLERANCE": the
// pixel at column X, row Y (from the top left) has each channel within TOLERANCE of R G B.
// Prints every fact that does not hold; exits 0 when all hold, 1 otherwise.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // top row first
};

bool readPicture(const char* fileName, Picture* picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, fileName)) return false;
  image.format = PNG_FORMAT_RGB;
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  picture->rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_facts PICTURE.png FACTS.txt\n");
    return 2;
  }
  Picture picture;
  if (!readPicture(argv[1], &picture)) {
    std::fprintf(stderr, "png_facts: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ifstream facts(argv[2]);
  if (!facts) {
    std::fprintf(stderr, "png_facts: cannot read %s\n", argv[2]);
    return 1;
  }
  int checked = 0;
  int failed = 0;
  std::string line;
  for (int number = 1; std::getline(facts, line); ++number) {
    const std::string text = line.substr(0, line.find('#'));
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream in(text);
    int x, y, r, g, b, tolerance;
    if (!(in >> x >> y >> r >> g >> b >> tolerance)) {
      std::fprintf(stderr, "%s:%d: not \"X Y R G B TOLERANCE\"\n", argv[2], number);
      return 1;
    }
    ++checked;
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
      std::printf("%s:%d: (%d, %d) lies outside the %d x %d picture\n", argv[2], number, x, y,
                  picture.width, picture.height);
      ++failed;
      continue;
    }
    const unsigned char* pixel = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    const int expected[3] = {r, g, b};
    bool holds = true;
    for (int c = 0; c < 3; ++c) holds = holds && std::abs(pixel[c] - expected[c]) <= tolerance;
    if (!holds) {
      std::printf("%s:%d: (%d, %d) is %d %d %d, expected %d %d %d within %d\n", argv[2], number,
                  x, y, pixel[0], pixel[1], pixel[2], r, g, b, tolerance);
      ++failed;
    }
  }
  if (checked == 0) {
    std::fprintf(stderr, "png_facts: %s holds no fact\n", argv[2]);
    return 1;
  }
  std::printf("png_facts: %d of %d facts hold\n", checked - failed, checked);
  return failed == 0 ? 0 : 1;
}
