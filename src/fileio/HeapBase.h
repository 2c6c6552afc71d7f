#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <nq/math/Vector.h>

// The distinct positions a reader has met, each with its ID (1, 2, ... in order of first
// appearance), so that repeated corners become shared vertices. Two positions are the same
// when the vector order (lexicographic on x, y, z with the tolerant scalar comparison of
// nq_CompareScalar) finds neither less than the other, that is when every component differs
// by less than NQ_TOLERANCE.
//
// The positions are hashed by a grid whose cells are a few tolerances wide: a position equal
// to a stored one lies in the same cell or, near a cell border, in a neighbouring one, and a
// cell can hold only a bounded number (at most 512) of positions that all differ from each
// other. So an insertion costs a bounded number of probes whatever the input, with no tree to
// walk; the order of the positions is produced on request.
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
  // The IDs in the vector order (components that differ by less than the tolerance are taken
  // in their exact order, so that the order is strict).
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
  // Slots are small so that the table of a large mesh stays in the cache; the position is
  // read from points_ only when the tag (high bits of the cell hash) matches.
  struct Slot {
    std::uint32_t tag;
    std::int32_t id;  // 0: empty
  };

  // The stored position equal to p in the cell with this hash, or -1.
  int findInCell(const Point& p, std::uint64_t cellHash) const;
  int findNear(const Point& p, std::uint64_t* primaryHash) const;
  void place(std::uint64_t cellHash, std::int32_t id);
  void grow();

  std::vector<Point> points_;
  // Open addressing on the cell hash; the positions of one cell follow each other in its
  // probe sequence.
  std::vector<Slot> slots_;
  std::vector<std::uint64_t> cellOf_;  // per ID, the hash of its cell (for growing)
};
