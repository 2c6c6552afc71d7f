#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nq/image/MeshTexture.h>
#include <nq/image/TriTexture.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/ErrorCapture.h"

namespace {

// The code is part of the expected report because it tells overloads and checks apart: in
// nq_TriTexture, setVertexPos reports 1 from the form with three numbers and 2 from the form with
// an nq_Vector.
struct ErrorCase {
  const char* name;
  std::function<bool()> call;
  const char* className;
  const char* function;
  int code;
  const char* message;
};

// Every case must fail with exactly its report.
void runErrorCases(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built before the call so that it is in place when the report is made, and anew for each case
    // so that no report carries over to the next.
    ErrorCapture capture;
    EXPECT_FALSE(c.call());
    EXPECT_REPORT(capture, c.className, c.function, c.code, c.message);
  }
}

void expectVec(const nq_Vector& v, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(v.x, x);
  EXPECT_DOUBLE_EQ(v.y, y);
  EXPECT_DOUBLE_EQ(v.z, z);
}

// The expected numbers arrive as doubles and are narrowed first, because the stored members are
// floats: 0.3 as a double is not equal to 0.3f.
void expectCoord(const nq_TexCoord& c, double s, double t) {
  EXPECT_FLOAT_EQ(c.s, static_cast<float>(s));
  EXPECT_FLOAT_EQ(c.t, static_cast<float>(t));
}

// NaN compares false with any number, so a range check that rejects values below the minimum or
// above the maximum would let it through. The error table makes sure it is refused.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// ---- nq_TriTexture --------------------------------------------------------------------

TEST(TriTextureTest, StartsAtTheOriginAndStoresCorners) {
  nq_TriTexture tex;
  for (int i = 0; i < 3; ++i) {
    expectVec(tex.getVertexPos(i), 0, 0, 0);
    expectCoord(tex.getTextureCoord(i), 0, 0);
  }
  EXPECT_TRUE(tex.setVertexPos(0, 1, 2, 3));
  EXPECT_TRUE(tex.setVertexPos(2, nq_Vector(-1, -2, -3)));
  EXPECT_TRUE(tex.setTextureCoord(1, 0.25, 0.75));
  EXPECT_TRUE(tex.setTextureCoord(2, 1.0f, 0.5f));
  expectVec(tex.getVertexPos(0), 1, 2, 3);
  expectVec(tex.getVertexPos(2), -1, -2, -3);
  expectCoord(tex.getTextureCoord(1), 0.25, 0.75);
  expectCoord(tex.getTextureCoord(2), 1.0, 0.5);
  // Unlike nq_MeshTexture, whose init drops its triangles, this class keeps its corner positions
  // through init.
  tex.init();
  expectVec(tex.getVertexPos(0), 1, 2, 3);
}

TEST(TriTextureTest, ErrorTable) {
  nq_TriTexture tex;
  tex.setVertexPos(1, 4, 5, 6);
  tex.setTextureCoord(1, 0.5, 0.5);
  const char* C = "nq_TriTexture";
  // For setTextureCoord the double form reports 1 for the id and 2 for the range, the float form 3
  // and 4. The f suffix on a literal therefore decides which code a case must expect.
  runErrorCases({
      {"setVertexPos xyz", [&] { return tex.setVertexPos(3, 1, 1, 1); }, C, "setVertexPos", 1,
       "ID Error."},
      {"setVertexPos xyz negative", [&] { return tex.setVertexPos(-1, 1, 1, 1); }, C,
       "setVertexPos", 1, "ID Error."},
      {"setVertexPos vector", [&] { return tex.setVertexPos(3, nq_Vector(1, 1, 1)); }, C,
       "setVertexPos", 2, "ID Error."},
      {"setTextureCoord double id", [&] { return tex.setTextureCoord(3, 0.5, 0.5); }, C,
       "setTextureCoord", 1, "ID Error."},
      {"setTextureCoord double range", [&] { return tex.setTextureCoord(1, 0.5, 1.5); }, C,
       "setTextureCoord", 2, "Texture Coord Error."},
      {"setTextureCoord double NaN", [&] { return tex.setTextureCoord(1, kNaN, 0.5); }, C,
       "setTextureCoord", 2, "Texture Coord Error."},
      {"setTextureCoord float id", [&] { return tex.setTextureCoord(5, 0.5f, 0.5f); }, C,
       "setTextureCoord", 3, "ID Error."},
      {"setTextureCoord float range", [&] { return tex.setTextureCoord(1, -0.5f, 0.5f); }, C,
       "setTextureCoord", 4, "Texture Coord Error."},
      // The id is checked before the coordinates.
      {"setTextureCoord both wrong", [&] { return tex.setTextureCoord(4, 2.0, 2.0); }, C,
       "setTextureCoord", 1, "ID Error."},
  });
  expectVec(tex.getVertexPos(1), 4, 5, 6);
  // A setter that wrote first and checked afterwards would leave 1.5, NaN or -0.5 in corner 1.
  expectCoord(tex.getTextureCoord(1), 0.5, 0.5);

  ErrorCapture capture;
  // The getters return a value and not a bool, so they do not fit the table: a bad id gives zeros
  // together with a report.
  expectVec(tex.getVertexPos(3), 0, 0, 0);
  EXPECT_REPORT(capture, C, "getVertexPos", 1, "ID Error.");
  expectCoord(tex.getTextureCoord(-1), 0, 0);
  EXPECT_REPORT(capture, C, "getTextureCoord", 1, "ID Error.");
}

// ---- nq_MeshTexture -------------------------------------------------------------------

TEST(MeshTextureTest, SetTriNumSizesBothArrays) {
  nq_MeshTexture tex;
  EXPECT_EQ(tex.getTriNum(), 0);
  ASSERT_TRUE(tex.setTriNum(2));
  EXPECT_EQ(tex.getPositionArray().size(), 6u);
  EXPECT_EQ(tex.getTexCoordArray().size(), 6u);
  tex.setVertexPos(0, 1, 7, 8, 9);
  tex.setTextureCoord(1, 2, 0.5, 0.25);
  ASSERT_TRUE(tex.setTriNum(3));
  expectVec(tex.getVertexPos(0, 1), 7, 8, 9);
  expectCoord(tex.getTextureCoord(1, 2), 0.5, 0.25);
  expectVec(tex.getVertexPos(2, 2), 0, 0, 0);
  // Zero is a valid count that empties the mesh; a negative one is an error, as the table below
  // shows.
  ASSERT_TRUE(tex.setTriNum(0));
  EXPECT_TRUE(tex.getPositionArray().empty());
}

TEST(MeshTextureTest, SettingBeyondTheCountGrowsTheMesh) {
  nq_MeshTexture tex;
  // Ids count from 0, so triangle 4 needs a count of 5 and 5 * 3 = 15 positions. The skipped
  // triangles are created too, with zeros, as the read of triangle 3 shows.
  EXPECT_TRUE(tex.setVertexPos(4, 2, 1, 2, 3));
  EXPECT_EQ(tex.getTriNum(), 5);
  EXPECT_EQ(tex.getPositionArray().size(), 15u);
  expectVec(tex.getVertexPos(4, 2), 1, 2, 3);
  expectVec(tex.getVertexPos(3, 0), 0, 0, 0);

  // Texture coordinates raise the same count: triangle 6 gives 7 triangles.
  EXPECT_TRUE(tex.setTextureCoord(6, 0, 0.5f, 0.5f));
  EXPECT_EQ(tex.getTriNum(), 7);
  const nq_Vector three[3] = {nq_Vector(1, 0, 0), nq_Vector(0, 1, 0), nq_Vector(0, 0, 1)};
  EXPECT_TRUE(tex.setTriPos(7, three));
  EXPECT_EQ(tex.getTriNum(), 8);
  expectVec(tex.getVertexPos(7, 1), 0, 1, 0);
  EXPECT_TRUE(tex.setTriPos(8, std::vector<nq_Vector>(three, three + 3)));
  expectVec(tex.getVertexPos(8, 2), 0, 0, 1);
  const nq_TexCoord coords[3] = {nq_TexCoord(0.1, 0.2), nq_TexCoord(0.3, 0.4),
                                 nq_TexCoord(0.5, 0.6)};
  EXPECT_TRUE(tex.setTriTextureCoord(9, coords));
  EXPECT_TRUE(tex.setTriTextureCoord(10, std::vector<nq_TexCoord>(coords, coords + 3)));
  EXPECT_EQ(tex.getTriNum(), 11);
  expectCoord(tex.getTextureCoord(9, 1), 0.3, 0.4);
  expectCoord(tex.getTextureCoord(10, 2), 0.5, 0.6);
  // Setting inside the count does not change it.
  EXPECT_TRUE(tex.setVertexPos(0, 0, nq_Vector(5, 5, 5)));
  EXPECT_EQ(tex.getTriNum(), 11);
}

TEST(MeshTextureTest, ErrorTable) {
  nq_MeshTexture tex;
  // With one triangle, id 0 is valid, so the cases that pass it can fail for their corner, size or
  // range alone.
  tex.setTriNum(1);
  const std::vector<nq_Vector> two = {nq_Vector(), nq_Vector()};
  const std::vector<nq_Vector> four(4);
  const std::vector<nq_Vector> three(3);
  // A plain array decays to a pointer and picks the other overload, which reports a bad id as 3
  // where the vector form reports 1.
  const nq_Vector threeRaw[3];
  const std::vector<nq_TexCoord> twoCoords(2);
  const std::vector<nq_TexCoord> threeCoords(3);
  const nq_TexCoord threeCoordsRaw[3];
  const char* C = "nq_MeshTexture";
  // In the double form of setTextureCoord a bad corner shares code and message with a bad
  // triangle, so "Triangle ID Error." can also mean corner 3.
  runErrorCases({
      {"setTriNum", [&] { return tex.setTriNum(-1); }, C, "setTriNum", 1,
       "Triangle Number Error."},
      {"setVertexPos xyz triangle", [&] { return tex.setVertexPos(-1, 0, 1, 1, 1); }, C,
       "setVertexPos", 1, "ID Error."},
      {"setVertexPos xyz vertex", [&] { return tex.setVertexPos(0, 3, 1, 1, 1); }, C,
       "setVertexPos", 1, "ID Error."},
      {"setVertexPos vector triangle", [&] { return tex.setVertexPos(-2, 0, nq_Vector()); }, C,
       "setVertexPos", 2, "ID Error."},
      {"setVertexPos vector vertex", [&] { return tex.setVertexPos(0, -1, nq_Vector()); }, C,
       "setVertexPos", 2, "ID Error."},
      {"setTriPos array triangle", [&] { return tex.setTriPos(-1, three); }, C, "setTriPos", 1,
       "ID Error."},
      {"setTriPos two", [&] { return tex.setTriPos(0, two); }, C, "setTriPos", 2,
       "Vertex Number Error."},
      {"setTriPos four", [&] { return tex.setTriPos(0, four); }, C, "setTriPos", 2,
       "Vertex Number Error."},
      {"setTriPos pointer triangle", [&] { return tex.setTriPos(-1, threeRaw); }, C, "setTriPos",
       3, "Triangle ID Error."},
      {"setTextureCoord double triangle", [&] { return tex.setTextureCoord(-1, 0, 0.5, 0.5); },
       C, "setTextureCoord", 1, "Triangle ID Error."},
      {"setTextureCoord double vertex", [&] { return tex.setTextureCoord(0, 3, 0.5, 0.5); }, C,
       "setTextureCoord", 1, "Triangle ID Error."},
      {"setTextureCoord double range", [&] { return tex.setTextureCoord(0, 0, 1.5, 0.5); }, C,
       "setTextureCoord", 2, "Texture Coord Error."},
      {"setTextureCoord float triangle", [&] { return tex.setTextureCoord(-1, 0, 0.5f, 0.5f); },
       C, "setTextureCoord", 3, "Triangle ID Error."},
      {"setTextureCoord float range", [&] { return tex.setTextureCoord(0, 2, 0.5f, -1.0f); }, C,
       "setTextureCoord", 4, "Texture Coord Error."},
      {"setTriTextureCoord array triangle",
       [&] { return tex.setTriTextureCoord(-1, threeCoords); }, C, "setTriTextureCoord", 1,
       "Triangle ID Error."},
      {"setTriTextureCoord two", [&] { return tex.setTriTextureCoord(0, twoCoords); }, C,
       "setTriTextureCoord", 2, "Vertex Number Error."},
      {"setTriTextureCoord pointer triangle",
       [&] { return tex.setTriTextureCoord(-3, threeCoordsRaw); }, C, "setTriTextureCoord", 3,
       "Triangle ID Error."},
  });
  // A rejected coordinate on a triangle beyond the count does not grow the mesh.
  ErrorCapture capture;
  // Triangle 5 would raise the count to 6 if the mesh grew before the range check.
  EXPECT_FALSE(tex.setTextureCoord(5, 0, 2.0, 0.0));
  capture.clear();
  EXPECT_EQ(tex.getTriNum(), 1);

  // Triangle 1 is one past the end, and reading it reports an error where setting it would grow
  // the mesh. The last two pairs have a valid triangle but a corner outside 0 to 2.
  for (auto [t, v] : std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 3}, {0, -1}}) {
    SCOPED_TRACE(std::to_string(t) + "," + std::to_string(v));
    expectVec(tex.getVertexPos(t, v), 0, 0, 0);
    EXPECT_REPORT(capture, C, "getVertexPos", 1, "Triangle ID Error.");
    expectCoord(tex.getTextureCoord(t, v), 0, 0);
    EXPECT_REPORT(capture, C, "getTextureCoord", 1, "Triangle ID Error.");
  }
}

TEST(MeshTextureTest, InitEmptiesTheTriangles) {
  nq_Image image(4, 4);
  nq_MeshTexture tex(&image);
  tex.setTriNum(3);
  tex.init();
  EXPECT_EQ(tex.getTriNum(), 0);
  EXPECT_TRUE(tex.getPositionArray().empty());
  EXPECT_TRUE(tex.getTexCoordArray().empty());
  EXPECT_EQ(tex.getImage(), nullptr);
}

TEST(MeshTextureTest, PutIndexFaceSetGivesEveryTriangleItsOwnVertices) {
  nq_MeshTexture tex;
  // The two triangles share the edge from (1, 0, 0) to (0, 1, 0), yet the face set gets 6
  // positions and not 4: equal corners are not merged.
  const std::vector<nq_Vector> a = {nq_Vector(0, 0, 0), nq_Vector(1, 0, 0), nq_Vector(0, 1, 0)};
  const std::vector<nq_Vector> b = {nq_Vector(1, 0, 0), nq_Vector(1, 1, 0), nq_Vector(0, 1, 0)};
  tex.setTriPos(0, a);
  tex.setTriPos(1, b);
  nq_IndexFaceSet mesh;
  ASSERT_TRUE(tex.putIndexFaceSet(&mesh));
  EXPECT_EQ(mesh.getFaceType(), NQ_IF_TRIANGLES);
  EXPECT_EQ(mesh.getFaceSize(), 2);
  EXPECT_EQ(mesh.getPosSize(), 6);
  // Triangle i uses positions 3 * i to 3 * i + 2, so face 1 is {3, 4, 5} and position 4 is the
  // second corner of b, (1, 1, 0).
  EXPECT_EQ(mesh.getFaceData(1), (std::vector<int>{3, 4, 5}));
  expectVec(mesh.getPosVec(4), 1, 1, 0);
  expectVec(mesh.getPosVec(1), 1, 0, 0);
  EXPECT_FALSE(tex.putIndexFaceSet(nullptr));
}
