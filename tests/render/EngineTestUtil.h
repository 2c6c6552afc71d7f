#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>

#include <nq/shape/Light.h>
#include <nq/appearance/Material.h>
#include <nq/math/Matrix.h>
#include <nq/model/Model.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/scene/Scene.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/GlTestWindow.h"
#include "support/TestMaterials.h"

namespace render_test {

using Rgba = GlTestWindow::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A model showing `shape` with the given material, placed at `z`.
inline void placeModel(nq_Model& model, nq_Shape* shape, const nq_Material& material,
                       double z = 0.0) {
  model.setShape(shape);
  model.setMaterial(material);
  model.glPosition(0.0, 0.0, z);
}

// The current OpenGL matrix (GL_MODELVIEW_MATRIX or GL_PROJECTION_MATRIX) in row order.
inline nq_Matrix readGlMatrix(GLenum which) {
  double gl[16];
  glGetDoublev(which, gl);
  nq_Matrix m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m[r][c] = gl[c * 4 + r];
  }
  return m;
}

inline void expectMatrixNear(const nq_OrthoMatrix& a, const nq_OrthoMatrix& b, double tol) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a[r][c], b[r][c], tol) << "at " << r << "," << c;
  }
}

// A window, an engine and a scene whose camera sits at (0, 0, 20) looking at the origin.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;

  EngineFixture() : window(kSize, kSize) {
    engine.initialize(kSize, kSize);
    camera.glPosition(0.0, 0.0, 20.0);
    scene.setCamera(&camera);
    engine.setScene(&scene);
  }

  // One engine frame; the fixed state is applied on the first.
  void frame() {
    ASSERT_TRUE(window.render([this] {
      if (!initialised) engine.applyInitialState();
      initialised = true;
      engine.drawFrame();
    }));
  }
  // Runs code with the window's context current (after at least one frame).
  void withContext(const std::function<void()>& code) { ASSERT_TRUE(window.render(code)); }

  Rgba centre() const { return window.pixel(kSize / 2, kSize / 2); }
  Rgba corner() const { return window.pixel(1, 1); }

  // A white directional light shining along -Z (from the camera towards the scene).
  void addFrontLight() {
    lightModel.setShape(&light);
    lightModel.setMaterial(makeMaterial(0.0, 0.0, 0.0, 1.0, 1.0, 1.0));
    scene.addModel(&lightModel);
  }

  GlTestWindow window;
  nq_GraphicsEngine engine;
  nq_Scene scene;
  nq_Model camera;
  nq_Light light;
  nq_Model lightModel;
  bool initialised = false;
};

}  // namespace render_test
