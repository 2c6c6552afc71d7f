#include <nq/appearance/Color.h>
#include <nq/appearance/Material.h>
#include <nq/shape/MaterialMode.h>
#include <nq/solid/Solid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

nq_Material diffuse(double r, double g, double b) {
  nq_Material m;
  m.setDiffuse(r, g, b);
  return m;
}

// A 2 x 4 x 6 block whose loops alternate between the two materials of its palette.
struct Block : nq_Solid {
  Block() {
    makeBlock(2, 4, 6);
    pushPalette(diffuse(1, 0, 0));
    pushPalette(diffuse(0, 0.5, 1));
    for (nq_Loop* l = GetNextL(nullptr); l; l = GetNextL(l)) l->setMaterialID(l->getID() % 2);
  }
};

std::vector<nq_Vector> positions(const nq_Solid& s) {
  std::vector<nq_Vector> out;
  for (const nq_Vertex* v = s.GetNextV(nullptr); v; v = s.GetNextV(v)) out.push_back(v->getPosition());
  return out;
}

std::vector<nq_Vector> sorted(std::vector<nq_Vector> p) {
  std::sort(p.begin(), p.end(), [](const nq_Vector& a, const nq_Vector& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  });
  return p;
}

// Lets the loop's cycle start at the vertex with the given ID.
void startAt(nq_Solid& s, nq_Loop* loop, int vertexID) {
  for (nq_Half* h : s.getAllHOnL(loop)) {
    if (h->getVertex()->getID() == vertexID) loop->setOneHalf(h);
  }
}

bool sameColour(const nq_Color& a, const nq_Color& b) {
  return a.getR() == b.getR() && a.getG() == b.getG() && a.getB() == b.getB();
}

int occurrences(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

struct Counts {
  int v, e, l;
};

void expectCounts(const nq_Solid& s, Counts c, const std::string& what) {
  EXPECT_EQ(s.GetVNum(), c.v) << what;
  EXPECT_EQ(s.GetENum(), c.e) << what;
  EXPECT_EQ(s.GetLNum(), c.l) << what;
  EXPECT_TRUE(s.checkDB()) << what;
}

TEST(SolidMeshFiles, RoundTripsThroughEveryWriter) {
  TempFolder dir;
  Block block;
  const nq_Material shown = diffuse(0.25, 0.5, 0.75);
  struct Case {
    const char* name;
    std::function<bool(Block&, const std::string&)> write;
    std::function<bool(nq_Solid&, const std::string&)> read;
    Counts counts;
    int paletteSize;
  } cases[] = {
      {"stl", [](Block& b, const std::string& f) { return b.writeSTLFile(f); },
       [](nq_Solid& s, const std::string& f) { return s.readSTLFile(f); }, {8, 12, 6}, 0},
      {"dxf", [](Block& b, const std::string& f) { return b.writeDXFFile(f); },
       [](nq_Solid& s, const std::string& f) { return s.readDXFFile(f); }, {8, 12, 6}, 0},
      {"wrl", [&](Block& b, const std::string& f) { return b.writeVRMLFile(f, &shown); },
       [](nq_Solid& s, const std::string& f) { return s.readVRMLFile(f, true); }, {8, 12, 6}, 1},
      {"split.wrl", [](Block& b, const std::string& f) { return b.writeVRMLFile(f, nullptr, true); },
       [](nq_Solid& s, const std::string& f) { return s.readVRMLFile(f); }, {8, 18, 12}, 0},
      // MQO takes quadrilaterals apart into two triangles each.
      {"mqo", [](Block& b, const std::string& f) { return b.writeMQOFile(f); },
       [](nq_Solid& s, const std::string& f) { return s.readMQOFile(f, "obj1", -1, true, true); },
       {8, 18, 12}, 2},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file(std::string("block.") + c.name);
    ASSERT_TRUE(c.write(block, path)) << c.name;
    nq_Solid back;
    back.makeSphere(1, 1);  // replaced by the file
    ErrorCapture capture;
    ASSERT_TRUE(c.read(back, path)) << c.name << capture.texts();
    expectCounts(back, c.counts, c.name);
    EXPECT_EQ(sorted(positions(back)), sorted(positions(block))) << c.name;
    EXPECT_EQ(back.getPaletteSize(), c.paletteSize) << c.name;
  }
}

TEST(SolidMeshFiles, MaterialsSurviveVRMLAndMQO) {
  TempFolder dir;
  Block block;
  nq_Material shown = diffuse(0.25, 0.5, 0.75);
  shown.setShininess(64.0);
  ASSERT_TRUE(block.writeVRMLFile(dir.file("b.wrl"), &shown));
  nq_Solid vrml;
  ASSERT_TRUE(vrml.readVRMLFile(dir.file("b.wrl"), true));
  ASSERT_EQ(vrml.getPaletteSize(), 1);
  EXPECT_TRUE(sameColour(*vrml.getPaletteData()->getMaterial(0).getDiffuse(), *shown.getDiffuse()));
  EXPECT_DOUBLE_EQ(vrml.getPaletteData()->getMaterial(0).getShininess(), 64.0);
  EXPECT_EQ(vrml.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  for (nq_Loop* l = vrml.GetNextL(nullptr); l; l = vrml.GetNextL(l)) EXPECT_EQ(l->getMaterialID(), 0);

  ASSERT_TRUE(block.writeMQOFile(dir.file("b.mqo")));
  nq_Solid mqo;
  ASSERT_TRUE(mqo.readMQOFile(dir.file("b.mqo"), "obj1", -1, true, true));
  ASSERT_EQ(mqo.getPaletteSize(), 2);
  EXPECT_TRUE(sameColour(*mqo.getPaletteData()->getMaterial(1).getDiffuse(), *diffuse(0, 0.5, 1).getDiffuse()));
  // The vertices come back in ID order; loop k of the block became loops 2k - 1 and 2k.
  EXPECT_EQ(positions(mqo), positions(block));
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(mqo.GetLData(2 * k - 1)->getMaterialID(), k % 2) << k;
    EXPECT_EQ(mqo.GetLData(2 * k)->getMaterialID(), k % 2) << k;
    EXPECT_GT(*mqo.GetLData(2 * k)->getNormal() * *block.GetLData(k)->getNormal(), 0.99) << k;
  }
  // A document without the object asked for builds an empty solid.
  nq_Solid nobody;
  nobody.makeBlock(1, 1, 1);
  ASSERT_TRUE(nobody.readMQOFile(dir.file("b.mqo"), "obj2"));
  EXPECT_TRUE(nobody.isEmpty());
  EXPECT_EQ(nobody.getPaletteSize(), 2);
  // Only faces of the asked material, and the same from memory.
  nq_Solid firstMaterial;
  ASSERT_TRUE(firstMaterial.readMQOData(dir.read("b.mqo"), "obj1", 0));
  EXPECT_EQ(firstMaterial.GetLNum(), 6);
  EXPECT_TRUE(firstMaterial.checkDB());
}

nq_Solid& pentagon(nq_Solid& s) {
  startAt(s, s.makePolygon({{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 2, 0}}), 1);
  return s;
}

TEST(SolidMeshFiles, APentagonIsOneFacetInSTLThreeTrianglesInMQOAndNoDXFFace) {
  TempFolder dir;
  nq_Solid s;
  ASSERT_EQ(pentagon(s).GetLNum(), 1);
  EXPECT_FALSE(s.writeDXFFile(dir.file("p.dxf")));

  ASSERT_TRUE(s.writeSTLFile(dir.file("p.stl")));
  const std::string stl = dir.read("p.stl");
  EXPECT_NE(stl.find(" facet normal 0.000000e+00 0.000000e+00 1.000000e+00\n  outer loop\n"
                     "   vertex 0.000000e+00 0.000000e+00 0.000000e+00\n"
                     "   vertex 2.000000e+00 0.000000e+00 0.000000e+00\n"),
            std::string::npos)
      << stl;
  EXPECT_EQ(occurrences(stl, "   vertex "), 5);
  nq_Solid fromSTL;
  ASSERT_TRUE(fromSTL.readSTLFile(dir.file("p.stl")));
  expectCounts(fromSTL, {5, 5, 1}, "stl");

  s.GetLData(1)->setTesselateMode(0);  // the writer triangulates all the same
  ASSERT_TRUE(s.writeMQOFile(dir.file("p.mqo")));
  EXPECT_EQ(s.GetLData(1)->getTesselateMode(), 0);
  const std::string mqo = dir.read("p.mqo");
  EXPECT_NE(mqo.find("\tface 3 {\n\t\t3 V("), std::string::npos) << mqo;
  EXPECT_NE(mqo.find("M(-1)\n\t}\n}\nEof\n"), std::string::npos) << mqo;
  nq_Solid fromMQO;
  ASSERT_TRUE(fromMQO.readMQOFile(dir.file("p.mqo"), "obj1"));
  expectCounts(fromMQO, {5, 7, 3}, "mqo");
  for (nq_Loop* l = fromMQO.GetNextL(nullptr); l; l = fromMQO.GetNextL(l)) {
    ASSERT_NE(l->getNormal(), nullptr);
    EXPECT_NEAR(l->getNormal()->z, 1.0, 1e-12);  // the winding came back
  }
}

TEST(SolidMeshFiles, VRMLIndexesLiveVerticesByRankAndSplitsQuads) {
  TempFolder dir;
  nq_Solid s;
  startAt(s, s.makePolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), 1);
  nq_Vertex* lone = s.makeVertex({5, 5, 5});
  startAt(s, s.makePolygon({{2, 0, 0}, {3, 0, 0}, {3, 1, 0}}), 6);
  ASSERT_TRUE(s.DeleteVertex(lone));
  ASSERT_TRUE(s.writeVRMLFile(dir.file("s.wrl"), nullptr, true));
  const std::string text = dir.read("s.wrl");
  EXPECT_NE(text.find("\t\t\t\tcoordIndex [\n\t\t\t\t\t\t0, 1, 3, -1,\n\t\t\t\t\t\t3, 1, 2, -1,\n"
                      "\t\t\t\t\t\t4, 5, 6, -1\n\t\t\t\t]\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\t\t\t\t\t\t1.000000 1.000000 0.000000,\n\t\t\t\t\t\t0.000000 1.000000 0.000000,\n"
                      "\t\t\t\t\t\t2.000000 0.000000 0.000000,\n"),
            std::string::npos);
  EXPECT_EQ(text.find("5.000000"), std::string::npos);

  ASSERT_TRUE(s.writeMQOFile(dir.file("s.mqo")));
  EXPECT_NE(dir.read("s.mqo").find("\tvertex 7 {\n"), std::string::npos);
  EXPECT_NE(dir.read("s.mqo").find("\tface 2 {\n\t\t4 V(3 2 1 0) M(-1)\n\t\t3 V(6 5 4) M(-1)\n"),
            std::string::npos)
      << dir.read("s.mqo");

  ASSERT_TRUE(s.writeDXFFile(dir.file("s.dxf")));
  const std::string dxf = dir.read("s.dxf");
  EXPECT_NE(dxf.find("3DFACE\n 8\nlayer1\n 10\n2.000000\n 20\n0.000000\n 30\n0.000000\n 11\n3.000000\n"),
            std::string::npos);
  EXPECT_NE(dxf.find(" 12\n3.000000\n 22\n1.000000\n 32\n0.000000\n 13\n3.000000\n 23\n1.000000\n"
                     " 33\n0.000000\n 0\nENDSEC\n 0\nEOF\n"),
            std::string::npos);
}

TEST(SolidMeshFiles, AnimatedVRMLOfASolid) {
  TempFolder dir;
  nq_Solid s;
  startAt(s, s.makePolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 1);
  const std::vector<nq_Vector> keys = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
  ASSERT_TRUE(s.writeVRMLFile(dir.file("a.wrl"), {0.0, 1.0}, keys));
  const std::string text = dir.read("a.wrl");
  EXPECT_NE(text.find("\t\t\tkeyValue [\n\t\t\t\t0.000000 0.000000 0.000000,\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t\t\tcoordIndex [\n\t\t\t\t\t\t0, 1, 2, -1\n\t\t\t\t]\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("ROUTE TS.fraction_changed TO CI.set_fraction\n"), std::string::npos);
}

TEST(SolidMeshFiles, STLStopsAtALoopWithoutNormal) {
  TempFolder dir;
  nq_Solid s;
  ASSERT_NE(s.makePolygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), nullptr);  // collinear
  ErrorCapture capture;
  EXPECT_FALSE(s.writeSTLFile(dir.file("flat.stl")));
  EXPECT_FALSE(capture.empty());  // the loop says why it has no normal
}

// The readers without a writer of their own, into a solid: a tetrahedron closes up.
TEST(SolidMeshFiles, EveryReaderBuildsAClosedSolid) {
  TempFolder dir;
  struct Case {
    const char* name;
    std::string text;
    std::function<bool(nq_Solid&, const std::string&)> read;
  } cases[] = {
      {"smf",  // counted from 0, corners reversed on reading
       "#$vertices 4\n#$faces 4\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
       "f 0 1 2\nf 0 3 1\nf 1 3 2\nf 0 2 3\n",
       [](nq_Solid& s, const std::string& f) { return s.readSMFFile(f); }},
      {"hrc",
       "HRCH: Softimage 4D Creative Environment v3.00\nmesh\n{\nvertices 4\n{\n[0] position 0 0 0\n"
       "[1] position 1 0 0\n[2] position 0 1 0\n[3] position 0 0 1\n}\npolygons 4\n{\n"
       "[0] nodes 3\n{\n[0] vertex 0\n[1] vertex 2\n[2] vertex 1\n}\n"
       "[1] nodes 3\n{\n[0] vertex 0\n[1] vertex 1\n[2] vertex 3\n}\n"
       "[2] nodes 3\n{\n[0] vertex 1\n[1] vertex 2\n[2] vertex 3\n}\n"
       "[3] nodes 3\n{\n[0] vertex 0\n[1] vertex 3\n[2] vertex 2\n}\n}\n}\n",
       [](nq_Solid& s, const std::string& f) { return s.readHRCFile(f); }},
      {"rds",
       "3DC\nVrts\nPosn 0 0 0\nPosn 1 0 0\nPosn 0 1 0\nPosn 0 0 1\nPgns\nPgSz 4\n"
       "Pgon 0,2,1\nPgon 0,1,3\nPgon 1,2,3\nPgon 0,3,2\n",
       [](nq_Solid& s, const std::string& f) { return s.readRDSFile(f); }},
      {"srf",
       "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nV 0 0 1\nF\nV 0 2 1\nE\nF\nV 0 1 3\nE\nF\nV 1 2 3\nE\n"
       "F\nV 0 3 2\nE\n",
       [](nq_Solid& s, const std::string& f) { return s.readSRFFile(f); }},
  };
  for (const Case& c : cases) {
    nq_Solid s;
    ErrorCapture capture;
    ASSERT_TRUE(c.read(s, dir.write(std::string("t.") + c.name, c.text))) << c.name << capture.texts();
    expectCounts(s, {4, 6, 4}, c.name);
    // Closed: every edge has a loop on both sides, and the normals point outwards.
    for (nq_Edge* e = s.GetNextE(nullptr); e; e = s.GetNextE(e)) {
      EXPECT_EQ(s.getEdgeStatus(e), NQ_BOTHDEF_EDGE) << c.name;
    }
    const nq_Vector* bottom = s.GetLData(1)->getNormal();
    ASSERT_NE(bottom, nullptr);
    EXPECT_NEAR(bottom->z, -1.0, 1e-12) << c.name;
  }
}

TEST(SolidMeshFiles, DirectXMeshIntoASolid) {
  nq_Solid s;
  ASSERT_TRUE(s.readD3DXFile(testDataFile("arm.x")));
  expectCounts(s, {4, 5, 2}, "arm");
  EXPECT_EQ(s.GetVData(4)->getPosition(), nq_Vector(3, 1, 0));
  nq_Solid red;
  ASSERT_TRUE(red.readD3DXFile(testDataFile("arm.x"), 1));
  EXPECT_EQ(red.GetLNum(), 1);
}

// Files a reader rejects leave the solid as it was; a file whose polygons cannot form a solid
// leaves it empty.
TEST(SolidMeshFiles, BadFilesLeaveTheSolidUnchangedOrEmpty) {
  TempFolder dir;
  struct Case {
    const char* name;
    std::string text;
    std::function<bool(nq_Solid&, const std::string&)> read;
  } rejected[] = {
      {"stl", "solid s\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n",
       [](nq_Solid& s, const std::string& f) { return s.readSTLFile(f); }},
      {"dxf", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n0\nEOF\n",
       [](nq_Solid& s, const std::string& f) { return s.readDXFFile(f); }},
      {"wrl", "#VRML V2.0 utf8\nShape { appearance Appearance { material Material { } } geometry "
              "IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] } "
              "coordIndex [ 0, 1, 7, -1 ] } }\n",
       [](nq_Solid& s, const std::string& f) { return s.readVRMLFile(f); }},
      {"hrc",
       "HRCH: Softimage 4D Creative Environment v3.00\nmesh\n{\nvertices 3\n{\n[0] position 0 0 0\n"
       "[1] position 1 0 0\n[2] position 1 1 0\n}\npolygons 2000000000\n{\n}\n}\n",
       [](nq_Solid& s, const std::string& f) { return s.readHRCFile(f); }},
      {"smf", "#$vertices 2000000000\n#$faces 2000000000\nv 0 0 0\nf 1 2 3\n",
       [](nq_Solid& s, const std::string& f) { return s.readSMFFile(f); }},
      {"mqo", "Metasequoia Document\nFormat Text Ver 1.1\nObject \"obj1\" {\n}\nEof\n",
       [](nq_Solid& s, const std::string& f) { return s.readMQOFile(f, "obj1"); }},
      {"mqo", "Metasequoia Document\nFormat Text Ver 1.0\nObject \"obj1\" {\n\tvertex 2000000000 {\n"
              "\t\t0 0 0\n\t}\n}\nEof\n",
       [](nq_Solid& s, const std::string& f) { return s.readMQOFile(f, "obj1"); }},
      {"x", "xof 0303bin 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; }\n",
       [](nq_Solid& s, const std::string& f) { return s.readD3DXFile(f); }},
      {"x", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,9;; }\n",
       [](nq_Solid& s, const std::string& f) { return s.readD3DXFile(f); }},
  };
  for (const Case& c : rejected) {
    Block s, original;
    ErrorCapture capture;
    EXPECT_FALSE(c.read(s, dir.write(std::string("bad.") + c.name, c.text))) << c.name;
    EXPECT_TRUE(s.compareShape(&original)) << c.name;
    EXPECT_EQ(s.getPaletteSize(), 2) << c.name;
    EXPECT_FALSE(capture.empty()) << c.name;
  }
  // Three triangles on one edge: no two-sided surface.
  const std::string fin =
      "solid fin\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
      "outer loop\nvertex 1 0 0\nvertex 0 0 0\nvertex 0 -1 0\nendloop\n"
      "outer loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 0 1\nendloop\nendsolid\n";
  Block s;
  ErrorCapture capture;
  EXPECT_FALSE(s.readSTLFile(dir.write("fin.stl", fin)));
  EXPECT_TRUE(s.isEmpty());
  EXPECT_TRUE(s.checkDB());
  EXPECT_FALSE(capture.empty());
}

}  // namespace
