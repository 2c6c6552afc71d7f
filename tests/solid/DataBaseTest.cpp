#include <gtest/gtest.h>

#include <vector>

#include <nq/solid/DataAccess.h>
#include <support/ErrorCapture.h>

namespace {

// Builds one closed polygon by hand: vertices in order, halves h_i from p_i to p_i+1 bounding
// the loop, mates without a loop.
nq_Loop* buildPolygon(nq_DataBase& db, const std::vector<nq_Vector>& points) {
  const size_t n = points.size();
  std::vector<nq_Vertex*> v;
  std::vector<nq_Half*> inner, outer;
  for (const nq_Vector& p : points) {
    v.push_back(db.GetNewVertex());
    v.back()->setPosition(p);
  }
  nq_Loop* loop = db.GetNewLoop();
  for (size_t i = 0; i < n; ++i) {
    nq_Edge* e = db.GetNewEdge();
    inner.push_back(db.GetNewHalf());
    outer.push_back(db.GetNewHalf());
    e->setLeft(inner[i]);
    e->setRight(outer[i]);
    inner[i]->setEdge(e);
    outer[i]->setEdge(e);
    inner[i]->setVertex(v[i]);
    outer[i]->setVertex(v[(i + 1) % n]);
    inner[i]->setLoop(loop);
    v[i]->setOneHalf(inner[i]);
  }
  for (size_t i = 0; i < n; ++i) {
    inner[i]->setNext(inner[(i + 1) % n]);
    inner[i]->setPrev(inner[(i + n - 1) % n]);
    outer[i]->setNext(outer[(i + n - 1) % n]);
    outer[i]->setPrev(outer[(i + 1) % n]);
  }
  loop->setOneHalf(inner[0]);
  return loop;
}

TEST(DataBase, FreedIdsAreReusedLastFreedFirstInTheSameObject) {
  nq_DataBase db;
  std::vector<nq_Vertex*> v;
  for (int i = 0; i < 6; ++i) v.push_back(db.GetNewVertex());
  EXPECT_EQ(v[5]->getID(), 6);
  v[1]->setPosition(nq_Vector(1, 2, 3));
  EXPECT_TRUE(db.EraseVertex(2));
  EXPECT_TRUE(db.EraseVertex(5));
  EXPECT_FALSE(db.EraseVertex(5));
  EXPECT_EQ(v[1]->getID(), -1);
  EXPECT_EQ(db.GetVData(2), nullptr);
  EXPECT_FALSE(db.ExistVertex(v[1]));
  EXPECT_EQ(db.GetVNum(), 4);
  EXPECT_EQ(db.GetNewVertex(), v[4]);
  nq_Vertex* again = db.GetNewVertex(2);
  EXPECT_EQ(again, v[1]);
  EXPECT_EQ(again->getPosition(), nq_Vector(1, 2, 3));  // the position survives recycling
  EXPECT_EQ(db.GetNewVertex(2), nullptr);
  EXPECT_EQ(db.GetNewVertex(99), nullptr);
  EXPECT_EQ(db.GetNewVertex()->getID(), 7);
}

TEST(DataBase, IteratesLiveElementsInIdOrder) {
  nq_DataBase db;
  for (int i = 0; i < 5; ++i) db.GetNewEdge();
  db.EraseEdge(1);
  db.EraseEdge(4);
  db.EraseEdge(5);
  std::vector<int> ids;
  for (nq_Edge* e = db.GetNextE(nullptr); e; e = db.GetNextE(e)) ids.push_back(e->getID());
  EXPECT_EQ(ids, (std::vector<int>{2, 3}));
  EXPECT_EQ(db.GetLastE()->getID(), 3);
  db.EraseEdge(2);
  db.EraseEdge(3);
  EXPECT_EQ(db.GetLastE(), nullptr);
  EXPECT_EQ(db.GetNextE(nullptr), nullptr);
}

TEST(DataBase, ResizeAllClearCopyAndCompare) {
  nq_DataBase db;
  buildPolygon(db, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  db.EraseLoop(1);
  db.GetHData(1)->setLoop(nullptr);
  for (int i = 2; i <= 8; i += 2) db.GetHData(i - 1)->setLoop(nullptr);
  nq_DataBase copy;
  copy.copy(db);
  EXPECT_TRUE(copy.compare(db));
  EXPECT_TRUE(copy.Check());
  EXPECT_EQ(copy.GetNewLoop()->getID(), 1);  // free identifiers copied too
  EXPECT_FALSE(copy.compare(db));
  copy.EraseLoop(1);
  copy.GetVData(3)->setPosition(nq_Vector(5, 5, 5));
  EXPECT_FALSE(copy.compare(db));

  copy.Resize(3, 0, 2, 1);
  EXPECT_EQ(copy.GetVNum(), 3);
  EXPECT_EQ(copy.GetHNum(), 0);
  EXPECT_EQ(copy.GetLastE()->getID(), 2);
  {
    ErrorCapture capture;  // the new elements link nothing: nothing left from before
    copy.EPrint();
    copy.LPrint();
    EXPECT_EQ(capture.texts(),
              "Edge[1] = {\n\tlH = -1\n\trH = -1\n}\nEdge[2] = {\n\tlH = -1\n\trH = -1\n}\n"
              "Loop[1] = {\n\t1H = NULL\n}");
  }
  copy.AllClear();
  EXPECT_EQ(copy.GetVNum(), 0);
  EXPECT_EQ(copy.GetNewVertex()->getID(), 1);
}

TEST(DataBase, ChecksReportBrokenLinks) {
  nq_DataBase db;
  nq_Loop* loop = buildPolygon(db, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  ErrorCapture capture;
  EXPECT_TRUE(db.Check());
  EXPECT_TRUE(capture.empty()) << capture.texts();

  db.GetVData(1)->setOneHalf(db.GetHData(3));
  EXPECT_FALSE(db.VCheck());
  EXPECT_REPORT(capture, "nq_Vertex", "Check", 1, "Vertex[1] ... Half[3] ERROR");
  db.GetVData(1)->setOneHalf(db.GetHData(1));

  nq_Half* h1 = db.GetHData(1);
  nq_Half* h3 = db.GetHData(3);
  h1->setNext(db.GetHData(5));  // 3's prev is still 1
  EXPECT_FALSE(db.HCheck(1));
  EXPECT_REPORT(capture, "nq_Half", "Check", 1, "Half[1] ... next[5] ERROR!!");
  h1->setNext(h3);
  db.GetEData(2)->setRight(db.GetHData(1));
  EXPECT_FALSE(db.ECheck(2));
  EXPECT_REPORT(capture, "nq_Edge", "Check", 2, "Edge[2] ... rightH[1] ERROR!!");
  db.GetEData(2)->setRight(db.GetHData(4));

  h3->setLoop(nullptr);
  EXPECT_FALSE(db.LCheck(1));
  EXPECT_REPORT(capture, "nq_Loop", "Check", 3, "Loop[1] ... Half[3] ERROR");
  h3->setLoop(loop);
  loop->setOneHalf(db.GetHData(2));
  EXPECT_FALSE(db.LCheck());
  EXPECT_REPORT(capture, "nq_Loop", "Check", 1, "Loop[1] ... Half[2] ERROR");
  loop->setOneHalf(h1);

  struct Case {
    bool (nq_DataBase::*check)(int) const;
    const char* function;
    const char* message;
  };
  for (const Case& c : {Case{&nq_DataBase::VCheck, "VCheck", "Vertex Admin Error."},
                        Case{&nq_DataBase::HCheck, "HCheck", "Half Edge Admin Error."},
                        Case{&nq_DataBase::ECheck, "ECheck", "Edge Admin Error."},
                        Case{&nq_DataBase::LCheck, "LCheck", "Loop Admin Error"}}) {
    EXPECT_FALSE((db.*c.check)(77));
    EXPECT_REPORT(capture, "nq_DataBase", c.function, 1, c.message);
  }
  EXPECT_TRUE(db.Check());
}

TEST(DataBase, PrintsElements) {
  nq_DataBase db;
  ErrorCapture capture;
  db.VPrint();
  EXPECT_TRUE(capture.empty());
  db.VPrint(7);
  EXPECT_REPORT(capture, "nq_DataBase", "VPrint", 1, "Vertex Admin Error.");
  db.LPrint(7);
  EXPECT_REPORT(capture, "nq_DataBase", "LPrint", 1, "Loop Admin Error.");
  buildPolygon(db, {{0, 0, 0}, {1, 0, 0}, {0, 1.5, 0}});
  db.GetNewVertex();
  db.VPrint(3);
  db.VPrint(4);
  db.HPrint(2);
  db.EPrint(1);
  db.LPrint(1);
  EXPECT_EQ(capture.texts(),
            "Vertex[3] = {\n\tpos = (0, 1.5, 0)\n\tnorm = (NULL)\n\tpH = 5\n}\n"
            "Vertex[4] = {\n\tpos = (0, 0, 0)\n\tnorm = (NULL)\n\toneH = NULL\n}\n"
            "Half[2] = {\n\tv = 2\n\tnH = 6\n\tpH = 4\n\tpE = 1\n\tpL = NULL\n}\n"
            "Edge[1] = {\n\tlH = 1\n\trH = 2\n}\n"
            "Loop[1] = {\n\t1H = 1\n}");
}

TEST(Loop, NormalOfAConcaveLoopAndOfACollinearOne) {
  nq_DataBase db;
  nq_Loop* l = buildPolygon(db, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
  ASSERT_NE(l->getNormal(), nullptr);
  EXPECT_EQ(*l->getNormal(), nq_Vector(0, 0, 1));

  nq_DataBase line;
  nq_Loop* flat = buildPolygon(line, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  ErrorCapture capture;
  EXPECT_EQ(flat->getNormal(), nullptr);
  ASSERT_EQ(capture.count(), 2u);
  EXPECT_EQ(describe(capture.records()[0]),
            describe(nq_ErrorRecord{"nq_Loop", "SetNormal", 1, "Normal Undefined Error", true}));
  EXPECT_EQ(describe(capture.records()[1]),
            describe(nq_ErrorRecord{"nq_Loop", "getNormal", 1, "Normal Vector Error.", true}));
  capture.clear();
  line.GetVData(3)->setPosition(nq_Vector(0, 1, 0));
  flat->setDirty();
  EXPECT_EQ(flat->getNormal(), nullptr);
  EXPECT_TRUE(capture.empty());
  EXPECT_EQ(flat->crossSegment({0.2, 0.2, 1}, {0.2, 0.2, -1}), 5);
}

TEST(Loop, TriangulatesByEarCutting) {
  nq_DataBase db;
  nq_Loop* quad = buildPolygon(db, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  EXPECT_TRUE(quad->getTesselateData());
  EXPECT_EQ(quad->getTriangleList().size(), 6u);
  EXPECT_TRUE(quad->isTesselated());

  // L-shaped hexagon with its reflex corner at index 3: four counter-clockwise triangles
  // covering its area.
  nq_DataBase ldb;
  nq_Loop* ell =
      buildPolygon(ldb, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
  ASSERT_TRUE(ell->getTesselateData());
  const std::vector<int>& t = ell->getTriangleList();
  ASSERT_EQ(t.size(), 12u);
  EXPECT_NE(t[1], 3);  // the reflex corner is no ear until its neighbours are cut
  double area = 0.0;
  for (size_t i = 0; i < t.size(); i += 3) {
    const nq_Vector a = ell->getVertexList()[t[i]]->getPosition();
    const nq_Vector b = ell->getVertexList()[t[i + 1]]->getPosition();
    const nq_Vector c = ell->getVertexList()[t[i + 2]]->getPosition();
    const double z = ((b - a) ^ (c - a)).z;
    EXPECT_GT(z, 0.0);
    area += z / 2;
  }
  EXPECT_NEAR(area, 3.0, 1e-12);

  nq_DataBase two;
  nq_Loop* digon = buildPolygon(two, {{0, 0, 0}, {1, 0, 0}});
  ErrorCapture capture;
  EXPECT_FALSE(digon->getTesselateData());
}

TEST(Loop, SegmentThroughTriangle) {
  nq_DataBase db;
  nq_Loop* tri = buildPolygon(db, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  nq_Vector uvt;
  EXPECT_EQ(tri->crossSegment({0.2, 0.2, 1}, {0.2, 0.2, -1}, &uvt), 0);
  EXPECT_EQ(uvt, nq_Vector(0.2, 0.2, 0.5));
  EXPECT_EQ(tri->crossSegment({0.2, 0.2, -1}, {0.2, 0.2, 1}), 1);
  EXPECT_EQ(tri->crossSegment({0.0, 0.3, 1}, {0.0, 0.3, -1}), 2);
  EXPECT_EQ(tri->crossSegment({0.2, 0.2, 0}, {0.2, 0.2, -1}), 3);
  EXPECT_EQ(tri->crossSegment({2, 2, 1}, {2, 2, -1}), 4);
  nq_DataBase qdb;
  nq_Loop* quad = buildPolygon(qdb, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  EXPECT_EQ(quad->crossSegment({0.2, 0.2, 1}, {0.2, 0.2, -1}), 5);
}

TEST(Reference, QueriesWalkTheNeighbourhood) {
  nq_DataBase db;
  nq_Loop* tri = buildPolygon(db, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  nq_DataAccess access;
  EXPECT_EQ(access.GetVNum(), -1);
  EXPECT_EQ(access.GetVData(1), nullptr);
  access.setDataBase(&db);
  nq_Vertex* v1 = access.GetVData(1);
  EXPECT_EQ(access.getENumOnV(v1), 2);
  EXPECT_EQ(access.getVNumOnL(tri), 3);
  EXPECT_EQ(access.getOneNeighborVOnV(v1)->getID(), 2);
  EXPECT_EQ(access.getEdgeStatus(access.GetEData(1)), NQ_HALFDEF_EDGE);
  EXPECT_EQ(access.getEdgeStatus(nullptr), 0);
  EXPECT_EQ(access.getNeighborLOnLH(tri, access.GetHData(1)), nullptr);
  EXPECT_EQ(access.getAllLOnV(v1), std::vector<nq_Loop*>{tri});
  EXPECT_EQ(access.getAllHOnV(v1).size(), 2u);
  EXPECT_EQ(access.getAllEOnL(tri).size(), 3u);
  EXPECT_EQ(access.getAllVOnL(tri)[2]->getID(), 3);
  EXPECT_EQ(access.getENumOnV(nullptr), 0);
  EXPECT_EQ(access.getMateHOnH(access.GetHData(1))->getID(), 2);
  // An open fan: the vertex normal is the loop's.
  EXPECT_EQ(v1->getNormal(), nq_Vector(0, 0, 1));
  EXPECT_TRUE(v1->isNormalDefined());
}

}  // namespace
