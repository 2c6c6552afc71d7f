#include <gtest/gtest.h>

#include <cstdint>

#include <nq/base/AllocationLimit.h>

namespace {

struct LimitGuard {
  std::size_t saved = nq_GetAllocationLimit();
  ~LimitGuard() { nq_SetAllocationLimit(saved); }
};

TEST(AllocationLimitTest, DefaultIs512MiB) {
  EXPECT_EQ(nq_GetAllocationLimit(), std::size_t{512} * 1024 * 1024);
}

TEST(AllocationLimitTest, RequestsUpToTheLimitPassAndLargerOnesFail) {
  LimitGuard guard;
  nq_SetAllocationLimit(1000);
  EXPECT_TRUE(nq_AllocationAllowed(250, 4));
  EXPECT_FALSE(nq_AllocationAllowed(251, 4));
  EXPECT_TRUE(nq_AllocationAllowed(0, 4));
  EXPECT_TRUE(nq_AllocationAllowed(SIZE_MAX, 0));
}

TEST(AllocationLimitTest, ProductsThatWouldOverflowFail) {
  LimitGuard guard;
  nq_SetAllocationLimit(SIZE_MAX);
  EXPECT_FALSE(nq_AllocationAllowed(SIZE_MAX / 2 + 1, 2));
  EXPECT_TRUE(nq_AllocationAllowed(SIZE_MAX / 2, 2));
}

}  // namespace
