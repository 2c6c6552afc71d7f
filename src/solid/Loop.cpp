#include <nq/solid/Loop.h>

#include <nq/base/Error.h>
#include <nq/math/Geometry.h>
#include <nq/solid/Edge.h>
#include <nq/solid/Vertex.h>

nq_Loop::nq_Loop(int id) { Init(id); }

void nq_Loop::Init(int id) {
  initTopology(id, NQ_TOPO_LOOP);
  normalFlag_ = normalError_ = tessellated_ = 0;
  vertexList_.clear();
  triangleList_.clear();
}

bool nq_Loop::SetNormal() {
  std::vector<nq_Vector> points;
  if (oneHalf_) {
    const nq_Half* h = oneHalf_;
    do {
      points.push_back(h->getVertex()->getPosition());
      h = h->getNext();
    } while (h && h != oneHalf_);
  }
  const size_t n = points.size();
  nq_Vector sum;
  if (n >= 2) {
    points.push_back(points[0]);
    points.push_back(points[1]);
    std::vector<nq_Vector> crosses;
    crosses.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
      crosses.push_back((points[i] - points[i - 1]) ^ (points[i + 1] - points[i]));
      sum += crosses.back();
    }
    // Reflex corners of a concave cycle point against the total: flip them so that they add.
    nq_Vector flipped;
    for (const nq_Vector& c : crosses) flipped += (c * sum < 0.0) ? -c : c;
    sum = flipped;
  }
  if (!sum.normalize()) {
    nq_ReportError("nq_Loop", "SetNormal", 1, "Normal Undefined Error");
    return false;
  }
  normal_ = sum;
  return true;
}

const nq_Vector* nq_Loop::getNormal() {
  if (normalError_) return nullptr;
  if (normalFlag_) return &normal_;
  if (!SetNormal()) {
    nq_ReportError("nq_Loop", "getNormal", 1, "Normal Vector Error.");
    normalError_ = 1;
    return nullptr;
  }
  normalFlag_ = 1;
  return &normal_;
}

int nq_Loop::crossSegment(const nq_Vector& p, const nq_Vector& q, nq_Vector* uvt) {
  if (!oneHalf_) return 5;
  const nq_Half* h1 = oneHalf_;
  const nq_Half* h2 = h1->getNext();
  const nq_Half* h3 = h2 ? h2->getNext() : nullptr;
  if (!h3 || h3->getNext() != h1) return 5;
  const nq_Vector* normal = getNormal();
  if (!normal) return 5;
  nq_Vector hit;
  if (!segmentHitsTriangle(p, q, h1->getVertex()->getPosition(), h2->getVertex()->getPosition(),
                           h3->getVertex()->getPosition(), &hit)) {
    return 4;
  }
  if (uvt) *uvt = hit;
  const double u = hit.x, v = hit.y, t = hit.z;
  if (u <= 1e-8 || v <= 1e-8 || u + v >= 0.99999999) return 2;
  if (t <= 1e-8 || t >= 0.99999999) return 3;
  return (*normal * (q - p) < 0.0) ? 0 : 1;
}

void nq_Loop::copyFields(const nq_Loop& other) {
  copyMaterial(other);
  normal_ = other.normal_;
  normalFlag_ = other.normalFlag_;
  normalError_ = other.normalError_;
  tessellateMode_ = other.tessellateMode_;
  skip_ = other.skip_;
  tessellated_ = 0;
  vertexList_.clear();
  triangleList_.clear();
}
