// The face, line and point drawers through the engine: material choice, culling, shading,
// vertex arrays against immediate mode.
#include <set>
#include <vector>

#include "EngineTestUtil.h"
#include <nq/render/ShapeFamily.h>

using namespace render_test;

namespace {

// Puts one blue block with a side of 6, centred on the origin, into the scene. The model refers to
// the block by pointer, so both are members and last as long as the test. Tests change the modes,
// the palette or the shape and then read back pixels.
class ShapeDraw : public EngineFixture {
 protected:
  ShapeDraw() {
    // EXPECT rather than ASSERT, because googletest's fatal assertions can't be used in a
    // constructor.
    EXPECT_TRUE(block.makeBlock(6.0, 6.0, 6.0));
    placeModel(model, &block, makeMaterial(0.0, 0.0, 1.0));  // the model's source: blue
    scene.addModel(&model);
  }

  // Block face 0 faces the camera (+Z).
  void usePalette() {
    block.pushPalette(makeMaterial(1.0, 0.0, 0.0));  // 0 red
    block.pushPalette(makeMaterial(0.0, 1.0, 0.0));  // 1 green
  }

  // Number of different colours along the middle row.
  int rowColours() const {
    // A set keeps one copy of each colour, so the result is the number of distinct colours,
    // background included.
    std::set<Rgba> colours;
    for (int x = 0; x < kSize; ++x) colours.insert(window.pixel(x, kSize / 2));
    return static_cast<int>(colours.size());
  }

  nq_IndexFaceSet block;
  nq_Model model;
};

// The model's and the shape's material modes against what the front face shows.
TEST_F(ShapeDraw, MaterialChoiceTable) {
  usePalette();
  // Face 0 gets a different index from the other faces, so green at the centre proves that the
  // face's own index was looked up, while red means palette entry 0 was taken for the whole shape.
  for (int f = 0; f < 6; ++f) ASSERT_TRUE(block.setElemMaterialID(f, 0));
  ASSERT_TRUE(block.setElemMaterialID(0, 1));
  struct Case {
    int modelMode;
    int shapeMode;
    Rgba expected;
    const char* what;
  };
  // The model's mode is decided first: whole uses the model's blue whatever the shape says, and
  // none draws nothing. Per element hands the choice to the shape's mode. Black is the background,
  // so it stands for nothing drawn.
  const Case cases[] = {
      {NQ_MATERIAL_PER_ELEMENT, NQ_MATERIAL_PER_ELEMENT, kGreen, "face 0 names palette 1"},
      {NQ_MATERIAL_WHOLE, NQ_MATERIAL_PER_ELEMENT, kBlue, "whole: the model's material"},
      {NQ_MATERIAL_WHOLE, NQ_MATERIAL_NONE, kBlue, "whole ignores the shape"},
      {NQ_MATERIAL_PER_ELEMENT, NQ_MATERIAL_WHOLE, kRed, "the shape's palette material 0"},
      {NQ_MATERIAL_PER_ELEMENT, NQ_MATERIAL_NONE, kBlack, "nothing is drawn"},
      {NQ_MATERIAL_NONE, NQ_MATERIAL_PER_ELEMENT, kBlack, "nothing is drawn"},
  };
  for (const Case& c : cases) {
    // Both modes persist between frames, so each case sets both of them.
    model.setMaterialMode(c.modelMode);
    block.setMaterialMode(c.shapeMode);
    frame();
    const Rgba p = centre();
    EXPECT_TRUE(nearColor(p, c.expected))
        << c.what << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  }
}

TEST_F(ShapeDraw, PerElementIndexOutsideThePaletteUsesTheModelsMaterial) {
  usePalette();
  model.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  // The palette has entries 0 and 1, so 7 is past its end and -1 before its start. The setter
  // accepts both values; the fallback to the model's material happens when drawing.
  for (int index : {7, -1}) {
    ASSERT_TRUE(block.setElemMaterialID(0, index));
    frame();
    EXPECT_TRUE(nearColor(centre(), kBlue)) << index;
  }
}

TEST_F(ShapeDraw, PerElementWithoutFaceIndicesUsesTheModelsMaterial) {
  usePalette();
  // Filling the palette doesn't give the faces indices. This precondition separates the case from
  // the one above, where an index exists but is out of range.
  ASSERT_FALSE(block.hasElemMaterialID());
  model.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlue));
}

TEST_F(ShapeDraw, PerElementMaterialsAreLitWhenLightsExist) {
  usePalette();
  // Replaces the green entry 1 by one with black ambient and green diffuse, so that any green at
  // the centre must come from a light.
  block.setPalette(makeMaterial(0.0, 0.0, 0.0, 0.0, 1.0, 0.0), 1);  // green only when lit
  for (int f = 0; f < 6; ++f) ASSERT_TRUE(block.setElemMaterialID(f, 1));
  model.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlack)) << "unlit: the ambient colour, black";
  addFrontLight();
  frame();
  EXPECT_GT(centre()[1], 200);
}

// Camera inside the block sees only inner sides; outside, lit from the front, the inner far
// wall faces away from the light.
TEST_F(ShapeDraw, CullingAndBothSides) {
  struct Case {
    int mode;
    bool inside;
    bool visible;
    const char* what;
  };
  const Case cases[] = {
      {NQ_DRAW_FACES, true, false, "front faces only: nothing from inside"},
      {NQ_DRAW_FACES | NQ_DRAW_BACK_FACES, true, true, "back faces from inside"},
      {NQ_DRAW_FACES | NQ_DRAW_BOTH_FACES, true, true, "both sides from inside"},
      {NQ_DRAW_FACES, false, true, "front faces from outside"},
      {NQ_DRAW_FACES | NQ_DRAW_BOTH_FACES, false, true, "both sides from outside"},
  };
  for (const Case& c : cases) {
    model.setDrawMode(c.mode);
    // The block reaches from -3 to 3 on each axis, so z = 0 is inside it and z = 20 is in front of
    // it.
    camera.glPosition(0.0, 0.0, c.inside ? 0.0 : 20.0);
    frame();
    EXPECT_EQ(!nearColor(centre(), kBlack), c.visible) << c.what;
  }
  // From outside, lit: front faces are bright, back faces only (the far wall's inside) dark.
  model.setMaterial(makeMaterial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0));
  // The light comes after the table, whose cases rely on the unlit ambient blue. From here the
  // material has black ambient and blue diffuse, so the blue channel measures the light received.
  addFrontLight();
  camera.glPosition(0.0, 0.0, 20.0);
  model.setDrawMode(NQ_DRAW_FACES);
  frame();
  EXPECT_GT(centre()[2], 200);
  model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_BACK_FACES);
  frame();
  EXPECT_LT(centre()[2], 60);
  model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_BOTH_FACES);
  frame();
  // With both sides drawn, the bright near face must hide the dark far wall.
  EXPECT_GT(centre()[2], 200);
}

// Smooth first: Mesa's llvmpipe (22.3) rasterises the first smooth-shaded draw after a flat one
// flat while polygon offset and point or line smoothing are on; the engine's calls are right.
TEST_F(ShapeDraw, FlatAndSmoothShading) {
  nq_IndexFaceSet sphere;
  ASSERT_TRUE(sphere.makeSphere(4, 4.0));
  model.setShape(&sphere);
  model.setMaterial(makeMaterial(0.0, 0.0, 0.0, 1.0, 1.0, 1.0));
  addFrontLight();
  lightModel.glVec(-1.0, -0.5, -1.0);  // from the side, so brightness varies across the sphere
  model.setSmoothShading(true);
  frame();
  // The smooth count is taken before the mode changes and serves as the reference for the flat
  // one.
  const int smooth = rowColours();
  GLint shade = 0;
  // OpenGL state can be read only while the context is current, hence the wrapper.
  withContext([&] { glGetIntegerv(GL_SHADE_MODEL, &shade); });
  EXPECT_EQ(shade, GL_SMOOTH);
  model.setSmoothShading(false);
  frame();
  const int flat = rowColours();
  withContext([&] { glGetIntegerv(GL_SHADE_MODEL, &shade); });
  EXPECT_EQ(shade, GL_FLAT);
  EXPECT_LE(flat, 12) << "flat faces are uniform";
  EXPECT_GT(smooth, 2 * flat) << "smooth shading varies within faces";
}

// Vertex arrays and immediate mode produce the same picture, for every drawer.
TEST_F(ShapeDraw, ArrayModeMatchesImmediateMode) {
  nq_IndexFaceSet sphere;
  ASSERT_TRUE(sphere.makeSphere(6, 4.0));
  model.setShape(&sphere);
  model.setMaterial(makeMaterial(0.1, 0.1, 0.1, 1.0, 0.5, 0.2));
  model.setSmoothShading(true);
  // Faces, lines and points are all switched on, so one comparison covers the three drawers.
  model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES | NQ_DRAW_POINTS);
  model.setLineColor(0.0, 1.0, 0.0);
  model.setPointColor(1.0, 1.0, 0.0);
  model.setPointSize(3.0);
  addFrontLight();
  lightModel.glVec(-1.0, -0.5, -1.0);
  // The first picture is meant to come from vertex arrays. If array mode were already off, both
  // frames would take the same path and the comparison would prove nothing.
  ASSERT_TRUE(engine.getArrayMode());
  frame();
  // Held in its own vector, so the second frame can't overwrite the first picture.
  const std::vector<uint8_t> arrays = window.pixels();
  engine.setArrayMode(false);
  frame();
  const std::vector<uint8_t> immediate = window.pixels();
  ASSERT_EQ(arrays.size(), immediate.size());
  int differing = 0;
  // Compares channel by channel and tolerates a difference of 2: 100 against 102 passes, 100
  // against 103 counts. The bytes are promoted to int before the subtraction, so a negative
  // difference doesn't wrap.
  for (size_t i = 0; i < arrays.size(); ++i) differing += std::abs(arrays[i] - immediate[i]) > 2;
  EXPECT_EQ(differing, 0);
}

TEST_F(ShapeDraw, LineAndPointColours) {
  model.setDrawMode(NQ_DRAW_LINES);
  model.setLineWidth(5.0);
  nq_Vector edge;
  frame();
  // (0, 3, 3) is the middle of the front face's top edge. A failing ASSERT inside the lambda
  // leaves just the lambda, not the test.
  withContext([&] { ASSERT_TRUE(engine.worldToScreen(nq_Vector(0.0, 3.0, 3.0), &edge)); });
  // Captures edge by reference, so when edge is computed again for the corner further down, the
  // same probe reads the new place.
  auto onEdge = [&] { return window.pixel(int(std::lround(edge.x)), int(std::lround(edge.y))); };
  EXPECT_TRUE(nearColor(onEdge(), kBlue, 40)) << "no line colour: the material's ambient";
  EXPECT_TRUE(nearColor(centre(), kBlack)) << "no faces";
  model.setLineColor(1.0, 1.0, 0.0);
  frame();
  EXPECT_TRUE(nearColor(onEdge(), {255, 255, 0, 255}, 40));
  usePalette();
  model.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  // The yellow line colour is still set on the model, yet in per element mode the palette material
  // decides the line's colour.
  block.setMaterialMode(NQ_MATERIAL_WHOLE);
  frame();
  EXPECT_TRUE(nearColor(onEdge(), kRed, 40)) << "palette material 0's ambient";
  block.setMaterialMode(NQ_MATERIAL_NONE);
  frame();
  EXPECT_TRUE(nearColor(onEdge(), kBlack, 8)) << "nothing drawn";

  // The block is still in mode none. Going back to whole on the model makes that irrelevant, so
  // the points appear.
  model.setMaterialMode(NQ_MATERIAL_WHOLE);
  model.setDrawMode(NQ_DRAW_POINTS);
  model.setPointSize(6.0);
  model.setPointColor(0.0, 1.0, 1.0);
  // Moves the probe to a corner of the block, where a vertex is drawn as a point.
  withContext([&] { ASSERT_TRUE(engine.worldToScreen(nq_Vector(3.0, 3.0, 3.0), &edge)); });
  frame();
  EXPECT_TRUE(nearColor(onEdge(), {0, 255, 255, 255}, 40));
  GLfloat size = 0.0f;
  // Reads the size the frame left in the OpenGL state, which shows that the model's point size
  // reached OpenGL.
  withContext([&] { glGetFloatv(GL_POINT_SIZE, &size); });
  EXPECT_FLOAT_EQ(size, 6.0f);
}

TEST_F(ShapeDraw, UnsupportedFaceTypeAndEmptyMeshDrawNothing) {
  nq_IndexFaceSet empty;  // never built
  // Faces, lines and points are all requested, so each drawer has to cope with a mesh without
  // data. The tolerance of 0 demands the exact background colour.
  model.setShape(&empty);
  model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES | NQ_DRAW_POINTS);
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlack, 0));
}

TEST(ShapeFamily, KindsMapToFamilies) {
  EXPECT_EQ(nq_GetShapeFamily(NQ_OBJ_INDEX_FACE_SET), nq_ShapeFamily::Mesh);
  EXPECT_EQ(nq_GetShapeFamily(12), nq_ShapeFamily::Mesh);
  EXPECT_EQ(nq_GetShapeFamily(NQ_OBJ_SOLID), nq_ShapeFamily::Solid);
  EXPECT_EQ(nq_GetShapeFamily(8), nq_ShapeFamily::Solid);
  EXPECT_EQ(nq_GetShapeFamily(NQ_OBJ_LINE), nq_ShapeFamily::Line);
  EXPECT_EQ(nq_GetShapeFamily(49), nq_ShapeFamily::PointSet);
  EXPECT_EQ(nq_GetShapeFamily(NQ_OBJ_RECT_TEXTURE), nq_ShapeFamily::Texture);
  EXPECT_EQ(nq_GetShapeFamily(NQ_OBJ_IFS_TEXTURE), nq_ShapeFamily::Texture);
  // A light isn't a drawable shape, and the plain texture kind has no family either, unlike the
  // rectangle and indexed-mesh textures above.
  EXPECT_EQ(nq_GetShapeFamily(NQ_OBJ_LIGHT), nq_ShapeFamily::None);
  EXPECT_EQ(nq_GetShapeFamily(NQ_OBJ_TEXTURE), nq_ShapeFamily::None);
  nq_IndexFaceSet mesh;
  nq_Light light;
  // The cast hands back the same pointer for a mesh, and null for another kind of object or for
  // null, so one null test on the result is enough for a caller.
  EXPECT_EQ(nq_AsMesh(&mesh), &mesh);
  EXPECT_EQ(nq_AsMesh(&light), nullptr);
  EXPECT_EQ(nq_AsMesh(nullptr), nullptr);
}

}  // namespace
