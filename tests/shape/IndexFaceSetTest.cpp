#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "IndexFaceSetTestUtil.h"
#include <nq/shape/IndexFaceSet.h>
#include "support/ErrorCapture.h"

using ifs_test::snapshot;

namespace {

// Unit square split into two triangles plus a fifth, unused vertex.
const std::vector<nq_Vector> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}};
// Vertex numbers are 1-based. Both triangles run counter-clockwise seen from +z, so their normals
// are (0, 0, 1), and they share the diagonal from vertex 1 to vertex 3.
const std::vector<std::vector<int>> kSquareFaces = {{1, 2, 3}, {1, 3, 4}};

// The tolerance is absolute for each component; the default leaves room for float rounding, and 0
// demands exact values.
void expectVec(const nq_Vector& v, double x, double y, double z, double tol = 1e-6) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

TEST(IndexFaceSetBuild, FreshMeshIsEmpty) {
  nq_IndexFaceSet m;
  EXPECT_EQ(m.getObjectKind(), NQ_OBJ_INDEX_FACE_SET);
  EXPECT_EQ(m.getPosSize(), 0);
  EXPECT_EQ(m.getFaceSize(), 0);
  EXPECT_EQ(m.getFaceType(), NQ_IF_NONE);
  // An unbuilt mesh already counts as modified; a successful build clears the flag.
  EXPECT_TRUE(m.isModified());
  EXPECT_FALSE(m.hasElemMaterialID());
  EXPECT_FALSE(m.isClone());
  ASSERT_NE(m.getPaletteData(), nullptr);
  m.pushPalette(nq_Material());
  EXPECT_EQ(m.getPaletteSize(), 1);
  EXPECT_TRUE(m.getFaceData(0).empty());
  EXPECT_EQ(m.getFaceData(0, 0), -1);
  // Updating an unbuilt mesh does nothing and reads nothing.
  m.updateFaceNormals();
  m.updateVertexNormals();
  m.updateNormals();
  EXPECT_TRUE(m.getFaceNormalArray().empty());
  EXPECT_TRUE(m.getVertexNormalArray().empty());
}

TEST(IndexFaceSetBuild, StoresPositionsFacesEdgesNormalsAndMaterials) {
  nq_IndexFaceSet m;
  const std::vector<int> materials = {3, 7};
  ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces, &materials));
  EXPECT_EQ(m.getPosSize(), 5);
  EXPECT_EQ(m.getFaceSize(), 2);
  EXPECT_EQ(m.getFaceType(), NQ_IF_TRIANGLES);
  EXPECT_EQ(m.getCornerCount(), 3);
  EXPECT_EQ(m.getFaceData(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m.getFaceData(1), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(m.getFaceData(1, 2), 3);
  // The six triangle sides give five edges, as the diagonal 0-2 occurs in both faces but is listed
  // once. Pairs are grouped by lower vertex: 0 with 1, 2, 3, then 1 with 2, then 2 with 3.
  EXPECT_EQ(m.getEdgeArray(), (std::vector<int>{0, 1, 0, 2, 0, 3, 1, 2, 2, 3}));
  EXPECT_EQ(m.getEdgeSize(), 5);
  expectVec(m.getPosVec(2), 1, 1, 0);
  expectVec(m.getPNorm(0), 0, 0, 1);
  expectVec(m.getPNorm(1), 0, 0, 1);
  expectVec(m.getVNorm(0), 0, 0, 1);
  // A vertex no face uses keeps a zero normal.
  expectVec(m.getVNorm(4), 0, 0, 0);
  EXPECT_TRUE(m.hasElemMaterialID());
  EXPECT_EQ(m.getElemMaterialID(0), 3);
  EXPECT_EQ(m.getElemMaterialID(1), 7);
  EXPECT_FALSE(m.isModified());
}

TEST(IndexFaceSetBuild, PositionsAreNarrowedToFloat) {
  nq_IndexFaceSet m;
  const std::vector<nq_Vector> p = {{0.1, 1e-9, 3.0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<std::vector<int>> f = {{1, 2, 3}};
  ASSERT_TRUE(m.makeIFSet(&p, &f));
  // Exact comparison is needed here: 0.1f differs from 0.1 by about 1.5e-9, which the default
  // tolerance of expectVec() would let pass.
  EXPECT_EQ(m.getPosVec(0).x, static_cast<double>(0.1f));
  EXPECT_EQ(m.getPosVec(0).y, static_cast<double>(1e-9f));
}

TEST(IndexFaceSetBuild, MaterialListOfWrongLengthIsIgnored) {
  nq_IndexFaceSet m;
  const std::vector<int> materials = {1, 2, 3};
  // Three ids for two faces do not fail the build; the list is dropped as a whole, so even faces 0
  // and 1, which had an entry, answer -1.
  ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces, &materials));
  EXPECT_FALSE(m.hasElemMaterialID());
  EXPECT_EQ(m.getElemMaterialID(0), -1);
  EXPECT_EQ(m.getElemMaterialID(1), -1);
}

TEST(IndexFaceSetBuild, QuadMesh) {
  nq_IndexFaceSet m;
  const std::vector<std::vector<int>> quad = {{1, 2, 3, 4}};
  ASSERT_TRUE(m.makeIFSet(&kSquare, &quad));
  EXPECT_EQ(m.getFaceType(), NQ_IF_QUADS);
  EXPECT_EQ(m.getCornerCount(), 4);
  EXPECT_EQ(m.getFaceData(0, 3), 3);
  EXPECT_EQ(m.getFaceData(0, 4), -1);
  expectVec(m.getPNorm(0), 0, 0, 1);
  EXPECT_EQ(m.getEdgeArray(), (std::vector<int>{0, 1, 0, 3, 1, 2, 2, 3}));
}

struct BadBuild {
  const char* name;
  bool nullPositions;
  bool nullFaces;
  std::vector<nq_Vector> positions;
  std::vector<std::vector<int>> faces;
  int reportCode = 0;  // makeIFSet's report, 0 for a refusal that reports nothing
};

TEST(IndexFaceSetBuild, RejectedBuildLeavesMeshUnchanged) {
  const std::vector<nq_Vector> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<nq_Vector> two = {{0, 0, 0}, {1, 0, 0}};
  const std::vector<BadBuild> cases = {
      {"null positions", true, false, kSquare, {{1, 2, 3}}},
      {"null faces", false, true, kSquare, {{1, 2, 3}}},
      {"no face", false, false, kSquare, {}},
      {"two corners", false, false, kSquare, {{1, 2}}},
      {"five corners", false, false, kSquare, {{1, 2, 3, 4, 5}}},
      {"triangle then quad", false, false, kSquare, {{1, 2, 3}, {1, 2, 3, 4}}},
      {"quad then triangle", false, false, kSquare, {{1, 2, 3, 4}, {1, 2, 3}}},
      {"two vertices", false, false, two, {{1, 2, 1}}},
      {"index zero", false, false, three, {{0, 1, 2}}, 1},
      {"index past the end", false, false, three, {{1, 2, 4}}, 1},
      {"negative index", false, false, three, {{1, -2, 3}}, 1},
      {"huge index", false, false, three, {{1, 2, INT_MAX}}, 1},
      {"smallest index", false, false, three, {{INT_MIN, 2, 3}}, 1},
      {"bad index in a later face", false, false, kSquare, {{1, 2, 3}, {1, 3, 6}}, 1},
  };
  for (const BadBuild& c : cases) {
    SCOPED_TRACE(c.name);
    nq_IndexFaceSet m;
    const std::vector<int> materials = {4, 5};
    ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces, &materials));
    ASSERT_TRUE(m.moveVPosition(2, 1, 1, 0.5));
    const ifs_test::MeshState before = snapshot(m);
    ErrorCapture capture;
    EXPECT_FALSE(
        m.makeIFSet(c.nullPositions ? nullptr : &c.positions, c.nullFaces ? nullptr : &c.faces));
    EXPECT_TRUE(snapshot(m) == before);
    if (c.reportCode == 0) {
      EXPECT_TRUE(capture.empty()) << capture.texts();
    } else {
      EXPECT_REPORT(capture, "nq_IndexFaceSet", "makeIFSet", 1, "Face Index Error.");
    }
    // The pending move survives the rejected build and is still applied.
    m.updateVertexNormals();
    nq_IndexFaceSet fresh;
    ifs_test::rebuildFresh(m, fresh);
    EXPECT_EQ(m.getFaceNormalArray().size(), 2u);
    EXPECT_TRUE(ifs_test::flatten(m.getFaceNormalArray()) ==
                ifs_test::flatten(fresh.getFaceNormalArray()));
  }
}

TEST(IndexFaceSetBuild, RejectedBuildOfUnbuiltMeshKeepsItUnbuilt) {
  nq_IndexFaceSet m;
  const std::vector<std::vector<int>> faces = {{1, 2, 9}};
  EXPECT_FALSE(m.makeIFSet(&kSquare, &faces));
  EXPECT_EQ(m.getFaceType(), NQ_IF_NONE);
  EXPECT_EQ(m.getPosSize(), 0);
  EXPECT_TRUE(m.getPositionArray().empty());
}

TEST(IndexFaceSetBuild, RebuildReplacesEverything) {
  nq_IndexFaceSet m;
  const std::vector<int> materials = {1, 2};
  ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces, &materials));
  // Pending moves of the old mesh name vertices the new one does not have.
  ASSERT_TRUE(m.moveVPosition(4, 9, 9, 9));
  ASSERT_TRUE(m.moveVPosition(3, 0, 2, 0));
  const std::vector<nq_Vector> tri = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<std::vector<int>> face = {{1, 2, 3}};
  ASSERT_TRUE(m.makeIFSet(&tri, &face));
  EXPECT_EQ(m.getPosSize(), 3);
  EXPECT_EQ(m.getFaceSize(), 1);
  EXPECT_FALSE(m.hasElemMaterialID());
  EXPECT_EQ(m.getElemMaterialID(0), -1);
  EXPECT_FALSE(m.isModified());
  // If the old moves were still queued, this update would reach for vertices 3 and 4 of a
  // three-vertex mesh. Moving vertex 1 along y keeps the triangle in the x = 0 plane, so its
  // normal remains (1, 0, 0).
  ASSERT_TRUE(m.moveVPosition(1, 0, 2, 0));
  m.updateVertexNormals();
  expectVec(m.getPNorm(0), 1, 0, 0);
  expectVec(m.getVNorm(2), 1, 0, 0);
}

TEST(IndexFaceSetBuild, FlatFormWithIndexBase) {
  const std::vector<nq_Vector> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int base : {0, 1, -3, 100}) {
    SCOPED_TRACE(base);
    nq_IndexFaceSet m;
    // The stored index is the given one minus the base: with base -3 the list is -3, -2, -1, -3,
    // -1, 0 and becomes 0, 1, 2, 0, 2, 3.
    const std::vector<int> idx = {base, base + 1, base + 2, base, base + 2, base + 3};
    ASSERT_TRUE(m.makeIFSet(2, 3, idx, 4, p, base));
    EXPECT_EQ(m.getFaceIndexArray(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.getEdgeSize(), 5);
    expectVec(m.getVNorm(3), 0, 0, 1);
  }
}

TEST(IndexFaceSetBuild, FlatFormIgnoresExtraEntries) {
  const std::vector<nq_Vector> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {7, 7, 7}};
  nq_IndexFaceSet m;
  // One face of three corners uses three entries, so 99 is not checked, and the stated count of 4
  // leaves out the fifth position.
  ASSERT_TRUE(m.makeIFSet(1, 3, {0, 1, 2, 99}, 4, p, 0));
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(m.getFaceIndexArray(), (std::vector<int>{0, 1, 2}));
}

struct BadFlatBuild {
  const char* name;
  int faces;
  int corners;
  std::vector<int> indices;
  int vertices;
  int base;
  int reportCode = 0;  // makeIFSet's report, 0 for a refusal that reports nothing
};

const char* const kBuildMessages[] = {"", "Face Index Error.", "Array Size Error.",
                                      "Mesh Size Error."};

TEST(IndexFaceSetBuild, FlatFormRejectsBadCountsArraysAndIndices) {
  const std::vector<nq_Vector> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::vector<BadFlatBuild> cases = {
      {"no face", 0, 3, {0, 1, 2}, 4, 0},
      {"five corners", 1, 5, {0, 1, 2, 3, 0}, 4, 0},
      {"two vertices", 1, 3, {0, 1, 0}, 2, 0},
      {"index array too short", 2, 3, {0, 1, 2, 0, 2}, 4, 0, 2},
      {"more vertices than positions", 1, 3, {0, 1, 2}, 5, 0, 2},
      {"index below the base", 1, 3, {0, 1, 2}, 4, 1, 1},
      {"index past the end for the base", 1, 3, {1, 2, 5}, 4, 1, 1},
      {"index past the end", 1, 3, {0, 1, 4}, 4, 0, 1},
      {"index that overflows with the base", 1, 3, {INT_MIN, 1, 2}, 4, 1, 1},
      {"face count that overflows", INT_MAX, 4, {0, 1, 2, 3}, 4, 0, 3},
  };
  for (const BadFlatBuild& c : cases) {
    SCOPED_TRACE(c.name);
    nq_IndexFaceSet m;
    ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces));
    const ifs_test::MeshState before = snapshot(m);
    ErrorCapture capture;
    EXPECT_FALSE(m.makeIFSet(c.faces, c.corners, c.indices, c.vertices, p, c.base));
    EXPECT_TRUE(snapshot(m) == before);
    if (c.reportCode == 0) {
      EXPECT_TRUE(capture.empty()) << capture.texts();
    } else {
      EXPECT_REPORT(capture, "nq_IndexFaceSet", "makeIFSet", c.reportCode,
                    kBuildMessages[c.reportCode]);
    }
  }
}

TEST(IndexFaceSetBuild, ReachableThroughTheParserInterface) {
  nq_IndexFaceSet m;
  // Calls through the base class must reach the mesh itself, and clearing the caches must keep its
  // faces and normals.
  nq_ParserData& data = m;
  ASSERT_TRUE(data.makeIFSet(&kSquare, &kSquareFaces));
  data.clearAllCaches();
  EXPECT_EQ(m.getFaceSize(), 2);
  EXPECT_EQ(m.getVertexNormalArray().size(), 5u);
}

TEST(IndexFaceSetQueries, OutOfRangeGivesNeutralValues) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces));
  // With five vertices and two faces, 5 is the first bad vertex index and is out of range for a
  // face as well.
  for (int i : {-1, 5, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(i);
    expectVec(m.getPosVec(i), 0, 0, 0, 0);
    expectVec(m.getVNorm(i), 0, 0, 0, 0);
    EXPECT_EQ(m.getElemMaterialID(i), -1);
    EXPECT_FALSE(m.setElemMaterialID(i, 1));
    EXPECT_FALSE(m.setVNorm(i, nq_Vector(1, 0, 0)));
    EXPECT_FALSE(m.moveVPosition(i, nq_Vector(1, 0, 0)));
  }
  for (int f : {-1, 2, INT_MAX}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(m.getFaceData(f).empty());
    EXPECT_EQ(m.getFaceData(f, 0), -1);
    expectVec(m.getPNorm(f), 0, 0, 0, 0);
    EXPECT_FALSE(m.setPNorm(f, nq_Vector(1, 0, 0)));
  }
  EXPECT_EQ(m.getFaceData(0, 5), -1);
  EXPECT_EQ(m.getFaceData(0, 3), -1);
  EXPECT_EQ(m.getFaceData(0, -1), -1);
  // The base shifts the range: base 1 makes 1..2 the faces, base INT_MIN overflows nothing.
  expectVec(m.getPNorm(0, 1), 0, 0, 0, 0);
  expectVec(m.getPNorm(2, 1), 0, 0, 1);
  expectVec(m.getPNorm(0, INT_MIN), 0, 0, 0, 0);
  expectVec(m.getVNorm(INT_MAX, -1), 0, 0, 0, 0);
  // The last argument is the base, so these name vertex 5, then -1, then an index below INT_MIN.
  EXPECT_FALSE(m.moveVPosition(5, 0, 0, 0, 0));
  EXPECT_FALSE(m.moveVPosition(0, 0, 0, 0, 1));
  EXPECT_FALSE(m.moveVPosition(INT_MIN, 0, 0, 0, 1));
  EXPECT_FALSE(m.isModified());
}

TEST(IndexFaceSetQueries, NormalSettersChangeNoFlag) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces));
  // Base 1 maps 2 to face 1. The vector is stored as given, without being normalised.
  EXPECT_TRUE(m.setPNorm(2, nq_Vector(1, 2, 3), 1));
  EXPECT_TRUE(m.setVNorm(3, nq_Vector(4, 5, 6), 0));
  expectVec(m.getPNorm(1), 1, 2, 3);
  expectVec(m.getVNorm(3), 4, 5, 6);
  EXPECT_FALSE(m.isModified());
  // Nothing moved, so updates keep what was set.
  m.updateVertexNormals();
  m.updateFaceNormals();
  expectVec(m.getPNorm(1), 1, 2, 3);
  expectVec(m.getVNorm(3), 4, 5, 6);
}

TEST(IndexFaceSetQueries, ElementMaterials) {
  nq_IndexFaceSet m;
  EXPECT_FALSE(m.setElemMaterialID(0, 1));
  EXPECT_FALSE(m.hasElemMaterialID());
  ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces));
  EXPECT_FALSE(m.hasElemMaterialID());
  // Setting one id creates the list on a mesh built without materials; faces not yet set answer
  // -1.
  EXPECT_TRUE(m.setElemMaterialID(1, 9));
  EXPECT_TRUE(m.hasElemMaterialID());
  EXPECT_EQ(m.getElemMaterialID(1), 9);
  EXPECT_EQ(m.getElemMaterialID(0), -1);
}

TEST(IndexFaceSetMove, ThreeOverloadsWithBase) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeIFSet(&kSquare, &kSquareFaces));
  EXPECT_TRUE(m.moveVPosition(0, nq_Vector(0.5, 0.25, 2)));
  expectVec(m.getPosVec(0), 0.5, 0.25, 2);
  EXPECT_TRUE(m.isModified());
  // The base is subtracted from the index: 2 - 1 is vertex 1 here, and 13 - 10 is vertex 3 below.
  EXPECT_TRUE(m.moveVPosition(2, 3.0, 4.0, 5.0, 1));
  expectVec(m.getPosVec(1), 3, 4, 5);
  const double xyz[3] = {-1, -2, -3};
  EXPECT_TRUE(m.moveVPosition(13, xyz, 10));
  expectVec(m.getPosVec(3), -1, -2, -3);
  // The cast picks the pointer overload. A null array is refused and vertex 0 keeps its place.
  EXPECT_FALSE(m.moveVPosition(0, static_cast<const double*>(nullptr)));
  EXPECT_EQ(m.getPosVec(0).x, 0.5);
  // Normals wait for the update.
  expectVec(m.getPNorm(0), 0, 0, 1);
}

TEST(IndexFaceSetPrint, OneLinePerVertex) {
  nq_IndexFaceSet m;
  const std::vector<nq_Vector> p = {{1, 2, 3}, {-0.5, 0, 1e6}, {0, 0.125, 0}};
  const std::vector<std::vector<int>> f = {{1, 2, 3}};
  ASSERT_TRUE(m.makeIFSet(&p, &f));
  ErrorCapture capture;
  // Print() output arrives as captured records, one per vertex. The coordinates are exact in
  // float, so the six decimals are predictable.
  m.Print("pos");
  ASSERT_EQ(capture.count(), 3u);
  const std::vector<std::string> expected = {"pos[0] = (1.000000, 2.000000, 3.000000)",
                                             "pos[1] = (-0.500000, 0.000000, 1000000.000000)",
                                             "pos[2] = (0.000000, 0.125000, 0.000000)"};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FALSE(capture.records()[i].full);
    EXPECT_EQ(capture.records()[i].message, expected[i]);
  }
  capture.clear();
  nq_IndexFaceSet empty;
  empty.Print("x");
  EXPECT_TRUE(capture.empty());
}

TEST(IndexFaceSetFiles, UnsupportedUntilTheFormatsExist) {
  nq_IndexFaceSet m;
  ErrorCapture capture;
  EXPECT_FALSE(m.readSTLFile("x.stl"));
  // The report names nq_ParserData, although the call is made on an nq_IndexFaceSet. The calls
  // after it are tested by their return value alone.
  EXPECT_REPORT(capture, "nq_ParserData", "readSTLFile", 1, "Format Not Supported.");
  EXPECT_FALSE(m.putSolid(nullptr));
  EXPECT_FALSE(m.readD3DXFile("x.x"));
  EXPECT_FALSE(m.readMQOData("", "obj"));
  EXPECT_FALSE(m.writeMQOFile("x.mqo"));
}

// Edge list: (lower, higher) pairs grouped by lower vertex, higher ends in order of first
// appearance over the face corners.
std::vector<int> referenceEdges(const nq_IndexFaceSet& m) {
  // A std::map iterates in ascending key order, which gives the grouping by lower vertex; the
  // plain vector keeps the higher ends in the order found.
  std::map<int, std::vector<int>> byLower;
  const int n = m.getCornerCount();
  for (int f = 0; f < m.getFaceSize(); ++f) {
    for (int c = 0; c < n; ++c) {
      int a = m.getFaceData(f, c);
      int b = m.getFaceData(f, (c + 1) % n);
      if (a > b) std::swap(a, b);
      std::vector<int>& list = byLower[a];
      bool seen = false;
      for (int h : list) seen = seen || h == b;
      if (!seen) list.push_back(b);
    }
  }
  std::vector<int> out;
  for (const auto& entry : byLower) {
    for (int h : entry.second) {
      out.push_back(entry.first);
      out.push_back(h);
    }
  }
  return out;
}

TEST(IndexFaceSetEdges, OrderOfFirstAppearanceWithinLowerVertex) {
  nq_IndexFaceSet m;
  const std::vector<nq_Vector> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 0}};
  // Vertex 0 meets 3 before 1, vertex 2 meets 3 before 4, and the sides 1-3 and 3-4 appear
  // twice each.
  const std::vector<std::vector<int>> f = {{1, 4, 2}, {2, 4, 5}, {4, 3, 5}};
  ASSERT_TRUE(m.makeIFSet(&p, &f));
  // Face (0, 3, 1) has the sides 0-3, 3-1 and 1-0, so vertex 0 lists 3 before 1, where sorting
  // would put 1 first. Nine sides less two repeats leave seven edges.
  EXPECT_EQ(m.getEdgeArray(), (std::vector<int>{0, 3, 0, 1, 1, 3, 1, 4, 2, 3, 2, 4, 3, 4}));
  EXPECT_EQ(m.getEdgeArray(), referenceEdges(m));
}

TEST(IndexFaceSetEdges, MatchesReferenceOnPrimitives) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(5, 2.0));
  EXPECT_EQ(m.getEdgeArray(), referenceEdges(m));
  // A closed triangle mesh has 3/2 edges per face.
  EXPECT_EQ(m.getEdgeSize(), m.getFaceSize() * 3 / 2);
  ASSERT_TRUE(m.makeBlock(1, 2, 3));
  EXPECT_EQ(m.getEdgeArray(), referenceEdges(m));
  // Twelve is the count for six quads, 6 * 4 / 2; splitting each side into triangles would add six
  // diagonals.
  EXPECT_EQ(m.getEdgeSize(), 12);
  ASSERT_TRUE(m.makeCone(7, 1, 1));
  EXPECT_EQ(m.getEdgeArray(), referenceEdges(m));
}

}  // namespace
