#include <nq/math/Geometry.h>

#include <cmath>

#include <nq/math/Matrix.h>

namespace {

// Bounds of the parameter and angle tests: just outside [0, 1] when ends count, just inside
// otherwise; a dot product of unit vectors beyond them means (anti)parallel.
constexpr double kLow = 1e-8;
constexpr double kHigh = 0.99999999;
constexpr double kAbove = 1.00000001;

nq_Vector unit(const nq_Vector& v) {
  nq_Vector u(v);
  u.normalize();  // a zero vector stays as it is
  return u;
}

// 3x3 system with the given columns, completed by the fourth row and column of the identity.
nq_Matrix columns(const nq_Vector& c0, const nq_Vector& c1, const nq_Vector& c2) {
  nq_Matrix M;
  M.setCol(0, c0);
  M.setCol(1, c1);
  M.setCol(2, c2);
  return M;
}

// Solves M x = rhs; false when M is singular.
bool solve(nq_Matrix M, const nq_Vector& rhs, nq_Vector& x) {
  if (!M.invert()) return false;
  nq_HVector h(rhs, 0.0);  // a direction: the fourth column takes no part
  h *= M;
  x = h.getVector();
  return true;
}

bool insideParameters(double s, double t, bool countEnds) {
  if (countEnds) return -kLow < s && s < kAbove && -kLow < t && t < kAbove;
  return kLow < s && s < kHigh && kLow < t && t < kHigh;
}

// Crossing test of two lines with non-parallel directions through a system whose third column
// measures how far apart the lines pass.
bool crossBySystem(const nq_Vector& a, const nq_Vector& b, const nq_Vector& c,
                   const nq_Vector& d, const nq_Vector& offAxis, bool countEnds,
                   bool& decided) {
  nq_Vector str;
  decided = solve(columns(b - a, c - d, offAxis), c - a, str);
  if (!decided) return false;
  if (std::fabs(str.z) > kLow) return false;
  return insideParameters(str.x, str.y, countEnds);
}

// Parallel or collinear segments: c strictly inside a-b, or c on the line outside a-b and d
// strictly inside it.
bool collinearOverlap(const nq_Vector& a, const nq_Vector& b, const nq_Vector& c,
                      const nq_Vector& d) {
  const double e = unit(a - c) * unit(b - c);
  if (e < -kHigh) return true;
  if (e >= kHigh) return unit(a - d) * unit(b - d) < -kHigh;
  return false;
}

}  // namespace

bool pointOnSegment(const nq_Vector& a, const nq_Vector& b, const nq_Vector& p, bool countEnds) {
  if (p == a || p == b) return countEnds;
  return unit(p - a) * unit(p - b) < -kHigh;
}

bool segmentsCross(const nq_Vector& a, const nq_Vector& b, const nq_Vector& c,
                   const nq_Vector& d, bool countEnds) {
  if (countEnds && (a == c || a == d || b == c || b == d)) return true;
  bool decided = false;
  bool crosses = crossBySystem(a, b, c, d, nq_Vector(1.0, 1.0, 1.0), countEnds, decided);
  if (decided) return crosses;
  // (1, 1, 1) fails as the third column when it lies in the plane of two non-parallel
  // directions; their normal then serves.
  const nq_Vector normal = unit(b - a) ^ unit(c - d);
  if (!normal.isZero()) {
    crosses = crossBySystem(a, b, c, d, unit(normal), countEnds, decided);
    if (decided) return crosses;
  }
  return collinearOverlap(a, b, c, d);
}

bool segmentHitsTriangle(const nq_Vector& p, const nq_Vector& q, const nq_Vector& a,
                         const nq_Vector& b, const nq_Vector& c, nq_Vector* uvt) {
  nq_Vector hit;
  if (!solve(columns(b - a, c - a, p - q), p - a, hit)) return false;
  if (uvt) *uvt = hit;
  const double u = hit.x;
  const double v = hit.y;
  const double t = hit.z;
  return u > -kLow && v > -kLow && u + v < kAbove && t > -kLow && t < kAbove;
}

double cosineBetween(const nq_Vector& v, const nq_Vector& w) {
  nq_Vector a(v);
  nq_Vector b(w);
  if (!a.normalize() || !b.normalize()) return 0.0;
  return a * b;
}
