// Frames of the graphics engine read back by pixels: background, lighting, draw order, overlays,
// fog, transforms and projections.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "EngineTestUtil.h"
#include <nq/image/Image.h>
#include <nq/scene/Projection.h>

using namespace render_test;

namespace {

// Draws small scenes through the engine and judges them by pixels read back or by OpenGL state
// queried afterwards. A test fills the fixture's scene, calls frame(), then reads centre(),
// corner() or window.pixel(), or queries state inside withContext, since OpenGL calls need a
// current context. frame() applies the fixed state only once, so tests with several frames also
// show what the engine sends again. Models, shapes and projections are handed over by address and
// have to live as long as frames are drawn with them.
class EngineFrame : public EngineFixture {
 protected:
  // Leaves the model at the origin, so a test that wants it elsewhere moves it after this call. A
  // failed ASSERT_TRUE ends only this helper, and the test body carries on without the model in
  // the scene.
  void addSphere(nq_Model& model, nq_IndexFaceSet& sphere, const nq_Material& material,
                 double radius = 3.0) {
    ASSERT_TRUE(sphere.makeSphere(8, radius));
    placeModel(model, &sphere, material);
    scene.addModel(&model);
  }
};

// Records the modelview matrix the engine has set up when the model's shape is about to be drawn.
class ProbeModel : public nq_Model {
 public:
  // The matrix has to be read during the frame, at the moment the shape is about to be drawn,
  // because the matrix left after the frame need not belong to this model.
  void preDraw() override { seen = readGlMatrix(GL_MODELVIEW_MATRIX); ++calls; }
  nq_Matrix seen;
  // Tells a recorded matrix from a default-constructed one: with calls at 0, seen holds nothing
  // from the engine.
  int calls = 0;
};

TEST_F(EngineFrame, ClearsToTheSceneBackgroundWithOpaqueAlpha) {
  // Colour parts scale by 255, so 0.2, 0.4 and 0.6 read back as 51, 102 and 153. The alpha of 0.5
  // is there to show that it is not used.
  scene.setBGColor(nq_Color(0.2, 0.4, 0.6, 0.5));
  frame();
  EXPECT_TRUE(nearColor(corner(), {51, 102, 153, 255}, 2));
  // The clear value is queried as well, because a frame buffer without alpha bits reads back 255
  // whatever alpha was cleared.
  GLfloat clear[4];
  withContext([&] { glGetFloatv(GL_COLOR_CLEAR_VALUE, clear); });
  EXPECT_FLOAT_EQ(clear[3], 1.0f);
}

TEST_F(EngineFrame, WithoutDisplayClearsBlackWithTheDefaultPerspective) {
  engine.setScene(nullptr);
  scene.setBGColor(1.0f, 1.0f, 1.0f);
  // Painting the window white and leaving white as the clear colour means a black pixel can only
  // come from the engine's own clear.
  withContext([] {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlack, 0));
  nq_Matrix projection;
  nq_Matrix expected;
  // GLU builds the expected matrix on a pushed copy of the projection stack, so the engine's
  // matrix survives. The aspect is 1.0 because the window is square. The matrix mode goes back to
  // modelview for the code that draws next.
  withContext([&] {
    projection = readGlMatrix(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(40.0, 1.0, 1.0, 6000.0);
    expected = readGlMatrix(GL_PROJECTION_MATRIX);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  });
  expectMatrixNear(projection, expected, 1e-9);
}

TEST_F(EngineFrame, LitRedSphereInTheCentre) {
  nq_IndexFaceSet sphere;
  nq_Model model;
  // The first three numbers are the ambient colour, the next three the diffuse one. Ambient red of
  // 0.2 gives only about 51 of 255, so a centre above 200 needs the light to arrive.
  addSphere(model, sphere, makeMaterial(0.2, 0.0, 0.0, 1.0, 0.0, 0.0));
  addFrontLight();
  frame();
  const Rgba c = centre();
  EXPECT_GT(c[0], 200) << "the lit side faces the camera";
  EXPECT_LT(c[1], 30);
  EXPECT_LT(c[2], 30);
  EXPECT_TRUE(nearColor(corner(), kBlack, 0));
}

// The model's owner destroys it without taking it out of the scene (nor out of the overlays or
// the camera): the next frame draws what is left and reads no freed memory.
TEST_F(EngineFrame, DestroyedModelIsNoLongerDrawn) {
  nq_IndexFaceSet sphere;
  auto model = std::make_unique<nq_Model>();
  addSphere(*model, sphere, makeMaterial(1.0, 0.0, 0.0, 0.0, 0.0, 0.0));
  scene.addOverlayModel(model.get());
  frame();
  EXPECT_TRUE(nearColor(centre(), kRed)) << "drawn while it lives";
  model.reset();
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlack)) << "gone with its owner";
}

TEST_F(EngineFrame, UnlitFacesShowTheAmbientColour) {
  nq_IndexFaceSet sphere;
  nq_Model model;
  // Ambient red and diffuse green separate the two terms: with no light in the scene the green
  // part must stay out, leaving pure red.
  addSphere(model, sphere, makeMaterial(1.0, 0.0, 0.0, 0.0, 1.0, 0.0));
  frame();
  EXPECT_TRUE(nearColor(centre(), kRed));
}

TEST_F(EngineFrame, OnlyTheFirstEightLightsTakeEffect) {
  nq_IndexFaceSet sphere;
  nq_Model model;
  addSphere(model, sphere, makeMaterial(0.0, 0.0, 0.0, 1.0, 1.0, 1.0));
  // One light more than the eight that OpenGL guarantees. Lights 0 to 7 are dark and fill
  // GL_LIGHT0 to GL_LIGHT7, so any brightness would have to come from the ninth.
  nq_Light lights[9];
  nq_Model lightModels[9];
  for (int i = 0; i < 9; ++i) {
    lightModels[i].setShape(&lights[i]);
    lightModels[i].setMaterial(makeMaterial(0.0, 0.0, 0.0));  // dark
    scene.addModel(&lightModels[i]);
  }
  lightModels[8].setMaterial(makeMaterial(0.0, 0.0, 0.0, 1.0, 1.0, 1.0));
  frame();
  EXPECT_LT(centre()[0], 40) << "the ninth (bright) light must be ignored";
  GLboolean enabled[8];
  // The light constants are consecutive, so GL_LIGHT0 + i addresses light i. All eight being
  // enabled shows that the dark lights really hold the slots.
  withContext([&] {
    for (int i = 0; i < 8; ++i) enabled[i] = glIsEnabled(GL_LIGHT0 + i);
  });
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(enabled[i]) << i;

  // Re-adding lights 0..7 moves them behind the bright one, which is now assigned first.
  for (int i = 0; i < 8; ++i) scene.addModel(&lightModels[i]);
  // The order is now 8, 0, 1 and so on up to 7. The bright light gets a slot and a dark one,
  // number 7, is left over.
  frame();
  EXPECT_GT(centre()[0], 200);
}

TEST_F(EngineFrame, LightPositionsByType) {
  nq_IndexFaceSet sphere;
  nq_Model model;
  addSphere(model, sphere, makeMaterial(1.0, 0.0, 0.0));
  nq_Light directional(NQ_LIGHT_DIRECTIONAL);
  nq_Light point(NQ_LIGHT_POINT);
  nq_Light spot(NQ_LIGHT_SPOT);
  // The arguments are the linear, quadratic and constant factors in that order, as the queries of
  // GL_LIGHT1 below confirm.
  point.setAttenuation(0.5, 0.25, 2.0);
  spot.setSpotExponent(3.0);
  // The cut-off is given in radians while OpenGL keeps degrees: 0.5 * 180 / pi is about 28.65.
  spot.setSpotCutOff(0.5);
  nq_Model models[3];
  models[0].setShape(&directional);  // looks along (0, 0, -1) by default
  models[1].setShape(&point);
  models[1].glPosition(1.0, 2.0, 3.0);
  models[2].setShape(&spot);
  models[2].glPosition(-1.0, 0.0, 5.0);
  models[2].glVec(1.0, 0.0, 0.0);
  // Lights take their numbers in the order they are added: directional 0, point 1, spot 2. The
  // sphere added before them uses up no number.
  for (auto& m : models) scene.addModel(&m);
  // OpenGL stores light positions in eye coordinates, so with the camera at the origin the queries
  // return the world values set above.
  camera.glPosition(0.0, 0.0, 0.0);  // eye space equals world space
  frame();
  GLfloat pos[3][4];
  GLfloat spotDir[4];
  GLfloat att[3];
  GLfloat cutoff[2];
  GLfloat exponent;
  withContext([&] {
    for (int i = 0; i < 3; ++i) glGetLightfv(GL_LIGHT0 + i, GL_POSITION, pos[i]);
    glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, spotDir);
    glGetLightfv(GL_LIGHT1, GL_LINEAR_ATTENUATION, &att[0]);
    glGetLightfv(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, &att[1]);
    glGetLightfv(GL_LIGHT1, GL_CONSTANT_ATTENUATION, &att[2]);
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &cutoff[0]);
    glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &cutoff[1]);
    glGetLightfv(GL_LIGHT2, GL_SPOT_EXPONENT, &exponent);
  });
  // The fourth component separates the kinds: 0 marks a direction, 1 a place. The directional
  // light shines along (0, 0, -1), and OpenGL wants the direction towards the light, hence (0, 0,
  // 1, 0).
  const float expected[3][4] = {{0, 0, 1, 0}, {1, 2, 3, 1}, {-1, 0, 5, 1}};
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(pos[i][k], expected[i][k], 1e-5) << i << "," << k;
  }
  EXPECT_NEAR(spotDir[0], 1.0f, 1e-5);
  EXPECT_NEAR(spotDir[2], 0.0f, 1e-5);
  EXPECT_FLOAT_EQ(att[0], 0.5f);
  EXPECT_FLOAT_EQ(att[1], 0.25f);
  EXPECT_FLOAT_EQ(att[2], 2.0f);
  // 180 is the value by which OpenGL marks a light without a cone.
  EXPECT_FLOAT_EQ(cutoff[0], 180.0f);
  EXPECT_NEAR(cutoff[1], 0.5 * 180.0 / M_PI, 1e-4);
  EXPECT_FLOAT_EQ(exponent, 3.0f);
}

TEST_F(EngineFrame, OverlaysAppearInFrontOfNearerModels) {
  nq_IndexFaceSet nearSphere;
  nq_IndexFaceSet farSphere;
  nq_Model nearModel;
  nq_Model overlay;
  addSphere(nearModel, nearSphere, makeMaterial(0.0, 0.0, 1.0));
  nearModel.glPosition(0.0, 0.0, 5.0);
  ASSERT_TRUE(farSphere.makeSphere(8, 1.0));
  // The overlay lies 40 units from the camera, well behind the blue sphere at 15 units, so an
  // ordinary depth test would hide it.
  placeModel(overlay, &farSphere, makeMaterial(1.0, 0.0, 0.0), -20.0);
  scene.addOverlayModel(&overlay);
  frame();
  EXPECT_TRUE(nearColor(centre(), kRed)) << "overlay behind the blue sphere still shows";
  // This pixel is 12 above the centre. With a 40 degree view the blue sphere reaches about 18
  // pixels out and the overlay about 2, so only blue can be here.
  EXPECT_TRUE(nearColor(window.pixel(kSize / 2, 20), kBlue)) << "the blue sphere around it";
  GLboolean depth = GL_FALSE;
  withContext([&] { depth = glIsEnabled(GL_DEPTH_TEST); });
  EXPECT_TRUE(depth) << "the depth test is back on after the overlays";
}

// Without the depth test (an overlay) the later of two draws wins: lines after faces show.
TEST_F(EngineFrame, FacesAreDrawnBeforeLines) {
  nq_IndexFaceSet block;
  ASSERT_TRUE(block.makeBlock(6.0, 6.0, 6.0));
  nq_Model model;
  placeModel(model, &block, makeMaterial(1.0, 0.0, 0.0));
  model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES);
  model.setLineColor(0.0, 1.0, 0.0);
  model.setLineWidth(5.0);
  // Added as an overlay so that drawing order, not depth, decides which colour stays where face
  // and line overlap.
  scene.addOverlayModel(&model);
  frame();
  // The top edge of the front face, one pixel inside the face: covered by both.
  nq_Vector screen;
  withContext([&] { ASSERT_TRUE(engine.worldToScreen(nq_Vector(0.0, 3.0, 3.0), &screen)); });
  // Window rows count downwards, so adding 1 steps from the edge into the face. The line is 5
  // pixels wide and still covers that pixel.
  const Rgba onEdge = window.pixel(int(std::lround(screen.x)), int(std::lround(screen.y)) + 1);
  EXPECT_TRUE(nearColor(onEdge, kGreen, 40)) << int(onEdge[0]) << "," << int(onEdge[1]);
  // The centre stays red because lines run along the block's edges and do not cross the face.
  EXPECT_TRUE(nearColor(centre(), kRed));
}

TEST_F(EngineFrame, LinearFogHidesDistantModels) {
  nq_IndexFaceSet sphere;
  nq_Model model;
  addSphere(model, sphere, makeMaterial(1.0, 0.0, 0.0));
  // The sphere's front is at distance 20 + 40 - 3 = 57. The linear fog factor (20 - 57) / (20 - 1)
  // is negative and clamps to 0, which leaves the fog colour alone.
  model.glPosition(0.0, 0.0, -40.0);
  scene.setFogMode(nq_Fog::NQ_FOG_LINEAR);
  scene.setFogStartEnd(1.0, 20.0);
  scene.setFogColor(0.0, 1.0, 0.0, 1.0);
  frame();
  EXPECT_TRUE(nearColor(centre(), kGreen)) << "beyond the fog's end only fog shows";
  GLint mode = 0;
  withContext([&] { glGetIntegerv(GL_FOG_MODE, &mode); });
  EXPECT_EQ(mode, GL_LINEAR);

  scene.setFogMode(nq_Fog::NQ_FOG_OFF);
  frame();
  EXPECT_TRUE(nearColor(centre(), kRed));

  scene.setFogMode(nq_Fog::NQ_FOG_EXP2);
  // At density 1 and distance 57 the exponential factor is practically zero, so the sphere turns
  // fully green.
  scene.setFogDensity(1.0);
  frame();
  withContext([&] { glGetIntegerv(GL_FOG_MODE, &mode); });
  EXPECT_EQ(mode, GL_EXP) << "both exponential modes map to GL_EXP";
  EXPECT_TRUE(nearColor(centre(), kGreen));
}

TEST_F(EngineFrame, BlendModeFollowsTheScene) {
  // Starts as true so that the first check cannot pass on a value that was never read.
  GLboolean blend = GL_TRUE;
  frame();
  withContext([&] { blend = glIsEnabled(GL_BLEND); });
  EXPECT_FALSE(blend);
  scene.setBlendMode(true);
  frame();
  withContext([&] { blend = glIsEnabled(GL_BLEND); });
  EXPECT_TRUE(blend);
}

TEST_F(EngineFrame, ModelTransformIsTheGlobalMatrix) {
  nq_IndexFaceSet sphere;
  ASSERT_TRUE(sphere.makeSphere(4, 1.0));
  nq_Model parent;
  ProbeModel child;
  parent.glPosition(1.0, -2.0, 3.0);
  parent.glAngle(0.3, -0.4, 0.5);
  // The parent is scaled, turned and moved, so a matrix built from the child's own placement alone
  // would not match.
  parent.setScale(2.0);
  child.setShape(&sphere);
  child.glPosition(0.5, 0.25, -1.0);
  child.glAngle(-0.7, 0.2, 1.1);
  child.setScale(1.0, 2.0, 3.0);
  ASSERT_TRUE(child.setParent(&parent, false));
  scene.addModel(&child);
  // An unturned camera at the origin makes the view the identity, so the recorded modelview matrix
  // is the model's transform alone.
  camera.glPosition(0.0, 0.0, 0.0);
  frame();
  ASSERT_EQ(child.calls, 1);
  expectMatrixNear(child.seen, child.getGlobalMatrix(), 1e-5);
}

TEST_F(EngineFrame, CameraTransformIsTheInverseWorldPlacement) {
  nq_IndexFaceSet sphere;
  ASSERT_TRUE(sphere.makeSphere(4, 1.0));
  ProbeModel probe;
  probe.setShape(&sphere);
  // The probe keeps its default placement, so the modelview matrix it records is the camera's view
  // alone.
  scene.addModel(&probe);
  nq_Model rig;
  rig.glPosition(5.0, 1.0, -2.0);
  rig.glAngle(0.8, 0.1, -0.3);
  rig.setScale(3.0);  // scales never enter the view
  camera.glAngle(-0.2, 0.4, 0.6);
  camera.setScale(2.0);
  ASSERT_TRUE(camera.setParent(&rig, false));
  frame();
  expectMatrixNear(probe.seen, camera.getGlobalInverseRigidMatrix(), 1e-5);
}

TEST_F(EngineFrame, NewProjectionTakesEffectInTheNextFrame) {
  // This frame sends the old projection first, so the next one has to notice the change.
  frame();
  nq_Ortho ortho(-4.0, 4.0, -3.0, 3.0, 0.5, 50.0);
  scene.setProjection(&ortho);
  frame();
  nq_Matrix projection;
  nq_Matrix expected;
  withContext([&] {
    projection = readGlMatrix(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-4.0, 4.0, -3.0, 3.0, 0.5, 50.0);
    expected = readGlMatrix(GL_PROJECTION_MATRIX);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  });
  expectMatrixNear(projection, expected, 1e-9);
}

// With a single context the projection is sent only when something changed; with more than one
// (as soon as a second engine has been initialised) it is sent every frame.
TEST_F(EngineFrame, ReprojectsOnlyWhenNeeded) {
  // Earlier tests of this program made engines of their own; this fixture's is the only one
  // alive, so the process is put back in the state of one context (and restored afterwards).
  struct SingleContext {
    unsigned int saved = nq_GraphicsEngine::setContextCounter(2);
    ~SingleContext() {
      nq_GraphicsEngine::setContextCounter(std::max(saved, nq_GraphicsEngine::getContextCounter()));
    }
  } single;
  frame();
  withContext([] {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
  });
  frame();
  nq_Matrix projection;
  withContext([&] { projection = readGlMatrix(GL_PROJECTION_MATRIX); });
  expectMatrixNear(projection, nq_Matrix(), 0.0);  // nothing re-sent

  engine.resize(kSize, kSize);
  frame();
  withContext([&] { projection = readGlMatrix(GL_PROJECTION_MATRIX); });
  EXPECT_NE(projection[3][2], 0.0) << "a resize re-sends the perspective";

  nq_GraphicsEngine second;
  second.initialize(kSize, kSize);
  EXPECT_GT(nq_GraphicsEngine::getContextCounter(), 2u);
  withContext([] {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
  });
  frame();
  withContext([&] { projection = readGlMatrix(GL_PROJECTION_MATRIX); });
  EXPECT_NE(projection[3][2], 0.0) << "with two contexts every frame re-sends it";
}

TEST_F(EngineFrame, InitializeNumbersEnginesAndTurnsArrayModeOn) {
  // Later values are compared with this one because the count depends on how many engines the
  // process has already had.
  const unsigned before = nq_GraphicsEngine::getContextCounter();
  nq_GraphicsEngine other;
  EXPECT_FALSE(other.getArrayMode());
  EXPECT_FALSE(other.getTextureBindCache());
  other.initialize(10, 20);
  EXPECT_EQ(other.getEngineNumber(), static_cast<int>(before));
  EXPECT_EQ(nq_GraphicsEngine::getContextCounter(), before + 1);
  EXPECT_TRUE(other.getArrayMode());
  EXPECT_TRUE(other.getTextureBindCache());
  EXPECT_EQ(other.getWidth(), 10);
  EXPECT_EQ(other.getHeight(), 20);
  other.releaseContext();
  // Releasing a context raises the counter again instead of lowering it.
  EXPECT_EQ(nq_GraphicsEngine::getContextCounter(), before + 2);
}

TEST_F(EngineFrame, InitialState) {
  frame();
  GLint shade = 0;
  GLint cull = 0;
  GLint alphaFunc = 0;
  GLfloat alphaRef = 0.0f;
  GLint align[2] = {0, 0};
  GLboolean on[6];
  GLboolean blend = GL_TRUE;
  withContext([&] {
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    glGetIntegerv(GL_PACK_ALIGNMENT, &align[0]);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align[1]);
    // The index printed on failure refers to this order, from 0 for the depth test to 5 for the
    // polygon offset.
    const GLenum caps[6] = {GL_DEPTH_TEST, GL_ALPHA_TEST, GL_NORMALIZE,
                            GL_CULL_FACE,  GL_POINT_SMOOTH, GL_POLYGON_OFFSET_FILL};
    for (int i = 0; i < 6; ++i) on[i] = glIsEnabled(caps[i]);
    blend = glIsEnabled(GL_BLEND);
  });
  EXPECT_EQ(shade, GL_FLAT);
  EXPECT_EQ(cull, GL_BACK);
  EXPECT_EQ(alphaFunc, GL_GREATER);
  // With GL_GREATER, an alpha of 2/255 (0.0078) is dropped and 3/255 (0.0118) is drawn.
  EXPECT_NEAR(alphaRef, 0.01f, 1e-6);
  // Alignment 1 means rows without padding: three RGB pixels take 9 bytes, where OpenGL's default
  // of 4 would pad them to 12.
  EXPECT_EQ(align[0], 1);
  EXPECT_EQ(align[1], 1);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(on[i]) << i;
  EXPECT_FALSE(blend);
}

TEST_F(EngineFrame, SnapshotFlipsRowsAndResizesTheImage) {
  nq_GraphicsEngine small;
  small.initialize(3, 2);
  small.setScene(&scene);
  scene.setBGColor(0.0f, 0.0f, 1.0f);
  // Starts at the wrong size, so the 3 by 2 result shows that the snapshot resizes it.
  nq_Image image(1, 1);
  bool ok = false;
  withContext([&] {
    // frame() drives only the fixture's engine, so this second engine needs its fixed state
    // applied here, before its first frame.
    small.applyInitialState();
    small.drawFrame();
    // The bottom-left frame-buffer pixel turns red.
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box but not the viewport, so this limits the red to one pixel.
    glScissor(0, 0, 1, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ok = small.snapshot(&image, true);
  });
  ASSERT_TRUE(ok);
  ASSERT_EQ(image.getWidth(), 3);
  ASSERT_EQ(image.getHeight(), 2);
  // OpenGL counts rows from the bottom and the image from the top, so frame-buffer pixel (0, 0)
  // lands in row 2 - 1 - 0 = 1.
  EXPECT_EQ(image.getR(0, 1), 255);
  EXPECT_EQ(image.getB(0, 1), 0);
  EXPECT_EQ(image.getR(0, 0), 0);
  EXPECT_EQ(image.getB(0, 0), 255);
  EXPECT_EQ(image.getB(2, 1), 255);
  EXPECT_FALSE(small.snapshot(nullptr, true));
}

}  // namespace
