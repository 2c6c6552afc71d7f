// Arguments that would make an edge from a vertex to itself, one halves from the wrong place and
// broken vertex fans: the operations refuse them and leave the store as it was.
#include <gtest/gtest.h>

#include <nq/solid/Operation.h>
#include <support/ErrorCapture.h>

#include "SolidTestUtil.h"

namespace {

const std::vector<nq_Vector> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// A store with its state kept, to see that a refused operation changed nothing.
struct Refusals : ::testing::Test {
  TestSolid s;
  nq_DataBase before;
  ErrorCapture capture;

  void keep() {
    before.copy(s.db);
    capture.clear();
  }
  void expectUnchanged() {
    EXPECT_TRUE(s.db.compare(before));
    EXPECT_TRUE(s.db.Check());
    EXPECT_TRUE(linksConsistent(s));
  }
  // The half arriving at v on the wire edge e.
  static nq_Half* arriving(nq_Edge* e, nq_Vertex* v) {
    return e->getLeft()->getVertex() == v ? e->getRight() : e->getLeft();
  }
};

TEST_F(Refusals, MakeEdge1FromAVertexToItself) {
  nq_Vertex* v = s.makeVertex({0, 0, 0});
  s.setHistoryMode(true);
  keep();
  EXPECT_EQ(s.MakeEdge1(v, v), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "MakeEdge1", 2, "Same Vertex Error.");
  capture.clear();
  EXPECT_EQ(s.makeEdge(v, v), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "MakeEdge1", 2, "Same Vertex Error.");
  EXPECT_EQ(s.getHistory().GetComSize(), 0);
  expectUnchanged();
}

TEST_F(Refusals, MakeEdge3AcrossTwoGapsOfOneVertex) {
  nq_Vertex* a = s.makeVertex({0, 0, 0});
  nq_Vertex* b = s.makeVertex({1, 0, 0});
  nq_Vertex* c = s.makeVertex({0, 1, 0});
  nq_Edge* ab = s.MakeEdge1(a, b);
  nq_Half* in = arriving(ab, a);
  ASSERT_NE(s.MakeEdge2(a, c, in, in->getNext(), true, false), nullptr);
  keep();
  // The same gap twice, then the two different gaps at a.
  nq_Half* g1 = in;
  nq_Half* g2 = s.GetEData(2)->getLeft()->getVertex() == c ? s.GetEData(2)->getLeft()
                                                            : s.GetEData(2)->getRight();
  ASSERT_EQ(g2->getNext()->getVertex(), a);
  for (auto [h1, h3] : {std::pair{g1, g1}, std::pair{g1, g2}}) {
    SCOPED_TRACE(h1 == h3 ? "same gap" : "two gaps");
    capture.clear();
    EXPECT_EQ(s.MakeEdge3(a, a, h1, h1->getNext(), h3, h3->getNext(), false, false), nullptr);
    EXPECT_REPORT(capture, "nq_Operation", "MakeEdge3", 5, "Same Vertex Error.");
    expectUnchanged();
  }
}

TEST_F(Refusals, UniteEdgeOnAWireCycleOfTwoEdges) {
  nq_Vertex* v = s.makeVertex({0, 0, 0});
  nq_Vertex* w = s.makeVertex({1, 0, 0});
  nq_Edge* e = s.MakeEdge1(v, w);
  nq_Half* atV = arriving(e, v);
  nq_Half* atW = arriving(e, w);
  ASSERT_NE(s.MakeEdge3(v, w, atV, atV->getNext(), atW, atW->getNext(), false, false), nullptr);
  ASSERT_EQ(s.getENumOnV(v), 2);
  keep();
  EXPECT_FALSE(s.uniteEdge(v));
  EXPECT_REPORT(capture, "nq_Operation", "uniteEdge", 4, "Same Vertex Error.");
  expectUnchanged();
  // The cycle itself still comes apart as it was built.
  EXPECT_TRUE(s.deleteEdge(s.GetEData(2)));
  EXPECT_TRUE(s.deleteEdge(s.GetEData(1)));
  EXPECT_TRUE(s.db.Check());
}

TEST_F(Refusals, SeparateLoopBetweenTwoVisitsOfOneVertex) {
  // A square whose loop runs out along a spike from corner 1 and back before going on.
  makePolygon(s, kSquare);
  ASSERT_TRUE(s.deleteLoop(s.GetLData(1)));
  nq_Vertex* a = s.GetVData(1);
  nq_Vertex* x = s.makeVertex({0.5, 0.5, 0});
  nq_Half* h1 = a->getOneHalf()->getPrev();
  nq_Half* h2 = h1->getNext();
  ASSERT_NE(s.MakeEdge2(a, x, h1, h2, true, false), nullptr);
  ASSERT_NE(s.makeLoop(h1), nullptr);
  keep();
  EXPECT_EQ(s.separateLoop(h1, h2), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "separateLoop", 4, "Same Vertex Error.");
  expectUnchanged();
}

TEST_F(Refusals, SeparateLoopOneHalvesOffTheirSide) {
  nq_Loop* l = makePolygon(s, kSquare);
  nq_Loop* other = makePolygon(s, {{5, 0, 0}, {6, 0, 0}, {5, 1, 0}});
  nq_Half* h1 = s.GetVData(1)->getOneHalf()->getPrev();  // 4 -> 1
  nq_Half* h2 = h1->getPrev();                            // 3 -> 4
  // The new loop runs h2, h1 and the new edge; the old one keeps the other two halves.
  nq_Half* oldSide = h1->getNext();
  keep();
  const struct {
    nq_Half* newOne;
    nq_Half* oldOne;
  } cases[] = {{oldSide, nullptr},
               {other->getOneHalf(), nullptr},
               {h2->getMate(), nullptr},
               {nullptr, h1},
               {nullptr, h2},
               {nullptr, other->getOneHalf()}};
  for (const auto& c : cases) {
    capture.clear();
    EXPECT_EQ(s.separateLoop(h1, h2, c.newOne, c.oldOne), nullptr);
    EXPECT_REPORT(capture, "nq_Operation", "separateLoop", 5, "Illegal One Half Error.");
    expectUnchanged();
  }
  // Halves on their own sides are taken, and undo brings the square back.
  s.setHistoryMode(true);
  nq_Edge* e = s.separateLoop(h1, h2, h2, oldSide);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(h2->getLoop()->getOneHalf(), h2);
  EXPECT_EQ(l->getOneHalf(), oldSide);
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(s.undo());
  EXPECT_TRUE(s.db.compare(before));
}

TEST_F(Refusals, UniteLoopKeptOneHalfFromElsewhere) {
  makePolygon(s, kSquare);
  nq_Loop* other = makePolygon(s, {{5, 0, 0}, {6, 0, 0}, {5, 1, 0}});
  nq_Half* h1 = s.GetVData(1)->getOneHalf()->getPrev();
  nq_Edge* e = s.separateLoop(h1, h1->getPrev());
  ASSERT_NE(e, nullptr);
  keep();
  nq_Half* wire = s.MakeEdge1(s.makeVertex({9, 9, 9}), s.makeVertex({9, 9, 8}))->getLeft();
  keep();
  for (nq_Half* hint : {other->getOneHalf(), e->getLeft(), e->getRight(), wire}) {
    capture.clear();
    EXPECT_FALSE(s.uniteLoop(e, hint));
    EXPECT_REPORT(capture, "nq_Operation", "uniteLoop", 4, "Illegal One Half Error.");
    expectUnchanged();
  }
  EXPECT_TRUE(s.uniteLoop(e, h1));
  EXPECT_EQ(h1->getLoop()->getOneHalf(), h1);
  EXPECT_TRUE(s.db.Check());
}

TEST_F(Refusals, WalksAroundABrokenFanEnd) {
  // v's fan runs v -> a, then v -> b, then v -> b again and again.
  nq_Vertex* v = s.makeVertex({0, 0, 0});
  nq_Vertex* a = s.makeVertex({1, 0, 0});
  nq_Vertex* b = s.makeVertex({0, 1, 0});
  nq_Edge* va = s.MakeEdge1(v, a);
  nq_Half* in = arriving(va, v);
  nq_Edge* vb = s.MakeEdge2(v, b, in, in->getNext(), true, false);
  ASSERT_NE(vb, nullptr);
  nq_Half* toB = vb->getLeft()->getVertex() == v ? vb->getLeft() : vb->getRight();
  toB->getMate()->setNext(toB);
  v->setOneHalf(va->getLeft()->getVertex() == v ? va->getLeft() : va->getRight());
  EXPECT_LE(s.getENumOnV(v), s.GetHNum());
  EXPECT_LE(s.getAllHOnV(v).size(), static_cast<size_t>(s.GetHNum()));
  EXPECT_TRUE(s.moveVertex(v, {0, 0, 1}));  // marks the loops around v dirty
  EXPECT_FALSE(s.uniteEdge(v));
}

}  // namespace
