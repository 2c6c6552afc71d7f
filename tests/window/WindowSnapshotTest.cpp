#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <nq/appearance/Material.h>
#include <nq/image/Image.h>
#include <nq/model/Model.h>
#include <nq/scene/Scene.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/TestMaterials.h"
#include "support/PrivateXServer.h"
#include "WindowTestUtil.h"

#include <FL/x.H>

using window_test::Host;
using window_test::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
// Matches the fixture's background colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.8 * 255 =
// 204. Change both together.
constexpr Rgba kBackground{51, 102, 204, 255};

// Red, green and blue of a pixel; alpha reads as 255 (engine snapshots leave the image's alpha
// as it was).
Rgba pixelOf(const nq_Image& image, int x, int y) {
  return Rgba{static_cast<uint8_t>(image.getR(x, y)), static_cast<uint8_t>(image.getG(x, y)),
              static_cast<uint8_t>(image.getB(x, y)), 255};
}

// Gives fewer than n bytes for a shorter file and an empty string for one that cannot be opened,
// since gcount() cuts the buffer to what was read.
std::string firstBytes(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(&bytes[0], static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// A red ball left of centre on a blue-grey background, so that left/right and up/down are told
// apart: the ball sits in the left half, the top-left corner is background.
class WindowSnapshotTest : public ::testing::Test {
 protected:
  static constexpr int kW = 80;
  static constexpr int kH = 60;

  WindowSnapshotTest() : host(6, 8, kW, kH) {
    EXPECT_TRUE(ball.makeSphere(16, 2.0));
    ballModel.setShape(&ball);
    ballModel.setMaterial(makeMaterial(1.0, 0.0, 0.0));
    ballModel.glPosition(-4.0, 2.0, 0.0);
    camera.glPosition(0.0, 0.0, 20.0);
    scene.setCamera(&camera);
    scene.setBGColor(0.2f, 0.4f, 0.8f);
    scene.addModel(&ballModel);
    host.inner->setScene(&scene);
  }
  void TearDown() override {
    for (const std::string& path : files_) std::remove(path.c_str());
  }

  std::string tempFile(const std::string& name) {
    // Recorded before anything is written, so TearDown deletes the file even when an assertion
    // ends the test early.
    files_.push_back(::testing::TempDir() + "nq_window_snap_" + name);
    std::remove(files_.back().c_str());
    return files_.back();
  }

  // Where the ball's centre lands in the window.
  void ballCentre(int& x, int& y) {
    // ASSERT macros need a function returning void, hence the reference parameters. A failure here
    // leaves only this function, with x and y unchanged.
    nq_Vector s;
    ASSERT_TRUE(host.inner->worldToScreen(nq_Vector(-4.0, 2.0, 0.0), &s));
    // Adding 0.5 before the cast rounds a non-negative coordinate to the nearest pixel: 23.6
    // becomes 24.
    x = static_cast<int>(s.x + 0.5);
    y = static_cast<int>(s.y + 0.5);
  }

  void expectScene(const nq_Image& image, int tolerance = 8) {
    ASSERT_EQ(image.getWidth(), kW);
    ASSERT_EQ(image.getHeight(), kH);
    int bx = 0;
    int by = 0;
    ballCentre(bx, by);
    // The mirror checks rely on this: with bx below 40, the mirrored column 79 - bx is at least 40
    // and so lies in the other half.
    ASSERT_LT(bx, kW / 2);
    ASSERT_LT(by, kH / 2);
    const Rgba atBall = pixelOf(image, bx, by);
    EXPECT_TRUE(window_test::near(atBall, kRed, tolerance))
        << int(atBall[0]) << "," << int(atBall[1]) << "," << int(atBall[2]);
    // Mirrored positions must show background: catches flipped rows or columns.
    EXPECT_TRUE(window_test::near(pixelOf(image, kW - 1 - bx, by), kBackground, tolerance));
    EXPECT_TRUE(window_test::near(pixelOf(image, bx, kH - 1 - by), kBackground, tolerance));
    EXPECT_TRUE(window_test::near(pixelOf(image, 0, 0), kBackground, tolerance));
  }

  Host<> host;
  nq_IndexFaceSet ball;
  nq_Model ballModel;
  nq_Model camera;
  nq_Scene scene;
  std::vector<std::string> files_;
};

TEST_F(WindowSnapshotTest, BackBufferInsideAfterDraw) {
  nq_Image image;
  bool ok = false;
  // An assertion inside the lambda would only leave the lambda, so the result is kept in ok and
  // asserted after the draw.
  host.inner->onAfterDraw = [&] { ok = host.inner->snapImage(&image, 1); };
  ASSERT_TRUE(host.showAndDraw());
  ASSERT_TRUE(ok);
  expectScene(image);
}

TEST_F(WindowSnapshotTest, ScreenCaptureReadsWhatTheWindowShows) {
  ASSERT_TRUE(useOwnXServer()) << "another test's window could cover this one";
  ASSERT_TRUE(host.showAndDraw());
  Fl::flush();
  // Waits until the X server has handled the flushed drawing; otherwise the capture could read the
  // screen before the frame is there.
  XSync(fl_display, False);
  nq_Image image;
  ASSERT_TRUE(host.inner->snapImage(&image, 2));
  expectScene(image);
  // expectScene takes no notice of alpha, so the opaque alpha of a screen capture is checked here.
  EXPECT_EQ(image.getA(0, 0), 255);
  EXPECT_FALSE(host.inner->snapImage(nullptr, 2));
}

// The front-buffer mode gives the frame as shown, never a black picture reported as success.
TEST_F(WindowSnapshotTest, FrontBufferModeGivesTheFrameAsShown) {
  ASSERT_TRUE(useOwnXServer()) << "another test's window could cover this one";
  ASSERT_TRUE(host.showAndDraw());
  Fl::flush();
  XSync(fl_display, False);
  nq_Image image;
  ASSERT_TRUE(host.inner->snapImage(&image, 0));
  expectScene(image);
  const std::string path = tempFile("front.png");
  ASSERT_TRUE(host.inner->snapFile(path, 1, 0));
  nq_Image written;
  ASSERT_TRUE(written.readPNG(path));
  expectScene(written);
  host.outer->hide();
  Fl::flush();
  EXPECT_FALSE(host.inner->snapFile(path + ".hidden", 1, 0)) << "nothing is shown";
}

TEST_F(WindowSnapshotTest, NullImageFailsInEveryMode) {
  ASSERT_TRUE(host.showAndDraw());
  for (int mode : {0, 1, 2, 7}) EXPECT_FALSE(host.inner->snapImage(nullptr, mode)) << mode;
}

TEST_F(WindowSnapshotTest, SnapFileWritesEachFormat) {
  struct Case {
    int format;
    const char* name;
    std::string magic;
    int tolerance;
  };
  // JPEG is lossy and may differ by 24 per channel, while PNG and BMP must match exactly. Formats
  // 0, 3 and -4 are all expected to give a BMP.
  const Case cases[] = {{1, "a.png", "\x89PNG", 0},
                        {2, "a.jpg", "\xFF\xD8\xFF", 24},
                        {0, "a.bmp", "BM", 0},
                        {3, "b.bmp", "BM", 0},
                        {-4, "c.bmp", "BM", 0}};
  std::vector<std::string> paths;
  std::vector<bool> written;
  host.inner->onAfterDraw = [&] {
    // Only the first frame writes files; another one would add entries again and break the size
    // check below.
    if (!written.empty()) return;
    for (const Case& c : cases) {
      paths.push_back(tempFile(c.name));
      written.push_back(host.inner->snapFile(paths.back(), c.format, 1));
    }
  };
  ASSERT_TRUE(host.showAndDraw());
  ASSERT_EQ(written.size(), std::size(cases));
  for (size_t i = 0; i < written.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(written[i]);
    EXPECT_EQ(firstBytes(paths[i], c.magic.size()), c.magic);
    nq_Image image;
    bool read = false;
    if (c.format == 1) {
      read = image.readPNG(paths[i]);
    } else if (c.format == 2) {
      read = image.readJPG(paths[i]);
    } else {
      read = image.readBMP(paths[i]);
    }
    ASSERT_TRUE(read);
    expectScene(image, c.tolerance);
  }
  // Without an alpha channel the BMP has 24 bits a pixel.
  EXPECT_EQ(static_cast<unsigned char>(firstBytes(paths[2], 30)[28]), 24);
}

TEST_F(WindowSnapshotTest, SnapFileFailsWhenWritingFails) {
  // With a frame drawn, the missing directory is what makes the calls fail, not an undrawn window.
  ASSERT_TRUE(host.showAndDraw());
  for (int format : {1, 2, 3}) {
    EXPECT_FALSE(host.inner->snapFile(::testing::TempDir() + "no/such/dir/snap", format, 1));
  }
}

TEST_F(WindowSnapshotTest, SnapFileFromTheScreen) {
  ASSERT_TRUE(useOwnXServer());
  ASSERT_TRUE(host.showAndDraw());
  Fl::flush();
  XSync(fl_display, False);
  const std::string path = tempFile("screen.png");
  ASSERT_TRUE(host.inner->snapFile(path, 1, 2));
  nq_Image image;
  ASSERT_TRUE(image.readPNG(path));
  expectScene(image);
}

TEST(WindowSnapshot, HiddenWindowCannotBeCaptured) {
  nq_Window window(0, 0, 16, 16, "hidden");
  // Both modes use the same path, so one check afterwards covers them; a missing file reads as an
  // empty string.
  EXPECT_FALSE(window.snapFile(::testing::TempDir() + "nq_never_written.png", 1, 1));
  EXPECT_FALSE(window.snapFile(::testing::TempDir() + "nq_never_written.png", 1, 2));
  EXPECT_TRUE(firstBytes(::testing::TempDir() + "nq_never_written.png", 1).empty());
}

}  // namespace
