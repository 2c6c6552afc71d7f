#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "TextureTestUtil.h"
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/image/RectTexture.h>
#include <nq/image/TriTexture.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/ErrorCapture.h"

using namespace texture_test;

namespace {

using TextureDrawTest = TextureFixture;

}  // namespace

TEST_F(TextureDrawTest, RectangleShowsTheImage) {
  nq_Image image(64, 64);
  paintQuadrants(image);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  expectQuadrants();
  ASSERT_EQ(model.bound.size(), 1u);
  EXPECT_EQ(model.bound[0], image.getTexID());
  // Name 0 never denotes a created texture, and without this check the comparison above would also
  // pass if both sides were 0.
  EXPECT_NE(image.getTexID(), 0u);
}

TEST_F(TextureDrawTest, NonPowerOfTwoImageIsScaledIntoItsBuffer) {
  // 100 x 30 in a 128 x 64 buffer: without scaling the buffer's empty margin would show.
  nq_Image image(100, 30);
  paint(image, 0, 0, 50, 30, kRed);
  paint(image, 50, 0, 50, 30, kBlue);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  // The colours must meet at window column 32. Unscaled, red would end at column 50 / 128 * 64 =
  // 25 and the image at column 50, so the probes at columns 30 and 61 would fail.
  expectPixel(2, 2, kRed);
  expectPixel(30, 61, kRed);
  expectPixel(61, 2, kBlue);
  expectPixel(34, 61, kBlue);
}

TEST_F(TextureDrawTest, RectangleSizeAndCoordinateWindow) {
  nq_Image image(64, 64);
  paintQuadrants(image);
  nq_RectTexture rect(&image);
  // The view runs from -1 to 1, so a square of side 1 covers window pixels 16 to 47. Pixels 20 and
  // 32 are inside it, 8 and 56 outside.
  rect.setTextureSize(1.0, 1.0);                // the middle half of the window
  rect.setTextureCoord(0.5, 0.0, 1.0, 0.5);     // only the bottom-right (white) quadrant
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  expectPixel(32, 32, kWhite);
  expectPixel(20, 20, kWhite);
  expectPixel(8, 8, kBlack);
  expectPixel(56, 56, kBlack);
}

TEST_F(TextureDrawTest, RepeatModeTilesTheImage) {
  nq_Image image(64, 64);
  paint(image, 0, 0, 32, 64, kRed);
  paint(image, 32, 0, 32, 64, kBlue);
  nq_RectTexture rect(&image);
  rect.setRepeatMode(true);
  // Two tiles across 64 pixels are 32 pixels wide each, with 16 red columns followed by 16 blue
  // ones. The probes at 8, 24, 40 and 56 hit the middle of each stripe.
  rect.setRepeatParam(2.0, 1.0);
  RecordingModel model;
  showTexture(model, &rect);
  frame({&model});
  expectPixel(8, 32, kRed);
  expectPixel(24, 32, kBlue);
  expectPixel(40, 32, kRed);
  expectPixel(56, 32, kBlue);
}

TEST_F(TextureDrawTest, ModulateMultipliesByTheMaterialReplaceDoesNot) {
  nq_Image image(64, 64);
  // White texels leave the material's colour unchanged when multiplied: (1, 1, 1) * (0, 1, 0) is
  // green. Replace shows the texel itself, white.
  paint(image, 0, 0, 64, 64, kWhite);
  nq_RectTexture modulate(&image);
  RecordingModel model;
  showTexture(model, &modulate);
  nq_Material material;
  material.setAmbient(0.0, 1.0, 0.0);
  model.setMaterial(material);
  frame({&model});
  expectPixel(32, 32, kGreen);

  // This shape shares the image with the first one, so the new mode has to take effect although
  // the texture is already uploaded.
  nq_RectTexture replace(&image);
  replace.setTextureMode(NQ_TEXTURE_REPLACE);
  model.setShape(&replace);
  frame({&model});
  expectPixel(32, 32, kWhite);
}

TEST_F(TextureDrawTest, WholeMaterialModeUsesThePaletteEntry) {
  nq_Image image(64, 64);
  paint(image, 0, 0, 64, 64, kWhite);
  nq_RectTexture rect(&image);
  nq_Material red;
  red.setAmbient(1.0, 0.0, 0.0);
  nq_Material blue;
  blue.setAmbient(0.0, 0.0, 1.0);
  rect.pushPalette(red);
  rect.pushPalette(blue);
  // Selects blue. Red at entry 0 would show up if the ID were ignored, and white if the model's
  // material were used.
  rect.setMaterialID(1);
  RecordingModel model;
  showTexture(model, &rect);  // the model's own material is white
  frame({&model});
  expectPixel(32, 32, kBlue);
  // Per element (whatever the palette holds) takes the model's material.
  rect.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  frame({&model});
  expectPixel(32, 32, kWhite);
}

TEST_F(TextureDrawTest, NothingIsDrawnOrUploadedWhenTheRulesSaySo) {
  nq_Image image(64, 64);
  paint(image, 0, 0, 64, 64, kWhite);
  // This image has no pixels, which is a different case from the rectangle below that has no image
  // at all.
  nq_Image empty;
  nq_RectTexture noImage;
  nq_RectTexture emptyImage(&empty);
  nq_RectTexture noMaterial(&image);
  noMaterial.setMaterialMode(NQ_MATERIAL_NONE);
  nq_RectTexture drawable(&image);
  RecordingModel a, b, c, d;
  showTexture(a, &noImage);
  showTexture(b, &emptyImage);
  showTexture(c, &noMaterial);
  showTexture(d, &drawable);
  d.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES);  // no NQ_DRAW_TEXTURE
  // The counter is compared with its value before the frame, so earlier uploads don't matter.
  const long long uploads = stats().uploads;
  frame({&a, &b, &c, &d});
  expectPixel(32, 32, kBlack);
  EXPECT_EQ(stats().uploads, uploads);
  EXPECT_EQ(nq_TextureDraw::getTextureMemory(), 0);
  // The black pixel alone could hide a bind without a visible result; the empty lists rule that
  // out for all four models.
  EXPECT_TRUE(a.bound.empty() && b.bound.empty() && c.bound.empty() && d.bound.empty());
}

TEST_F(TextureDrawTest, LightingFollowsTheLightsAfterwards) {
  nq_Image image(64, 64);
  nq_RectTexture rect(&image);
  RecordingModel model;
  showTexture(model, &rect);
  GLboolean lit = GL_FALSE;
  // The second argument says whether the pass is lit. The lit pass comes first, so the second one
  // has to switch lighting off again rather than just find it off.
  frame({&model}, true);
  inContext([&] { lit = glIsEnabled(GL_LIGHTING); });
  EXPECT_EQ(lit, GL_TRUE);
  frame({&model}, false);
  inContext([&] { lit = glIsEnabled(GL_LIGHTING); });
  EXPECT_EQ(lit, GL_FALSE);
}

TEST_F(TextureDrawTest, BindCacheKeepsTheFirstEnvironmentMode) {
  nq_Image image(64, 64);
  nq_RectTexture first(&image);
  first.setTextureMode(NQ_TEXTURE_REPLACE);
  nq_RectTexture second(&image);  // modulate
  RecordingModel a, b;
  showTexture(a, &first);
  showTexture(b, &second);
  GLint mode = 0;
  // Both rectangles use the same texture name. The second finds it already bound and skips the
  // texture setup, its own modulate mode included, so replace stays in force.
  frame({&a, &b});
  inContext([&] { glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode); });
  EXPECT_EQ(mode, GL_REPLACE);
  EXPECT_EQ(drawer.getLastBound(), image.getTexID());
  // The second model still gets its texture name recorded, although the bind itself was skipped.
  EXPECT_EQ(b.bound, a.bound);

  // Without the cache each draw sets its own mode, so the last one, modulate, is what remains.
  drawer.setBindCache(false);
  frame({&a, &b});
  inContext([&] { glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode); });
  EXPECT_EQ(mode, GL_MODULATE);

  // A new pass must forget the last name; otherwise its first shape could skip a setup that it
  // needs.
  drawer.beginPass();
  EXPECT_EQ(drawer.getLastBound(), 0u);
}

TEST_F(TextureDrawTest, FiltersFollowTheRenderingMode) {
  nq_Image nearest(64, 64);
  nq_Image linear(64, 64);
  nq_RectTexture a(&nearest);
  nq_RectTexture b(&linear);
  b.setTexRendMode(NQ_TEXREND_LINEAR);
  RecordingModel ma, mb;
  showTexture(ma, &a);
  showTexture(mb, &b);
  frame({&ma, &mb});
  GLint values[4] = {0, 0, 0, 0};
  inContext([&] {
    // Filters belong to the texture object, so each texture has to be bound before its values can
    // be read.
    glBindTexture(GL_TEXTURE_2D, nearest.getTexID());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &values[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &values[1]);
    glBindTexture(GL_TEXTURE_2D, linear.getTexID());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &values[2]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &values[3]);
  });
  EXPECT_EQ(values[0], GL_NEAREST);
  EXPECT_EQ(values[1], GL_NEAREST);
  EXPECT_EQ(values[2], GL_LINEAR);
  EXPECT_EQ(values[3], GL_LINEAR);
}

TEST_F(TextureDrawTest, TriangleShowsItsCorner) {
  nq_Image image(64, 64);
  paintQuadrants(image);
  nq_TriTexture tri(&image);
  // The lower-left half of the window, mapped onto the lower-left half of the image.
  tri.setVertexPos(0, -1, -1, 0);
  tri.setVertexPos(1, 1, -1, 0);
  tri.setVertexPos(2, -1, 1, 0);
  tri.setTextureCoord(0, 0.0, 0.0);
  tri.setTextureCoord(1, 1.0, 0.0);
  tri.setTextureCoord(2, 0.0, 1.0);
  RecordingModel model;
  showTexture(model, &tri);
  frame({&model});
  // The sloping edge runs from the top-left to the bottom-right corner. Pixel (8, 56) maps to
  // about (0.125, 0.125) in the image, (40, 56) to (0.625, 0.125) and (8, 24) to (0.125, 0.625).
  // (56, 8) lies beyond the edge and keeps the background.
  expectPixel(8, 56, kBlue);
  expectPixel(40, 56, kWhite);
  expectPixel(8, 24, kRed);
  expectPixel(56, 8, kBlack);
}

TEST_F(TextureDrawTest, CollinearTriangleReportsEveryFrame) {
  ErrorCapture capture;
  nq_Image image(64, 64);
  paint(image, 0, 0, 64, 64, kWhite);
  nq_TriTexture tri(&image);
  // All three points lie on y = x, so the cross product of two sides is zero and there is no
  // normal.
  tri.setVertexPos(0, -1, -1, 0);
  tri.setVertexPos(1, 0, 0, 0);
  tri.setVertexPos(2, 1, 1, 0);
  RecordingModel model;
  showTexture(model, &tri);
  // The second frame shows that the failure isn't remembered: the same triangle is reported again.
  for (int i = 0; i < 2; ++i) {
    frame({&model});
    EXPECT_REPORT(capture, "nq_Window", "DrawTriTextureObj", 1, "Triangle Normal Vector Error.");
  }
}

TEST_F(TextureDrawTest, MeshDrawsGoodTrianglesAndReportsDegenerateOnes) {
  ErrorCapture capture;
  nq_Image image(64, 64);
  paintQuadrants(image);
  nq_MeshTexture mesh(&image);
  // Triangle 0: the left half; triangle 1: degenerate; triangle 2: the top-right quarter.
  mesh.setTriPos(0, std::vector<nq_Vector>{{-1, -1, 0}, {0, -1, 0}, {-1, 1, 0}});
  mesh.setTriTextureCoord(0, std::vector<nq_TexCoord>{{0, 0}, {0.5, 0}, {0, 1}});
  // The degenerate triangle sits between two good ones, so the drawing of triangle 2 proves that
  // the loop carries on after a report.
  mesh.setTriPos(1, std::vector<nq_Vector>{{0, 0, 0}, {0.5, 0.5, 0}, {1, 1, 0}});
  mesh.setTriPos(2, std::vector<nq_Vector>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  mesh.setTriTextureCoord(2, std::vector<nq_TexCoord>{{0.5, 0.5}, {1, 0.5}, {1, 1}});
  RecordingModel model;
  showTexture(model, &mesh);
  frame({&model});
  EXPECT_REPORT(capture, "nq_Window", "DrawMeshTextureObj", 1, "Normal Vector Error.");
  expectPixel(4, 50, kBlue);
  // The left triangle narrows towards the top. At row 10 it is about 5 pixels wide, so the probe
  // has to stay close to the left border.
  expectPixel(2, 10, kRed);
  expectPixel(60, 20, kGreen);
  expectPixel(36, 60, kBlack);
}

namespace {

// A square of two triangles over the whole view; faces (0, 1, 2) and (0, 2, 3).
void buildSquare(nq_IFSTexture& tex) {
  const std::vector<nq_Vector> positions = {nq_Vector(-1, -1, 0), nq_Vector(1, -1, 0),
                                            nq_Vector(1, 1, 0), nq_Vector(-1, 1, 0)};
  // Two faces of three corners need the six indices given here, and these refer to the four
  // positions. A failing ASSERT returns from this helper only, so the calling test goes on.
  ASSERT_TRUE(tex.getIFS()->makeIFSet(2, 3, {0, 1, 2, 0, 2, 3}, 4, positions, 0));
}

}  // namespace

TEST_F(TextureDrawTest, IndexedMeshDrawsTheSameWithAndWithoutArrays) {
  nq_Image image(100, 30);
  paintQuadrants(image);
  nq_IFSTexture tex(&image);
  buildSquare(tex);
  // The arguments are face, corner and coordinate. Coordinates are kept per vertex: face 0 covers
  // vertices 0, 1 and 2, and corner 2 of face 1 is vertex 3, so four calls serve all six corners.
  tex.setTextureCoord(0, 0, nq_TexCoord(0, 0));
  tex.setTextureCoord(0, 1, nq_TexCoord(1, 0));
  tex.setTextureCoord(0, 2, nq_TexCoord(1, 1));
  tex.setTextureCoord(1, 2, nq_TexCoord(0, 1));
  RecordingModel model;
  showTexture(model, &tex);
  // The 100 x 30 image doesn't fill its buffer, so both drawing paths must apply the scaling to
  // show the four quadrants in full.
  for (bool arrays : {false, true}) {
    SCOPED_TRACE(arrays);
    drawer.setArrayMode(arrays);
    frame({&model});
    expectQuadrants();
  }
  // The list grows over the frames, one entry for each of the two.
  EXPECT_EQ(model.bound.size(), 2u);
}

TEST_F(TextureDrawTest, IndexedMeshWithMissingCoordinatesUsesTheOrigin) {
  nq_Image image(64, 64);
  paintQuadrants(image);
  nq_IFSTexture tex(&image);
  buildSquare(tex);
  // Only vertex 0 gets a coordinate (the bottom-left, blue corner of the image): every vertex
  // then samples near the origin, and the array path must not read past the short list.
  tex.setTextureCoord(0, 0, nq_TexCoord(0.1, 0.1));
  // Guards the premise: the list holds one entry while the square has four vertices.
  ASSERT_EQ(tex.getTexCoordArray().size(), 1u);
  RecordingModel model;
  showTexture(model, &tex);
  for (bool arrays : {false, true}) {
    SCOPED_TRACE(arrays);
    drawer.setArrayMode(arrays);
    frame({&model});
    expectPixel(16, 16, kBlue);
    expectPixel(48, 48, kBlue);
  }
}

TEST_F(TextureDrawTest, IndexedMeshFollowsMovedVertices) {
  nq_Image image(64, 64);
  paint(image, 0, 0, 64, 64, kWhite);
  nq_IFSTexture tex(&image);
  buildSquare(tex);
  // One list for each of the four vertices, all of them empty.
  tex.setSplitVertexLists({{}, {}, {}, {}});
  RecordingModel model;
  showTexture(model, &tex);
  frame({&model});
  expectPixel(60, 4, kWhite);
  // Pull the top-right corner in to the centre: the top-right area empties.
  ASSERT_TRUE(tex.moveVPosition(2, nq_Vector(0, 0, 0)));
  frame({&model});
  expectPixel(60, 4, kBlack);
  // Vertex 2 is shared by both faces. With it at the centre, the left and bottom triangles remain,
  // and this pixel lies in the left one.
  expectPixel(4, 50, kWhite);
}

namespace {

// Runs a selection pass over one model (pick name 0) and returns the element names hit, in
// the order OpenGL recorded them.
std::vector<GLuint> pickNames(GlTestWindow& window, nq_TextureDraw& drawer, nq_Model& model) {
  std::vector<GLuint> names;
  window.render([&] {
    std::vector<GLuint> buffer(256, 0);
    // OpenGL wants the selection buffer before it enters selection mode. The name stack calls come
    // after the switch, because they are ignored in render mode.
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName replaces the top of the name stack and fails on an empty one, so an entry has to
    // be pushed first.
    glPushName(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLoadName(0);
    drawer.drawTexture(&model, false, true);
    // Returning to render mode yields the number of hit records. It is negative if the buffer
    // overflowed; the loop then doesn't run and the result is empty.
    const GLint hits = glRenderMode(GL_RENDER);
    std::size_t at = 0;
    for (GLint h = 0; h < hits; ++h) {
      const GLuint count = buffer[at];
      // A record holds the name count, the minimum and maximum depth, then the names. With two
      // names, the model's is at offset 3 and the element's at offset 4, and the next record
      // starts 3 + 2 = 5 entries later. Records without an element name are skipped.
      if (count == 2) names.push_back(buffer[at + 4]);
      at += 3 + count;
    }
  });
  return names;
}

}  // namespace

TEST_F(TextureDrawTest, PickModeNamesEveryElementAndUploadsNothing) {
  nq_Image image(64, 64);
  nq_RectTexture rect(&image);
  nq_TriTexture tri(&image);
  tri.setVertexPos(1, 1, 0, 0);
  tri.setVertexPos(2, 0, 1, 0);
  nq_MeshTexture mesh(&image);
  mesh.setTriPos(0, std::vector<nq_Vector>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.setTriPos(1, std::vector<nq_Vector>{{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}});
  mesh.setTriPos(2, std::vector<nq_Vector>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});  // degenerate
  nq_IFSTexture ifs;  // no image: nothing, even when picking
  buildSquare(ifs);
  nq_Image empty;
  nq_IFSTexture ifsEmptyImage(&empty);  // picked although too small to draw
  buildSquare(ifsEmptyImage);

  RecordingModel model;
  const long long uploads = stats().uploads;
  showTexture(model, &rect);
  EXPECT_EQ(pickNames(window, drawer, model), (std::vector<GLuint>{0}));
  showTexture(model, &tri);
  EXPECT_EQ(pickNames(window, drawer, model), (std::vector<GLuint>{0}));
  showTexture(model, &mesh);
  // A mesh triangle's name is three times its index, so triangles 0, 1 and 2 give 0, 3 and 6. The
  // degenerate one is drawn as well when picking.
  EXPECT_EQ(pickNames(window, drawer, model), (std::vector<GLuint>{0, 3, 6}));
  showTexture(model, &ifs);
  EXPECT_TRUE(pickNames(window, drawer, model).empty());
  showTexture(model, &ifsEmptyImage);
  // The indexed mesh numbers its faces the same way, in steps of three.
  EXPECT_EQ(pickNames(window, drawer, model), (std::vector<GLuint>{0, 3}));
  EXPECT_EQ(stats().uploads, uploads);
  EXPECT_TRUE(model.bound.empty());
}
