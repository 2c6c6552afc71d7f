#include <gtest/gtest.h>

#include <nq/solid/Operation.h>
#include <support/ErrorCapture.h>

#include "SolidTestUtil.h"

namespace {

std::vector<int> ids(const std::vector<nq_Vertex*>& list) {
  std::vector<int> out;
  for (const nq_Vertex* v : list) out.push_back(v->getID());
  return out;
}

TEST(DrawCache, ListsFollowCreationAndDeletionInOrder) {
  TestSolid s;
  std::vector<int> kept;
  for (int i = 0; i < 60; ++i) s.makeVertex(nq_Vector(i, 0, 0));
  for (int id = 1; id <= 60; ++id) {
    if (id % 5 == 0) {
      kept.push_back(id);
    } else {
      ASSERT_TRUE(s.DeleteVertex(s.GetVData(id)));  // squeezes the holes out on the way
    }
  }
  EXPECT_EQ(ids(s.vertexList().items()), kept);
  nq_Vertex* again = s.makeVertex(nq_Vector(1, 1, 1));  // a recycled ID goes to the end
  kept.push_back(again->getID());
  EXPECT_EQ(ids(s.vertexList().items()), kept);

  makePolygon(s, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(s.edgeList().size(), 3);
  EXPECT_EQ(s.loopList().size(), 1);
  s.clearDrawCache();
  EXPECT_TRUE(s.vertexList().empty());
  s.rebuildDrawCache();
  EXPECT_EQ(s.vertexList().size(), s.GetVNum());
  ErrorCapture capture;
  s.PrintDrawCache();
  EXPECT_EQ(capture.texts(), "(vSize, lSize) = 16, 1");
}

}  // namespace
