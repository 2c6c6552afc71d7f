// Picking through OpenGL selection mode, and conversions between window and world coordinates.
#include <cmath>
#include <vector>

#include "EngineTestUtil.h"
#include <nq/render/Picking.h>
#include <nq/render/Plane.h>
#include "support/ErrorCapture.h"

using namespace render_test;

namespace {

// Checks what the engine reports under a window position and how it converts between window and
// world coordinates. Tests draw a frame first, then pick with pickAt, often at a position toScreen
// has computed from a world point. The hits land in the shared data member, which a new pick
// overwrites, while the engine's pick list holds the models that could be hit. The default target
// is a 6 unit block at the origin, whose front face at z = 3 looks at the camera.
class Picking : public EngineFixture {
 protected:
  Picking() {
    EXPECT_TRUE(block.makeBlock(6.0, 6.0, 6.0));
    placeModel(model, &block, makeMaterial(1.0, 0.0, 0.0));
    model.setPickable(true);
    scene.addModel(&model);
  }

  // Picking takes whole pixels while worldToScreen yields fractions, so the position is rounded to
  // the nearest pixel.
  void pickAt(double x, double y, int size = 3) {
    withContext([&] { engine.pick(&data, size, int(std::lround(x)), int(std::lround(y))); });
  }
  // A failed conversion is reported, but the test goes on with the default-constructed vector.
  nq_Vector toScreen(const nq_Vector& p) {
    nq_Vector s;
    withContext([&] { EXPECT_TRUE(engine.worldToScreen(p, &s)); });
    return s;
  }
  // Index of the first hit of the given kind and ID, -1 when there is none.
  int findHit(int type, int id) const {
    // A pick region can touch neighbouring objects too, so tests search all hits instead of
    // relying on the first.
    for (int i = 0; i < data.getSize(); ++i) {
      if (data.getType(i) == type && data.getID(i) == id) return i;
    }
    return -1;
  }

  nq_IndexFaceSet block;
  nq_Model model;
  nq_PickData data;
};

TEST_F(Picking, FaceUnderTheCentre) {
  frame();
  pickAt(kSize / 2, kSize / 2);
  ASSERT_EQ(data.getSize(), 1) << "only the front face (back faces are culled)";
  EXPECT_EQ(data.getModel(0), &model);
  EXPECT_EQ(data.getType(0), NQ_OBJ_LOOP);
  EXPECT_EQ(data.getID(0), 0) << "block face 0 faces +Z";
  EXPECT_GT(data.getNearDepth(0), 0.0);
  EXPECT_LE(data.getNearDepth(0), data.getFarDepth(0));
  // Depths are window depths between 0 and 1, and a face between the near and far planes stays
  // strictly inside that range.
  EXPECT_LT(data.getFarDepth(0), 1.0);
  ASSERT_EQ(engine.getPickList().size(), 1u);
  EXPECT_EQ(engine.getPickList()[0], &model);
}

TEST_F(Picking, NonPickableModelsAreNotHit) {
  frame();
  pickAt(kSize / 2, kSize / 2);
  // Proves that the model can be hit here, so the empty result below comes from the flag alone. No
  // frame is drawn in between.
  ASSERT_GT(data.getSize(), 0);
  model.setPickable(false);
  pickAt(kSize / 2, kSize / 2);
  EXPECT_EQ(data.getSize(), 0) << "the earlier hits are cleared";
  EXPECT_TRUE(engine.getPickList().empty());
}

TEST_F(Picking, NothingUnderTheCursor) {
  frame();
  pickAt(1, 1);
  EXPECT_EQ(data.getSize(), 0);
}

TEST_F(Picking, ModelNamesFollowThePickList) {
  nq_IndexFaceSet ball;
  ASSERT_TRUE(ball.makeSphere(4, 1.0));
  nq_Model hidden;  // not pickable: takes no name
  nq_Model left;
  placeModel(hidden, &ball, makeMaterial(0.0, 1.0, 0.0));
  placeModel(left, &ball, makeMaterial(0.0, 1.0, 0.0), 4.0);
  // Moves the ball to (-4, 0, 4), left of the block, so that the pick at its centre meets nothing
  // else.
  left.glMove(-4.0, 0.0, 0.0);
  left.setPickable(true);
  // The fixture has already added the block. Clearing first puts the non-pickable model ahead of
  // it, where wrongly counting it would shift the later names.
  scene.clearModels();
  scene.addModel(&hidden);
  scene.addModel(&model);
  scene.addModel(&left);
  frame();
  const nq_Vector s = toScreen(left.getPosition());
  pickAt(s.x, s.y);
  ASSERT_GT(data.getSize(), 0);
  for (int i = 0; i < data.getSize(); ++i) EXPECT_EQ(data.getModel(i), &left);
  // The names are 0 for the block and 1 for the ball, although the ball is the third model in the
  // scene.
  ASSERT_EQ(engine.getPickList().size(), 2u);
  EXPECT_EQ(engine.getPickList()[0], &model);
  EXPECT_EQ(engine.getPickList()[1], &left);
}

TEST_F(Picking, EdgesAndVerticesByIndex) {
  model.setDrawMode(NQ_DRAW_LINES | NQ_DRAW_POINTS);
  frame();
  // Vertex 3 of the block is (-3, -3, 3), on the front face.
  const nq_Vector vertex = toScreen(block.getPosVec(3));
  pickAt(vertex.x, vertex.y, 5);
  EXPECT_GE(findHit(NQ_OBJ_VERTEX, 3), 0);
  EXPECT_EQ(findHit(NQ_OBJ_LOOP, 0), -1) << "faces are not drawn";
  // The middle of every front edge finds that edge.
  const std::vector<int>& edges = block.getEdgeArray();
  int checked = 0;
  for (int i = 0; i < block.getEdgeSize(); ++i) {
    // Edge i occupies entries 2 * i and 2 * i + 1 of the array, which hold the indices of its two
    // end points.
    const nq_Vector a = block.getPosVec(edges[2 * i]);
    const nq_Vector b = block.getPosVec(edges[2 * i + 1]);
    // Front vertices have z = 3 and back ones z = -3. The limit of 2.9 leaves room for rounding.
    if (a.z < 2.9 || b.z < 2.9) continue;
    const nq_Vector mid = toScreen((a + b) * 0.5);
    pickAt(mid.x, mid.y, 3);
    EXPECT_GE(findHit(NQ_OBJ_EDGE, i), 0) << "edge " << i;
    ++checked;
  }
  // Guards against a loop that skips all edges and so passes without checking anything.
  EXPECT_EQ(checked, 4);
}

TEST_F(Picking, OutOfRangeAccessorsAndCopies) {
  frame();
  pickAt(kSize / 2, kSize / 2);
  const int n = data.getSize();
  ASSERT_GT(n, 0);
  // Valid indices run from 0 to n - 1, so n and -1 test both sides of the range.
  EXPECT_EQ(data.getModel(n), nullptr);
  EXPECT_EQ(data.getID(n), -1);
  EXPECT_EQ(data.getType(n), 0);
  EXPECT_EQ(data.getNearDepth(n), 0.0);
  EXPECT_EQ(data.getFarDepth(-1), 0.0);
  EXPECT_EQ(data.getObjectKind(), NQ_OBJ_PICK_DATA);
  nq_PickData copy(data);
  nq_PickData assigned;
  assigned = data;
  for (const nq_PickData* d : {&copy, &assigned}) {
    ASSERT_EQ(d->getSize(), n);
    EXPECT_EQ(d->getModel(0), data.getModel(0));
    EXPECT_EQ(d->getID(0), data.getID(0));
    EXPECT_EQ(d->getNearDepth(0), data.getNearDepth(0));
  }
  withContext([&] { engine.pick(nullptr, 3, 1, 1); });  // nothing happens
}

TEST_F(Picking, PickRestoresTheProjection) {
  frame();
  nq_Matrix before;
  nq_Matrix after;
  withContext([&] { before = readGlMatrix(GL_PROJECTION_MATRIX); });
  pickAt(10, 10);
  GLint renderMode = 0;
  withContext([&] {
    after = readGlMatrix(GL_PROJECTION_MATRIX);
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
  });
  // The engine re-sends the projection only when something changed, so a matrix left behind by
  // picking would distort the following frames.
  expectMatrixNear(after, before, 1e-12);
  // In selection mode OpenGL draws no pixels, so later frames need the normal mode back.
  EXPECT_EQ(renderMode, GL_RENDER);
}

TEST_F(Picking, WorldToScreenOfTheOpticalAxis) {
  frame();
  const nq_Vector s = toScreen(nq_Vector(0.0, 0.0, -5.0));
  EXPECT_NEAR(s.x, kSize / 2.0, 1e-9);
  // Rows are flipped to count from the top: 32 from the bottom becomes 64 - 1 - 32 = 31.
  EXPECT_NEAR(s.y, kSize / 2.0 - 1.0, 1e-9);
  EXPECT_GT(s.z, 0.0);
  EXPECT_LT(s.z, 1.0);
  nq_Vector untouched(7.0, 7.0, 7.0);
  withContext([&] {
    // On the camera's plane the projection's w is zero.
    EXPECT_FALSE(engine.worldToScreen(nq_Vector(3.0, 1.0, 20.0), &untouched));
  });
  EXPECT_EQ(untouched, nq_Vector(7.0, 7.0, 7.0));
}

TEST_F(Picking, ScreenAndWorldRoundTrip) {
  camera.glPosition(2.0, 3.0, 12.0);
  camera.glFocus(0.5, -0.5, 0.0);
  frame();
  const nq_Vector points[] = {{0.0, 0.0, 0.0}, {1.5, -2.0, 1.0}, {-3.0, 2.5, -4.0}};
  for (const nq_Vector& p : points) {
    const nq_Vector s = toScreen(p);
    nq_Plane plane;
    // The plane passes through p itself, so the ray through p's pixel position must meet it at p.
    ASSERT_TRUE(plane.setPosNormal(p, nq_Vector(0.2, 1.0, 0.3)));
    nq_Vector back;
    bool ok = false;
    withContext([&] { ok = engine.screenToPlane(s.x, s.y, plane, &back); });
    ASSERT_TRUE(ok);
    EXPECT_NEAR(back.x, p.x, 1e-6);
    EXPECT_NEAR(back.y, p.y, 1e-6);
    EXPECT_NEAR(back.z, p.z, 1e-6);
    // This is the straight distance from the camera, not the depth along its axis. For the origin
    // it is sqrt(4 + 9 + 144), about 12.53.
    const double distance = (p - camera.getGlobalPosition()).length();
    withContext([&] { ok = engine.screenToDistance(s.x, s.y, distance, &back); });
    ASSERT_TRUE(ok);
    EXPECT_NEAR((back - p).length(), 0.0, 1e-6);
  }
}

TEST_F(Picking, ScreenToPlaneFailures) {
  frame();
  nq_Plane horizontal;
  ASSERT_TRUE(horizontal.setPosNormal(nq_Vector(), nq_Vector(0.0, 1.0, 0.0)));
  // Recognisable values show that the failing calls leave the output as it was.
  nq_Vector out(1.0, 2.0, 3.0);
  bool ok = true;
  // The central ray runs along -Z, parallel to the plane.
  withContext([&] { ok = engine.screenToPlane(kSize / 2.0, kSize / 2.0 - 1.0, horizontal, &out); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, nq_Vector(1.0, 2.0, 3.0));
  // Without a scene there is no camera to cast a ray from, so both conversions must return false.
  engine.setScene(nullptr);
  withContext([&] {
    EXPECT_FALSE(engine.screenToPlane(10.0, 10.0, nq_Plane(), &out));
    EXPECT_FALSE(engine.screenToDistance(10.0, 10.0, 5.0, &out));
  });
  EXPECT_EQ(out, nq_Vector(1.0, 2.0, 3.0));
}

// More hits than the first selection buffer holds (512): the buffer grows and the pick is
// repeated, so every face under the area is reported once.
TEST_F(Picking, PickWhoseHitsOverflowTheBufferIsComplete) {
  nq_IndexFaceSet sphere;
  ASSERT_TRUE(sphere.makeSphere(16, 8.0));
  model.setShape(&sphere);
  frame();
  ErrorCapture capture;
  pickAt(kSize / 2, kSize / 2, 150);
  EXPECT_TRUE(capture.empty()) << capture.texts();
  ASSERT_GT(data.getSize(), nq_GraphicsEngine::kSelectionBufferSize / 5);
  std::vector<bool> seen(static_cast<size_t>(sphere.getFaceSize()), false);
  for (int i = 0; i < data.getSize(); ++i) {
    ASSERT_EQ(data.getType(i), NQ_OBJ_LOOP);
    ASSERT_GE(data.getID(i), 0);
    ASSERT_LT(data.getID(i), sphere.getFaceSize());
    EXPECT_FALSE(seen[static_cast<size_t>(data.getID(i))]) << "face " << data.getID(i) << " twice";
    seen[static_cast<size_t>(data.getID(i))] = true;
  }
  // The grown buffer stays: a small pick afterwards still finds the face under the centre.
  pickAt(kSize / 2, kSize / 2);
  EXPECT_GT(data.getSize(), 0);
}

}  // namespace
