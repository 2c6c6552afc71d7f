// Stereo eyes, texture shapes and light-list edge cases of the engine.
#include "EngineTestUtil.h"
#include <nq/image/Image.h>
#include <nq/image/RectTexture.h>
#include <nq/render/Picking.h>
#include <nq/scene/Projection.h>

using namespace render_test;

namespace {

// Records the projection and modelview matrices in force when its shape is drawn.
class MatrixProbe : public nq_Model {
 public:
  void preDraw() override {
    projection = readGlMatrix(GL_PROJECTION_MATRIX);
    modelview = readGlMatrix(GL_MODELVIEW_MATRIX);
  }
  nq_Matrix projection;
  nq_Matrix modelview;
};

nq_Matrix orthoMatrix(double l, double r, double b, double t, double n, double f) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(l, r, b, t, n, f);
  nq_Matrix m = readGlMatrix(GL_PROJECTION_MATRIX);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return m;
}

class EngineStereo : public EngineFixture {
 protected:
  EngineStereo() {
    EXPECT_TRUE(ball.makeSphere(4, 1.0));
    probe.setShape(&ball);
    overlay.setShape(&ball);
    scene.addModel(&probe);
    scene.addOverlayModel(&overlay);
    mono.setAll(-10, 10, -10, 10, 1, 100);
    scene.setProjection(&mono);
    rightEye.setAll(-2, 2, -2, 2, 1, 100);
    scene.setStereoProjection(1, &rightEye);
    eyeCamera.glPosition(1.0, 0.0, 20.0);
    scene.setStereoCamera(1, &eyeCamera);
  }

  void eye(int which) {
    ASSERT_TRUE(window.render([&] {
      if (!initialised) engine.applyInitialState();
      initialised = true;
      engine.drawEye(which);
    }));
  }

  nq_IndexFaceSet ball;
  MatrixProbe probe;
  MatrixProbe overlay;
  nq_Ortho mono;
  nq_Ortho rightEye;
  nq_Model eyeCamera;
};

TEST_F(EngineStereo, EyesUseTheirOwnProjectionAndCamera) {
  eye(1);
  nq_Matrix expectedEye;
  nq_Matrix expectedMono;
  withContext([&] {
    expectedEye = orthoMatrix(-2, 2, -2, 2, 1, 100);
    expectedMono = orthoMatrix(-10, 10, -10, 10, 1, 100);
  });
  expectMatrixNear(probe.projection, expectedEye, 1e-9);
  expectMatrixNear(probe.modelview, eyeCamera.getGlobalInverseRigidMatrix(), 1e-6);
  // The stereo overlay mode is on by default: overlays keep the eye's view.
  expectMatrixNear(overlay.projection, expectedEye, 1e-9);
  expectMatrixNear(overlay.modelview, eyeCamera.getGlobalInverseRigidMatrix(), 1e-6);

  // Eye 0 has no camera of its own, and its projection follows the main one.
  scene.setStereoProjection(0, nullptr);
  eye(0);
  expectMatrixNear(probe.projection, expectedMono, 1e-9);
  expectMatrixNear(probe.modelview, camera.getGlobalInverseRigidMatrix(), 1e-6);
}

TEST_F(EngineStereo, OverlaysUseTheMonoViewWhenTheStereoOverlayModeIsOff) {
  scene.setStereoOverlayMode(false);
  eye(1);
  nq_Matrix expectedMono;
  withContext([&] { expectedMono = orthoMatrix(-10, 10, -10, 10, 1, 100); });
  expectMatrixNear(overlay.projection, expectedMono, 1e-9);
  expectMatrixNear(overlay.modelview, camera.getGlobalInverseRigidMatrix(), 1e-6);
  expectMatrixNear(probe.modelview, eyeCamera.getGlobalInverseRigidMatrix(), 1e-6);
}

TEST_F(EngineStereo, SelectDrawBuffer) {
  eye(0);
  GLint buffer = 0;
  withContext([&] {
    engine.selectDrawBuffer(7);
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
  });
  EXPECT_EQ(buffer, GL_BACK);
}

// A texture shape goes to the texture drawer whatever the face bit says; GL_TEXTURE_2D is on
// while texture models are drawn and off again for the next mesh.
TEST_F(EngineFixture, TextureShapesGoToTheTextureDrawer) {
  nq_Image image(64, 64);
  ASSERT_TRUE(image.fillColor(255, 0, 0, 255));
  nq_RectTexture rect(&image);
  ASSERT_TRUE(rect.setTextureSize(8.0, 8.0));
  nq_Model model;
  model.setShape(&rect);
  nq_Material white = makeMaterial(1.0, 1.0, 1.0);
  model.setMaterial(white);
  model.setDrawMode(NQ_DRAW_TEXTURE);
  scene.addModel(&model);
  frame();
  EXPECT_TRUE(nearColor(centre(), kRed));
  GLboolean texturing = GL_FALSE;
  withContext([&] { texturing = glIsEnabled(GL_TEXTURE_2D); });
  EXPECT_TRUE(texturing);
  EXPECT_GT(engine.getTextureMemory(), 0);

  model.setDrawMode(NQ_DRAW_FACES);
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlack)) << "no texture bit: not drawn";

  nq_IndexFaceSet block;
  ASSERT_TRUE(block.makeBlock(2.0, 2.0, 2.0));
  nq_Model mesh;
  placeModel(mesh, &block, makeMaterial(0.0, 1.0, 0.0), 5.0);
  scene.addModel(&mesh);
  model.setDrawMode(NQ_DRAW_TEXTURE);
  frame();
  withContext([&] { texturing = glIsEnabled(GL_TEXTURE_2D); });
  EXPECT_FALSE(texturing) << "a mesh drawn after the texture switches texturing off";
  EXPECT_TRUE(nearColor(centre(), kGreen)) << "and is not textured";
  EXPECT_TRUE(nearColor(window.pixel(kSize / 2, kSize / 2 - 10), kRed));

  // Picking: the rectangle answers under name 0, a face of ID 0.
  model.setPickable(true);
  nq_PickData data;
  withContext([&] { engine.pick(&data, 3, kSize / 2, kSize / 2 - 10); });
  ASSERT_EQ(data.getSize(), 1);
  EXPECT_EQ(data.getModel(0), &model);
  EXPECT_EQ(data.getType(0), NQ_OBJ_LOOP);
  EXPECT_EQ(data.getID(0), 0);
  withContext([&] { engine.releaseContext(); });
  EXPECT_EQ(engine.getTextureMemory(), 0);
}

// A model that joined the light list as a light but carries another shape now is passed over.
TEST_F(EngineFixture, LightListEntriesThatAreNoLongerLightsAreSkipped) {
  nq_IndexFaceSet sphere;
  ASSERT_TRUE(sphere.makeSphere(8, 3.0));
  nq_Model model;
  placeModel(model, &sphere, makeMaterial(0.0, 0.0, 0.0, 1.0, 0.0, 0.0));
  scene.addModel(&model);
  nq_Light formerLight;
  nq_Model former;
  former.setShape(&formerLight);
  scene.addModel(&former);
  former.setShape(&sphere);
  addFrontLight();
  frame();
  EXPECT_GT(centre()[0], 200) << "the real light takes GL_LIGHT0";
  GLboolean second = GL_TRUE;
  withContext([&] { second = glIsEnabled(GL_LIGHT1); });
  EXPECT_FALSE(second);
}

}  // namespace
