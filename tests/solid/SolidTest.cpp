#include <gtest/gtest.h>

#include <functional>

#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/Solid.h>
#include <support/ErrorCapture.h>

#include "SolidTestShapes.h"

namespace {

const std::vector<nq_Vector> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(Solid, KindStoreAndPalette) {
  nq_Solid s;
  EXPECT_EQ(s.getObjectKind(), NQ_OBJ_SOLID);
  EXPECT_NE(s.getDataBase(), nullptr);
  EXPECT_NE(s.getPaletteData(), nullptr);
  EXPECT_TRUE(s.isEmpty());
}

TEST(Solid, MakeIFSetWithMaterialsAndBase) {
  nq_Solid s;
  const std::vector<std::vector<int>> faces = {{1, 2, 3}, {1, 3, 4}};
  const std::vector<int> materials = {4, 7};
  // Without a palette the material list is not applied.
  ASSERT_TRUE(s.makeIFSet(&kSquare, &faces, &materials, 0));
  EXPECT_EQ(s.GetLData(2)->getMaterialID(), -1);
  s.pushPalette(nq_Material());
  ASSERT_TRUE(s.makeIFSet(&kSquare, &faces, &materials, 1));
  EXPECT_EQ(s.GetLData(1)->getMaterialID(), 4);
  EXPECT_EQ(s.GetLData(2)->getMaterialID(), 7);
  EXPECT_EQ(s.GetENum(), 5);  // shared diagonal
  EXPECT_EQ(s.loopList().size(), 2);

  const std::vector<std::vector<int>> zeroBased = {{0, 1, 2}, {0, 2, 3}};
  ASSERT_TRUE(s.makeIFSet(kSquare, zeroBased, 0));
  EXPECT_EQ(s.GetVNum(), 4);  // replaces, does not add
  EXPECT_EQ(s.GetLNum(), 2);
  EXPECT_TRUE(s.checkDB());

  ErrorCapture errors;
  EXPECT_FALSE(s.makeIFSet(kSquare, zeroBased, 1));  // index 0 is not a vertex then
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(s.vertexList().size(), 0);
  EXPECT_FALSE(s.makeIFSet(nullptr, &faces));
}

TEST(Solid, CloneCompareClear) {
  nq_Solid a, b;
  a.makeSphere(2, 1);
  a.pushPalette(nq_Material());
  EXPECT_FALSE(b.compareShape(&a));
  b.cloneShape(&a);
  EXPECT_TRUE(b.compareShape(&a));
  EXPECT_TRUE(b.checkDB());
  EXPECT_EQ(b.loopList().size(), 0);  // caches dropped: rebuilt on demand
  b.ensureLoopList();
  EXPECT_EQ(b.loopList().size(), 32);
  b.moveVertex(b.GetVData(3), {5, 5, 5});
  EXPECT_FALSE(b.compareShape(&a));
  EXPECT_FALSE(b.compareShape(nullptr));

  a.allClear(false);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(a.getPaletteSize(), 1);
  a.allClear();
  EXPECT_EQ(a.getPaletteSize(), 0);
  EXPECT_EQ(a.makeVertex({0, 0, 0})->getID(), 1);
}

// The commands recorded before a store is rebuilt or replaced refer to elements that are gone:
// undo must not take them back on the new store (a moved vertex would move a vertex of the
// new body). What the rebuild itself records with the history on stays (makePoints makes its
// points one by one).
TEST(Solid, RebuildingTheStoreDropsTheRecordedCommands) {
  nq_Solid other;
  other.makeSphere(4, 2.0);
  const std::vector<std::vector<int>> faces = {{1, 2, 3}, {1, 3, 4}};
  const struct {
    const char* name;
    std::function<void(nq_Solid&)> rebuild;
    int recorded;
  } cases[] = {
      {"makeIFSet", [&](nq_Solid& s) { s.makeIFSet(&kSquare, &faces, nullptr, 0); }, 0},
      {"makeBlock", [](nq_Solid& s) { s.makeBlock(1, 2, 3); }, 0},
      {"cloneShape", [&](nq_Solid& s) { s.cloneShape(&other); }, 0},
      {"allClear", [](nq_Solid& s) { s.allClear(); }, 0},
      {"makePoints", [](nq_Solid& s) { s.makePoints(4, kSquare.data()); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nq_Solid s;
    s.setHistoryMode(true);
    s.moveVertex(s.makeVertex(nq_Vector(7, 7, 7)), nq_Vector(8, 8, 8));
    c.rebuild(s);
    EXPECT_TRUE(s.getHistoryMode());
    EXPECT_EQ(s.getHistory().GetComIndex(), c.recorded - 1);
    nq_Solid before;
    before.cloneShape(&s);
    s.undo();
    if (c.recorded == 0) {
      EXPECT_TRUE(s.compareShape(&before)) << "nothing to take back";
    } else {
      EXPECT_EQ(s.GetVNum(), 0) << "the rebuild's own commands taken back";
    }
    EXPECT_TRUE(s.checkDB());
  }
}

TEST(Solid, PositionArrayFollowsTheVertices) {
  nq_Solid s;
  s.makeBlock(2, 2, 2);
  const std::vector<nq_FVector>& p = s.getPositionArray();
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ(p[0].x, 1.0f);
  s.moveVertex(s.GetVData(1), {3, 0, 0});
  EXPECT_EQ(s.getPositionArray()[0].x, 3.0f);
  nq_Vertex* v = s.separateEdge(s.GetEData(1));
  ASSERT_EQ(s.getPositionArray().size(), 9u);
  EXPECT_EQ(s.getPositionArray()[8].y, static_cast<float>(v->getPosition().y));
}

TEST(Solid, FileEntryPointsReportUntilAFormatIsInstalled) {
  nq_Solid s;
  s.makeBlock(1, 1, 1);
  ErrorCapture errors;
  EXPECT_FALSE(s.readData("x.nqd", 0));
  EXPECT_REPORT(errors, "nq_Solid", "readData", 1, "Format Not Supported.");
  EXPECT_FALSE(s.readSTLFile("x.stl"));
  EXPECT_REPORT(errors, "nq_ParserData", "readSTLFile", 1, "Format Not Supported.");
  EXPECT_EQ(s.GetVNum(), 8);
}

TEST(Solid, PutSolidFromAMesh) {
  nq_IndexFaceSet mesh;
  nq_Solid s;
  EXPECT_FALSE(mesh.putSolid(&s));  // not built
  ASSERT_TRUE(mesh.makeBlock(2, 2, 2));
  EXPECT_FALSE(mesh.putSolid(nullptr));
  ASSERT_TRUE(mesh.putSolid(&s));
  EXPECT_EQ(s.GetVNum(), 8);
  EXPECT_EQ(s.GetENum(), 12);
  EXPECT_EQ(s.GetLNum(), 6);
  EXPECT_TRUE(s.checkDB());
  EXPECT_TRUE(normalsPointOutward(s, {0, 0, 0}));

  nq_IndexFaceSet sphere;
  sphere.makeSphere(3, 1);
  ASSERT_TRUE(sphere.putSolid(&s));
  EXPECT_EQ(s.GetLNum(), sphere.getFaceSize());
  EXPECT_EQ(eulerCharacteristic(s), 2);
}

}  // namespace
