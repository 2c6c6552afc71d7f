#include <gtest/gtest.h>

#include <nq/solid/Line.h>
#include <support/ErrorCapture.h>

#include "SolidTestShapes.h"

namespace {

const std::vector<nq_Vector> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(Modify, PolygonNeedsThreePositions) {
  nq_Solid s;
  EXPECT_EQ(s.makePolygon({{0, 0, 0}, {1, 0, 0}}), nullptr);
  EXPECT_TRUE(s.isEmpty());
}

TEST(Modify, CounterClockwiseSquareFacesUp) {
  nq_Solid s;
  nq_Loop* l = s.makePolygon(kSquare);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(s.getVNumOnL(l), 4);
  const nq_Vector* n = l->getNormal();
  ASSERT_NE(n, nullptr);
  EXPECT_NEAR(n->z, 1.0, 1e-12);
  // The cycle runs in input order (from the loop's one half, which leaves vertex 3).
  std::vector<int> ids;
  for (nq_Vertex* v : s.getAllVOnL(l)) ids.push_back(v->getID());
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 1, 2}));
  EXPECT_TRUE(linksConsistent(s));
  // clearFirst replaces it; openPath leaves a chain without a loop.
  EXPECT_EQ(s.makePolygon(kSquare, true, true), nullptr);
  EXPECT_EQ(s.GetVNum(), 4);
  EXPECT_EQ(s.GetENum(), 3);
  EXPECT_EQ(s.GetLNum(), 0);
}

TEST(Modify, PushPolygonVertexGrowsAPolygonOrAChain) {
  nq_Solid closed;
  for (const nq_Vector& p : kSquare) EXPECT_TRUE(closed.pushPolygonVertex(p));
  EXPECT_EQ(closed.GetVNum(), 4);
  EXPECT_EQ(closed.GetENum(), 4);
  ASSERT_EQ(closed.GetLNum(), 1);
  EXPECT_NEAR(closed.GetLData(1)->getNormal()->z, 1.0, 1e-12);

  nq_Solid chain;
  for (const nq_Vector& p : kSquare) EXPECT_TRUE(chain.pushPolygonVertex(p, true));
  EXPECT_EQ(chain.GetVNum(), 4);
  EXPECT_EQ(chain.GetENum(), 3);
  EXPECT_EQ(chain.GetLNum(), 0);
  EXPECT_TRUE(linksConsistent(chain));
  EXPECT_EQ(chain.getENumOnV(chain.GetVData(4)), 1);
}

TEST(Modify, PointsAndLines) {
  nq_Solid s;
  s.setPoints(kSquare);
  EXPECT_EQ(s.GetVNum(), 4);
  EXPECT_EQ(s.pushPointVertex({2, 2, 2})->getID(), 5);

  const std::vector<nq_Vector> pairs = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                        {1, 1, 0}, {0, 2, 0}, {1, 2, 0}};
  ASSERT_TRUE(s.setLines(pairs));
  EXPECT_EQ(s.GetVNum(), 6);
  EXPECT_EQ(s.GetENum(), 3);
  nq_Edge* second = s.GetEData(2);
  EXPECT_EQ(second->getLeft()->getVertex()->getID(), 3);
  EXPECT_EQ(second->getRight()->getVertex()->getID(), 4);
  EXPECT_TRUE(s.changeLine(1, {5, 5, 5}, {6, 6, 6}));
  EXPECT_EQ(s.GetVData(3)->getPosition().x, 5);
  EXPECT_EQ(s.GetVData(4)->getPosition().x, 6);
  EXPECT_FALSE(s.changeLine(3, {0, 0, 0}, {0, 0, 0}));
  EXPECT_TRUE(s.setLinePos(2, 1, {9, 9, 9}));
  EXPECT_EQ(s.GetVData(6)->getPosition().x, 9);
  EXPECT_FALSE(s.setLinePos(2, {7, 7, 7}));
  EXPECT_EQ(s.GetVData(3)->getPosition().x, 5);
  EXPECT_TRUE(s.setLinePos(1, {7, 7, 7}));
  EXPECT_EQ(s.GetVData(2)->getPosition().x, 7);
  EXPECT_EQ(s.pushLine({0, 0, 0}, {0, 0, 1})->getID(), 4);
}

TEST(Modify, RemoveVertexInLoopKeepsAClosedBody) {
  nq_Solid s;
  s.makeSphere(2, 1);
  const int loops = s.GetLNum();
  nq_Vertex* v = s.GetVData(10);
  const int degree = s.getENumOnV(v);
  nq_Loop* hole = s.removeVertexInLoop(v);
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(s.GetVNum(), 25);
  EXPECT_EQ(s.GetLNum(), loops - degree + 1);
  EXPECT_EQ(s.getVNumOnL(hole), degree * 2);  // quads around the ring vertex
  EXPECT_TRUE(s.checkDB());
  EXPECT_TRUE(linksConsistent(s));
  EXPECT_EQ(eulerCharacteristic(s), 2);
  EXPECT_EQ(s.removeVertexInLoop(nullptr), nullptr);
}

TEST(Modify, RemoveVertexNeedsNeighboursOfThreeEdges) {
  nq_Solid s;
  s.makePolygon(kSquare);
  EXPECT_EQ(s.removeVertexInLoop(s.GetVData(1)), nullptr);
  EXPECT_EQ(s.GetVNum(), 4);
}

TEST(Modify, ContractEdgeOnClosedTriangulatedBodies) {
  nq_Solid s;
  s.makePrism(8, 1, 1, 2);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const int vertices = s.GetVNum();
    // The first contractable edge from the middle of the ID range.
    nq_Vertex* kept = nullptr;
    const nq_Vector target(0.25, 0.5, -1.0);
    for (nq_Edge* e = s.GetNextE(s.GetEData(s.GetLastE()->getID() / 2)); e && !kept;
         e = s.GetNextE(e)) {
      nq_Vertex* right = e->getRight()->getVertex();
      if (s.ContractEdge(e, target, true)) kept = right;
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(s.GetVNum(), vertices - 1);
    EXPECT_TRUE(s.ExistVertex(kept));
    EXPECT_EQ(kept->getPosition().y, 0.5);
    EXPECT_TRUE(s.checkDB());
    EXPECT_TRUE(linksConsistent(s));
    EXPECT_EQ(eulerCharacteristic(s), 2);
    for (nq_Loop* l = s.GetNextL(nullptr); l; l = s.GetNextL(l)) EXPECT_EQ(s.getVNumOnL(l), 3);
  }
}

TEST(Modify, ContractEdgeAtTheMidpointKeepingTheLeftVertex) {
  nq_Solid s;
  s.makeSphere(1, 1);  // octahedron
  nq_Edge* e = s.GetEData(5);
  nq_Vertex* left = e->getLeft()->getVertex();
  const nq_Vector middle =
      (left->getPosition() + e->getRight()->getVertex()->getPosition()) * 0.5;
  ASSERT_TRUE(s.ContractEdge(e, false));
  EXPECT_TRUE(s.ExistVertex(left));
  EXPECT_NEAR((left->getPosition() - middle).length(), 0.0, 1e-12);
  EXPECT_EQ(s.GetVNum(), 5);
  EXPECT_TRUE(s.checkDB());
  EXPECT_TRUE(linksConsistent(s));
}

TEST(Modify, ContractEdgeRefusesWithoutReport) {
  ErrorCapture errors;
  nq_Solid s;
  // A tetrahedron: contracting any edge would flatten it.
  const std::vector<nq_Vector> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::vector<std::vector<int>> faces = {{1, 3, 2}, {1, 2, 4}, {2, 3, 4}, {3, 1, 4}};
  ASSERT_TRUE(s.makeIFSet(&corners, &faces));
  for (int id = 1; id <= 6; ++id) EXPECT_FALSE(s.ContractEdge(s.GetEData(id), true));
  nq_Solid flat;
  flat.makePolygon(kSquare);
  EXPECT_FALSE(flat.ContractEdge(flat.GetEData(1), true));  // one side has no loop
  EXPECT_FALSE(flat.ContractEdge(nullptr, true));
  EXPECT_TRUE(errors.empty()) << errors.texts();
  EXPECT_EQ(s.GetVNum(), 4);
  EXPECT_TRUE(s.checkDB());
}

TEST(Line, SegmentsAndSetVertex) {
  nq_Line line;
  EXPECT_EQ(line.getObjectKind(), NQ_OBJ_LINE);
  EXPECT_TRUE(line.setVertex(1, {3, 0, 0}));
  EXPECT_EQ(line.GetVNum(), 2);
  EXPECT_EQ(line.GetENum(), 1);
  EXPECT_EQ(line.GetVData(2)->getPosition().x, 3);
  EXPECT_FALSE(line.setVertex(2, {1, 1, 1}));
  EXPECT_EQ(line.GetVNum(), 2);

  nq_Line axes({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(axes.GetENum(), 2);
  EXPECT_EQ(axes.GetLNum(), 0);
  EXPECT_EQ(axes.GetVData(4)->getPosition().y, 1);
}

}  // namespace
