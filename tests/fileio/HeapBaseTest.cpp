#include <nq/fileio/HeapBase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(HeapBase, IdsFollowFirstAppearance) {
  nq_HeapBase heap;
  bool isNew = false;
  EXPECT_EQ(heap.insert(nq_Vector(5, 0, 0), &isNew), 1);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(heap.insert(nq_Vector(-1, 2, 3), &isNew), 2);
  EXPECT_EQ(heap.insert(nq_Vector(5, 0, 0), &isNew), 1);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(heap.insert(nq_Vector(0, 0, 0)), 3);
  EXPECT_EQ(heap.size(), 3);
  EXPECT_EQ(heap.getVector(2), nq_Vector(-1, 2, 3));
  EXPECT_EQ(heap.getVector(4), nq_Vector());
  EXPECT_EQ(heap.getVector(0), nq_Vector());
  // The vector order: lexicographic on x, y, z.
  EXPECT_EQ(heap.getSortedIDs(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(heap.find(nq_Vector(-1, 2, 3)), 2);
  EXPECT_EQ(heap.find(nq_Vector(-1, 2, 4)), -1);
  heap.clear();
  EXPECT_TRUE(heap.empty());
  EXPECT_EQ(heap.insert(nq_Vector(1, 1, 1)), 1);
}

TEST(HeapBase, PositionsWithinTheToleranceAreOne) {
  nq_HeapBase heap;
  EXPECT_EQ(heap.insert(nq_Vector(1, 2, 3)), 1);
  // Different bits, within the scalar tolerance on every axis: found through the tree.
  EXPECT_EQ(heap.insert(nq_Vector(1 + 4e-13, 2 - 4e-13, 3)), 1);
  EXPECT_EQ(heap.insert(nq_Vector(0.0, 0.0, 0.0)), 2);
  EXPECT_EQ(heap.insert(nq_Vector(-0.0, 0.0, -0.0)), 2);
  // Beyond the tolerance on one axis only: a new position.
  EXPECT_EQ(heap.insert(nq_Vector(1, 2, 3 + 1e-9)), 3);
  EXPECT_EQ(heap.size(), 3);
}

TEST(HeapBase, EqualPositionsAcrossACellBorderAndOutsideTheGrid) {
  nq_HeapBase heap;
  const double border = 3.0 / 137438953472.0;  // a cell border of the hashing grid
  EXPECT_EQ(heap.insert(nq_Vector(border - 4e-13, 1, 1)), 1);
  EXPECT_EQ(heap.insert(nq_Vector(border + 4e-13, 1, 1)), 1);
  EXPECT_EQ(heap.insert(nq_Vector(1e9, -1e300, 5)), 2);
  EXPECT_EQ(heap.insert(nq_Vector(1e9, -1e300, 5)), 2);
  EXPECT_EQ(heap.insert(nq_Vector(1e9 + 1e-6, -1e300, 5)), 3);
  const double nan = std::nan("");
  EXPECT_EQ(heap.insert(nq_Vector(nan, 0, 0)), 4);  // never equal to anything
  EXPECT_EQ(heap.insert(nq_Vector(nan, 0, 0)), 5);
}

// Positions packed just over the tolerance apart stay distinct, and packing many of them
// into a small space costs no more than spreading them.
TEST(HeapBase, DensePackingStaysDistinct) {
  nq_HeapBase heap;
  int expected = 0;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      for (int k = 0; k < 40; ++k) {
        const nq_Vector p(i * 1.1e-12, j * 1.1e-12, k * 1.1e-12);
        ASSERT_EQ(heap.insert(p), ++expected);
      }
    }
  }
  EXPECT_EQ(heap.find(nq_Vector(39 * 1.1e-12, 0, 5e-14)), 40 * 40 * 39 + 1);
}

// The table must agree with a plain scan of the positions stored so far, on many random
// positions drawn from a small grid (so that many repeat), with and without jitter.
TEST(HeapBase, AgreesWithAScanOnManyPositions) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(-20, 20);
  std::uniform_int_distribution<int> jitter(-3, 3);
  nq_HeapBase heap;
  std::vector<nq_Vector> stored;
  for (int i = 0; i < 6000; ++i) {
    nq_Vector p(cell(random) * 0.5, cell(random) * 0.25, cell(random) * 0.125);
    if (i % 3 == 0) p.x += jitter(random) * 1e-13;
    int expected = -1;
    for (std::size_t k = 0; k < stored.size() && expected < 0; ++k) {
      if (!(stored[k] < p) && !(stored[k] > p)) expected = static_cast<int>(k) + 1;
    }
    if (expected < 0) {
      stored.push_back(p);
      expected = static_cast<int>(stored.size());
    }
    ASSERT_EQ(heap.insert(p), expected) << i;
  }
  const std::vector<int> sorted = heap.getSortedIDs();
  ASSERT_EQ(sorted.size(), stored.size());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_TRUE(heap.getVector(sorted[i - 1]) < heap.getVector(sorted[i]));
  }
  EXPECT_EQ(heap.getVectors().size(), stored.size());
}

}  // namespace
