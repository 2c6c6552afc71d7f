// Solids and lines in the face, line and point drawers: triangulated and polygon loops, skip
// values, per-element materials and modes, edge widths, vertex sizes, reverse order, picking.
#include <cmath>

#include "EngineTestUtil.h"
#include <nq/render/Picking.h>
#include <nq/solid/Line.h>

using namespace render_test;

namespace {

class SolidDraw : public EngineFixture {
 protected:
  SolidDraw() {
    EXPECT_TRUE(block.makeBlock(6.0, 6.0, 6.0));  // loop 1 faces the camera (+Z)
    placeModel(model, &block, makeMaterial(0.0, 0.0, 1.0));
    scene.addModel(&model);
  }

  void usePalette() {
    block.pushPalette(makeMaterial(1.0, 0.0, 0.0));  // 0 red
    block.pushPalette(makeMaterial(0.0, 1.0, 0.0));  // 1 green
    model.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  }

  nq_Vector screen(const nq_Vector& p) {
    nq_Vector s;
    withContext([&] { EXPECT_TRUE(engine.worldToScreen(p, &s)); });
    return s;
  }
  Rgba pixelAt(const nq_Vector& s, int dx = 0, int dy = 0) const {
    return window.pixel(int(std::lround(s.x)) + dx, int(std::lround(s.y)) + dy);
  }
  nq_Edge* edgeBetween(int a, int b) const {
    for (nq_Edge* e = block.GetNextE(nullptr); e; e = block.GetNextE(e)) {
      const int l = e->getLeft()->getVertex()->getID(), r = e->getRight()->getVertex()->getID();
      if ((l == a && r == b) || (l == b && r == a)) return e;
    }
    return nullptr;
  }

  nq_Solid block;
  nq_Model model;
};

TEST_F(SolidDraw, FlatFacesByTriangulationOrPolygonAndSmooth) {
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlue));
  EXPECT_TRUE(nearColor(corner(), kBlack));
  EXPECT_TRUE(block.GetLData(1)->isTesselated());
  block.GetLData(1)->setTesselateMode(0);  // one polygon instead
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlue));
  addFrontLight();
  model.setMaterial(makeMaterial(0.0, 0.0, 0.0, 0.0, 0.0, 1.0));
  frame();
  const Rgba flat = centre();
  EXPECT_GT(flat[2], 200) << "lit head-on with the loop normal";
  model.setSmoothShading(true);
  frame();
  const Rgba smooth = centre();
  EXPECT_GT(smooth[2], 60) << "vertex normals lean away from the light";
  EXPECT_LT(smooth[2], flat[2]);
}

TEST_F(SolidDraw, SkippedLoopsAreNotDrawn) {
  block.GetLData(1)->setSkip(1);
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlack)) << "the back faces behind it are culled";
}

TEST_F(SolidDraw, PerElementLoopMaterials) {
  usePalette();
  struct Case {
    int shapeMode, materialID, elementMode;
    Rgba expected;
    const char* what;
  };
  const Case cases[] = {
      {NQ_MATERIAL_PER_ELEMENT, 1, 1, kGreen, "palette entry 1"},
      {NQ_MATERIAL_PER_ELEMENT, 7, 1, kBlue, "outside the palette: the model's material"},
      {NQ_MATERIAL_PER_ELEMENT, 1, 2, kBlue, "mode 2: the model's material"},
      {NQ_MATERIAL_PER_ELEMENT, 1, 0, kBlack, "mode 0: not drawn"},
      {NQ_MATERIAL_WHOLE, 1, 1, kRed, "the shape's palette material 0"},
      {NQ_MATERIAL_NONE, 1, 1, kBlack, "nothing drawn"},
  };
  for (const Case& c : cases) {
    block.setMaterialMode(c.shapeMode);
    block.GetLData(1)->setMaterialID(c.materialID);
    block.GetLData(1)->setMaterialMode(static_cast<std::uint8_t>(c.elementMode));
    frame();
    const Rgba p = centre();
    EXPECT_TRUE(nearColor(p, c.expected)) << c.what << ": " << int(p[0]) << "," << int(p[1])
                                          << "," << int(p[2]);
  }
}

TEST_F(SolidDraw, EdgeWidthsAndColours) {
  model.setDrawMode(NQ_DRAW_LINES);
  model.setLineWidth(1.0);
  model.setLineColor(1.0, 1.0, 1.0);
  nq_Edge* top = edgeBetween(1, 2);  // (3, 3, 3) - (-3, 3, 3), horizontal on screen
  nq_Edge* bottom = edgeBetween(3, 4);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  top->setDrawWidth(7.0);
  frame();  // the projection is set up by the first frame
  const nq_Vector topMid = screen({0, 3, 3}), bottomMid = screen({0, -3, 3});
  EXPECT_TRUE(nearColor(pixelAt(topMid), kWhite, 40));
  EXPECT_TRUE(nearColor(pixelAt(topMid, 0, 2), kWhite, 40)) << "7 pixels wide";
  EXPECT_TRUE(nearColor(pixelAt(bottomMid), kWhite, 40));
  EXPECT_TRUE(nearColor(pixelAt(bottomMid, 0, 2), kBlack, 8)) << "the model's width, 1";
  EXPECT_TRUE(nearColor(centre(), kBlack)) << "no faces";

  usePalette();
  block.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  top->setMaterialID(1);
  bottom->setMaterialMode(0);
  edgeBetween(1, 3)->setDrawWidth(3.0);  // the right edge, wide enough to hit
  frame();
  EXPECT_TRUE(nearColor(pixelAt(topMid), kGreen, 40)) << "palette 1's ambient colour";
  EXPECT_TRUE(nearColor(pixelAt(bottomMid), kBlack, 8)) << "mode 0: not drawn";
  EXPECT_TRUE(nearColor(pixelAt(screen({3, 0, 3})), kWhite, 40)) << "no index: the model's";
}

TEST_F(SolidDraw, VertexSizesAndColours) {
  model.setDrawMode(NQ_DRAW_POINTS);
  model.setPointSize(1.0);
  model.setPointColor(1.0, 1.0, 0.0);
  block.GetVData(1)->setDrawSize(9.0);
  frame();
  const nq_Vector big = screen(block.GetVData(1)->getPosition());
  const nq_Vector small = screen(block.GetVData(4)->getPosition());
  const Rgba yellow{255, 255, 0, 255};
  EXPECT_TRUE(nearColor(pixelAt(big, -3, 0), yellow, 40)) << "9 pixels";
  EXPECT_TRUE(nearColor(pixelAt(small, 3, 0), kBlack, 8)) << "the model's size, 1";
  usePalette();
  block.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  block.GetVData(1)->setMaterialID(0);
  frame();
  EXPECT_TRUE(nearColor(pixelAt(big, -3, 0), kRed, 40));
}

TEST_F(SolidDraw, ReverseOrderDecidesBetweenLoopsAtEqualDepth) {
  // Two coincident squares facing the camera, red created first, green second.
  const std::vector<nq_Vector> square = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}};
  std::vector<nq_Vector> twice = square;
  twice.insert(twice.end(), square.begin(), square.end());
  const std::vector<std::vector<int>> faces = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  usePalette();
  block.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  const std::vector<int> materials = {0, 1};
  ASSERT_TRUE(block.makeIFSet(&twice, &faces, &materials, 0));
  frame();
  const Rgba forward = centre();
  model.setReverseOrder(true);
  frame();
  const Rgba backward = centre();
  EXPECT_TRUE(nearColor(forward, kRed) || nearColor(forward, kGreen));
  EXPECT_TRUE(nearColor(backward, kRed) || nearColor(backward, kGreen));
  EXPECT_NE(forward, backward);
}

TEST_F(SolidDraw, CachesFollowEditsAndRebuildWhenCleared) {
  frame();
  EXPECT_EQ(block.loopList().size(), 6);
  // Moving a vertex reaches the drawing through the cached positions.
  block.setBlockScale(0.1);
  frame();
  EXPECT_TRUE(nearColor(centre(), kBlue));
  EXPECT_TRUE(nearColor(pixelAt(screen({0.0, 2.0, 0.3})), kBlack));
  block.clearAllCaches();
  EXPECT_EQ(block.loopList().size(), 0);
  frame();
  EXPECT_EQ(block.loopList().size(), 6);
  EXPECT_TRUE(nearColor(centre(), kBlue));
}

TEST_F(SolidDraw, LineModelDrawsOnlyItsSegments) {
  nq_Line line({{-5, 0, 0}, {5, 0, 0}});
  model.setShape(&line);
  model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES | NQ_DRAW_POINTS);
  model.setLineWidth(3.0);
  model.setPointSize(9.0);
  model.setLineColor(1.0, 0.0, 0.0);
  model.setPointColor(0.0, 1.0, 0.0);
  frame();
  EXPECT_TRUE(nearColor(centre(), kRed, 40));
  const nq_Vector end = screen({5, 0, 0});
  EXPECT_TRUE(nearColor(pixelAt(end, 3, 3), kBlack, 8)) << "no points";
}

class SolidPicking : public SolidDraw {
 protected:
  SolidPicking() { model.setPickable(true); }
  void pickAt(const nq_Vector& s, int size) {
    withContext([&] {
      engine.pick(&data, size, int(std::lround(s.x)), int(std::lround(s.y)));
    });
  }
  int findHit(int type, int id) const {
    for (int i = 0; i < data.getSize(); ++i) {
      if (data.getType(i) == type && data.getID(i) == id) return i;
    }
    return -1;
  }
  nq_PickData data;
};

TEST_F(SolidPicking, LoopEdgeAndVertexByID) {
  frame();
  pickAt({kSize / 2.0, kSize / 2.0, 0}, 3);
  ASSERT_EQ(data.getSize(), 1);
  EXPECT_EQ(data.getType(0), NQ_OBJ_LOOP);
  EXPECT_EQ(data.getID(0), 1);
  block.GetLData(1)->setSkip(1);  // picking ignores skip values
  pickAt({kSize / 2.0, kSize / 2.0, 0}, 3);
  EXPECT_GE(findHit(NQ_OBJ_LOOP, 1), 0);

  model.setDrawMode(NQ_DRAW_LINES | NQ_DRAW_POINTS);
  frame();
  pickAt(screen(block.GetVData(4)->getPosition()), 5);
  EXPECT_GE(findHit(NQ_OBJ_VERTEX, 4), 0);
  EXPECT_EQ(findHit(NQ_OBJ_LOOP, 1), -1);
  nq_Edge* top = edgeBetween(1, 2);
  pickAt(screen({0, 3, 3}), 3);
  EXPECT_GE(findHit(NQ_OBJ_EDGE, top->getID()), 0);
}

}  // namespace
