#include <gtest/gtest.h>

#include <nq/solid/IFSetHandle.h>
#include <support/ErrorCapture.h>

#include "SolidTestUtil.h"

namespace {

using Faces = std::vector<std::vector<int>>;

const std::vector<nq_Vector> kCubeCorners = {{0.5, 0.5, 0.5},   {-0.5, 0.5, 0.5}, {0.5, -0.5, 0.5},
                                             {-0.5, -0.5, 0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                                             {0.5, -0.5, -0.5}, {-0.5, -0.5, -0.5}};
const Faces kCubeFaces = {{1, 2, 4, 3}, {5, 7, 8, 6}, {3, 7, 5, 1},
                          {2, 6, 8, 4}, {1, 5, 6, 2}, {3, 4, 8, 7}};
const std::vector<nq_Vector> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

struct Converted : TestSolid {
  bool convert(const std::vector<nq_Vector>& positions, const Faces& faces, bool closed) {
    nq_IFSetHandle handle(&db);
    const bool ok = handle.convert(positions, faces, closed);
    rebuildDrawCache();
    return ok;
  }
  bool empty() const {
    return GetVNum() == 0 && GetHNum() == 0 && GetENum() == 0 && GetLNum() == 0;
  }
  int halvesWithoutLoop() const {
    int n = 0;
    for (nq_Half* h = GetNextH(nullptr); h; h = GetNextH(h)) n += h->getLoop() ? 0 : 1;
    return n;
  }
};

// Walks next from h, expecting a cycle of `length` halves without a loop.
void expectOuterCycle(nq_Half* h, int length) {
  nq_Half* k = h;
  for (int i = 0; i < length; ++i) {
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getLoop(), nullptr);
    k = k->getNext();
  }
  EXPECT_EQ(k, h);
}

TEST(IFSetHandle, NothingWithoutAStore) {
  nq_IFSetHandle handle(nullptr);
  EXPECT_FALSE(handle.convert(kTriangle, {{1, 2, 3}}, true));
}

TEST(IFSetHandle, ClosedCubeSharesEveryEdge) {
  Converted s;
  ASSERT_TRUE(s.convert(kCubeCorners, kCubeFaces, true));
  EXPECT_EQ(s.GetVNum(), 8);
  EXPECT_EQ(s.GetENum(), 12);
  EXPECT_EQ(s.GetHNum(), 24);
  EXPECT_EQ(s.GetLNum(), 6);
  EXPECT_EQ(s.halvesWithoutLoop(), 0);
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(linksConsistent(s));
  // Loop i follows face i: its cycle visits the face's vertices in order.
  for (int i = 0; i < 6; ++i) {
    std::vector<int> ids;
    for (nq_Vertex* v : s.getAllVOnL(s.GetLData(i + 1))) ids.push_back(v->getID());
    EXPECT_EQ(ids, kCubeFaces[static_cast<size_t>(i)]);
  }
}

TEST(IFSetHandle, OneTriangleInBothModes) {
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Converted s;
    ErrorCapture errors;
    ASSERT_TRUE(s.convert(kTriangle, {{1, 2, 3}}, closed));
    EXPECT_TRUE(errors.empty()) << errors.texts();
    EXPECT_EQ(s.GetLNum(), 1);
    EXPECT_EQ(s.GetENum(), 3);
    EXPECT_EQ(s.halvesWithoutLoop(), 3);
    EXPECT_TRUE(linksConsistent(s));
    nq_Half* outer = s.GetLData(1)->getOneHalf()->getMate();
    expectOuterCycle(outer, 3);
  }
}

TEST(IFSetHandle, OpenModeGivesEveryFaceItsOwnEdges) {
  Converted s;
  const std::vector<nq_Vector> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  ASSERT_TRUE(s.convert(square, {{1, 2, 3}, {1, 3, 4}}, false));
  EXPECT_EQ(s.GetENum(), 6);  // the diagonal twice
  EXPECT_EQ(s.GetLNum(), 2);
  EXPECT_TRUE(linksConsistent(s));
  expectOuterCycle(s.GetLData(1)->getOneHalf()->getMate(), 3);
  expectOuterCycle(s.GetLData(2)->getOneHalf()->getMate(), 3);
}

TEST(IFSetHandle, BadVertexIdsLeaveTheStoreEmpty) {
  for (int bad : {0, 4, -1}) {
    Converted s;
    ErrorCapture errors;
    EXPECT_FALSE(s.convert(kTriangle, {{1, 2, 3}, {1, 3, bad}}, true));
    EXPECT_REPORT(errors, "nq_IFSetHandle", "DefineNewEH", 1, "No Exist Vertex Error.");
    EXPECT_TRUE(s.empty());
  }
}

TEST(IFSetHandle, EmptyFaceIsRefused) {
  Converted s;
  ErrorCapture errors;
  EXPECT_FALSE(s.convert(kTriangle, {{1, 2, 3}, {}}, false));
  EXPECT_REPORT(errors, "nq_IFSetHandle", "convert", 1, "Empty Face Error.");
  EXPECT_TRUE(s.empty());
}

TEST(IFSetHandle, ThirdUseOfAnEdgeNamesIt) {
  Converted s;
  ErrorCapture errors;
  const std::vector<nq_Vector> fan = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
  EXPECT_FALSE(s.convert(fan, {{1, 2, 3}, {2, 1, 4}, {1, 2, 5}}, true));
  EXPECT_REPORT(errors, "nq_IFSetHandle", "DefineNewEH", 2,
                "Edge ID ... 1\nVID ... 1, 2\nRPosition ... (0, 0, 0), "
                "LPosition ... (1, 0, 0), ");
  EXPECT_TRUE(s.empty());
}

TEST(IFSetHandle, InconsistentWindingIsReported) {
  Converted s;
  ErrorCapture errors;
  Faces flipped = kCubeFaces;
  flipped[5] = {7, 8, 4, 3};  // the last face turned inside out: it runs 7 -> 8 as face 2 does
  EXPECT_FALSE(s.convert(kCubeCorners, flipped, true));
  EXPECT_REPORT(errors, "nq_IFSetHandle", "DefineNewEH", 3,
                "Inconsistent Winding Error.\nEdge ID ... 6\nVID ... 7, 8\n"
                "RPosition ... (0.5, -0.5, -0.5), LPosition ... (-0.5, -0.5, -0.5), ");
  EXPECT_TRUE(s.empty());
}

TEST(IFSetHandle, BoundaryVertexWithTwoOpenSidesFailsTheSearch) {
  Converted s;
  ErrorCapture errors;
  // Two triangles meeting in vertex 1 only: two boundary halves leave it.
  const std::vector<nq_Vector> bowTie = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}};
  EXPECT_FALSE(s.convert(bowTie, {{1, 2, 3}, {1, 4, 5}}, true));
  EXPECT_REPORT(errors, "nq_IFSetHandle", "SearchUndefLoop", 1, "Half Edge Count Error.");
  EXPECT_TRUE(s.empty());
}

TEST(IFSetHandle, OpenGridInClosedModeGetsOneBoundaryCycle) {
  const int n = 6;  // n x n cells of two triangles
  std::vector<nq_Vector> positions;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) positions.emplace_back(x, y, 0);
  Faces faces;
  auto id = [n](int x, int y) { return y * (n + 1) + x + 1; };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      faces.push_back({id(x, y), id(x + 1, y), id(x + 1, y + 1)});
      faces.push_back({id(x, y), id(x + 1, y + 1), id(x, y + 1)});
    }
  Converted s;
  ASSERT_TRUE(s.convert(positions, faces, true));
  EXPECT_EQ(s.halvesWithoutLoop(), 4 * n);
  EXPECT_TRUE(s.db.Check());
  EXPECT_TRUE(linksConsistent(s));
  nq_Half* outer = nullptr;
  for (nq_Half* h = s.GetNextH(nullptr); h && !outer; h = s.GetNextH(h))
    if (!h->getLoop()) outer = h;
  expectOuterCycle(outer, 4 * n);
}

}  // namespace
