#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nq/fileio/D3DXAnimation.h>
#include <nq/fileio/D3DXParser.h>
#include <nq/image/Image.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/model/Tree.h>
#include <nq/shape/IndexFaceSet.h>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

void expectNear(const nq_Vector& a, const nq_Vector& b, double tolerance = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

nq_Vector vertex(const nq_IndexFaceSet& mesh, int i) { return mesh.getPosVec(i); }

// A triangle in a frame that stands at x = 5 and is moved up by 10 over ten time units.
const char* const kRigid =
    "xof 0303txt 0032\n"
    "Frame Body {\n"
    "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1;; }\n"
    "  Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; }\n"
    "}\n"
    "AnimationSet {\n"
    "  Animation { { Body }\n"
    "    AnimationKey { 2; 2; 0;3;5,0,0;;, 10;3;5,10,0;;; }\n"
    "  }\n"
    "}\n";

class D3DXParserTest : public ::testing::Test {
 protected:
  std::string write(const std::string& text) { return folder.write("test.x", text); }
  TempFolder folder;
};

TEST_F(D3DXParserTest, ReadsTheArmMeshWithMaterialsAndCoordinates) {
  nq_IndexFaceSet mesh;
  ASSERT_TRUE(mesh.readD3DXFile(testDataFile("arm.x")));
  ASSERT_EQ(mesh.getPosSize(), 4);
  ASSERT_EQ(mesh.getFaceSize(), 2);
  expectNear(vertex(mesh, 3), nq_Vector(3, 1, 0));
  EXPECT_EQ(mesh.getFaceData(0), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(mesh.getElemMaterialID(1), 1);

  nq_IndexFaceSet red;
  ASSERT_TRUE(red.readD3DXFile(testDataFile("arm.x"), 1));
  ASSERT_EQ(red.getFaceSize(), 1);
  EXPECT_EQ(red.getFaceData(0), (std::vector<int>{1, 2, 3}));
}

TEST_F(D3DXParserTest, BuildsBonesSkinsAndTheChunkTree) {
  nq_IndexFaceSet target;
  nq_D3DXAnimation animation;
  nq_D3DXParser parser;
  parser.setTargetShape(&target);
  parser.attachAnimation(&animation);
  ASSERT_TRUE(parser.ReadData(testDataFile("arm.x")));
  ASSERT_EQ(animation.getFrameNum(), 2);
  EXPECT_EQ(animation.getFrame(1)->name, "Elbow");
  EXPECT_EQ(animation.getFrame(1)->parent, 0);
  // The file's last row holds the translation; it is stored in the last column.
  EXPECT_DOUBLE_EQ(animation.getFrame(1)->baseMatrix[0][3], 2.0);
  ASSERT_EQ(animation.getSkinData().size(), 2u);
  EXPECT_EQ(animation.getSkinMapTable()[2].front().bone, 1);
  EXPECT_EQ(animation.getFrameAnimations().at(0).boneName, "Shoulder");
  EXPECT_EQ(animation.getFrame(0)->animation, 0);
  EXPECT_EQ(animation.getFrame(5), nullptr);
  ASSERT_NE(animation.getChunkTree(), nullptr);
  EXPECT_EQ(animation.getChunkTree()->getRoot()->getName(), "_D3DXParser_root");
  EXPECT_EQ(animation.getChunkTree()->getRoot()->getChildren().at(0)->getName(), "Frame");
  const auto& shape = parser.getShapeParser();
  EXPECT_EQ(shape.getTextureCoords().size(), 4u);
  EXPECT_EQ(shape.getMaterials(), (std::vector<int>{0, 1}));
}

TEST_F(D3DXParserTest, ABentShoulderCarriesTheForearm) {
  nq_IndexFaceSet mesh;
  ASSERT_TRUE(mesh.readD3DXFile(testDataFile("arm.x")));
  mesh.setAnimationTime(10.0);  // shoulder turned 90 degrees about +Z
  expectNear(vertex(mesh, 1), nq_Vector(0, 1, 0), 1e-6);
  expectNear(vertex(mesh, 2), nq_Vector(0, 3, 0), 1e-6);
  expectNear(vertex(mesh, 3), nq_Vector(-1, 3, 0), 1e-6);
  mesh.setAnimationTime(5.0);  // halfway: 45 degrees
  const double h = std::sqrt(0.5);
  expectNear(vertex(mesh, 2), nq_Vector(3 * h, 3 * h, 0), 1e-6);
  mesh.setAnimationTime(-1.0);  // before the first key: the first key, the rest pose
  expectNear(vertex(mesh, 2), nq_Vector(3, 0, 0), 1e-6);
  mesh.setAnimationTime(20.0);  // after the last key: the last key
  expectNear(vertex(mesh, 2), nq_Vector(0, 3, 0), 1e-6);
}

TEST_F(D3DXParserTest, AnElbowPoseComposesWithItsParent) {
  // The arm with the elbow bending by 90 degrees as well, about its own joint at x = 2.
  std::ifstream in(testDataFile("arm.x"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind('}');
  text.insert(end,
              "  Animation { { Elbow }\n"
              "    AnimationKey { 0; 2; 0;4;1,0,0,0;;, 10;4;0.70710678118654752,0,0,0.70710678118654752;;; }\n"
              "    AnimationKey { 2; 1; 0;3;2,0,0;;; }\n"
              "  }\n");
  nq_IndexFaceSet target;
  nq_D3DXAnimation animation;
  nq_D3DXParser parser;
  parser.setTargetShape(&target);
  parser.attachAnimation(&animation);
  ASSERT_TRUE(parser.ReadData(write(text)));
  animation.setTime(10.0);
  expectNear(animation.getSkinnedPosition(1, nq_Vector(1, 0, 0)), nq_Vector(0, 1, 0), 1e-6);
  expectNear(animation.getSkinnedPosition(2, nq_Vector(3, 0, 0)), nq_Vector(-1, 2, 0), 1e-6);
  expectNear(animation.getSkinnedPosition(3, nq_Vector(3, 1, 0)), nq_Vector(-1, 1, 0), 1e-6);
  expectNear(animation.getSkinnedPosition(99, nq_Vector(3, 1, 0)), nq_Vector());
  // A pre-matrix turns the posed elbow back by 90 degrees: the forearm lines up again.
  nq_Matrix back;
  back.setRotation(-3.14159265358979323846 / 2, NQ_AXIS_Z);
  nq_Matrix pre;
  pre.setTranslation(2, 0, 0);
  nq_Matrix undo;
  undo.setTranslation(-2, 0, 0);
  pre = pre * back * undo;
  ASSERT_TRUE(animation.setPreMatrix(1, &pre));
  EXPECT_FALSE(animation.setPreMatrix(7, &pre));
  animation.setTime(10.0);
  expectNear(animation.getSkinnedPosition(2, nq_Vector(3, 0, 0)), nq_Vector(0, 3, 0), 1e-6);
  // Before the first key every bone is back at its frame matrix.
  animation.setTime(-1.0);
  expectNear(animation.getSkinnedPosition(2, nq_Vector(3, 0, 0)), nq_Vector(3, 0, 0), 1e-9);
}

TEST_F(D3DXParserTest, KeysInterpolateAndClampAtTheEnds) {
  nq_D3DXFrameAnimation a;
  a.translationTimes = {0, 10};
  a.translations = {nq_Vector(0, 0, 0), nq_Vector(10, 20, 30)};
  a.scaleTimes = {0, 10};
  a.scales = {nq_Vector(1, 1, 1), nq_Vector(3, 3, 3)};
  EXPECT_DOUBLE_EQ(a.getStartTime(), 0.0);
  const nq_Matrix half = a.evaluate(5);
  EXPECT_NEAR(half[0][3], 5, 1e-12);
  EXPECT_NEAR(half[2][3], 15, 1e-12);
  EXPECT_NEAR(half[0][0], 2, 1e-12);
  EXPECT_NEAR(a.evaluate(-1)[1][3], 0, 1e-12);
  EXPECT_NEAR(a.evaluate(20)[1][3], 20, 1e-12);
  a.rotationTimes = {1};
  a.rotations = {nq_Quaternion(1, 0, 0, 0)};
  EXPECT_DOUBLE_EQ(a.getStartTime(), -1.0);  // channels start apart
}

TEST_F(D3DXParserTest, AMeshWithoutSkinMovesRigidlyWithItsFrame) {
  nq_IndexFaceSet mesh;
  ASSERT_TRUE(mesh.readD3DXFile(write(kRigid)));
  mesh.setAnimationTime(0.0);
  expectNear(vertex(mesh, 2), nq_Vector(0, 1, 0), 1e-9);
  mesh.setAnimationTime(10.0);
  expectNear(vertex(mesh, 0), nq_Vector(0, 10, 0), 1e-9);
  expectNear(vertex(mesh, 2), nq_Vector(0, 11, 0), 1e-9);
}

TEST_F(D3DXParserTest, QuadsSplitAndRealFileFormsRead) {
  // Quad faces, a top-level mesh, values over several lines, ",;" and ";;", CRLF, a brace on
  // the line after the template name, and a second mesh that is skipped.
  const std::string text =
      "xof 0302TXT 0064\r\n"
      "Mesh Quad\r\n{\r\n 4;\r\n 0;0;0;,1;0;0;,\r\n 1;1;0;,0;1;0;;\r\n"
      " 1;\r\n 4;0,1,2,3;,;\r\n}\r\n"
      "Mesh Other { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; }\r\n";
  nq_IndexFaceSet mesh;
  ASSERT_TRUE(mesh.readD3DXFile(write(text)));
  ASSERT_EQ(mesh.getFaceSize(), 2);
  EXPECT_EQ(mesh.getFaceData(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(mesh.getFaceData(1), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(mesh.getPosSize(), 4);
}

TEST_F(D3DXParserTest, TexturesReceiveTrianglesAndCoordinates) {
  nq_MeshTexture triangles;
  nq_D3DXParser parser;
  parser.setTargetTexture(&triangles);
  ASSERT_TRUE(parser.ReadData(testDataFile("arm.x")));
  ASSERT_EQ(triangles.getTriNum(), 2);
  expectNear(triangles.getVertexPos(1, 1), nq_Vector(3, 0, 0));
  EXPECT_FLOAT_EQ(triangles.getTextureCoord(1, 1).t, 0.0f);  // v = 1 counted from the top
  EXPECT_FLOAT_EQ(triangles.getTextureCoord(0, 2).s, 0.0f);

  nq_Image image(64, 64);
  nq_IFSTexture indexed(&image);
  ASSERT_TRUE(indexed.readD3DXFile(testDataFile("arm.x")));
  EXPECT_EQ(indexed.getIFS()->getFaceSize(), 2);
  EXPECT_FLOAT_EQ(indexed.getTextureCoord(1, 1).t, 0.0f);
  expectNear(indexed.getIFS()->getPosVec(2), nq_Vector(3, 0, 0), 1e-6);  // the rest pose
  indexed.setAnimationTime(10.0);
  expectNear(indexed.getIFS()->getPosVec(2), nq_Vector(0, 3, 0), 1e-6);
}

TEST_F(D3DXParserTest, PrintsTheMeshData) {
  nq_IndexFaceSet target;
  nq_D3DXParser parser;
  parser.setTargetShape(&target);
  ASSERT_TRUE(parser.ReadData(write("xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
                                    "MeshMaterialList { 1; 1; 0;; } }\n")));
  ErrorCapture capture;
  parser.getShapeParser().Print();
  EXPECT_EQ(capture.texts(),
            "vsize = 3\nv[0]\t= (0.000000, 0.000000, 0.000000)\nv[1]\t= (1.000000, 0.000000, 0.000000)\n"
            "v[2]\t= (0.000000, 1.000000, 0.000000)\nfSize = 1\nf[0]\t= (0, 1, 2)\ntSize = 0\n"
            "mSize = 1\nm[0]\t = 0");
}

struct BadX {
  const char* name;
  std::string text;
  int code;
};

const std::string kHead = "xof 0303txt 0032\n";
const std::string kMesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; }\n";

TEST_F(D3DXParserTest, BadFilesFailAndLeaveTheTargetUnbuilt) {
  const BadX cases[] = {
      {"empty", "", 10},
      {"binary form", "xof 0303bin 0032\n" + kMesh, 10},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 10},
      {"no mesh", kHead + "Frame A { }\n", 8},
      {"stray brace", kHead + kMesh + "}\n", 7},
      {"truncated", kHead + "Frame A {\n" + kMesh, 12},
      {"matrix outside a frame", kHead + "FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }\n" + kMesh, 1},
      {"short matrix", kHead + "Frame A { FrameTransformMatrix { 1,0,0; } }\n" + kMesh, 1},
      {"lying vertex count", kHead + "Mesh { 2000000000; 0;0;0;, 1;0;0;; }\n", 2},
      {"negative count", kHead + "Mesh { -3; 0;0;0;; }\n", 2},
      {"index out of range", kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,3;; }\n", 2},
      {"negative index", kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,-1,2;; }\n", 2},
      {"two corners", kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2; 0,1;; }\n", 2},
      {"bad number", kHead + "Mesh { 3; 0;0;0;, 1;0x;0;, 0;1;0;; 1; 3; 0,1,2;; }\n", 2},
      {"huge number", kHead + "Mesh { 3; 0;0;0;, 1;1e999;0;, 0;1;0;; 1; 3; 0,1,2;; }\n", 2},
      {"short coords", kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;\n"
                               "MeshTextureCoords { 3; 0;0;, 1;0;; } }\n", 3},
      {"material out of range", kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;\n"
                                        "MeshMaterialList { 1; 1; 1;; } }\n", 4},
      {"skin without name", kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;\n"
                                    "SkinWeights { 1; 0; 1.0; } }\n", 5},
      {"short skin", kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;;\n"
                             "SkinWeights { \"A\"; 1; 0; 1.0; 1,0,0; } }\n", 5},
      {"matrix keys", kHead + kMesh + "AnimationSet { Animation { AnimationKey { 4; 1; 0;16;"
                                      "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;;; } } }\n", 6},
      {"wrong value count", kHead + kMesh + "AnimationSet { Animation { AnimationKey { 2; 1; 0;4;1,2,3,4;;; } } }\n", 6},
      {"times going back", kHead + kMesh + "AnimationSet { Animation { AnimationKey { 2; 2; 5;3;1,2,3;;, 1;3;1,2,3;;; } } }\n", 6},
      {"key outside animation", kHead + kMesh + "AnimationKey { 2; 1; 0;3;1,2,3;;; }\n", 6},
  };
  std::string deep = kHead, wide = kHead;
  for (int i = 0; i < 100000; ++i) deep += "Frame A {\n";
  for (int i = 0; i < 100000; ++i) wide += "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }\n";
  const BadX large[] = {{"deep nesting", deep, 12}, {"many nodes, no mesh", wide, 8}};
  for (const BadX& c : large) {
    SCOPED_TRACE(c.name);
    nq_IndexFaceSet mesh;
    ErrorCapture capture;
    EXPECT_FALSE(mesh.readD3DXFile(write(c.text)));
    ASSERT_FALSE(capture.empty());
    EXPECT_EQ(describe(capture.last()), describe(nq_ErrorRecord{"nq_D3DXParser", "ReadData", c.code, "", true}));
  }
  for (const BadX& c : cases) {
    SCOPED_TRACE(c.name);
    nq_IndexFaceSet mesh;
    mesh.makeBlock(1, 1, 1);
    ErrorCapture capture;
    EXPECT_FALSE(mesh.readD3DXFile(write(c.text)));
    ASSERT_FALSE(capture.empty());
    EXPECT_EQ(describe(capture.last()), describe(nq_ErrorRecord{"nq_D3DXParser", "ReadData", c.code, "", true}));
    EXPECT_EQ(mesh.getPosSize(), 8);
  }
  ErrorCapture capture;
  nq_IndexFaceSet mesh;
  EXPECT_FALSE(mesh.readD3DXFile(folder.file("missing.x")));
  EXPECT_EQ(describe(capture.last()), describe(nq_ErrorRecord{"nq_D3DXParser", "ReadData", 9, "", true}));
  nq_D3DXParser parser;
  EXPECT_FALSE(parser.ReadData(testDataFile("arm.x")));
  EXPECT_EQ(describe(capture.last()), describe(nq_ErrorRecord{"nq_D3DXParser", "ReadData", 11, "", true}));
}

TEST_F(D3DXParserTest, AMeshFailureNamesItsOwnStepToo) {
  nq_IndexFaceSet mesh;
  ErrorCapture capture;
  EXPECT_FALSE(mesh.readD3DXFile(write(kHead + "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,7;; }\n")));
  ASSERT_EQ(capture.count(), 2u);
  EXPECT_EQ(describe(capture.records()[0]), describe(nq_ErrorRecord{"nq_D3DXShapeParser", "ReadMeshData", 3, "", true}));
}

}  // namespace

namespace {

// Every cut of a valid file, and the file with bytes flipped here and there, reads cleanly:
// a result either way, never a crash, and a failed read leaves the mesh as it was.
TEST(D3DXDamagedFileTest, CutsAndFlippedBytesFailCleanly) {
  std::ifstream in(testDataFile("arm.x"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TempFolder folder;
  ErrorCapture capture;
  forEachDamagedCopy(text, 7, 7u, 4, [&](const std::string& damaged, std::size_t cut) {
    nq_IndexFaceSet mesh;
    mesh.makeBlock(1, 1, 1);
    if (!mesh.readD3DXFile(folder.write("cut.x", damaged))) {
      EXPECT_EQ(mesh.getPosSize(), 8) << cut;
    }
    mesh.setAnimationTime(5.0);
  });
}

}  // namespace
