#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include <nq/math/Vector.h>

// The distinct positions a reader has met, each with its ID (1, 2, ... in order of first
// appearance), so that repeated corners become shared vertices. Two positions are the same
// when the vector order (lexicographic on x, y, z with the tolerant scalar comparison of
// nq_CompareScalar) finds neither less than the other.
//
// The positions are kept in that order in a balanced tree, so an insertion costs O(log n)
// whatever the input; positions met again with the very same bits (the common case in mesh
// files, where every corner of a shared vertex is written alike) are found first through a
// hash table without walking the tree.
class nq_HeapBase {
 public:
  nq_HeapBase();

  // The ID of `position`: the stored one when an equal position is there, otherwise a new ID
  // (size() + 1) under which the position is stored. `isNew`, when given, says which.
  int insert(const nq_Vector& position, bool* isNew = nullptr);
  // The ID of an equal stored position, or -1.
  int find(const nq_Vector& position) const;

  int size() const { return static_cast<int>(points_.size()); }
  bool empty() const { return points_.empty(); }
  // The position stored under `id` (1-based); (0, 0, 0) when there is none.
  nq_Vector getVector(int id) const;
  // The IDs in the vector order.
  std::vector<int> getSortedIDs() const;
  // Every stored position in ID order (index i holds ID i + 1).
  std::vector<nq_Vector> getVectors() const;
  void clear();

 private:
  struct Point {
    double x;
    double y;
    double z;
  };
  // Orders IDs by their positions; also compares an ID with a position being looked up.
  struct Order {
    using is_transparent = void;
    const std::vector<Point>* points;
    bool operator()(std::int32_t a, std::int32_t b) const;
    bool operator()(std::int32_t a, const Point& p) const;
    bool operator()(const Point& p, std::int32_t b) const;
  };

  int exactFind(const Point& p, std::size_t hash) const;
  void exactInsert(std::size_t hash, std::int32_t id);
  void growExact();

  std::vector<Point> points_;
  std::set<std::int32_t, Order> tree_;
  // Open addressing on the bit pattern: slot holds ID or 0 when empty.
  std::vector<std::int32_t> exact_;
};
