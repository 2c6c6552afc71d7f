// Triangulation of a loop by ear cutting.
#include <nq/base/Error.h>
#include <nq/math/Geometry.h>
#include <nq/solid/Edge.h>
#include <nq/solid/Loop.h>
#include <nq/solid/Vertex.h>

namespace {

// The remaining polygon as a circular list of vertex-list indices.
struct Ring {
  std::vector<int> next, prev;
  int count = 0;
  explicit Ring(int n) : next(n), prev(n), count(n) {
    for (int i = 0; i < n; ++i) {
      next[i] = (i + 1) % n;
      prev[i] = (i + n - 1) % n;
    }
  }
  void remove(int i) {
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
    --count;
  }
};

// Whether the segment a-b meets any edge of the remaining polygon (ends excluded).
bool touchesRing(const Ring& ring, int start, const std::vector<nq_Vertex*>& vertices,
                 const nq_Vector& a, const nq_Vector& b) {
  int i = start;
  do {
    const nq_Vector& e1 = vertices[i]->getPosition();
    const nq_Vector& e2 = vertices[ring.next[i]]->getPosition();
    if (segmentsCross(a, b, e1, e2, false) || pointOnSegment(a, b, e1, false) ||
        pointOnSegment(a, b, e2, false) || pointOnSegment(e1, e2, a, false) ||
        pointOnSegment(e1, e2, b, false)) {
      return true;
    }
    i = ring.next[i];
  } while (i != start);
  return false;
}

}  // namespace

bool nq_Loop::earCut(const nq_Vector& normal) {
  Ring ring(static_cast<int>(vertexList_.size()));
  auto pos = [this](int i) -> const nq_Vector& { return vertexList_[i]->getPosition(); };
  int c = 0;
  int failures = 0;
  while (ring.count > 3) {
    ++failures;
    const int p = ring.prev[c], q = ring.next[c], pp = ring.prev[p];
    const nq_Vector u = pos(c) - pos(p), w = pos(q) - pos(c);
    const nq_Vector g = pos(p) - pos(pp), d = pos(q) - pos(p);
    if (normal * (u ^ w) > 1e-8) {
      const nq_Vector a = pos(p) + 0.0001 * d, b = pos(q) - 0.0001 * d;
      const double n1 = normal * (g ^ u), n2 = normal * (g ^ d), n3 = normal * (u ^ d);
      const bool inside = n1 > 0.0 ? (n2 > 0.0 && n3 > 0.0) : (n2 > 0.0 || n3 > 0.0);
      if (inside && !touchesRing(ring, c, vertexList_, a, b)) {
        triangleList_.insert(triangleList_.end(), {p, c, q});
        ring.remove(c);
        failures = 0;
      }
    }
    if (failures >= ring.count) return false;
    c = q;
  }
  triangleList_.insert(triangleList_.end(), {ring.prev[c], c, ring.next[c]});
  return true;
}

void nq_Loop::MakeTesselateData() {
  if (tessellateMode_ != 1) return;
  const nq_Vector* normal = getNormal();
  if (!normal) return;
  vertexList_.clear();
  triangleList_.clear();
  if (oneHalf_) {
    const nq_Half* h = oneHalf_;
    do {
      vertexList_.push_back(h->getVertex());
      h = h->getNext();
    } while (h && h != oneHalf_);
  }
  if (vertexList_.size() < 3) {
    vertexList_.clear();
    return;
  }
  if (!earCut(*normal)) {
    nq_ReportError("nq_Loop", "MakeTesselateData", 1, "Tesselate Error");
    tessellateMode_ = 0;
    vertexList_.clear();
    triangleList_.clear();
    return;
  }
  tessellated_ = 1;
}

bool nq_Loop::getTesselateData() {
  if (tessellateMode_ == 1 && !tessellated_) MakeTesselateData();
  return !triangleList_.empty();
}
