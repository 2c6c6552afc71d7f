#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nq/image/Image.h>

namespace image_test {

using Bytes = std::vector<unsigned char>;

// A fresh path under the test temp folder, unique per test and name.
inline std::string tempPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string file =
      std::string("nq_image_") + info->test_suite_name() + "_" + info->name() + "_" + name;
  for (char& c : file) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + file;
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v);
  put16(b, at + 2, v >> 16);
}
inline std::uint32_t get32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A BMP file with the 40-byte information header, the given colour table (4 bytes per entry,
// B G R reserved) and the given pixel rows (bottom row first, already padded).
inline Bytes makeBmp(int width, int height, int bits, const Bytes& table, const Bytes& pixels) {
  Bytes b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<std::uint32_t>(54 + table.size() + pixels.size()));
  put32(b, 10, static_cast<std::uint32_t>(54 + table.size()));
  put32(b, 14, 40);
  put32(b, 18, static_cast<std::uint32_t>(width));
  put32(b, 22, static_cast<std::uint32_t>(height));
  put16(b, 26, 1);
  put16(b, 28, static_cast<std::uint32_t>(bits));
  b.insert(b.end(), table.begin(), table.end());
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// Expects pixel (x, y) to hold exactly r, g, b, a.
inline void expectPixel(const nq_Image& image, int x, int y, int r, int g, int b, int a) {
  EXPECT_EQ(image.getR(x, y), r) << "at " << x << "," << y;
  EXPECT_EQ(image.getG(x, y), g) << "at " << x << "," << y;
  EXPECT_EQ(image.getB(x, y), b) << "at " << x << "," << y;
  EXPECT_EQ(image.getA(x, y), a) << "at " << x << "," << y;
}

inline void expectEmpty(const nq_Image& image) {
  EXPECT_EQ(image.getWidth(), 0);
  EXPECT_EQ(image.getHeight(), 0);
  EXPECT_EQ(image.getBufWidth(), 0);
  EXPECT_EQ(image.getBufHeight(), 0);
  EXPECT_EQ(image.getBufPointer(), nullptr);
}

// A recognisable test pattern: every pixel different, alpha varying too.
inline void fillPattern(nq_Image& image) {
  for (int y = 0; y < image.getHeight(); ++y) {
    for (int x = 0; x < image.getWidth(); ++x) {
      image.setRGBA(x, y, (x * 37 + y) & 255, (y * 53 + 7) & 255, (x * y + 11) & 255,
                    (x + y * 3 + 1) & 255);
    }
  }
}

}  // namespace image_test
