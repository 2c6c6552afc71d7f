// The primitive solids and their resizers.
#include <cmath>

#include <nq/solid/IFSetHandle.h>
#include <nq/solid/Modify.h>

namespace {
constexpr double kPi = 3.141592653589793;
using Faces = std::vector<std::vector<int>>;

// Ring vertex following `v` in the ring first .. first + count - 1.
int nextInRing(int v, int first, int count) { return v + 1 < first + count ? v + 1 : first; }

bool tiny(double d) { return std::fabs(d) < 1e-12; }

double coordinate(const nq_Vector& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
}  // namespace

void nq_Modify::clearShape() {
  clearAllCaches();
  clearHistory();
  if (nq_DataBase* db = getDataBase()) db->AllClear();
}

bool nq_Modify::buildPrimitive(const std::vector<nq_Vector>& positions, const Faces& faces) {
  nq_DataBase* db = getDataBase();
  if (!db) return false;
  clearShape();
  nq_IFSetHandle handle(db);
  const bool ok = handle.convert(positions, faces, true);
  rebuildDrawCache();
  return ok;
}

bool nq_Modify::makeBlock(double x, double y, double z) {
  static const double kCorner[8][3] = {{0.5, 0.5, 0.5},   {-0.5, 0.5, 0.5},  {0.5, -0.5, 0.5},
                                       {-0.5, -0.5, 0.5}, {0.5, 0.5, -0.5},  {-0.5, 0.5, -0.5},
                                       {0.5, -0.5, -0.5}, {-0.5, -0.5, -0.5}};
  std::vector<nq_Vector> positions;
  for (const auto& m : kCorner) positions.emplace_back(m[0] * x, m[1] * y, m[2] * z);
  const Faces faces = {{1, 2, 4, 3}, {5, 7, 8, 6}, {3, 7, 5, 1},
                       {2, 6, 8, 4}, {1, 5, 6, 2}, {3, 4, 8, 7}};
  return buildPrimitive(positions, faces);
}

bool nq_Modify::makeCircle(int div, double radius) {
  if (div < 1) return false;
  const int n = 4 * div;
  std::vector<nq_Vector> positions{nq_Vector(0, 0, 0)};
  for (int i = 0; i < n; ++i) {
    const double t = i * kPi / (2.0 * div);
    positions.emplace_back(radius * std::cos(t), radius * std::sin(t), 0.0);
  }
  Faces faces;
  for (int i = 0; i < n; ++i) faces.push_back({1, i + 2, nextInRing(i + 2, 2, n)});
  return buildPrimitive(positions, faces);
}

bool nq_Modify::makeSphere(int div, double radius) {
  if (div < 1) return false;
  const int rings = 2 * div - 1, m = 4 * div;
  std::vector<nq_Vector> positions{nq_Vector(0, radius, 0)};
  for (int j = 0; j < rings; ++j) {
    const double a = (j + 1) * kPi / (2.0 * div);
    const double rho = radius * std::sin(a), y = radius * std::cos(a);
    for (int k = 0; k < m; ++k) {
      const double p = k * kPi / (2.0 * div);
      positions.emplace_back(rho * std::cos(p), y, rho * std::sin(p));
    }
  }
  const int south = rings * m + 2;
  positions.emplace_back(0, -radius, 0);
  Faces faces;
  for (int k = 0; k < m; ++k) faces.push_back({1, nextInRing(2 + k, 2, m), 2 + k});
  const int lastRing = 2 + (rings - 1) * m;
  for (int k = 0; k < m; ++k) {
    faces.push_back({south, lastRing + k, nextInRing(lastRing + k, lastRing, m)});
  }
  for (int j = 0; j + 1 < rings; ++j) {
    const int first = 2 + j * m;
    for (int k = 0; k < m; ++k) {
      const int a = first + k, c = nextInRing(a, first, m);
      faces.push_back({a, c, c + m, a + m});
    }
  }
  return buildPrimitive(positions, faces);
}

bool nq_Modify::makePrism(int div, double topRadius, double bottomRadius, double height) {
  if (div < 3) return false;
  std::vector<nq_Vector> positions{nq_Vector(0, 0, 0)};
  for (int k = 0; k < div; ++k) {
    const double t = 2.0 * k * kPi / div;
    positions.emplace_back(bottomRadius * std::cos(t), bottomRadius * std::sin(t), 0.0);
  }
  positions.emplace_back(0, 0, -height);
  for (int k = 0; k < div; ++k) {
    const double t = 2.0 * k * kPi / div;
    positions.emplace_back(topRadius * std::cos(t), topRadius * std::sin(t), -height);
  }
  Faces faces;
  for (int k = 0; k < div; ++k) {
    const int b = k + 2, u = div + 3 + k;
    const int nb = nextInRing(b, 2, div), nu = nextInRing(u, div + 3, div);
    faces.push_back({1, b, nb});
    faces.push_back({div + 2, nu, u});
    faces.push_back({b, u, nb});
    faces.push_back({u, nu, nb});
  }
  return buildPrimitive(positions, faces);
}

bool nq_Modify::makeCone(int div, double radius, double height) {
  if (div < 3) return false;
  std::vector<nq_Vector> positions{nq_Vector(0, 0, 0), nq_Vector(0, 0, -height)};
  for (int k = 0; k < div; ++k) {
    const double t = 2.0 * k * kPi / div;
    positions.emplace_back(radius * std::cos(t), radius * std::sin(t), 0.0);
  }
  Faces faces;
  for (int k = 0; k < div; ++k) {
    const int b = k + 3, nb = nextInRing(b, 3, div);
    faces.push_back({1, b, nb});
    faces.push_back({2, nb, b});
  }
  return buildPrimitive(positions, faces);
}

// --- Resizers ------------------------------------------------------------------------------

nq_Vector nq_Modify::positionOf(int id) const {
  const nq_Vertex* v = GetVData(id);
  return v ? v->getPosition() : nq_Vector(0, 0, 0);
}

bool nq_Modify::isBlock() const { return GetVNum() == 8 && GetLNum() == 6; }

void nq_Modify::scaleVertices(double sx, double sy, double sz, int firstID) {
  for (nq_Vertex* v = GetNextV(GetVData(firstID - 1)); v; v = GetNextV(v)) {
    const nq_Vector& p = v->getPosition();
    moveVertex(v, nq_Vector(p.x * sx, p.y * sy, p.z * sz));
  }
}

void nq_Modify::placeRing(int first, int count, double radius, double z) {
  for (int k = 0; k < count; ++k) {
    const double t = 2.0 * k * kPi / count;
    moveVertex(GetVData(first + k), nq_Vector(radius * std::cos(t), radius * std::sin(t), z));
  }
}

void nq_Modify::setBlockSize(double x, double y, double z) {
  if (!isBlock()) return;
  const nq_Vector c = positionOf(1);
  if (tiny(c.x) || tiny(c.y) || tiny(c.z)) return;
  scaleVertices(x / (2 * c.x), y / (2 * c.y), z / (2 * c.z), 1);
}

void nq_Modify::setBlockSize(double length, int axis) {
  if (!isBlock() || axis < 0 || axis > 2) return;
  const double c = coordinate(positionOf(1), axis);
  if (tiny(c)) return;
  double s[3] = {1, 1, 1};
  s[axis] = length / (2 * c);
  scaleVertices(s[0], s[1], s[2], 1);
}

void nq_Modify::setBlockScale(double scale, int axis) {
  if (!isBlock() || axis < 0 || axis > 2) return;
  double s[3] = {1, 1, 1};
  s[axis] = scale;
  scaleVertices(s[0], s[1], s[2], 1);
}

void nq_Modify::setBlockScale(double sx, double sy, double sz) {
  if (isBlock()) scaleVertices(sx, sy, sz, 1);
}

void nq_Modify::setBlockScale(double scale) { setBlockScale(scale, scale, scale); }

void nq_Modify::setCircleRadius(double radius) {
  if (!GetVData(2) || tiny(positionOf(2).x)) return;
  const double s = radius / positionOf(2).x;
  for (nq_Vertex* v = GetNextV(GetVData(1)); v; v = GetNextV(v)) {
    const nq_Vector& p = v->getPosition();
    moveVertex(v, nq_Vector(p.x * s, p.y * s, 0.0));
  }
}

void nq_Modify::setCircleScale(double scale) {
  if (!GetVData(2)) return;
  for (nq_Vertex* v = GetNextV(GetVData(1)); v; v = GetNextV(v)) {
    const nq_Vector& p = v->getPosition();
    moveVertex(v, nq_Vector(p.x * scale, p.y * scale, 0.0));
  }
}

void nq_Modify::setCircleDivide(int div) {
  if (GetLNum() == 4 * div || !GetVData(2)) return;
  makeCircle(div, positionOf(2).x);
}

void nq_Modify::setSphereRadius(double radius) {
  if (!GetVData(1) || tiny(positionOf(1).y)) return;
  const double s = radius / positionOf(1).y;
  scaleVertices(s, s, s, 1);
}

void nq_Modify::setSphereScale(double scale) { scaleVertices(scale, scale, scale, 1); }

void nq_Modify::setSphereDivide(int div) {
  if (GetVData(1)) makeSphere(div, positionOf(1).y);
}

void nq_Modify::setPrismDivide(int div) {
  const int m = GetVNum() / 2;
  if (m < 4) return;
  makePrism(div, positionOf(m + 2).x, positionOf(2).x, -positionOf(m + 1).z);
}

void nq_Modify::setPrismTopRadius(double radius) {
  const int m = GetVNum() / 2;
  if (m < 2) return;
  placeRing(m + 2, m - 1, radius, positionOf(m + 2).z);
}

void nq_Modify::setPrismBottomRadius(double radius) {
  const int m = GetVNum() / 2;
  if (m < 2) return;
  placeRing(2, m - 1, radius, 0.0);
}

void nq_Modify::setPrismHeight(double height) {
  if (GetVNum() < 2) return;
  const int m = GetVNum() / 2;
  for (int id = m + 1; id <= 2 * m; ++id) {
    if (nq_Vertex* v = GetVData(id)) {
      moveVertex(v, nq_Vector(v->getPosition().x, v->getPosition().y, -height));
    }
  }
}

void nq_Modify::setConeRadius(double radius) {
  if (GetVNum() < 3) return;
  placeRing(3, GetVNum() - 2, radius, 0.0);
}

void nq_Modify::setConeHeight(double height) { moveVertex(GetVData(2), nq_Vector(0, 0, -height)); }

void nq_Modify::setConeDivide(int div) {
  if (GetVNum() < 5) return;
  makeCone(div, positionOf(3).x, -positionOf(2).z);
}
