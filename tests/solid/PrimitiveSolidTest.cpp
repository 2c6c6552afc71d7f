#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nq/solid/Solid.h>

#include "SolidTestShapes.h"

namespace {

void expectNear(const nq_Vector& a, const nq_Vector& b) {
  EXPECT_NEAR(a.x, b.x, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
  EXPECT_NEAR(a.z, b.z, 1e-12);
}

nq_Vector at(const nq_Solid& s, int id) { return s.GetVData(id)->getPosition(); }

struct PrimitiveCase {
  const char* name;
  std::function<bool(nq_Solid&)> make;
  int vertices, edges, loops;
  nq_Vector inside;
};

TEST(PrimitiveSolid, CountsClosednessAndOutwardNormals) {
  const PrimitiveCase cases[] = {
      {"block", [](nq_Solid& s) { return s.makeBlock(2, 4, 6); }, 8, 12, 6, {0, 0, 0}},
      {"sphere 1", [](nq_Solid& s) { return s.makeSphere(1, 2); }, 6, 12, 8, {0, 0, 0}},
      {"sphere 2", [](nq_Solid& s) { return s.makeSphere(2, 2); }, 26, 56, 32, {0, 0, 0}},
      {"prism", [](nq_Solid& s) { return s.makePrism(5, 1, 2, 3); }, 12, 30, 20, {0, 0, -1.5}},
      {"cone", [](nq_Solid& s) { return s.makeCone(4, 1, 2); }, 6, 12, 8, {0, 0, -0.5}},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    nq_Solid s;
    ASSERT_TRUE(c.make(s));
    EXPECT_EQ(s.GetVNum(), c.vertices);
    EXPECT_EQ(s.GetENum(), c.edges);
    EXPECT_EQ(s.GetLNum(), c.loops);
    EXPECT_EQ(s.GetHNum(), 2 * c.edges);
    EXPECT_EQ(eulerCharacteristic(s), 2);
    EXPECT_TRUE(s.checkDB());
    EXPECT_TRUE(linksConsistent(s));
    for (nq_Half* h = s.GetNextH(nullptr); h; h = s.GetNextH(h)) EXPECT_NE(h->getLoop(), nullptr);
    EXPECT_TRUE(normalsPointOutward(s, c.inside));
    EXPECT_EQ(s.loopList().size(), c.loops);  // draw caches rebuilt
  }
}

TEST(PrimitiveSolid, SphereBandsAreQuadrilaterals) {
  nq_Solid s;
  ASSERT_TRUE(s.makeSphere(2, 1));
  int triangles = 0, quads = 0;
  for (nq_Loop* l = s.GetNextL(nullptr); l; l = s.GetNextL(l)) {
    (s.getVNumOnL(l) == 3 ? triangles : quads) += 1;
  }
  EXPECT_EQ(triangles, 16);
  EXPECT_EQ(quads, 16);
  expectNear(at(s, 1), {0, 1, 0});
  expectNear(at(s, 26), {0, -1, 0});
  expectNear(at(s, 2), {std::sin(M_PI / 4), std::cos(M_PI / 4), 0});
}

TEST(PrimitiveSolid, CircleIsAnOpenDiscFacingUp) {
  nq_Solid s;
  ASSERT_TRUE(s.makeCircle(1, 2));
  EXPECT_EQ(s.GetVNum(), 5);
  EXPECT_EQ(s.GetLNum(), 4);
  EXPECT_TRUE(s.checkDB());
  EXPECT_TRUE(linksConsistent(s));
  int rim = 0;
  for (nq_Half* h = s.GetNextH(nullptr); h; h = s.GetNextH(h)) rim += h->getLoop() ? 0 : 1;
  EXPECT_EQ(rim, 4);
  for (nq_Loop* l = s.GetNextL(nullptr); l; l = s.GetNextL(l)) {
    expectNear(*l->getNormal(), {0, 0, 1});
  }
  expectNear(at(s, 3), {0, 2, 0});

  s.setCircleDivide(1);  // same division: nothing happens
  EXPECT_EQ(s.GetVNum(), 5);
  s.setCircleDivide(2);
  EXPECT_EQ(s.GetVNum(), 9);
  EXPECT_EQ(s.GetLNum(), 8);
  expectNear(at(s, 2), {2, 0, 0});
}

TEST(PrimitiveSolid, ConeLayout) {
  nq_Solid s;
  ASSERT_TRUE(s.makeCone(4, 1, 2));
  const nq_Vector expected[] = {{0, 0, 0},  {0, 0, -2}, {1, 0, 0},
                                {0, 1, 0},  {-1, 0, 0}, {0, -1, 0}};
  for (int i = 0; i < 6; ++i) expectNear(at(s, i + 1), expected[i]);
}

TEST(PrimitiveSolid, BlockResizers) {
  nq_Solid s;
  s.makeBlock(2, 4, 6);
  expectNear(at(s, 1), {1, 2, 3});
  s.setBlockSize(4, 4, 6);
  expectNear(at(s, 1), {2, 2, 3});
  expectNear(at(s, 8), {-2, -2, -3});
  s.setBlockSize(10, 2);
  expectNear(at(s, 1), {2, 2, 5});
  s.setBlockScale(0.5, 0);
  expectNear(at(s, 1), {1, 2, 5});
  s.setBlockScale(2, 1, 0.2);
  expectNear(at(s, 1), {2, 2, 1});
  s.setBlockScale(3);
  expectNear(at(s, 1), {6, 6, 3});
  EXPECT_TRUE(s.checkDB());

  nq_Solid cone;
  cone.makeCone(4, 1, 2);
  cone.setBlockSize(9, 9, 9);  // not a block: nothing happens
  expectNear(at(cone, 3), {1, 0, 0});
}

TEST(PrimitiveSolid, RoundResizers) {
  nq_Solid circle;
  circle.makeCircle(2, 1);
  circle.setCircleRadius(3);
  expectNear(at(circle, 2), {3, 0, 0});
  expectNear(at(circle, 1), {0, 0, 0});
  circle.setCircleScale(0.5);
  expectNear(at(circle, 4), {0, 1.5, 0});

  nq_Solid sphere;
  sphere.makeSphere(2, 1);
  sphere.setSphereRadius(4);
  expectNear(at(sphere, 1), {0, 4, 0});
  sphere.setSphereScale(0.5);
  expectNear(at(sphere, 26), {0, -2, 0});
  sphere.setSphereDivide(1);
  EXPECT_EQ(sphere.GetVNum(), 6);
  expectNear(at(sphere, 1), {0, 2, 0});
}

TEST(PrimitiveSolid, PrismAndConeResizers) {
  nq_Solid prism;
  prism.makePrism(4, 1, 2, 3);  // vertices: 1, ring 2..5, top centre 6, ring 7..10
  prism.setPrismTopRadius(5);
  expectNear(at(prism, 7), {5, 0, -3});
  expectNear(at(prism, 8), {0, 5, -3});
  prism.setPrismBottomRadius(4);
  expectNear(at(prism, 3), {0, 4, 0});
  prism.setPrismHeight(7);
  expectNear(at(prism, 6), {0, 0, -7});
  expectNear(at(prism, 9), {-5, 0, -7});
  expectNear(at(prism, 5), {0, -4, 0});
  prism.setPrismDivide(6);
  EXPECT_EQ(prism.GetVNum(), 14);
  expectNear(at(prism, 2), {4, 0, 0});
  expectNear(at(prism, 9), {5, 0, -7});  // ring 2..7, top centre 8, ring 9..14
  EXPECT_TRUE(prism.checkDB());

  nq_Solid cone;
  cone.makeCone(4, 1, 2);
  cone.setConeRadius(3);
  expectNear(at(cone, 4), {0, 3, 0});
  cone.setConeHeight(5);
  expectNear(at(cone, 2), {0, 0, -5});
  cone.setConeDivide(8);
  EXPECT_EQ(cone.GetVNum(), 10);
  expectNear(at(cone, 3), {3, 0, 0});
  expectNear(at(cone, 2), {0, 0, -5});
}

TEST(PrimitiveSolid, DivideChangesNeedTheirLayout) {
  nq_Solid small;
  small.makeCone(4, 1, 2);  // 6 vertices: too few for a prism
  small.setPrismDivide(8);
  EXPECT_EQ(small.GetVNum(), 6);
  nq_Solid tiny;
  tiny.setPoints({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}});
  tiny.setConeDivide(8);
  EXPECT_EQ(tiny.GetVNum(), 4);
}

TEST(PrimitiveSolid, ResizersAreRecordedInTheHistory) {
  nq_Solid s;
  s.makeBlock(2, 2, 2);
  s.setHistoryMode(true);
  s.setBlockScale(2);
  expectNear(at(s, 1), {2, 2, 2});
  EXPECT_TRUE(s.undo());
  expectNear(at(s, 1), {1, 1, 1});
}

TEST(PrimitiveSolid, NothingWithoutAStoreOrWithABadDivision) {
  nq_Modify bare;
  EXPECT_FALSE(bare.makeBlock(1, 1, 1));
  EXPECT_FALSE(bare.makeSphere(2, 1));
  nq_Solid s;
  EXPECT_FALSE(s.makeSphere(0, 1));
  EXPECT_FALSE(s.makeCone(2, 1, 1));
  EXPECT_TRUE(s.isEmpty());
}

}  // namespace
