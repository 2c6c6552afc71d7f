// Reading and writing through the viewer's content: every readable test file, the counts,
// the merged mesh of a several-object document, a store's loops as a mesh and clear failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nq/appearance/Material.h>
#include <nq/fileio/BVHMotion.h>
#include <nq/solid/Solid.h>

#include "viewer/Content.h"
#include "viewer/Convert.h"
#include "viewer/MeshMerge.h"
#include "viewer/Skeleton.h"
#include "viewer/SkinPlayer.h"

namespace {

namespace fs = std::filesystem;
using nqview::Format;

std::string data(const std::string& name) { return std::string(NQ_TEST_DATA_DIR) + "/" + name; }

class ViewerContent : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nqview_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }

  fs::path dir_;
};

TEST_F(ViewerContent, EveryPyramidFileGivesItsVerticesAndFaces) {
  for (const char* name : {"pyramid.nqd", "pyramid.stl", "pyramid.smf", "pyramid.hrc",
                           "pyramid.rds", "pyramid.srf", "pyramid.mqo"}) {
    nqview::Content content;
    std::string error;
    const std::string file = data(std::string("viewer/") + name);
    ASSERT_TRUE(nqview::readContent(file, nqview::formatFromPath(file), content, error))
        << name << ": " << error;
    EXPECT_EQ(content.vertexCount(), 5) << name;
    EXPECT_EQ(content.faceCount(), 6) << name;
  }
  nqview::Content mqo;
  std::string error;
  ASSERT_TRUE(nqview::readContent(data("viewer/pyramid.mqo"), Format::MQO, mqo, error));
  EXPECT_EQ(mqo.materialCount(), 1);
}

TEST_F(ViewerContent, MotionFileGivesASkeletonThatPlays) {
  nqview::Content content;
  std::string error;
  ASSERT_TRUE(nqview::readContent(data("viewer/walk.bvh"), Format::BVH, content, error)) << error;
  ASSERT_TRUE(content.motion);
  EXPECT_TRUE(content.meshes.empty());
  EXPECT_EQ(content.motion->getJointNum(), 7);
  EXPECT_EQ(content.motion->getFrameNum(), 4);
  const nqview::Sphere bounds = nqview::motionBounds(*content.motion);
  EXPECT_GT(bounds.radius, 10.0);
  EXPECT_EQ(content.motion->getCurrentFrame(), 0);
  nqview::Skeleton skeleton(*content.motion, bounds.radius);
  // Seven balls, six bars (every joint but the root has a parent) and three to the end sites.
  EXPECT_EQ(content.motion->getEndSiteNum(), 3);
  EXPECT_EQ(skeleton.models().size(), 16u);
  const nq_Model* head = content.motion->getJointModel("Head");
  EXPECT_EQ(skeleton.jointOf(head), 2);
  EXPECT_EQ(skeleton.jointOf(nullptr), -1);
  int bars = 0;
  for (const nq_Model* model : skeleton.models()) {
    ASSERT_NE(model->getShape(), nullptr);
    if (skeleton.jointOf(model) < 0) {
      ++bars;
      EXPECT_NE(model->getParent(), nullptr);
    }
  }
  EXPECT_EQ(bars, 9);
  // A frame moves the root, and the bars ride along with their joints.
  const nq_Vector before = head->getGlobalPosition();
  content.motion->setFrame(1);
  EXPECT_GT((head->getGlobalPosition() - before).length(), 0.1);
}

TEST_F(ViewerContent, BarRunsFromTheOriginToItsEndWithOutwardFaces) {
  nq_IndexFaceSet bar;
  ASSERT_TRUE(nqview::makeBar(bar, nq_Vector(0, 0, 10), 1.0));
  EXPECT_EQ(bar.getPosSize(), 8);
  EXPECT_EQ(bar.getFaceSize(), 6);
  bar.updateFaceNormals();
  const nq_Vector centre(0, 0, 5);
  for (int f = 0; f < bar.getFaceSize(); ++f) {
    const nq_Vector corner = bar.getPosVec(bar.getFaceData(f, 0));
    EXPECT_GT(bar.getPNorm(f) * (corner - centre), 0.0) << "face " << f;
  }
  EXPECT_FALSE(nqview::makeBar(bar, nq_Vector(), 1.0));
}

TEST_F(ViewerContent, SeveralObjectsAreShownApartAndWrittenAsOne) {
  const std::string doc = write("two.mqo",
      "Metasequoia Document\nFormat Text Ver 1.0\n"
      "Material 2 {\n\"a\" col(1 0 0 1)\n\"b\" col(0 0 1 1)\n}\n"
      "Object \"tri\" {\n\tvertex 3 {\n0 0 0\n1 0 0\n0 1 0\n}\n\tface 1 {\n3 V(0 1 2) M(0)\n}\n}\n"
      "Object \"quad\" {\n\tvertex 4 {\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n}\n"
      "\tface 1 {\n4 V(0 1 2 3) M(1)\n}\n}\n");
  const nqview::MQOChunks chunks = nqview::splitMQO(doc);
  ASSERT_EQ(chunks.objects.size(), 2u);
  EXPECT_EQ(chunks.objects[0].first, "tri");
  EXPECT_EQ(chunks.objects[1].first, "quad");
  EXPECT_EQ(chunks.objects[1].second.rfind("Object \"quad\" {\n", 0), 0u);
  EXPECT_EQ(chunks.materials, "Material 2 {\n\"a\" col(1 0 0 1)\n\"b\" col(0 0 1 1)\n}\n");
  nqview::Content content;
  std::string error;
  ASSERT_TRUE(nqview::readContent(doc, Format::MQO, content, error)) << error;
  ASSERT_EQ(content.meshes.size(), 2u);
  EXPECT_EQ(content.vertexCount(), 7);
  // The second object, read from its own chunk, keeps the document's materials.
  EXPECT_EQ(content.meshes[1]->getPaletteSize(), 2);
  EXPECT_EQ(content.meshes[1]->getElemMaterialID(0), 1);

  EXPECT_EQ(content.materialCount(), 2);
  nq_IndexFaceSet merged;
  ASSERT_TRUE(nqview::mergeMeshes(content.meshes, true, merged, error)) << error;
  EXPECT_EQ(merged.getPosSize(), 7);
  // One palette for all: the quad's halves keep material 1.
  EXPECT_EQ(merged.getPaletteSize(), 2);
  EXPECT_EQ(merged.getElemMaterialID(0), 0);
  EXPECT_EQ(merged.getElemMaterialID(2), 1);
  // Palettes of their own go one after the other.
  nq_IndexFaceSet apart;
  ASSERT_TRUE(nqview::mergeMeshes(content.meshes, false, apart, error)) << error;
  EXPECT_EQ(apart.getPaletteSize(), 4);
  EXPECT_EQ(apart.getElemMaterialID(2), 3);
  // A triangle and a quadrilateral make three triangles.
  EXPECT_EQ(merged.getFaceSize(), 3);
  EXPECT_EQ(merged.getCornerCount(), 3);
  EXPECT_EQ(merged.getPosVec(merged.getFaceData(1, 0)).z, 1.0);

  ASSERT_TRUE(nqview::writeContent(content, path("one.stl"), Format::STL, error)) << error;
  nqview::Content back;
  ASSERT_TRUE(nqview::readContent(path("one.stl"), Format::STL, back, error)) << error;
  EXPECT_EQ(back.faceCount(), 3);
  EXPECT_EQ(back.vertexCount(), 7);
}

TEST_F(ViewerContent, FailuresSayWhy) {
  const struct {
    std::string file;
    Format format;
    const char* error;
  } cases[] = {
      {"missing.stl", Format::STL, "nq_STLParser::read: File Open Error."},
      {"bad.stl", Format::STL, "nq_STLParser::read: Format Error."},
      {"bad.mqo", Format::MQO, "nq_MQOParser::read: Format Error."},
      {"empty.bvh", Format::BVH, "nq_BVHMotion::read: Format Error."},
      {"a.obj", Format::UNKNOWN, "unknown file kind; readable are native text (.nqd)"},
  };
  write("bad.stl", "not a mesh\n");
  write("bad.mqo", "Metasequoia Document\nFormat Text Ver 9\n");
  write("empty.bvh", "");
  for (const auto& c : cases) {
    nqview::Content content;
    std::string error;
    EXPECT_FALSE(nqview::readContent(path(c.file), c.format, content, error)) << c.file;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.file << ": " << error;
    EXPECT_TRUE(content.empty());
  }
}

TEST_F(ViewerContent, ADataFileIsKnownByItsContentWhateverItsName) {
  fs::copy_file(data("viewer/pyramid.nqd"), path("store.data"));
  write("notes.data", "just text\n");
  std::FILE* quiet = std::tmpfile();
  ASSERT_NE(quiet, nullptr);
  nqview::Content content;
  EXPECT_TRUE(nqview::loadFile(path("store.data"), false, content, quiet, quiet));
  EXPECT_EQ(content.faceCount(), 6);
  EXPECT_FALSE(nqview::loadFile(path("notes.data"), false, content, quiet, quiet));
  std::fclose(quiet);
}

TEST_F(ViewerContent, WritingNeedsAWritableFormatAndAMesh) {
  nqview::Content content;
  std::string error;
  EXPECT_FALSE(nqview::writeContent(content, path("a.stl"), Format::STL, error));
  EXPECT_EQ(error, "the input holds no mesh to write");
  EXPECT_FALSE(nqview::writeContent(content, path("a.smf"), Format::SMF, error));
  EXPECT_EQ(error.rfind("cannot write this kind of file; writable are native text (.nqd)", 0), 0u) << error;
  ASSERT_TRUE(nqview::readContent(data("viewer/pyramid.stl"), Format::STL, content, error));
  EXPECT_FALSE(nqview::writeContent(content, path("no/folder/a.stl"), Format::STL, error));
  EXPECT_EQ(error, "cannot write " + path("no/folder/a.stl"));
}

TEST_F(ViewerContent, ConvertPrintsProgressAndAMessageOnFailure) {
  std::FILE* progress = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  ASSERT_TRUE(progress && errors);
  EXPECT_EQ(nqview::convertFile(data("viewer/pyramid.smf"), path("p.dxf"), true, progress,
                                errors),
            0);
  EXPECT_EQ(nqview::convertFile(path("none.stl"), path("q.dxf"), false, progress, errors), 1);
  auto text = [](std::FILE* f) {
    std::rewind(f);
    std::string all;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, f)) all += buffer;
    std::fclose(f);
    return all;
  };
  const std::string shown = text(progress);
  EXPECT_NE(shown.find("reading pyramid.smf: 100%"), std::string::npos) << shown;
  EXPECT_NE(shown.find("writing p.dxf: "), std::string::npos) << shown;
  const std::string said = text(errors);
  EXPECT_NE(said.find("nqview: cannot read " + path("none.stl") +
                      ": nq_STLParser::read: File Open Error."),
            std::string::npos)
      << said;
  EXPECT_TRUE(fs::exists(path("p.dxf")));
  EXPECT_FALSE(fs::exists(path("q.dxf")));
}

}  // namespace

namespace {

TEST(ViewerStoreMesh, LoopsBecomeFacesAndBrokenCyclesAreLeftOut) {
  nq_IndexFaceSet block;
  ASSERT_TRUE(block.makeBlock(2, 2, 2));
  nq_Solid solid;
  ASSERT_TRUE(block.putSolid(&solid));
  nq_DataBase& store = *solid.getDataBase();
  nq_IndexFaceSet mesh;
  std::string error;
  ASSERT_TRUE(nqview::meshFromStore(store, nq_Palette(), mesh, error)) << error;
  EXPECT_EQ(mesh.getPosSize(), 8);
  EXPECT_EQ(mesh.getFaceSize(), 6);
  EXPECT_EQ(mesh.getCornerCount(), 4);

  // A loop whose cycle never comes back to its first half is skipped, not walked for ever.
  nq_Loop* loop = store.GetLData(1);
  ASSERT_NE(loop, nullptr);
  nq_Half* first = loop->getOneHalf();
  nq_Half* second = first->getNext();
  nq_Half* restore = second->getNext();
  second->setNext(second);
  nq_IndexFaceSet broken;
  ASSERT_TRUE(nqview::meshFromStore(store, nq_Palette(), broken, error)) << error;
  EXPECT_EQ(broken.getFaceSize(), 5);
  second->setNext(restore);

  nq_DataBase empty;
  EXPECT_FALSE(nqview::meshFromStore(empty, nq_Palette(), mesh, error));
  EXPECT_EQ(error, "there is no face to show");
}

}  // namespace

namespace {

TEST(ViewerSkin, ADirectXSkinPlaysItsKeyRangeInALoop) {
  nqview::Content content;
  std::string error;
  ASSERT_TRUE(nqview::readContent(data("fileio/arm.x"), Format::DIRECTX, content, error)) << error;
  nq_IndexFaceSet& arm = *content.meshes.front();
  nqview::SkinPlayer player(arm);
  ASSERT_TRUE(player.playing());
  EXPECT_DOUBLE_EQ(player.firstKey(), 0.0);
  EXPECT_DOUBLE_EQ(player.lastKey(), 10.0);
  EXPECT_DOUBLE_EQ(player.keyTime(nqview::SkinPlayer::kLoopSeconds / 2), 5.0);
  EXPECT_DOUBLE_EQ(player.keyTime(nqview::SkinPlayer::kLoopSeconds * 1.25), 2.5);
  // Halfway the shoulder has turned the forearm's far corner away from its rest place.
  const nq_Vector rest = arm.getPosVec(2);
  player.advance(nqview::SkinPlayer::kLoopSeconds / 2);
  EXPECT_GT((arm.getPosVec(2) - rest).length(), 0.5);
  // The swept sphere holds the rest pose and the turned one, and leaves the arm at rest.
  const nq_Vector turned = arm.getPosVec(2);
  const nqview::Sphere swept = player.sweptBounds();
  EXPECT_LE((rest - swept.centre).length(), swept.radius + 1e-6);
  EXPECT_LE((turned - swept.centre).length(), swept.radius + 1e-6);
  EXPECT_GT(swept.radius, nqview::boundingSphere(arm).radius);
  EXPECT_LT((arm.getPosVec(2) - rest).length(), 1e-6);

  nq_IndexFaceSet plain;
  ASSERT_TRUE(plain.makeBlock(1, 1, 1));
  EXPECT_FALSE(nqview::SkinPlayer(plain).playing());
}

}  // namespace
