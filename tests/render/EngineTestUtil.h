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
#include "support/EngineWindowFixture.h"
#include "support/GlTestWindow.h"
#include "support/TestMaterials.h"

namespace render_test {

using Rgba = GlTestWindow::Rgba;
using namespace test_colors;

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

// A 64 x 64 window, an engine and a scene whose camera sits at (0, 0, 20) looking at the origin.
class EngineFixture : public EngineWindowFixture {
 protected:
  static constexpr int kSize = 64;

  EngineFixture() : EngineWindowFixture(kSize, kSize, nq_Vector(0.0, 0.0, 20.0)) {}

  // A white directional light shining along -Z (from the camera towards the scene).
  void addFrontLight() {
    lightModel.setShape(&light);
    lightModel.setMaterial(makeMaterial(0.0, 0.0, 0.0, 1.0, 1.0, 1.0));
    scene.addModel(&lightModel);
  }

  nq_Light light;
  nq_Model lightModel;
};

}  // namespace render_test
