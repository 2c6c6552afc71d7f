#include <nq/fileio/HeapBase.h>

#include <cstring>

namespace {

int compareLex(double ax, double ay, double az, double bx, double by, double bz) {
  int c = nq_CompareScalar(ax, bx);
  if (c == 0) c = nq_CompareScalar(ay, by);
  if (c == 0) c = nq_CompareScalar(az, bz);
  return c;
}

std::uint64_t bitsOf(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

std::size_t hashOf(double x, double y, double z) {
  std::uint64_t h = bitsOf(x) * 0x9E3779B97F4A7C15ull;
  h ^= (bitsOf(y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2)) * 0xC2B2AE3D27D4EB4Full;
  h ^= (bitsOf(z) + 0x165667B19E3779F9ull + (h << 6) + (h >> 2)) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

bool nq_HeapBase::Order::operator()(std::int32_t a, std::int32_t b) const {
  const Point& p = (*points)[a - 1];
  const Point& q = (*points)[b - 1];
  return compareLex(p.x, p.y, p.z, q.x, q.y, q.z) < 0;
}

bool nq_HeapBase::Order::operator()(std::int32_t a, const Point& q) const {
  const Point& p = (*points)[a - 1];
  return compareLex(p.x, p.y, p.z, q.x, q.y, q.z) < 0;
}

bool nq_HeapBase::Order::operator()(const Point& p, std::int32_t b) const {
  const Point& q = (*points)[b - 1];
  return compareLex(p.x, p.y, p.z, q.x, q.y, q.z) < 0;
}

nq_HeapBase::nq_HeapBase() : tree_(Order{&points_}), exact_(64, 0) {}

int nq_HeapBase::exactFind(const Point& p, std::size_t hash) const {
  const std::size_t mask = exact_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::int32_t id = exact_[slot];
    if (id == 0) return -1;
    const Point& q = points_[id - 1];
    if (bitsOf(q.x) == bitsOf(p.x) && bitsOf(q.y) == bitsOf(p.y) && bitsOf(q.z) == bitsOf(p.z)) {
      return id;
    }
  }
}

void nq_HeapBase::exactInsert(std::size_t hash, std::int32_t id) {
  const std::size_t mask = exact_.size() - 1;
  std::size_t slot = hash & mask;
  while (exact_[slot] != 0) slot = (slot + 1) & mask;
  exact_[slot] = id;
}

void nq_HeapBase::growExact() {
  std::vector<std::int32_t> old(exact_.size() * 2, 0);
  old.swap(exact_);
  for (std::int32_t id : old) {
    if (id != 0) {
      const Point& p = points_[id - 1];
      exactInsert(hashOf(p.x, p.y, p.z), id);
    }
  }
}

int nq_HeapBase::insert(const nq_Vector& position, bool* isNew) {
  const Point p{position.x, position.y, position.z};
  const std::size_t hash = hashOf(p.x, p.y, p.z);
  int id = exactFind(p, hash);
  bool created = false;
  if (id < 0) {
    // One descent finds an equal position or the place of a new one.
    auto at = tree_.lower_bound(p);
    if (at != tree_.end() && !Order{&points_}(p, *at)) {
      id = *at;
    } else {
      points_.push_back(p);
      id = static_cast<int>(points_.size());
      tree_.emplace_hint(at, id);
      if (points_.size() * 2 > exact_.size()) growExact();
      exactInsert(hash, id);
      created = true;
    }
  }
  if (isNew) *isNew = created;
  return id;
}

int nq_HeapBase::find(const nq_Vector& position) const {
  const Point p{position.x, position.y, position.z};
  const int id = exactFind(p, hashOf(p.x, p.y, p.z));
  if (id > 0) return id;
  auto at = tree_.lower_bound(p);
  if (at != tree_.end() && !Order{&points_}(p, *at)) return *at;
  return -1;
}

nq_Vector nq_HeapBase::getVector(int id) const {
  if (id < 1 || id > size()) return nq_Vector();
  const Point& p = points_[id - 1];
  return nq_Vector(p.x, p.y, p.z);
}

std::vector<int> nq_HeapBase::getSortedIDs() const { return std::vector<int>(tree_.begin(), tree_.end()); }

std::vector<nq_Vector> nq_HeapBase::getVectors() const {
  std::vector<nq_Vector> out;
  out.reserve(points_.size());
  for (const Point& p : points_) out.emplace_back(p.x, p.y, p.z);
  return out;
}

void nq_HeapBase::clear() {
  points_.clear();
  tree_.clear();
  exact_.assign(64, 0);
}
