#pragma once

#include <cstddef>
#include <vector>

// Hands out small positive identifiers and takes them back. Freed identifiers are reused before
// new ones, the most recently freed first, so the range stays dense and an identifier can index
// an array slot.
class nq_IDAdmin {
 public:
  explicit nq_IDAdmin(int start = 1) { Init(start); }
  nq_IDAdmin(const nq_IDAdmin&) = default;
  nq_IDAdmin& operator=(const nq_IDAdmin&) = default;

  // Forgets every identifier; the next new one is start.
  void Init(int start);
  // The last freed identifier, else max + 1.
  int CreateID();
  // Revives a freed identifier in [start, max]; false for any other.
  bool CreateID(int id);
  // Frees a live identifier; false when it is out of range or already free.
  bool EraseID(int id);
  // Whether CreateID(id) would succeed: id in [start, max] and not live.
  bool CanCreateID(int id) const { return id >= start_ && id <= max_ && live_[slot(id)] == 0; }
  bool ExistID(int id) const { return id >= start_ && id <= max_ && live_[slot(id)] != 0; }
  // Number of live identifiers.
  int GetIDNum() const { return max_ - static_cast<int>(freeList_.size()) - start_ + 1; }
  // Largest live identifier, start - 1 when none is live.
  int GetMaxID() const;
  // Smallest live identifier above id, start - 1 when there is none.
  int GetNext(int id) const;
  // What CreateID() would return now, without changing anything.
  int GetNewID() const { return freeList_.empty() ? max_ + 1 : freeList_.back(); }
  // The freed identifiers, the oldest first (CreateID takes the last).
  const std::vector<int>& GetFreeList() const { return freeList_; }
  // How many identifiers have been issued: max - start + 1.
  int GetSpan() const { return max_ - start_ + 1; }
  // Exactly the identifiers start .. start + n - 1 live, nothing freed.
  void Resize(int n);

 private:
  std::size_t slot(int id) const { return static_cast<std::size_t>(id - start_); }

  int start_ = 1;
  int max_ = 0;
  std::vector<int> freeList_;          // a stack: the last freed is reused first
  std::vector<unsigned char> live_;    // one flag per identifier from start to max
};
