#include <nq/fileio/DXFParser.h>
#include <nq/fileio/STLParser.h>
#include <nq/fileio/SimpleParsers.h>
#include <nq/fileio/VRMLParser.h>
#include <nq/shape/IndexFaceSet.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

std::vector<int> faceOf(const nq_IndexFaceSet& m, int f) { return m.getFaceData(f); }

const char* kTwoFacets =
    "solid two\n"
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 1 1 0\n"
    " endloop\nendfacet\n"
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 1 0\n  vertex 0 1 0\n"
    " endloop\nendfacet\n"
    "endsolid two\n";

TEST(STLReader, SharedCornersMergeOnlyWhenAsked) {
  TempFolder dir;
  const std::string path = dir.write("two.stl", kTwoFacets);
  nq_IndexFaceSet merged;
  ASSERT_TRUE(merged.readSTLFile(path, true));
  EXPECT_EQ(merged.getPosSize(), 4);
  EXPECT_EQ(merged.getFaceSize(), 2);
  EXPECT_EQ(faceOf(merged, 1), (std::vector<int>{0, 2, 3}));
  nq_IndexFaceSet separate;
  ASSERT_TRUE(separate.readSTLFile(path, false));
  EXPECT_EQ(separate.getPosSize(), 6);
  EXPECT_EQ(faceOf(separate, 1), (std::vector<int>{3, 4, 5}));
}

TEST(STLReader, CadExportWithCrlfTabsUpperCaseExponentsAndSeveralSolids) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readSTLFile(testDataFile("cad_export.stl")));
  EXPECT_EQ(m.getFaceSize(), 3);
  EXPECT_EQ(m.getPosSize(), 7);
  EXPECT_EQ(m.getPosVec(1), nq_Vector(150, 0, 0));
  EXPECT_EQ(m.getPosVec(6), nq_Vector(150, 0, -10));
}

// Binary STL: 80-byte header (here beginning with "solid", as many are), facet count, then
// per facet a normal, three corners and a 2-byte attribute.
std::string binarySTL(const std::vector<std::vector<float>>& facets, std::uint32_t count,
                      const char* header = "solid binary export") {
  std::string out(80, ' ');
  std::memcpy(out.data(), header, std::strlen(header));
  out.append(reinterpret_cast<const char*>(&count), 4);
  for (const std::vector<float>& f : facets) {
    out.append(12, '\0');
    out.append(reinterpret_cast<const char*>(f.data()), 36);
    out.append(2, '\0');
  }
  return out;
}

TEST(STLReader, BinaryIsRecognisedBySizeEvenWithASolidHeader) {
  TempFolder dir;
  const std::vector<std::vector<float>> facets = {{0, 0, 0, 1, 0, 0, 1, 1, 0},
                                                  {0, 0, 0, 1, 1, 0, 0, 1, 0}};
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readSTLFile(dir.write("b.stl", binarySTL(facets, 2))));
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(m.getFaceSize(), 2);
  EXPECT_EQ(m.getPosVec(2), nq_Vector(1, 1, 0));
  nq_IndexFaceSet unmerged;
  ASSERT_TRUE(unmerged.readSTLFile(dir.file("b.stl"), false));
  EXPECT_EQ(unmerged.getPosSize(), 6);
}

TEST(STLReader, BinaryWithLyingCountOrNaNFails) {
  TempFolder dir;
  ErrorCapture capture;
  const std::vector<std::vector<float>> facets = {{0, 0, 0, 1, 0, 0, 1, 1, 0}};
  nq_IndexFaceSet m;
  // A count of 2,000,000,000: the size does not match, so it is taken as text, which it is not.
  EXPECT_FALSE(m.readSTLFile(dir.write("lie.stl", binarySTL(facets, 2000000000u, "garbage"))));
  EXPECT_REPORT(capture, "nq_STLParser", "read", 3, "Format Error.");
  std::vector<std::vector<float>> bad = facets;
  bad[0][4] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(m.readSTLFile(dir.write("nan.stl", binarySTL(bad, 1))));
  EXPECT_REPORT(capture, "nq_STLParser", "read", 4, "Data Error.");
  EXPECT_EQ(m.getFaceSize(), 0);
}

TEST(DXFReader, CadExportWithCodesBetweenEntityAndCorners) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readDXFFile(testDataFile("cad_export.dxf")));
  // Both faces repeat their third corner as the fourth: triangles.
  EXPECT_EQ(m.getFaceType(), NQ_IF_TRIANGLES);
  EXPECT_EQ(m.getFaceSize(), 2);
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(faceOf(m, 1), (std::vector<int>{0, 2, 3}));
}

TEST(DXFReader, QuadsAndTriangleRepeatedCorner) {
  TempFolder dir;
  const std::string quad =
      "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nlayer1\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
      "12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n0\nENDSEC\n0\nEOF\n";
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readDXFFile(dir.write("q.dxf", quad)));
  EXPECT_EQ(m.getFaceType(), NQ_IF_QUADS);
  EXPECT_EQ(m.getPosSize(), 4);
}

TEST(VRMLReader, CompactFormWithDefUseOfAppearanceMaterialAndCoordinates) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readVRMLFile(testDataFile("compact.wrl"), true, true));
  EXPECT_EQ(m.getPosSize(), 10);
  ASSERT_EQ(m.getFaceSize(), 5);
  EXPECT_EQ(faceOf(m, 0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(faceOf(m, 2), (std::vector<int>{4, 5, 6}));  // "2-1" ends the polygon
  EXPECT_EQ(faceOf(m, 3), (std::vector<int>{3, 2, 1}));  // coord USE C
  EXPECT_EQ(faceOf(m, 4), (std::vector<int>{7, 8, 9}));  // no final -1
  ASSERT_EQ(m.getPaletteSize(), 2);
  EXPECT_EQ(m.getMaterialIndexArray(), (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(m.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  const nq_Material& red = m.getMaterial(0);
  EXPECT_FLOAT_EQ(red.getDiffuse()->getR(), 1.0f);
  EXPECT_NEAR(red.getShininess(), 64.0, 1e-4);
  EXPECT_NEAR(m.getMaterial(1).getAlpha(), 0.75, 1e-6);
}

TEST(VRMLReader, TwoShapesWithMaterialsTagTheirPolygons) {
  TempFolder dir;
  const std::string wrl =
      "#VRML V2.0 utf8\n"
      "Shape { appearance Appearance { material Material { ambientIntensity 0.5 } }\n"
      "  geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
      "  coordIndex [ 0, 1, 2, -1 ] } }  # a comment with Shape { inside\n"
      "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 } }\n"
      "  geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 0 0 1, 0 1 0 ] }\n"
      "  coordIndex [ 0, 1, 2, -1 ] } }\n";
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readVRMLFile(dir.write("two.wrl", wrl), false, true));
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(m.getPaletteSize(), 2);
  EXPECT_EQ(m.getMaterialIndexArray(), (std::vector<int>{0, 1}));
  EXPECT_EQ(m.getMaterialMode(), NQ_MATERIAL_WHOLE);
  EXPECT_FLOAT_EQ(m.getMaterial(0).getAmbient()->getG(), 0.5f);
}

TEST(VRMLReader, MixedPolygonsBecomeTrianglesInAMesh) {
  TempFolder dir;
  const std::string wrl =
      "#VRML V2.0 utf8\nShape{geometry IndexedFaceSet{coord Coordinate{point[0 0 0 1 0 0 1 1 0 "
      "0 1 0 2 0 0]}coordIndex[0 1 2 3 -1 1 4 2 -1]}}\n";
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readVRMLFile(dir.write("mixed.wrl", wrl)));
  EXPECT_EQ(m.getFaceType(), NQ_IF_TRIANGLES);
  EXPECT_EQ(m.getFaceSize(), 3);
  EXPECT_EQ(faceOf(m, 1), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(m.getPaletteSize(), 0);
}

TEST(SMFReader, ZeroBasedFileIsShiftedAndFacesReversed) {
  TempFolder dir;
  const std::string smf =
      "#$SMF 1.0\n#$vertices 4\n#$faces 2\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
      "f 0 1 2\n  f 0 2 3\n";
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readSMFFile(dir.write("a.smf", smf)));
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(faceOf(m, 0), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(faceOf(m, 1), (std::vector<int>{3, 2, 0}));
  ErrorCapture capture;
  EXPECT_FALSE(m.readSMFFile(dir.write("nohead.smf", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")));
  EXPECT_REPORT(capture, "nq_SMFParser", "read", 3, "Format Error.");
}

const char* kHRC =
    "HRCH: Softimage 4D Creative Environment v3.00\n\n"
    "model\n{\n  name \"tri\"\n  mesh\n  {\n    flag ( PROCESS )\n"
    "    vertices 4\n    {\n      [0] position 0.0 0.0 0.0\n      [1] position 1.0 0.0 0.0\n"
    "      [2] position 1.0 1.0 0.0\n      [3] position 0.0 1.0 0.0\n    }\n"
    "    polygons 2\n    {\n"
    "      [0] nodes 3\n      {\n        [0] vertex 0\n            normal 0 0 1\n"
    "        [1] vertex 1\n        [2] vertex 2\n      }\n"
    "      [1] nodes 3\n      {\n        [0] vertex 0\n        [1] vertex 2\n"
    "        [2] vertex 3\n      }\n    }\n"
    "    edges 1\n    {\n      [0] vertices 0 1\n    }\n  }\n}\n";

TEST(HRCReader, MeshBlocksWithIndexPrefixes) {
  TempFolder dir;
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readHRCFile(dir.write("a.hrc", kHRC)));
  EXPECT_EQ(m.getPosSize(), 4);
  EXPECT_EQ(faceOf(m, 1), (std::vector<int>{0, 2, 3}));
  ErrorCapture capture;
  EXPECT_FALSE(m.readHRCFile(dir.write("blank.hrc", std::string(" ") + kHRC)));
  EXPECT_REPORT(capture, "nq_HRCParser", "read", 3, "Format Error.");
  std::string lying = kHRC;
  lying.replace(lying.find("vertices 4"), 10, "vertices 5");
  EXPECT_FALSE(m.readHRCFile(dir.write("lie.hrc", lying)));
  EXPECT_REPORT(capture, "nq_HRCParser", "read", 4, "Data Error.");
}

TEST(RDSReader, VerticesAndPolygonBlocks) {
  TempFolder dir;
  const std::string rds =
      "3DC RDS\nVrts\n vmda\n VerS\n Posn 0 0 0\n Posn 1,0,0\n Posn (1, 1, 0)\n Posn 0 1 0\n"
      " Posn 0 0 0\nPgns\n PgSz 2\n Pgon 0,1,2\n Pgon 4, 2, 3\n";
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readRDSFile(dir.write("a.rds", rds), true));
  EXPECT_EQ(m.getPosSize(), 4);  // the fifth position repeats the first
  EXPECT_EQ(faceOf(m, 1), (std::vector<int>{0, 2, 3}));
  ErrorCapture capture;
  std::string lying = rds;
  lying.replace(lying.find("PgSz 2"), 6, "PgSz 9");
  EXPECT_FALSE(m.readRDSFile(dir.write("lie.rds", lying)));
  EXPECT_REPORT(capture, "nq_RDSParser", "read", 4, "Data Error.");
}

TEST(SRFReader, FacesOfZeroBasedIndicesAndUnknownLines) {
  TempFolder dir;
  const std::string srf = "SURF\nV 0 0 0\nV 1 0 0\nV 1 1 0\nV 0 1 0\n\nF\nV 0 1 2\nE\nF\nV 0\nV 2 3\nE\n";
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.readSRFFile(dir.write("a.srf", srf)));
  EXPECT_EQ(faceOf(m, 1), (std::vector<int>{0, 2, 3}));
  ErrorCapture capture;
  EXPECT_FALSE(m.readSRFFile(dir.write("b.srf", "SURF\nV 0 0 0\nX 1\n")));
  ASSERT_EQ(capture.count(), 1u);
  EXPECT_EQ(capture.last().message, "Error Code 1");
}

}  // namespace
