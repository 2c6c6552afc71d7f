#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <nq/framework/Guide.h>
#include <nq/scene/Scene.h>

namespace {

// Where the model puts a point of its shape.
nq_Vector placed(const nq_Model& model, nq_Vector p) {
  p *= model.getGlobalMatrix();
  return p;
}

// Positions of the grid line's lines parallel to z (their x) and to x (their z), in grid units.
void gridCoordinates(const nq_Line& grid, std::set<double>& xs, std::set<double>& zs) {
  for (nq_Edge* e = grid.GetNextE(nullptr); e; e = grid.GetNextE(e)) {
    const nq_Vector a = e->getLeft()->getVertex()->getPosition();
    const nq_Vector b = e->getRight()->getVertex()->getPosition();
    EXPECT_EQ(a.y, 0.0);
    if (a.x == b.x) xs.insert(a.x);
    if (a.z == b.z) zs.insert(a.z);
  }
}

TEST(Guide, DefaultsTwentyDivisionsOfFive) {
  nqut_Guide guide;
  EXPECT_EQ(guide.getGridDivisions(), 20);
  EXPECT_EQ(guide.getGridScale(), 5.0);
  EXPECT_EQ(guide.getGridLine().GetENum(), 42);
  std::set<double> xs, zs;
  gridCoordinates(guide.getGridLine(), xs, zs);
  EXPECT_EQ(xs.size(), 21u);
  EXPECT_EQ(*xs.begin(), -10.0);
  EXPECT_EQ(*zs.rbegin(), 10.0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(guide.getGridModel(i).getShape(), &guide.getGridLine());
    EXPECT_EQ(guide.getGridModel(i).getLineWidth(), 1.0);
    EXPECT_EQ(guide.getAxisModel(i).getLineWidth(), 4.0);
  }
  // The axes reach the grid's edge: 10 cells of 5.
  const nq_Vector tip = placed(guide.getAxisModel(0), nq_Vector(1, 0, 0));
  EXPECT_NEAR(tip.x, 50.0, 1e-9);
  const nq_Color* red = guide.getAxisModel(0).getLineColor();
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->getR(), 1.0f);
  EXPECT_EQ(red->getG(), 0.0f);
  EXPECT_EQ(guide.getAxisModel(2).getLineColor()->getB(), 1.0f);
}

TEST(Guide, GridPlanesAreTurnedIntoXYAndYZ) {
  nqut_Guide guide;
  const nq_Vector alongZ(0, 0, 1);  // a grid direction in the XZ plane
  const nq_Vector alongX(1, 0, 0);
  const nq_Vector xy = placed(guide.getGridModel(1), alongZ);
  EXPECT_NEAR(std::fabs(xy.z), 0.0, 1e-9) << "pitched into the XY plane";
  const nq_Vector yz = placed(guide.getGridModel(2), alongX);
  EXPECT_NEAR(std::fabs(yz.x), 0.0, 1e-9) << "banked into the YZ plane";
}

TEST(Guide, DivisionsAndScale) {
  nqut_Guide guide;
  guide.setGridDivisions(4);
  EXPECT_EQ(guide.getGridLine().GetENum(), 10);  // 2 (n + 1) segments
  std::set<double> xs, zs;
  gridCoordinates(guide.getGridLine(), xs, zs);
  EXPECT_EQ(xs, (std::set<double>{-2, -1, 0, 1, 2}));  // times 5: -10, -5, 0, 5, 10
  EXPECT_EQ(zs, xs);
  EXPECT_NEAR(placed(guide.getAxisModel(1), nq_Vector(0, 1, 0)).y, 10.0, 1e-9);
  EXPECT_NEAR(placed(guide.getGridModel(0), nq_Vector(2, 0, 0)).x, 10.0, 1e-9);

  guide.setGridScale(0.0);  // ignored
  guide.setGridDivisions(0);
  guide.setGridDivisions(-3);
  EXPECT_EQ(guide.getGridScale(), 5.0);
  EXPECT_EQ(guide.getGridDivisions(), 4);
  guide.setGridScale(2.0);
  EXPECT_NEAR(placed(guide.getAxisModel(2), nq_Vector(0, 0, 1)).z, 4.0, 1e-9);

  guide.setGridDivisions(3);  // odd: lines from -1 to 2, each spanning -1 .. 1
  xs.clear();
  zs.clear();
  gridCoordinates(guide.getGridLine(), xs, zs);
  EXPECT_EQ(xs, (std::set<double>{-1, 0, 1, 2}));
}

TEST(Guide, AddToSceneByBits) {
  nqut_Guide guide;
  nq_Scene scene;
  guide.addToScene(&scene, 0);
  EXPECT_TRUE(scene.getModels().empty());
  guide.addToScene(&scene, 15 | 64 | 128);
  EXPECT_EQ(scene.getModels(),
            (std::vector<nq_Model*>{&guide.getAxisModel(0), &guide.getAxisModel(1),
                                    &guide.getAxisModel(2), &guide.getGridModel(0)}));
  nq_Scene other;
  guide.addToScene(&other, 16 | 32);
  EXPECT_EQ(other.getModels(),
            (std::vector<nq_Model*>{&guide.getGridModel(1), &guide.getGridModel(2)}));
  guide.addToScene(nullptr, 63);
}

}  // namespace
