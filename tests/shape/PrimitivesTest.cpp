#include <gtest/gtest.h>

#include "support/ErrorCapture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "IndexFaceSetTestUtil.h"
#include <nq/shape/IndexFaceSet.h>

namespace {

using Faces = std::vector<std::vector<int>>;

// A tolerance of 0 demands exact equality; callers use it for coordinates that should come out
// without rounding, such as poles, centres and block corners.
void expectVec(const nq_Vector& v, double x, double y, double z, double tol = 1e-5) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

Faces facesOf(const nq_IndexFaceSet& m) {
  Faces out;
  for (int f = 0; f < m.getFaceSize(); ++f) out.push_back(m.getFaceData(f));
  return out;
}

// Averages the corners of one face, so it serves triangles and quads alike. The sum relies on a
// default nq_Vector being zero, and the face must have at least one corner.
nq_Vector centroid(const nq_IndexFaceSet& m, int face) {
  nq_Vector c;
  const std::vector<int> corners = m.getFaceData(face);
  for (int v : corners) c += m.getPosVec(v);
  return c / static_cast<double>(corners.size());
}

// One row of the generator table: how to build the mesh and what it must then report. The interior
// point must lie strictly inside the body, because the normal test takes its directions from
// there.
struct GeneratorCase {
  std::string name;
  std::function<bool(nq_IndexFaceSet&)> build;
  int vertices;
  int faces;
  nq_IFType type;
  nq_Vector interior;  // a point inside the body; unused for the flat disc
  bool flat;
};

std::vector<GeneratorCase> generatorCases() {
  std::vector<GeneratorCase> cases;
  cases.push_back({"block 15", [](nq_IndexFaceSet& m) { return m.makeBlock(15, 15, 15); }, 8, 6,
                   NQ_IF_QUADS, nq_Vector(), false});
  // A thin slab: its two large faces lie only 0.5 from the centre, so their normals must still be
  // right when the edges differ by a factor of 1000.
  cases.push_back({"block 1000x1x1000",
                   [](nq_IndexFaceSet& m) { return m.makeBlock(1000, 1, 1000); }, 8, 6, NQ_IF_QUADS,
                   nq_Vector(), false});
  // One centre plus 4 * div rim vertices, with a triangle per rim vertex: div 3 gives 13 vertices
  // and 12 faces. The lambdas capture div by value because they run after the loop has ended.
  for (int div : {1, 2, 3, 8}) {
    cases.push_back({"circle " + std::to_string(div),
                     [div](nq_IndexFaceSet& m) { return m.makeCircle(div, 2.5); }, 4 * div + 1,
                     4 * div, NQ_IF_TRIANGLES, nq_Vector(), true});
  }
  // Two poles and 2 * div - 1 rings of 4 * div vertices. The two caps hold 4 * div triangles each
  // and every band between rings holds 8 * div, so div 2 gives 3 * 8 + 2 = 26 vertices and 16 + 2
  // * 16 = 48 faces.
  for (int div : {1, 2, 3, 8, 20}) {
    cases.push_back({"sphere " + std::to_string(div),
                     [div](nq_IndexFaceSet& m) { return m.makeSphere(div, 10); },
                     (2 * div - 1) * 4 * div + 2, 16 * div * div - 8 * div, NQ_IF_TRIANGLES,
                     nq_Vector(), false});
  }
  // A prism has two centres, two rings and four triangles per side, so div 3 gives 8 vertices and
  // 12 faces. Both bodies extend from z = 0 towards negative z; the origin lies on their base and
  // would give a dot product of 0 there, hence the interior points at z = -2 and z = -1.
  for (int div : {3, 4, 5, 16}) {
    cases.push_back({"prism " + std::to_string(div),
                     [div](nq_IndexFaceSet& m) { return m.makePrism(div, 1.5, 3, 4); }, 2 * div + 2,
                     4 * div, NQ_IF_TRIANGLES, nq_Vector(0, 0, -2), false});
    cases.push_back({"cone " + std::to_string(div),
                     [div](nq_IndexFaceSet& m) { return m.makeCone(div, 2, 5); }, div + 2, 2 * div,
                     NQ_IF_TRIANGLES, nq_Vector(0, 0, -1), false});
  }
  return cases;
}

// Runs the same checks on each row of the table. A build failure stops the test, since the later
// checks would read a mesh that isn't there.
TEST(Primitives, CountsTypesAndOutwardNormals) {
  for (const GeneratorCase& c : generatorCases()) {
    SCOPED_TRACE(c.name);
    nq_IndexFaceSet m;
    ASSERT_TRUE(c.build(m));
    EXPECT_EQ(m.getPosSize(), c.vertices);
    EXPECT_EQ(m.getFaceSize(), c.faces);
    EXPECT_EQ(m.getFaceType(), c.type);
    // The generators are given no materials, and -1 is what an element without one reports.
    EXPECT_EQ(m.getElemMaterialID(0), -1);
    for (int f = 0; f < m.getFaceSize(); ++f) {
      const nq_Vector n = m.getPNorm(f);
      ASSERT_NEAR(n.length(), 1.0, 1e-5) << "face " << f;
      if (c.flat) {
        expectVec(n, 0, 0, 1);
      } else {
        // In a convex body the vector from an inner point to a face centre leans the same way as
        // the outward normal. For the +z face of the 15 block this is (0,0,1) * (0,0,7.5) = 7.5; a
        // face wound the wrong way would give -7.5.
        ASSERT_GT(n * (centroid(m, f) - c.interior), 0.0) << "face " << f;
      }
    }
    // Smooth normals of a closed convex body point outwards too.
    if (!c.flat) {
      for (int v = 0; v < m.getPosSize(); ++v) {
        ASSERT_GT(m.getVNorm(v) * (m.getPosVec(v) - c.interior), 0.0) << "vertex " << v;
      }
    }
  }
}

// Divisions too small to enclose a volume are still accepted and follow the usual formulas: prism
// 1 has 2 * 1 + 2 = 4 vertices, cone 2 has 2 + 2 = 4. Their normals are not checked, which is why
// the table starts at 3 for these shapes.
TEST(Primitives, DegenerateDivisionsStillCount) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makePrism(1, 1, 1, 1));
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(m.getFaceSize(), 4);
  ASSERT_TRUE(m.makeCone(2, 1, 1));
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(m.getFaceSize(), 4);
}

TEST(Primitives, InvalidDivisionBuildsNothing) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeBlock(1, 1, 1));
  const ifs_test::MeshState before = ifs_test::snapshot(m);
  ErrorCapture capture;
  for (int div : {0, -1, -1000}) {
    SCOPED_TRACE(div);
    EXPECT_FALSE(m.makeCircle(div, 1));
    EXPECT_REPORT(capture, "nq_IndexFaceSet", "makeCircle", 1, "Division Error.");
    EXPECT_FALSE(m.makeSphere(div, 1));
    EXPECT_REPORT(capture, "nq_IndexFaceSet", "makeSphere", 1, "Division Error.");
    EXPECT_FALSE(m.makePrism(div, 1, 1, 1));
    EXPECT_REPORT(capture, "nq_IndexFaceSet", "makePrism", 1, "Division Error.");
    EXPECT_FALSE(m.makeCone(div, 1, 1));
    EXPECT_REPORT(capture, "nq_IndexFaceSet", "makeCone", 1, "Division Error.");
    EXPECT_TRUE(ifs_test::snapshot(m) == before);
  }
  // Counts that would not fit an int.
  EXPECT_FALSE(m.makeSphere(1 << 20, 1));
  EXPECT_REPORT(capture, "nq_IndexFaceSet", "makeSphere", 2, "Mesh Size Error.");
  EXPECT_TRUE(ifs_test::snapshot(m) == before);
}

// Compares each vertex with the spherical formula. Vertex 0 is the +y pole, the last one the -y
// pole, and the rings in between run from top to bottom.
TEST(Primitives, SphereDivision8Radius10) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(8, 10));
  ASSERT_EQ(m.getPosSize(), 482);
  ASSERT_EQ(m.getFaceSize(), 960);
  expectVec(m.getPosVec(0), 0, 10, 0, 0);
  expectVec(m.getPosVec(481), 0, -10, 0, 0);
  const int div = 8;
  for (int j = 0; j < 2 * div - 1; ++j) {
    // The polar angle is measured from +y and skips 0, which belongs to the pole: ring 0 lies at
    // pi/16 and ring 7 at 8 * pi/16, the equator.
    const double polar = (j + 1) * M_PI / (2 * div);
    for (int k = 0; k < 4 * div; ++k) {
      const double p = k * M_PI / (2 * div);
      SCOPED_TRACE(testing::Message() << "ring " << j << " k " << k);
      // The leading 1 skips the top pole. The last ring vertex is 1 + 32 * 14 + 31 = 480, just
      // before the bottom pole at 481.
      expectVec(m.getPosVec(1 + 4 * div * j + k), 10 * std::sin(polar) * std::cos(p),
                10 * std::cos(polar), 10 * std::sin(polar) * std::sin(p));
    }
  }
}

// Pins the order of faces: top cap, bottom cap, then the bands between rings. Division 1 has a
// single ring and so no bands, leaving an octahedron of 8 triangles.
TEST(Primitives, SphereFaceOrder) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(1, 1));
  EXPECT_EQ(
      facesOf(m),
      (Faces{
          {0, 2, 1}, {0, 3, 2}, {0, 4, 3}, {0, 1, 4}, {5, 1, 2}, {5, 2, 3}, {5, 3, 4}, {5, 4, 1}}));
  // With division 2 the rings are 1..8, 9..16 and 17..24 and the bottom pole is 25. Faces 0..7 and
  // 8..15 are the caps, and 16..47 are band triangles in pairs.
  ASSERT_TRUE(m.makeSphere(2, 1));
  const Faces f = facesOf(m);
  ASSERT_EQ(f.size(), 48u);
  EXPECT_EQ(f[0], (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(f[7], (std::vector<int>{0, 1, 8}));
  EXPECT_EQ(f[8], (std::vector<int>{25, 17, 18}));
  EXPECT_EQ(f[15], (std::vector<int>{25, 24, 17}));
  EXPECT_EQ(f[16], (std::vector<int>{1, 2, 10}));
  EXPECT_EQ(f[17], (std::vector<int>{1, 10, 9}));
  // The last pair closes the band: after 16 comes 9 again and after 24 comes 17, not the next
  // higher index.
  EXPECT_EQ(f[46], (std::vector<int>{16, 9, 17}));
  EXPECT_EQ(f[47], (std::vector<int>{16, 17, 24}));
}

TEST(Primitives, BlockCornersAndFaces) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeBlock(15, 15, 15));
  EXPECT_EQ(m.getFaceType(), NQ_IF_QUADS);
  // The sign pattern follows the bits of the vertex index: bit 0 negates x, bit 1 negates y and
  // bit 2 negates z. Vertex 6 has bits 1 and 2 set, which gives (1, -2, -3) for the 2 x 4 x 6
  // block below.
  const double c[8][3] = {{1, 1, 1},  {-1, 1, 1},  {1, -1, 1},  {-1, -1, 1},
                          {1, 1, -1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, -1}};
  for (int i = 0; i < 8; ++i)
    expectVec(m.getPosVec(i), 7.5 * c[i][0], 7.5 * c[i][1], 7.5 * c[i][2], 0);
  EXPECT_EQ(
      facesOf(m),
      (Faces{{0, 1, 3, 2}, {4, 6, 7, 5}, {2, 6, 4, 0}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}}));
  // Faces come in opposite pairs, +z, -z, +x, -x, +y, -y.
  expectVec(m.getPNorm(0), 0, 0, 1);
  expectVec(m.getPNorm(1), 0, 0, -1);
  expectVec(m.getPNorm(2), 1, 0, 0);
  expectVec(m.getPNorm(3), -1, 0, 0);
  expectVec(m.getPNorm(4), 0, 1, 0);
  expectVec(m.getPNorm(5), 0, -1, 0);
  ASSERT_TRUE(m.makeBlock(2, 4, 6));
  expectVec(m.getPosVec(6), 1, -2, -3, 0);
}

// Vertex 0 is the base centre, vertex 1 the apex at z = -height, and the rim starts at index 2.
// Each sector adds a base triangle followed by a side triangle, and the last sector wraps from 5
// back to 2.
TEST(Primitives, ConeDivision4) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeCone(4, 1, 2));
  ASSERT_EQ(m.getPosSize(), 6);
  EXPECT_EQ(m.getFaceSize(), 8);
  const double expected[6][3] = {{0, 0, 0}, {0, 0, -2}, {1, 0, 0},
                                 {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
  // The small tolerance allows for rim points such as cos(pi/2), which floating point does not
  // give as exactly 0.
  for (int i = 0; i < 6; ++i)
    expectVec(m.getPosVec(i), expected[i][0], expected[i][1], expected[i][2], 1e-7);
  EXPECT_EQ(
      facesOf(m),
      (Faces{
          {0, 2, 3}, {1, 3, 2}, {0, 3, 4}, {1, 4, 3}, {0, 4, 5}, {1, 5, 4}, {0, 5, 2}, {1, 2, 5}}));
}

// The first radius belongs to the ring at z = -height and the second to the ring at z = 0. Centre
// 0 and ring 1..3 lie at z = 0, centre 4 and ring 5..7 at z = -5.
TEST(Primitives, PrismLayout) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makePrism(3, 1, 2, 5));
  ASSERT_EQ(m.getPosSize(), 8);
  expectVec(m.getPosVec(0), 0, 0, 0, 0);
  expectVec(m.getPosVec(1), 2, 0, 0);
  expectVec(m.getPosVec(2), 2 * std::cos(2 * M_PI / 3), 2 * std::sin(2 * M_PI / 3), 0);
  expectVec(m.getPosVec(4), 0, 0, -5, 0);
  expectVec(m.getPosVec(5), 1, 0, -5);
  expectVec(m.getPosVec(7), std::cos(4 * M_PI / 3), std::sin(4 * M_PI / 3), -5);
  // Each sector gives four triangles: one in the z = 0 cap, one in the z = -5 cap and two for the
  // side. The third sector wraps from 3 to 1 and from 7 to 5.
  EXPECT_EQ(facesOf(m), (Faces{{0, 1, 2},
                               {4, 6, 5},
                               {1, 5, 2},
                               {5, 6, 2},
                               {0, 2, 3},
                               {4, 7, 6},
                               {2, 6, 3},
                               {6, 7, 3},
                               {0, 3, 1},
                               {4, 5, 7},
                               {3, 7, 1},
                               {7, 5, 1}}));
}

// The rim starts on +x and runs counterclockwise seen from +z, so the triangles face +z.
TEST(Primitives, CircleLayout) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeCircle(1, 3));
  ASSERT_EQ(m.getPosSize(), 5);
  expectVec(m.getPosVec(0), 0, 0, 0, 0);
  expectVec(m.getPosVec(1), 3, 0, 0);
  expectVec(m.getPosVec(2), 0, 3, 0);
  expectVec(m.getPosVec(3), -3, 0, 0);
  expectVec(m.getPosVec(4), 0, -3, 0);
  EXPECT_EQ(facesOf(m), (Faces{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}}));
}

// A shape that builds differently still receives the generators' data.
class RecordingMesh : public nq_IndexFaceSet {
 public:
  // Keeps copies of the lists and then lets the base class build, so the mesh stays usable after
  // recording. Both list pointers are dereferenced, so callers must pass both.
  bool makeIFSet(const std::vector<nq_Vector>* positions, const Faces* faces,
                 const std::vector<int>* materials, int closed) override {
    ++calls;
    lastPositions = *positions;
    lastFaces = *faces;
    return nq_IndexFaceSet::makeIFSet(positions, faces, materials, closed);
  }
  using nq_IndexFaceSet::makeIFSet;

  int calls = 0;
  std::vector<nq_Vector> lastPositions;
  Faces lastFaces;
};

// Each generator must go through the override exactly once. The prism has to be built last,
// because the recorded 10 positions are its 2 * 4 + 2 vertices.
TEST(Primitives, GeneratorsBuildThroughTheVirtualMakeIFSet) {
  RecordingMesh m;
  ASSERT_TRUE(m.makeCone(3, 1, 1));
  ASSERT_TRUE(m.makeBlock(1, 1, 1));
  ASSERT_TRUE(m.makeSphere(2, 1));
  ASSERT_TRUE(m.makeCircle(2, 1));
  ASSERT_TRUE(m.makePrism(4, 1, 1, 1));
  EXPECT_EQ(m.calls, 5);
  EXPECT_EQ(m.lastPositions.size(), 10u);
  // The faces arrive 1-based.
  EXPECT_EQ(m.lastFaces.front(), (std::vector<int>{1, 2, 3}));
  // The base build shifts the indices down by one, so the stored face reads {0, 1, 2} where {1, 2,
  // 3} was passed.
  EXPECT_EQ(m.getFaceData(0), (std::vector<int>{0, 1, 2}));
}

// --- Modifiers --------------------------------------------------------------------------

void expectBlock(const nq_IndexFaceSet& m, double x, double y, double z) {
  // Corners 0 and 7 are opposite each other and show that the block stays centred; corner 2
  // differs from 0 in y alone and shows that the axes are not mixed up.
  const nq_Vector v0 = m.getPosVec(0);
  expectVec(v0, x / 2, y / 2, z / 2);
  expectVec(m.getPosVec(7), -x / 2, -y / 2, -z / 2);
  expectVec(m.getPosVec(2), x / 2, -y / 2, z / 2);
}

// After a reshape the lazily updated normals equal a fresh build's.
void expectNormalsFresh(nq_IndexFaceSet& m) {
  // Brings the lazy normals up to date before the arrays are read. The comparison uses ==, not a
  // tolerance.
  m.updateVertexNormals();
  nq_IndexFaceSet fresh;
  ifs_test::rebuildFresh(m, fresh);
  EXPECT_TRUE(ifs_test::flatten(m.getFaceNormalArray()) ==
              ifs_test::flatten(fresh.getFaceNormalArray()));
  EXPECT_TRUE(ifs_test::flatten(m.getVertexNormalArray()) ==
              ifs_test::flatten(fresh.getVertexNormalArray()));
}

TEST(PrimitiveModifiers, Block) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeBlock(2, 4, 6));
  m.setBlockSize(1, 2, 3);
  expectBlock(m, 1, 2, 3);
  EXPECT_TRUE(m.isModified());
  // In the two-argument forms the value comes first and the axis second, with 0, 1, 2 for x, y, z.
  // Here y becomes 10, and the scale by 2 on axis 2 then takes z from 3 to 6.
  m.setBlockSize(10, 1);
  expectBlock(m, 1, 10, 3);
  m.setBlockScale(2, 2);
  expectBlock(m, 1, 10, 6);
  m.setBlockScale(2, 0.5, 1);
  expectBlock(m, 2, 5, 6);
  m.setBlockScale(0.5);
  expectBlock(m, 1, 2.5, 3);
  // Axes 3 and -1 are outside 0..2, so these calls must leave the size at 1 x 2.5 x 3.
  m.setBlockSize(7, 3);
  m.setBlockSize(7, -1);
  m.setBlockScale(7, 3);
  expectBlock(m, 1, 2.5, 3);
  expectNormalsFresh(m);
  expectVec(m.getPNorm(2), 1, 0, 0);
}

// The cone with 6 sides has 8 vertices just like a block, so a vertex count alone cannot tell
// whether the mesh is one.
TEST(PrimitiveModifiers, BlockModifiersIgnoreOtherShapes) {
  const std::vector<std::function<bool(nq_IndexFaceSet&)>> others = {
      [](nq_IndexFaceSet& m) { return m.makeSphere(2, 3); },
      [](nq_IndexFaceSet& m) { return m.makeCone(6, 1, 1); },  // 8 vertices, 12 faces
      [](nq_IndexFaceSet&) { return true; },                   // unbuilt
  };
  for (size_t i = 0; i < others.size(); ++i) {
    SCOPED_TRACE(i);
    nq_IndexFaceSet m;
    ASSERT_TRUE(others[i](m));
    const ifs_test::MeshState before = ifs_test::snapshot(m);
    m.setBlockSize(1, 2, 3);
    m.setBlockSize(5, 0);
    m.setBlockScale(2, 1);
    m.setBlockScale(2, 2, 2);
    m.setBlockScale(3);
    EXPECT_TRUE(ifs_test::snapshot(m) == before);
  }
}

TEST(PrimitiveModifiers, Circle) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeCircle(2, 3));
  m.setCircleRadius(6);
  expectVec(m.getPosVec(0), 0, 0, 0, 0);
  expectVec(m.getPosVec(1), 6, 0, 0);
  // Division 2 has 8 rim points, so index 3 is the third of them, at 90 degrees.
  expectVec(m.getPosVec(3), 0, 6, 0);
  m.setCircleScale(0.5);
  expectVec(m.getPosVec(3), 0, 3, 0);
  expectNormalsFresh(m);
  // Changing the division rebuilds the mesh with 4 * 3 + 1 = 13 vertices but must keep the current
  // radius of 3.
  m.setCircleDivide(3);
  EXPECT_EQ(m.getPosSize(), 13);
  expectVec(m.getPosVec(1), 3, 0, 0);
  // A disc scaled to nothing has no radius left to rescale.
  m.setCircleScale(0);
  m.setCircleRadius(5);
  for (int i = 0; i < m.getPosSize(); ++i) expectVec(m.getPosVec(i), 0, 0, 0, 0);
}

TEST(PrimitiveModifiers, Sphere) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(4, 10));
  nq_IndexFaceSet half;
  ASSERT_TRUE(half.makeSphere(4, 5));
  // Resizing from 10 to 5 must match a sphere built at radius 5, vertex by vertex.
  m.setSphereRadius(5);
  for (int i = 0; i < m.getPosSize(); ++i) {
    const nq_Vector e = half.getPosVec(i);
    expectVec(m.getPosVec(i), e.x, e.y, e.z);
  }
  expectNormalsFresh(m);
  m.setSphereScale(4);
  expectVec(m.getPosVec(0), 0, 20, 0);
  // The new mesh has 5 * 12 + 2 = 62 vertices and keeps radius 20, so the bottom pole moves to
  // index 61.
  m.setSphereDivide(3);
  EXPECT_EQ(m.getPosSize(), 62);
  expectVec(m.getPosVec(61), 0, -20, 0);
  m.setSphereScale(0);
  m.setSphereRadius(1);
  expectVec(m.getPosVec(0), 0, 0, 0, 0);
}

TEST(PrimitiveModifiers, Prism) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makePrism(6, 1, 2, 3));
  m.setPrismTopRadius(4);
  // With 6 sides the z = 0 ring is 1..6, the top centre is 7 and the top ring is 8..13. Checking
  // both rings shows that the top radius leaves the bottom alone.
  for (int k = 0; k < 6; ++k) {
    const double t = 2 * k * M_PI / 6;
    expectVec(m.getPosVec(8 + k), 4 * std::cos(t), 4 * std::sin(t), -3);
    expectVec(m.getPosVec(1 + k), 2 * std::cos(t), 2 * std::sin(t), 0);
  }
  m.setPrismBottomRadius(5);
  expectVec(m.getPosVec(4), -5, 0, 0);
  // The height moves only the top centre and its ring; the radii 4 and 5 stay, and the bottom
  // remains at z = 0.
  m.setPrismHeight(7);
  expectVec(m.getPosVec(7), 0, 0, -7);
  expectVec(m.getPosVec(8), 4, 0, -7);
  expectVec(m.getPosVec(1), 5, 0, 0);
  expectNormalsFresh(m);
  // Both radii and the height must survive the rebuild, while the top centre moves from index 7 to
  // 1 + 8 = 9.
  m.setPrismDivide(8);
  ASSERT_EQ(m.getPosSize(), 18);
  expectVec(m.getPosVec(1), 5, 0, 0);
  expectVec(m.getPosVec(9), 0, 0, -7);
  expectVec(m.getPosVec(10), 4, 0, -7);
}

// makePrism accepts division 2, yet setPrismDivide leaves such a mesh unchanged. On an unbuilt
// mesh the modifiers must do nothing, not even set a face type.
TEST(PrimitiveModifiers, PrismPreconditions) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makePrism(2, 1, 1, 1));
  const ifs_test::MeshState before = ifs_test::snapshot(m);
  m.setPrismDivide(5);
  EXPECT_TRUE(ifs_test::snapshot(m) == before);
  nq_IndexFaceSet empty;
  empty.setPrismDivide(5);
  empty.setPrismTopRadius(1);
  empty.setPrismBottomRadius(1);
  empty.setPrismHeight(1);
  empty.setConeRadius(1);
  empty.setConeHeight(1);
  empty.setCircleRadius(1);
  empty.setCircleScale(1);
  empty.setSphereRadius(1);
  empty.setSphereScale(1);
  EXPECT_EQ(empty.getPosSize(), 0);
  EXPECT_EQ(empty.getFaceType(), NQ_IF_NONE);
}

// The rim starts at index 2, after the base centre and the apex. Radius and height change
// independently, and both carry over when the division goes from 5 to 8.
TEST(PrimitiveModifiers, Cone) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeCone(5, 1, 2));
  m.setConeRadius(3);
  for (int k = 0; k < 5; ++k) {
    const double t = 2 * k * M_PI / 5;
    expectVec(m.getPosVec(2 + k), 3 * std::cos(t), 3 * std::sin(t), 0);
  }
  m.setConeHeight(4);
  expectVec(m.getPosVec(1), 0, 0, -4);
  expectNormalsFresh(m);
  m.setConeDivide(8);
  ASSERT_EQ(m.getPosSize(), 10);
  expectVec(m.getPosVec(1), 0, 0, -4);
  expectVec(m.getPosVec(2), 3, 0, 0);
}

}  // namespace
