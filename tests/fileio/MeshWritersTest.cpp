#include <nq/appearance/Material.h>
#include <nq/fileio/MeshWriters.h>
#include <nq/shape/IndexFaceSet.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FileTestUtil.h"

namespace {

void makeTriangle(nq_IndexFaceSet& m) {
  const std::vector<nq_Vector> p = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
  const std::vector<std::vector<int>> f = {{1, 2, 3}};
  ASSERT_TRUE(m.makeIFSet(&p, &f));
}

TEST(DXFWriter, TriangleGetsItsThirdCornerAgainUnlessAskedNot) {
  TempFolder dir;
  nq_IndexFaceSet m;
  makeTriangle(m);
  ASSERT_TRUE(m.writeDXFFile(dir.file("a.dxf")));
  const std::string corners =
      " 10\n0.000000\n 20\n0.000000\n 30\n0.000000\n"
      " 11\n1.000000\n 21\n0.000000\n 31\n0.000000\n"
      " 12\n0.000000\n 22\n2.000000\n 32\n0.000000\n";
  EXPECT_EQ(dir.read("a.dxf"),
            " 0\nSECTION\n 2\nENTITIES\n 999\nCreated By Nerquin ToolKit\n"
            " 0\n3DFACE\n 8\nlayer1\n" + corners +
            " 13\n0.000000\n 23\n2.000000\n 33\n0.000000\n 0\nENDSEC\n 0\nEOF\n");
  ASSERT_TRUE(nq_DXFOut(&m).write(dir.file("b.dxf"), true));
  EXPECT_EQ(dir.read("b.dxf"),
            " 0\nSECTION\n 2\nENTITIES\n 999\nCreated By Nerquin ToolKit\n"
            " 0\n3DFACE\n 8\nlayer1\n" + corners + " 0\nENDSEC\n 0\nEOF\n");
}

TEST(DXFWriter, EveryFaceUsesTheFirstCornerCodes) {
  TempFolder dir;
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeCone(4, 1, 2));  // 8 triangles
  ASSERT_TRUE(nq_DXFOut(&m).write(dir.file("c.dxf"), true));
  const std::string text = dir.read("c.dxf");
  std::size_t count = 0;
  for (std::size_t at = text.find("\n 10\n"); at != std::string::npos; at = text.find("\n 10\n", at + 1)) ++count;
  EXPECT_EQ(count, 8u);
  EXPECT_EQ(text.find(" 13\n"), std::string::npos);
}

TEST(STLWriter, FacetWithUnitNormal) {
  TempFolder dir;
  nq_IndexFaceSet m;
  makeTriangle(m);
  ASSERT_TRUE(m.writeSTLFile(dir.file("a.stl")));
  EXPECT_EQ(dir.read("a.stl"),
            "solid design\n facet normal 0.000000e+00 0.000000e+00 1.000000e+00\n  outer loop\n"
            "   vertex 0.000000e+00 0.000000e+00 0.000000e+00\n"
            "   vertex 1.000000e+00 0.000000e+00 0.000000e+00\n"
            "   vertex 0.000000e+00 2.000000e+00 0.000000e+00\n"
            "  endloop\n endfacet\nendsolid design\n");
}

TEST(VRMLWriter, MaterialAndSplitQuads) {
  TempFolder dir;
  nq_IndexFaceSet m;
  const std::vector<nq_Vector> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::vector<std::vector<int>> f = {{1, 2, 3, 4}};
  ASSERT_TRUE(m.makeIFSet(&p, &f));
  nq_Material mat;
  mat.setShininess(64.0);
  mat.setAmbient(0.1, 0.2, 0.3);
  ASSERT_TRUE(m.writeVRMLFile(dir.file("a.wrl"), &mat, true));
  const std::string text = dir.read("a.wrl");
  EXPECT_EQ(text.rfind("#VRML V2.0 utf8\n\nTransform {\n\tchildren [\n\t\tDirectionalLight {\n", 0), 0u);
  EXPECT_NE(text.find("\t\t\t\t\tshininess\t0.500000\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t\t\t\tambientIntensity\t0.200000\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t\t\t\t\t0.000000 1.000000 0.000000\n\t\t\t\t\t]\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t\t\tcoordIndex [\n\t\t\t\t\t\t0, 1, 3, -1,\n\t\t\t\t\t\t3, 1, 2, -1\n"
                      "\t\t\t\t]\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5), "\t]\n}\n");
}

TEST(VRMLWriter, AnimatedFormRoutesTheInterpolator) {
  TempFolder dir;
  nq_IndexFaceSet m;
  makeTriangle(m);
  const std::vector<double> keys = {0.0, 1.0};
  std::vector<nq_Vector> positions(6, nq_Vector(1, 2, 3));
  ASSERT_TRUE(m.writeVRMLFile(dir.file("a.wrl"), keys, positions));
  const std::string text = dir.read("a.wrl");
  EXPECT_NE(text.find("\t\tDEF CI CoordinateInterpolator {\n\t\t\tkey [\n\t\t\t\t0.000000,\n"
                      "\t\t\t\t1.000000\n\t\t\t]\n"),
            std::string::npos);
  EXPECT_NE(text.find("\t\t\t\t1.000000 2.000000 3.000000\n\t\t\t]\n\t\t}\n"), std::string::npos);
  EXPECT_NE(text.find("\t\tDEF TS TimeSensor {\n\t\t\tcycleInterval 5.0\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 79),
            "ROUTE CI.value_changed TO C.point\nROUTE TS.fraction_changed TO CI.set_fraction\n");
}

TEST(MeshWriters, NoMeshOrUnopenableFileFails) {
  TempFolder dir;
  EXPECT_FALSE(nq_STLOut(nullptr).write(dir.file("a.stl")));
  EXPECT_FALSE(nq_DXFOut(nullptr).write(dir.file("a.dxf")));
  EXPECT_FALSE(nq_VRMLOut(nullptr).write(dir.file("a.wrl")));
  nq_IndexFaceSet m;
  makeTriangle(m);
  EXPECT_FALSE(m.writeSTLFile(dir.path()));
  EXPECT_FALSE(m.writeDXFFile(dir.file("no/such/folder.dxf")));
  EXPECT_FALSE(m.writeVRMLFile("/dev/full"));
}

// Every face of `b` has the corner positions of the same face of `a`.
void expectSameMesh(const nq_IndexFaceSet& a, const nq_IndexFaceSet& b, double tolerance) {
  ASSERT_EQ(a.getFaceSize(), b.getFaceSize());
  ASSERT_EQ(a.getFaceType(), b.getFaceType());
  for (int f = 0; f < a.getFaceSize(); ++f) {
    for (int k = 0; k < a.getCornerCount(); ++k) {
      const nq_Vector pa = a.getPosVec(a.getFaceData(f, k));
      const nq_Vector pb = b.getPosVec(b.getFaceData(f, k));
      ASSERT_LT((pa - pb).length(), tolerance) << "face " << f << " corner " << k;
    }
  }
}

TEST(MeshWriters, RoundTripsThroughEveryFormat) {
  TempFolder dir;
  struct Trip {
    const char* name;
    std::function<bool(nq_IndexFaceSet&, const std::string&)> write, read;
  } trips[] = {
      {"stl", [](nq_IndexFaceSet& m, const std::string& f) { return m.writeSTLFile(f); },
       [](nq_IndexFaceSet& m, const std::string& f) { return m.readSTLFile(f, true); }},
      {"dxf", [](nq_IndexFaceSet& m, const std::string& f) { return m.writeDXFFile(f); },
       [](nq_IndexFaceSet& m, const std::string& f) { return m.readDXFFile(f, true); }},
      {"dxf3", [](nq_IndexFaceSet& m, const std::string& f) { return m.writeDXFFile(f, true); },
       [](nq_IndexFaceSet& m, const std::string& f) { return m.readDXFFile(f, true); }},
      {"wrl", [](nq_IndexFaceSet& m, const std::string& f) { return m.writeVRMLFile(f); },
       [](nq_IndexFaceSet& m, const std::string& f) { return m.readVRMLFile(f, false, true); }},
  };
  for (const Trip& t : trips) {
    for (int shape = 0; shape < 2; ++shape) {
      nq_IndexFaceSet original;
      ASSERT_TRUE(shape == 0 ? original.makeSphere(8, 10) : original.makeBlock(2, 3, 4));
      const std::string path = dir.file(std::string("trip.") + t.name);
      ASSERT_TRUE(t.write(original, path)) << t.name;
      nq_IndexFaceSet back;
      ASSERT_TRUE(t.read(back, path)) << t.name;
      EXPECT_EQ(back.getPosSize(), original.getPosSize()) << t.name;
      expectSameMesh(original, back, 1e-4);
    }
  }
}

}  // namespace
