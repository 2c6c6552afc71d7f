#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <functional>
#include <vector>

#include <nq/appearance/Material.h>
#include <nq/image/Image.h>
#include <nq/model/Model.h>
#include <nq/render/TextureDraw.h>
#include <nq/render/TextureRegistry.h>
#include "support/GlTestWindow.h"

namespace texture_test {

using Rgba = GlTestWindow::Rgba;
using namespace test_colors;

// Fills the rectangle (x, y from the top, w, h) of the image with one colour.
inline void paint(nq_Image& image, int x, int y, int w, int h, const Rgba& c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) image.setRGBA(i, j, c[0], c[1], c[2], c[3]);
  }
}

// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
inline void paintQuadrants(nq_Image& image) {
  const int hw = image.getWidth() / 2;
  const int hh = image.getHeight() / 2;
  paint(image, 0, 0, hw, hh, kRed);
  paint(image, hw, 0, image.getWidth() - hw, hh, kGreen);
  paint(image, 0, hh, hw, image.getHeight() - hh, kBlue);
  paint(image, hw, hh, image.getWidth() - hw, image.getHeight() - hh, kWhite);
}

// A model that records the texture names it was told about.
class RecordingModel : public nq_Model {
 public:
  void textureBound(unsigned int name) override { bound.push_back(name); }
  std::vector<unsigned int> bound;
};

// Shows `shape` with texture drawing on and a white unlit material, so that modulated
// textures show their own colours.
inline void showTexture(nq_Model& model, nq_Shape* shape) {
  model.setShape(shape);
  model.setDrawMode(NQ_DRAW_TEXTURE);
  nq_Material white;
  white.setAmbient(1.0, 1.0, 1.0);
  model.setMaterial(white);
}

// A window whose view maps [-1, 1] x [-1, 1] onto the whole window, and a texture drawer.
// Every test starts and ends with an empty texture registry.
class TextureFixture : public ::testing::Test {
 protected:
  explicit TextureFixture(int size = 64) : window(size, size) {}

  void SetUp() override {
    ASSERT_TRUE(window.render([this] { drawer.releaseContext(); }));
    drawer.setBindCache(true);
  }
  void TearDown() override {
    window.render([this] { drawer.releaseContext(); });
  }

  // Clears to black and draws the models as one engine pass would (texturing enabled, the
  // drawer told that a pass starts).
  void frame(const std::vector<nq_Model*>& models, bool lightsOn = false) {
    ASSERT_TRUE(window.render([&] {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(-1, 1, -1, 1, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glEnable(GL_TEXTURE_2D);
      drawer.beginPass();
      for (nq_Model* model : models) drawer.drawTexture(model, lightsOn, false);
    }));
  }

  // Runs code with the window's context current.
  void inContext(const std::function<void()>& code) { ASSERT_TRUE(window.render(code)); }

  // Expects pixel (x, y) (from the top) to show the colour.
  void expectPixel(int x, int y, const Rgba& c) {
    const Rgba p = window.pixel(x, y);
    EXPECT_TRUE(nearColor(p, c)) << "pixel " << x << "," << y << " is " << int(p[0]) << " "
                                 << int(p[1]) << " " << int(p[2]) << " " << int(p[3]);
  }

  // The image of paintQuadrants over the whole window.
  void expectQuadrants() {
    expectPixel(16, 16, kRed);
    expectPixel(48, 16, kGreen);
    expectPixel(16, 48, kBlue);
    expectPixel(48, 48, kWhite);
  }

  static const nq_TextureRegistry::Stats& stats() { return nq_TextureRegistry::getStats(); }

  GlTestWindow window;
  nq_TextureDraw drawer;
};

}  // namespace texture_test
