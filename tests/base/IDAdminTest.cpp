#include <gtest/gtest.h>

#include <vector>

#include <nq/base/IDAdmin.h>

namespace {

// Live identifiers in order, walked with GetNext from below the start.
std::vector<int> liveIds(const nq_IDAdmin& admin, int start) {
  std::vector<int> ids;
  for (int id = admin.GetNext(start - 1); id != start - 1; id = admin.GetNext(id)) {
    ids.push_back(id);
  }
  return ids;
}

nq_IDAdmin withIds(int n) {
  nq_IDAdmin admin;
  for (int i = 0; i < n; ++i) admin.CreateID();
  return admin;
}

TEST(IDAdminTest, FreshAdministratorIssuesFromTheStart) {
  nq_IDAdmin admin;
  EXPECT_EQ(admin.GetIDNum(), 0);
  EXPECT_EQ(admin.GetMaxID(), 0);
  EXPECT_EQ(admin.GetNewID(), 1);
  EXPECT_FALSE(admin.ExistID(1));
  EXPECT_EQ(admin.GetNext(0), 0);
  EXPECT_EQ(admin.CreateID(), 1);
  EXPECT_EQ(admin.CreateID(), 2);
  EXPECT_TRUE(admin.ExistID(2));
  EXPECT_EQ(admin.GetIDNum(), 2);

  nq_IDAdmin other(10);
  EXPECT_EQ(other.GetMaxID(), 9);
  EXPECT_EQ(other.CreateID(), 10);
  EXPECT_FALSE(other.ExistID(9));
  other.Init(100);
  EXPECT_EQ(other.GetIDNum(), 0);
  EXPECT_FALSE(other.ExistID(10));
  EXPECT_EQ(other.CreateID(), 100);
}

TEST(IDAdminTest, FreedIdsAreReusedLastFreedFirst) {
  nq_IDAdmin admin = withIds(6);
  EXPECT_TRUE(admin.EraseID(2));
  EXPECT_TRUE(admin.EraseID(5));
  EXPECT_EQ(admin.GetIDNum(), 4);
  EXPECT_EQ(liveIds(admin, 1), (std::vector<int>{1, 3, 4, 6}));
  EXPECT_EQ(admin.GetNewID(), 5);
  EXPECT_EQ(admin.GetNewID(), 5);  // asking changes nothing
  EXPECT_EQ(admin.CreateID(), 5);
  EXPECT_EQ(admin.GetNewID(), 2);
  EXPECT_EQ(admin.CreateID(), 2);
  EXPECT_EQ(admin.GetNewID(), 7);
  EXPECT_EQ(admin.CreateID(), 7);
  EXPECT_EQ(admin.GetIDNum(), 7);
}

TEST(IDAdminTest, EraseRejectsDeadAndOutOfRangeIds) {
  nq_IDAdmin admin = withIds(3);
  EXPECT_TRUE(admin.EraseID(3));
  EXPECT_FALSE(admin.EraseID(3));  // already dead: the free list keeps one entry
  EXPECT_EQ(admin.CreateID(), 3);
  EXPECT_EQ(admin.GetNewID(), 4);
  for (int bad : {0, -1, 4, 1000}) EXPECT_FALSE(admin.EraseID(bad)) << bad;
  EXPECT_EQ(admin.GetIDNum(), 3);
}

TEST(IDAdminTest, CreateWithIdRevivesOnlyFreedIds) {
  nq_IDAdmin admin = withIds(5);
  EXPECT_FALSE(admin.CreateID(6));  // above max
  EXPECT_FALSE(admin.CreateID(0));
  EXPECT_FALSE(admin.CreateID(3));  // live
  ASSERT_TRUE(admin.EraseID(2));
  ASSERT_TRUE(admin.EraseID(4));
  ASSERT_TRUE(admin.EraseID(3));
  EXPECT_TRUE(admin.CreateID(4));  // from the middle of the free list
  EXPECT_TRUE(admin.ExistID(4));
  EXPECT_FALSE(admin.CreateID(4));
  EXPECT_EQ(admin.GetIDNum(), 3);
  EXPECT_EQ(admin.CreateID(), 3);
  EXPECT_EQ(admin.CreateID(), 2);
  EXPECT_EQ(admin.CreateID(), 6);
}

TEST(IDAdminTest, MaxAndNextSkipDeadIds) {
  nq_IDAdmin admin = withIds(6);
  admin.EraseID(6);
  admin.EraseID(5);
  admin.EraseID(1);
  EXPECT_EQ(admin.GetMaxID(), 4);
  EXPECT_EQ(admin.GetNext(-7), 2);  // below the start: the first live one
  EXPECT_EQ(admin.GetNext(0), 2);
  EXPECT_EQ(admin.GetNext(2), 3);
  EXPECT_EQ(admin.GetNext(4), 0);  // largest live one: none
  EXPECT_EQ(admin.GetNext(5), 0);
  EXPECT_EQ(admin.GetNext(2147483647), 0);
  for (int id : {2, 3, 4}) admin.EraseID(id);
  EXPECT_EQ(admin.GetMaxID(), 0);
  EXPECT_EQ(admin.GetNext(0), 0);
  EXPECT_EQ(admin.GetIDNum(), 0);
}

TEST(IDAdminTest, ResizeMakesExactlyTheFirstNLive) {
  nq_IDAdmin admin(1);
  admin.CreateID();
  admin.CreateID();
  admin.EraseID(1);
  admin.Resize(4);
  EXPECT_EQ(admin.GetIDNum(), 4);
  EXPECT_EQ(liveIds(admin, 1), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(admin.GetNewID(), 5);
  admin.Resize(0);
  EXPECT_EQ(admin.GetIDNum(), 0);
  EXPECT_EQ(admin.GetMaxID(), 0);
  admin.Resize(-3);
  EXPECT_EQ(admin.GetIDNum(), 0);
  EXPECT_EQ(admin.CreateID(), 1);
  nq_IDAdmin shifted(5);
  shifted.Resize(2);
  EXPECT_EQ(liveIds(shifted, 5), (std::vector<int>{5, 6}));
}

TEST(IDAdminTest, CopyKeepsTheFreeListOrder) {
  nq_IDAdmin admin = withIds(5);
  admin.EraseID(1);
  admin.EraseID(4);
  nq_IDAdmin copy(admin);
  nq_IDAdmin assigned(7);
  assigned = admin;
  for (nq_IDAdmin* a : {&copy, &assigned}) {
    EXPECT_EQ(a->GetIDNum(), 3);
    EXPECT_EQ(a->CreateID(), 4);
    EXPECT_EQ(a->CreateID(), 1);
    EXPECT_EQ(a->CreateID(), 6);
  }
  EXPECT_EQ(admin.GetNewID(), 4);  // the original is independent
}

}  // namespace
