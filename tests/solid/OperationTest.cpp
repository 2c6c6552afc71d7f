#include <gtest/gtest.h>

#include <nq/solid/Operation.h>
#include <support/ErrorCapture.h>

#include "SolidTestUtil.h"

namespace {

const std::vector<nq_Vector> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(Operation, NothingWithoutAStore) {
  nq_Operation op;
  EXPECT_EQ(op.makeVertex(nq_Vector()), nullptr);
  EXPECT_FALSE(op.negateBody());
  EXPECT_FALSE(op.undo());
  EXPECT_EQ(op.GetVNum(), -1);
}

TEST(Operation, WireEdgeAndItsDeletionRecycleIds) {
  TestSolid s;
  nq_Vertex* a = s.makeVertex({0, 0, 0});
  nq_Vertex* b = s.makeVertex({1, 0, 0});
  nq_Edge* e = s.MakeEdge1(a, b);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->getLeft()->getID(), 1);
  EXPECT_EQ(e->getRight()->getID(), 2);
  EXPECT_EQ(a->getOneHalf(), e->getLeft());
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(s.deleteEdge(e));
  EXPECT_EQ(a->getOneHalf(), nullptr);
  EXPECT_EQ(b->getOneHalf(), nullptr);
  EXPECT_EQ(s.GetENum(), 0);
  EXPECT_EQ(s.GetHNum(), 0);
  nq_Edge* again = s.MakeEdge1(a, b);
  EXPECT_EQ(again->getID(), 1);
  EXPECT_EQ(again->getLeft()->getID(), 2);  // last freed first
  EXPECT_EQ(again->getRight()->getID(), 1);
}

TEST(Operation, RefusalsReportAndChangeNothing) {
  TestSolid s;
  ErrorCapture capture;
  nq_Loop* l = makePolygon(s, kSquare);
  ASSERT_NE(l, nullptr);
  nq_DataBase before;
  before.copy(s.db);
  nq_Vertex* v1 = s.GetVData(1);
  EXPECT_FALSE(s.DeleteVertex(v1));
  EXPECT_REPORT(capture, "nq_Operation", "DeleteVertex", 1, "Vertex Connection Error.");
  EXPECT_FALSE(s.deleteEdge(s.GetEData(1)));
  EXPECT_REPORT(capture, "nq_Operation", "deleteEdge", 1, "No UndefEdge Error.");
  nq_Vertex* lone = s.makeVertex({5, 5, 5});
  before.copy(s.db);
  EXPECT_EQ(s.MakeEdge1(v1, lone), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "MakeEdge1", 1, "Vertex Topology Error.");
  EXPECT_EQ(s.MakeEdge2(v1, lone, nullptr, nullptr, true, false), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "MakeEdge2", 2, "Half Edge Null Pointer Error.");
  nq_Half* in = v1->getOneHalf()->getPrev();
  EXPECT_EQ(s.MakeEdge2(v1, lone, in, in->getNext(), true, false), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "MakeEdge2", 4, "Half Edge Has Loop Error.");
  EXPECT_EQ(s.MakeEdge2(v1, lone, in, in, true, false), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "MakeEdge2", 3, "Half Edge Topology Error.");
  EXPECT_FALSE(s.uniteLoop(s.GetEData(1)));
  EXPECT_REPORT(capture, "nq_Operation", "uniteLoop", 1, "No BothDefEdge Error.");
  EXPECT_EQ(s.separateLoop(l->getOneHalf(), l->getOneHalf()->getNext()), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "separateLoop", 2, "Illegal Connection Error.");
  EXPECT_EQ(s.separateLoop(l->getOneHalf(), l->getOneHalf()->getMate()), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "separateLoop", 1, "Illegal Loop Error.");
  EXPECT_FALSE(s.uniteEdge(lone));
  EXPECT_REPORT(capture, "nq_Operation", "uniteEdge", 1, "Connect Edge Number Error.");
  EXPECT_EQ(s.makeLoop(l->getOneHalf()), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "SetLoop", 1, "Loop Definition Error.");
  EXPECT_EQ(s.makeVertex({0, 0, 0}, 2), nullptr);  // ID in use
  EXPECT_TRUE(s.db.compare(before));
  EXPECT_TRUE(s.db.Check());
}

TEST(Operation, SetLoopRestoresWhatItChangedWhenItMeetsALoop) {
  TestSolid s;
  nq_Loop* inner = makePolygon(s, kSquare);
  nq_Half* outer = inner->getOneHalf()->getMate();
  nq_Half* marked = outer->getNext()->getNext();
  marked->setLoop(inner);  // a cycle that is partly bounded already
  ErrorCapture capture;
  EXPECT_EQ(s.makeLoop(outer), nullptr);
  EXPECT_REPORT(capture, "nq_Operation", "SetLoop", 2, "Loop Definition Error.");
  EXPECT_EQ(s.GetLNum(), 1);
  EXPECT_EQ(s.loopList().size(), 1);
  EXPECT_EQ(outer->getLoop(), nullptr);
  EXPECT_EQ(outer->getNext()->getLoop(), nullptr);
  EXPECT_EQ(marked->getLoop(), inner);
  marked->setLoop(nullptr);
  nq_Loop* l = s.makeLoop(outer);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->getID(), 2);  // the loop made and erased on the failure left no trace
}

TEST(Operation, TriangleWithHistoryUndoesToTheEmptyStore) {
  TestSolid s;
  s.setHistoryMode(true);
  ASSERT_NE(makePolygon(s, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), nullptr);
  EXPECT_EQ(s.getHistory().GetComSize(), 7);
  nq_DataBase built;
  built.copy(s.db);
  EXPECT_TRUE(s.undo());
  EXPECT_EQ(s.GetVNum(), 0);
  EXPECT_EQ(s.GetHNum(), 0);
  EXPECT_EQ(s.GetLNum(), 0);
  EXPECT_EQ(s.vertexList().size(), 0);
  EXPECT_FALSE(s.undo());
  EXPECT_TRUE(s.redo());
  EXPECT_TRUE(s.db.compare(built));
  EXPECT_EQ(s.loopList().size(), 1);
  EXPECT_FALSE(s.redo());
  ErrorCapture capture;
  s.PrintHistory();
  EXPECT_EQ(capture.texts(), "ComSize = 7\nboolSize = 4\nintSize = 20\nvecSize = 3");
  s.setHistoryMode(false);
  EXPECT_EQ(s.getHistory().GetComSize(), 0);
}

TEST(Operation, SeparateAndUniteLoopOnASquare) {
  TestSolid s;
  nq_Loop* l = makePolygon(s, kSquare);
  nq_Half* one = l->getOneHalf();
  s.setHistoryMode(true);
  nq_Half* h1 = s.GetVData(1)->getOneHalf()->getPrev();  // 4 -> 1
  nq_Half* h2 = h1->getPrev();                            // 3 -> 4
  nq_Edge* e = s.separateLoop(h1, h2);                    // diagonal 1 -> 3
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(s.GetLNum(), 2);
  EXPECT_EQ(s.getVNumOnL(s.GetLData(1)), 3);
  EXPECT_EQ(s.getVNumOnL(s.GetLData(2)), 3);
  EXPECT_EQ(e->getLeft()->getVertex()->getID(), 1);
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(s.uniteLoop(e, one));
  EXPECT_EQ(s.GetLNum(), 1);
  EXPECT_EQ(s.GetLData(1)->getOneHalf(), one);
  EXPECT_EQ(s.getVNumOnL(s.GetLData(1)), 4);
  EXPECT_TRUE(s.db.Check());
  // Merging into the kept loop gives every half of the merged cycle that loop.
  for (nq_Half* h : s.getAllHOnL(s.GetLData(1))) EXPECT_EQ(h->getLoop(), s.GetLData(1));
}

TEST(Operation, UniteEdgeRestoresTheEdgeAndUndoPutsTheVertexBack) {
  TestSolid s;
  makePolygon(s, kSquare);
  nq_Edge* e = s.GetEData(2);
  nq_Vertex* v = s.separateEdge(e, true, true, false, false, nullptr);
  ASSERT_NE(v, nullptr);
  s.moveVertex(v, {2, 2, 2});
  EXPECT_EQ(s.GetENum(), 5);
  EXPECT_TRUE(s.db.Check());
  nq_DataBase split;
  split.copy(s.db);
  s.setHistoryMode(true);
  EXPECT_TRUE(s.uniteEdge(v));
  EXPECT_EQ(s.GetENum(), 4);
  EXPECT_EQ(s.getVNumOnL(s.GetLData(1)), 4);
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(s.undo());
  EXPECT_TRUE(s.db.compare(split));
  EXPECT_EQ(s.GetVData(v->getID())->getPosition(), nq_Vector(2, 2, 2));
  ErrorCapture capture;
  nq_Loop* tri = makePolygon(s, {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}});
  nq_Vertex* mid = s.separateEdge(tri->getOneHalf()->getEdge());
  ASSERT_NE(mid, nullptr);
  EXPECT_TRUE(s.uniteEdge(mid));  // a quadrilateral again becomes the triangle
  EXPECT_FALSE(s.uniteEdge(tri->getOneHalf()->getVertex()));
  EXPECT_REPORT(capture, "nq_Operation", "uniteEdge", 2, "Polygon Size Error.");
}

TEST(Operation, UndoTakesBackAVertexInsertedIntoADigon) {
  TestSolid s;
  makePolygon(s, kSquare);
  nq_Half* h1 = s.GetVData(1)->getOneHalf();           // 1 -> 2
  nq_Edge* e = s.separateLoop(h1, h1->getNext()->getNext());  // 2 -> 3 once more: a digon
  ASSERT_NE(e, nullptr);
  nq_Loop* digon = e->getRight()->getLoop();
  ASSERT_EQ(s.getVNumOnL(digon), 2);
  nq_DataBase before;
  before.copy(s.db);
  s.setHistoryMode(true);
  nq_Vertex* v = s.separateEdge(e);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(s.getVNumOnL(digon), 3);
  ErrorCapture capture;
  EXPECT_FALSE(s.uniteEdge(v));  // by hand it would make a digon
  EXPECT_REPORT(capture, "nq_Operation", "uniteEdge", 2, "Polygon Size Error.");
  EXPECT_TRUE(s.undo());  // undo restores the digon that was there
  EXPECT_TRUE(s.db.compare(before));
  EXPECT_TRUE(s.redo());
  EXPECT_EQ(s.getVNumOnL(digon), 3);
}

TEST(Operation, SeparateEdgeOnAWire) {
  TestSolid s;
  nq_Vertex* a = s.makeVertex({0, 0, 0});
  nq_Vertex* b = s.makeVertex({2, 0, 0});
  nq_Edge* e = s.MakeEdge1(a, b);
  nq_Vertex* m = s.separateEdge(e);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getPosition(), nq_Vector(1, 0, 0));
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(linksConsistent(s));
  EXPECT_EQ(s.getENumOnV(m), 2);
  EXPECT_TRUE(s.uniteEdge(m));
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(linksConsistent(s));
  EXPECT_EQ(s.GetENum(), 1);
}

TEST(Operation, NegateBodyLeavesAValidStoreAndFlipsNormals) {
  TestSolid s;
  nq_Loop* l = makePolygon(s, kSquare);
  nq_Loop* back = s.makeLoop(l->getOneHalf()->getMate());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*l->getNormal(), nq_Vector(0, 0, 1));
  nq_DataBase before;
  before.copy(s.db);
  ErrorCapture capture;
  EXPECT_TRUE(s.negateBody());
  EXPECT_TRUE(s.db.Check()) << capture.texts();
  EXPECT_TRUE(linksConsistent(s));
  EXPECT_EQ(*l->getNormal(), nq_Vector(0, 0, -1));
  EXPECT_EQ(*back->getNormal(), nq_Vector(0, 0, 1));
  EXPECT_TRUE(s.negateBody());
  EXPECT_TRUE(s.db.compare(before));
}

TEST(Operation, VertexNormalsFollowTheLoopsAround) {
  TestSolid s;
  nq_Loop* l = makePolygon(s, kSquare);
  nq_Vertex* v = s.GetVData(2);
  EXPECT_EQ(v->getNormal(), nq_Vector(0, 0, 1));
  EXPECT_TRUE(v->isNormalDefined());
  s.moveVertex(s.GetVData(3), {1, 1, 0.5});  // marks v dirty through the loop
  EXPECT_FALSE(v->isNormalDefined());
  // Both faces of a flat double-faced square cancel: the normal fails.
  s.moveVertex(s.GetVData(3), {1, 1, 0});
  s.makeLoop(l->getOneHalf()->getMate());
  v->getNormalPtr();
  EXPECT_TRUE(v->isNormalFailed());
  EXPECT_FALSE(v->isNormalDefined());
  nq_Vertex* lone = s.makeVertex({7, 7, 7});
  EXPECT_EQ(lone->getNormalPtr(), nullptr);
  EXPECT_EQ(lone->getNormal(), nq_Vector(0, 0, 1));
  EXPECT_TRUE(lone->isNormalFailed());
}

TEST(Operation, MarksGroupCommandsForUndoAndRedo) {
  TestSolid s;
  s.setHistoryMode(true);
  makePolygon(s, kSquare);
  s.setHistoryMark();
  nq_DataBase square;
  square.copy(s.db);
  s.moveVertex(s.GetVData(1), {0, 0, 1});
  s.moveVertex(s.GetVData(2), {1, 0, 1});
  s.setHistoryMark();
  nq_DataBase moved;
  moved.copy(s.db);
  EXPECT_TRUE(s.undo());
  EXPECT_TRUE(s.db.compare(square));
  EXPECT_TRUE(s.undo());
  EXPECT_EQ(s.GetVNum(), 0);
  EXPECT_TRUE(s.redo());
  EXPECT_TRUE(s.db.compare(square));
  EXPECT_TRUE(s.redo());
  EXPECT_TRUE(s.db.compare(moved));
  EXPECT_EQ(s.GetVData(2)->getPosition(), nq_Vector(1, 0, 1));
}

// Found by fuzzing: a marked step, undone, then a step of several commands; undoing that must
// take back all of it, not stop at the mark the undone step left in its slot.
TEST(Operation, UndoAfterANewStepOverAnUndoneOneTakesBackTheWholeStep) {
  TestSolid s;
  s.setHistoryMode(true);
  s.makeVertex({9, 9, 9});
  s.setHistoryMark();
  ASSERT_TRUE(s.undo());
  makePolygon(s, kSquare);
  s.setHistoryMark();
  ASSERT_TRUE(s.undo());
  EXPECT_EQ(s.GetVNum(), 0);
  EXPECT_EQ(s.getHistory().GetComIndex(), -1);
  ASSERT_TRUE(s.redo());
  EXPECT_EQ(s.GetLNum(), 1);
}

TEST(Operation, TesselateModeSwitchesEveryLoop) {
  TestSolid s;
  nq_Loop* l = makePolygon(s, kSquare);
  s.setTesselateMode(false);
  EXPECT_EQ(l->getTesselateMode(), 0);
  EXPECT_FALSE(l->getTesselateData());
  s.setTesselateMode(true);
  EXPECT_TRUE(l->isTesselated());
  EXPECT_EQ(l->getTriangleList().size(), 6u);
  s.moveVertex(s.GetVData(3), {2, 2, 0});
  EXPECT_FALSE(l->isTesselated());
}

}  // namespace
