#include <nq/fileio/HeapBase.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Cells are 2^-37 (about 7.3e-12) wide: more than twice the tolerance, so a position and its
// equals span at most two cells per axis, and at most 8 x 8 x 8 positions that all differ
// fit in one cell.
constexpr double kCellsPerUnit = 137438953472.0;  // 2^37
// Beyond 2^24 the spacing of doubles exceeds the tolerance: equal means identical there.
constexpr double kGridLimit = 16777216.0;
constexpr double kReach = NQ_TOLERANCE * 1.001;

bool equalTolerant(double ax, double ay, double az, double bx, double by, double bz) {
  return nq_CompareScalar(ax, bx) == 0 && nq_CompareScalar(ay, by) == 0 &&
         nq_CompareScalar(az, bz) == 0;
}

// The cell coordinate of a component, and the one or two cells its equals may lie in.
struct AxisCells {
  std::int64_t first;
  std::int64_t last;
};

std::int64_t bitsOf(double v) {
  std::int64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

std::int64_t cellOf(double v) {
  if (!(std::fabs(v) < kGridLimit)) return bitsOf(v) ^ 0x5bd1e9955bd1e995LL;  // big or NaN
  return static_cast<std::int64_t>(std::floor(v * kCellsPerUnit));
}

AxisCells cellsNear(double v) {
  if (!(std::fabs(v) < kGridLimit - 1.0)) {
    const std::int64_t c = cellOf(v);
    return {c, c};
  }
  return {cellOf(v - kReach), cellOf(v + kReach)};
}

// A light mix: neighbouring cells stay near each other in the table, which keeps the probes
// of a mesh read in surface order within the cache.
std::uint64_t hashCell(std::int64_t cx, std::int64_t cy, std::int64_t cz) {
  std::uint64_t h = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 31) ^ static_cast<std::uint64_t>(cy)) * 0xC2B2AE3D27D4EB4Full;
  h = (h ^ (h >> 29) ^ static_cast<std::uint64_t>(cz)) * 0x165667B19E3779F9ull;
  return h ^ (h >> 32);
}

std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

nq_HeapBase::nq_HeapBase() : slots_(64, Slot{0, 0}) {}

int nq_HeapBase::findInCell(const Point& p, std::uint64_t cellHash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t tag = tagOf(cellHash);
  for (std::size_t i = cellHash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.id == 0) return -1;
    if (s.tag != tag) continue;
    const Point& q = points_[static_cast<std::size_t>(s.id) - 1];
    if (equalTolerant(q.x, q.y, q.z, p.x, p.y, p.z)) return s.id;
  }
}

int nq_HeapBase::findNear(const Point& p, std::uint64_t* primaryHash) const {
  const std::int64_t cx = cellOf(p.x);
  const std::int64_t cy = cellOf(p.y);
  const std::int64_t cz = cellOf(p.z);
  const std::uint64_t primary = hashCell(cx, cy, cz);
  if (primaryHash) *primaryHash = primary;
  int id = findInCell(p, primary);
  if (id > 0) return id;
  // Near a cell border an equal position may sit across it.
  const AxisCells ax = cellsNear(p.x);
  const AxisCells ay = cellsNear(p.y);
  const AxisCells az = cellsNear(p.z);
  if (ax.first == ax.last && ay.first == ay.last && az.first == az.last) return -1;
  for (std::int64_t x = ax.first; x <= ax.last; ++x) {
    for (std::int64_t y = ay.first; y <= ay.last; ++y) {
      for (std::int64_t z = az.first; z <= az.last; ++z) {
        if (x == cx && y == cy && z == cz) continue;
        id = findInCell(p, hashCell(x, y, z));
        if (id > 0) return id;
      }
    }
  }
  return -1;
}

void nq_HeapBase::place(std::uint64_t cellHash, std::int32_t id) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = cellHash & mask;
  while (slots_[i].id != 0) i = (i + 1) & mask;
  slots_[i] = Slot{tagOf(cellHash), id};
}

void nq_HeapBase::grow() {
  slots_.assign(slots_.size() * 2, Slot{0, 0});
  for (std::size_t i = 0; i < cellOf_.size(); ++i) place(cellOf_[i], static_cast<std::int32_t>(i + 1));
}

int nq_HeapBase::insert(const nq_Vector& position, bool* isNew) {
  const Point p{position.x, position.y, position.z};
  std::uint64_t primary = 0;
  int id = findNear(p, &primary);
  const bool created = id < 0;
  if (created) {
    points_.push_back(p);
    cellOf_.push_back(primary);
    id = static_cast<int>(points_.size());
    if (points_.size() * 2 > slots_.size()) {
      grow();  // places the new position with the others
    } else {
      place(primary, id);
    }
  }
  if (isNew) *isNew = created;
  return id;
}

int nq_HeapBase::find(const nq_Vector& position) const {
  return findNear(Point{position.x, position.y, position.z}, nullptr);
}

nq_Vector nq_HeapBase::getVector(int id) const {
  if (id < 1 || id > size()) return nq_Vector();
  const Point& p = points_[static_cast<std::size_t>(id) - 1];
  return nq_Vector(p.x, p.y, p.z);
}

std::vector<int> nq_HeapBase::getSortedIDs() const {
  // Component by component: sort by the component, then number the runs of values that lie
  // within the tolerance of their neighbour, so that such values count as equal and the next
  // component decides (a strict order, unlike the tolerant comparison itself).
  const std::size_t n = points_.size();
  std::vector<int> ids(n);
  for (std::size_t i = 0; i < n; ++i) ids[i] = static_cast<int>(i) + 1;
  std::vector<std::int64_t> rank(n, 0);  // per ID - 1: the runs of the components so far
  const auto component = [this](int id, int axis) {
    const Point& p = points_[static_cast<std::size_t>(id) - 1];
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  for (int axis = 0; axis < 3; ++axis) {
    std::sort(ids.begin(), ids.end(), [&](int a, int b) {
      const std::int64_t ra = rank[a - 1], rb = rank[b - 1];
      return ra != rb ? ra < rb : component(a, axis) < component(b, axis);
    });
    std::vector<std::int64_t> next(n, 0);
    std::int64_t run = 0;
    for (std::size_t i = 1; i < n; ++i) {
      const int id = ids[i];
      const int before = ids[i - 1];
      const bool sameRun = rank[before - 1] == rank[id - 1] &&
                           component(id, axis) - component(before, axis) < NQ_TOLERANCE;
      if (!sameRun) ++run;
      next[id - 1] = run;
    }
    rank.swap(next);
  }
  return ids;
}

std::vector<nq_Vector> nq_HeapBase::getVectors() const {
  std::vector<nq_Vector> out;
  out.reserve(points_.size());
  for (const Point& p : points_) out.emplace_back(p.x, p.y, p.z);
  return out;
}

void nq_HeapBase::clear() {
  points_.clear();
  cellOf_.clear();
  slots_.assign(64, Slot{0, 0});
}
