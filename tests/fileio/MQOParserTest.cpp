#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nq/fileio/MQOOut.h>
#include <nq/fileio/MQOParser.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/Image.h>
#include <nq/image/MeshTexture.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/shape/MaterialMode.h>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

// Two materials, an object of another name, and the object "body": a quad of material 0 with
// coordinates, a triangle of material 1, a vertex no face uses (4), and chunks of newer
// versions the reader does not know.
const char* const kDocument =
    "Metasequoia Document\r\n"
    "Format Text Ver 1.0\r\n"
    "\r\n"
    "Scene {\r\n\tpos 0 0 1500\r\n\tdirlights 1 {\r\n\t\tlight {\r\n\t\t\tdir 0 1 0\r\n\t\t}\r\n\t}\r\n}\r\n"
    "Material 2 {\r\n"
    "\t\"red mat\" shader(3) col(1.000 0.000 0.000 0.500) dif(0.800) amb(0.500) emi(0.100) "
    "spc(0.200) power(30.00) tex(\"a.png\")\r\n"
    "\t\"blue\" col(0.000 0.000 1.000 1.000)\r\n"
    "}\r\n"
    "Object \"other\" {\r\n\tvertex 3 {\r\n\t\t9 9 9\r\n\t\t9 9 9\r\n\t\t9 9 9\r\n\t}\r\n"
    "\tface 1 {\r\n\t\t3 V(0 1 2)\r\n\t}\r\n}\r\n"
    "Object \"body\" {\r\n"
    "\tdepth 0\r\n"
    "\tvertexattr {\r\n\t\tuid {\r\n\t\t\t1\r\n\t\t}\r\n\t}\r\n"
    "\tvertex 6 {\r\n"
    "\t\t0.0000 0.0000 0.0000\r\n"
    "\t\t1.0000 0.0000 0.0000\r\n"
    "\t\t1.0000 1.0000 0.0000\r\n"
    "\t\t0.0000 1.0000 0.0000\r\n"
    "\t\t7.0000 7.0000 7.0000\r\n"
    "\t\t2.0000 0.0000 -1.5E0\r\n"
    "\t}\r\n"
    "\tface 2 {\r\n"
    "\t\t4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)\r\n"
    "\t\t3 V(1 5 2) M(1) UV(0.5 0 0.5 0.5 1 1)\r\n"
    "\t}\r\n"
    "}\r\n"
    "Eof\r\n";

class MQOParserTest : public ::testing::Test {
 protected:
  std::string write(const std::string& text) { return folder.write("test.mqo", text); }
  TempFolder folder;
};

TEST_F(MQOParserTest, ReadsTheNamedObjectWithMaterialsAndWinding) {
  nq_IndexFaceSet mesh;
  ASSERT_TRUE(mesh.readMQOFile(write(kDocument), "body", -1, false, true));
  // The unused vertex is gone; the quad 0 1 2 3 becomes (3, 2, 1) and (3, 1, 4) counted from 1.
  ASSERT_EQ(mesh.getPosSize(), 5);
  EXPECT_NEAR(mesh.getPosVec(4).z, -1.5, 1e-6);
  ASSERT_EQ(mesh.getFaceSize(), 3);
  EXPECT_EQ(mesh.getFaceData(0), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(mesh.getFaceData(1), (std::vector<int>{2, 0, 3}));
  EXPECT_EQ(mesh.getFaceData(2), (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(mesh.getElemMaterialID(1), 0);
  EXPECT_EQ(mesh.getElemMaterialID(2), 1);
  EXPECT_EQ(mesh.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  const nq_Palette& palette = *mesh.getPaletteData();
  ASSERT_EQ(palette.getSize(), 2);
  const nq_Material& red = palette.getMaterial(0);
  EXPECT_FLOAT_EQ(red.getAlpha(), 0.5f);
  EXPECT_FLOAT_EQ(red.getDiffuse()->data()[0], 0.8f);
  EXPECT_FLOAT_EQ(red.getAmbient()->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(red.getEmission()->data()[0], 0.1f);
  EXPECT_FLOAT_EQ(red.getSpecular()->data()[1], 0.0f);
  EXPECT_FLOAT_EQ(red.getShininess(), 30.0f);
  EXPECT_FLOAT_EQ(palette.getMaterial(1).getDiffuse()->data()[2], 0.8f);  // dif left out: 0.8

  nq_IndexFaceSet whole;
  ASSERT_TRUE(whole.readMQOFile(write(kDocument), "body"));
  EXPECT_EQ(whole.getMaterialMode(), NQ_MATERIAL_WHOLE);
}

TEST_F(MQOParserTest, KeepsOneMaterialsFacesAndRecordsTheChunkTree) {
  nq_IndexFaceSet target;
  nq_MQOParser parser;
  parser.setTargetShape(&target);
  ASSERT_TRUE(parser.readMQOFile(write(kDocument), "body", 1));
  ASSERT_EQ(target.getFaceSize(), 1);
  EXPECT_EQ(target.getPosSize(), 3);
  const nq_TreeData* root = parser.getPropertyTree().getRoot();
  EXPECT_EQ(root->getName(), "_MQOParser_root");
  ASSERT_EQ(root->getChildren().size(), 4u);
  const auto* object = static_cast<const _nq_MQOPropertyList*>(root->getChildren()[3]->getObject());
  EXPECT_EQ(object->name, "Object");
  EXPECT_EQ(object->argument, "body");
  const auto* materials = static_cast<const _nq_MQOPropertyList*>(root->getChildren()[1]->getObject());
  EXPECT_EQ(materials->argument, "2");
}

TEST_F(MQOParserTest, SplitsVerticesWithDifferentCoordinates) {
  nq_Image image(64, 64);
  nq_IFSTexture texture(&image);
  nq_MQOParser parser;
  parser.setTargetTexture(&texture);
  ASSERT_TRUE(parser.readMQOFile(write(kDocument), "body"));
  // Stored as (u, 1 - v): vertex 1 carries (1, 1) in the quad and (0.5, 1) in the triangle
  // and gets a copy at the end; vertex 2 carries (1, 0) in both and stays shared.
  const nq_IndexFaceSet& mesh = *texture.getIFS();
  EXPECT_EQ(mesh.getPosSize(), 6);
  const auto& lists = texture.getSplitVertexLists();
  ASSERT_EQ(lists.size(), 5u);
  EXPECT_EQ(lists[1], (std::vector<int>{5}));
  EXPECT_TRUE(lists[2].empty());
  EXPECT_TRUE(lists[0].empty());
  EXPECT_EQ(mesh.getFaceData(2), (std::vector<int>{2, 4, 5}));
  // Stored as (u, 1 - v), first and third corner exchanged, scaled into the 64 x 64 buffer.
  EXPECT_FLOAT_EQ(texture.getTextureCoord(0, 0).t, 0.0f);
  EXPECT_FLOAT_EQ(texture.getTextureCoord(0, 0).s, 1.0f);

  nq_IndexFaceSet unsplit;
  ASSERT_TRUE(unsplit.readMQOFile(write(kDocument), "body", -1, false));
  EXPECT_EQ(unsplit.getPosSize(), 5);
}

TEST_F(MQOParserTest, MeshTexturesGetTheirTriangles) {
  nq_MeshTexture texture;
  nq_MQOParser parser;
  parser.setTargetTexture(&texture);
  ASSERT_TRUE(parser.readMQOFile(write(kDocument), "body"));
  ASSERT_EQ(texture.getTriNum(), 3);
  EXPECT_NEAR(texture.getVertexPos(2, 1).x, 2.0, 1e-9);
  EXPECT_FLOAT_EQ(texture.getTextureCoord(2, 0).s, 1.0f);
  EXPECT_FLOAT_EQ(texture.getTextureCoord(2, 0).t, 0.0f);
}

TEST_F(MQOParserTest, ReadsFromMemoryWithoutAHeader) {
  const std::string text =
      "Object \"a\" {\rvertex 3 {\r\r0 0 0\r1 0 0\n0 1 0\r\n}\rface 1 {\n3 V(0 1 2)\n}\n}\n";
  nq_IndexFaceSet mesh;
  ASSERT_TRUE(mesh.readMQOData(text, "a"));
  EXPECT_EQ(mesh.getFaceData(0), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(mesh.getPaletteData()->getSize(), 0);
  EXPECT_EQ(mesh.getMaterialMode(), NQ_MATERIAL_WHOLE);
}

TEST_F(MQOParserTest, AnObjectOfAnotherNameContributesNothing) {
  nq_MeshTexture texture;
  nq_MQOParser parser;
  parser.setTargetTexture(&texture);
  ASSERT_TRUE(parser.readMQOFile(write(kDocument), "nobody"));
  EXPECT_EQ(texture.getTriNum(), 0);
  EXPECT_TRUE(parser.getVertices().empty());
}

struct BadDocument {
  const char* name;
  std::string text;
  int code;
  const char* message;
};

std::string document(const std::string& body) {
  return "Metasequoia Document\nFormat Text Ver 1.0\n" + body;
}

const std::string kVertices = "vertex 3 {\n0 0 0\n1 0 0\n0 1 0\n}\n";

TEST_F(MQOParserTest, BadDocumentsFailAndLeaveTheTargetUnbuilt) {
  const BadDocument cases[] = {
      {"empty", "", 3, "Format Error."},
      {"version 1.1", "Metasequoia Document\nFormat Text Ver 1.1\n", 3, "Format Error."},
      {"binary form", "Metasequoia Document\nFormat Compress Ver 1.0\n", 3, "Format Error."},
      {"garbage", std::string("\x1f\x8b\x08\0\xff\xfe", 6), 3, "Format Error."},
      {"negative count", document("Object \"a\" {\nvertex -1 {\n}\n}\n"), 4, "Data Error."},
      {"wrong count", document("Object \"a\" {\nvertex 4 {\n0 0 0\n}\n}\n"), 4, "Data Error."},
      {"bad number", document("Object \"a\" {\nvertex 1 {\n0 0x 0\n}\n}\n"), 4, "Data Error."},
      {"huge number", document("Object \"a\" {\nvertex 1 {\n0 1e999 0\n}\n}\n"), 4, "Data Error."},
      {"missing parenthesis", document("Object \"a\" {\n" + kVertices + "face 1 {\n3 V(0 1 2\n}\n}\n"), 4,
       "Data Error."},
      {"index out of range", document("Object \"a\" {\n" + kVertices + "face 1 {\n3 V(0 1 3)\n}\n}\n"), 4,
       "Data Error."},
      {"huge index", document("Object \"a\" {\n" + kVertices + "face 1 {\n3 V(0 1 3e12)\n}\n}\n"), 4,
       "Data Error."},
      {"negative index", document("Object \"a\" {\n" + kVertices + "face 1 {\n3 V(0 -1 2)\n}\n}\n"), 4,
       "Data Error."},
      {"truncated", document("Object \"a\" {\n" + kVertices + "face 1 {\n3 V(0 1 2)\n"), 4, "Data Error."},
      {"stray brace", document("}\n"), 4, "Data Error."},
      {"bad material", document("Material 1 {\n\"m\" col(1 0)\n}\n"), 4, "Data Error."},
      {"deep nesting", document([] {
         std::string text;
         for (int i = 0; i < 100000; ++i) text += "x {\n";
         return text;
       }()), 4, "Data Error."},
  };
  for (const BadDocument& c : cases) {
    SCOPED_TRACE(c.name);
    nq_IndexFaceSet mesh;
    mesh.makeBlock(1, 1, 1);
    ErrorCapture capture;
    EXPECT_FALSE(mesh.readMQOFile(write(c.text), "a"));
    EXPECT_REPORT(capture, "nq_MQOParser", "read", c.code, c.message);
    EXPECT_EQ(mesh.getPosSize(), 8);
  }
  ErrorCapture capture;
  nq_IndexFaceSet mesh;
  EXPECT_FALSE(mesh.readMQOFile(folder.file("missing.mqo"), "a"));
  EXPECT_REPORT(capture, "nq_MQOParser", "read", 2, "File Open Error.");
  nq_MQOParser parser;
  EXPECT_FALSE(parser.readMQOData("", "a"));
  EXPECT_REPORT(capture, "nq_MQOParser", "read", 1, "No Target.");
}

TEST_F(MQOParserTest, WritesMaterialsVerticesAndReversedFaces) {
  nq_IndexFaceSet mesh;
  const std::vector<nq_Vector> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.23456, 1, 0}};
  const std::vector<std::vector<int>> faces = {{1, 2, 3}, {2, 4, 3}};
  const std::vector<int> materials = {0, 1};
  ASSERT_TRUE(mesh.makeIFSet(&positions, &faces, &materials));
  nq_Material brown;
  brown.setDiffuse(0.5, 0.25, 0.0);
  mesh.getPaletteData()->pushPalette(brown);
  mesh.getPaletteData()->pushPalette(nq_Material());
  const std::string path = folder.file("out.mqo");
  ASSERT_TRUE(mesh.writeMQOFile(path));
  const std::string text = folder.read("out.mqo");
  EXPECT_EQ(text.rfind("Metasequoia Document\nFormat Text Ver 1.0\n\nMaterial 2 {\n\t\"mate0\" col(1.000 0.500 0.000 ", 0), 0u)
      << text;
  EXPECT_NE(text.find(") dif(0.500) amb("), std::string::npos);
  EXPECT_NE(text.find("\t\t1.2346 1.0000 0.0000\n"), std::string::npos);
  EXPECT_NE(text.find("\tface 2 {\n\t\t3 V(2 1 0) M(0)\n\t\t3 V(2 3 1) M(1)\n\t}\n}\nEof\n"), std::string::npos);

  // Read back: positions to four decimals, the winding and the materials.
  nq_IndexFaceSet back;
  ASSERT_TRUE(back.readMQOFile(path, "obj1", -1, true, true));
  ASSERT_EQ(back.getPosSize(), 4);
  EXPECT_NEAR(back.getPosVec(3).x, 1.2346, 1e-6);
  EXPECT_EQ(back.getFaceData(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(back.getFaceData(1), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(back.getElemMaterialID(1), 1);
  EXPECT_EQ(back.getPaletteData()->getSize(), 2);
}

TEST_F(MQOParserTest, QuadMeshesRoundTrip) {
  nq_IndexFaceSet block;
  ASSERT_TRUE(block.makeBlock(2, 4, 6));
  const std::string path = folder.file("block.mqo");
  ASSERT_TRUE(block.writeMQOFile(path));
  EXPECT_NE(folder.read("block.mqo").find("M(-1)"), std::string::npos);
  nq_IndexFaceSet back;
  ASSERT_TRUE(back.readMQOFile(path, "obj1"));
  EXPECT_EQ(back.getPosSize(), 8);
  ASSERT_EQ(back.getFaceSize(), 12);
  // Each quad comes back as two triangles that keep its winding: same normals.
  for (int f = 0; f < block.getFaceSize(); ++f) {
    const nq_Vector a = block.getPNorm(f);
    const nq_Vector b = back.getPNorm(2 * f);
    EXPECT_NEAR((a - b).length(), 0.0, 1e-6) << f;
  }
  nq_IndexFaceSet unbuilt;
  EXPECT_FALSE(unbuilt.writeMQOFile(folder.file("none.mqo")));
  EXPECT_FALSE(block.writeMQOFile(folder.file("no/such/folder.mqo")));
}

}  // namespace

namespace {

TEST_F(MQOParserTest, TexturesReadThroughTheirOwnEntryPoints) {
  nq_MeshTexture triangles;
  ASSERT_TRUE(triangles.readMQOFile(write(kDocument), "body"));
  EXPECT_EQ(triangles.getTriNum(), 3);

  nq_Image image(64, 64);
  nq_IFSTexture joined(&image);
  ASSERT_TRUE(joined.getConnectMode());
  ASSERT_TRUE(joined.readMQOFile(write(kDocument), "body"));
  // Vertex 1 and its copy 5 shade as one surface.
  const nq_IndexFaceSet& mesh = *joined.getIFS();
  EXPECT_NEAR((mesh.getVNorm(1) - mesh.getVNorm(5)).length(), 0.0, 1e-6);

  nq_IFSTexture fromMemory(&image);
  ASSERT_TRUE(fromMemory.readMQOData(kDocument, "body", 1));
  EXPECT_EQ(fromMemory.getIFS()->getFaceSize(), 1);
  ErrorCapture capture;
  EXPECT_FALSE(fromMemory.readMQOFile(folder.file("missing.mqo"), "body"));
  EXPECT_REPORT(capture, "nq_MQOParser", "read", 2, "File Open Error.");
}

}  // namespace

namespace {

// Found by fuzzing: a face line naming its corners twice (and its coordinates once) is
// malformed; it once made the reader pair eight corners with four coordinates.
TEST(MQODamagedFileTest, FaceKeysGivenTwiceAreADataError) {
  const std::string path = testDataFile("mqo-face-keys-twice.mqo");
  ErrorCapture capture;
  nq_IndexFaceSet mesh;
  EXPECT_FALSE(mesh.readMQOFile(path, "body"));
  EXPECT_REPORT(capture, "nq_MQOParser", "read", 4, "Data Error.");
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(mesh.readMQOData(text, "body"));
  EXPECT_REPORT(capture, "nq_MQOParser", "read", 4, "Data Error.");
  std::string twiceUV = text;
  twiceUV.replace(twiceUV.find("M(0) V(0 1 2 3)"), 15, "UV(0 0 1 0 1 1 0 1)");
  EXPECT_FALSE(mesh.readMQOData(twiceUV, "body"));
  EXPECT_REPORT(capture, "nq_MQOParser", "read", 4, "Data Error.");
  EXPECT_EQ(mesh.getPosSize(), 0);
}

TEST(MQODamagedFileTest, CutsAndFlippedBytesFailCleanly) {
  const std::string text = kDocument;
  TempFolder folder;
  ErrorCapture capture;
  forEachDamagedCopy(text, 5, 11u, 4, [&](const std::string& damaged, std::size_t cut) {
    nq_IndexFaceSet mesh;
    mesh.makeBlock(1, 1, 1);
    if (!mesh.readMQOFile(folder.write("cut.mqo", damaged), "body")) {
      EXPECT_EQ(mesh.getPosSize(), 8) << cut;
    }
    nq_Image image(64, 64);
    nq_IFSTexture texture(&image);
    texture.readMQOData(damaged, "body");
  });
}

}  // namespace
