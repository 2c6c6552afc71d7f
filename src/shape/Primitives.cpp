#include <climits>
#include <cmath>

#include <nq/base/Error.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/shape/PrimitiveLayout.h>

// Every generator hands its data to the virtual makeIFSet, so a derived shape that builds
// differently receives the same primitive.

namespace {

// Collects positions and 1-based faces from 0-based corners.
class MeshData {
 public:
  // The cast would turn a negative count into a huge reservation, so the round generators call
  // divisionValid before they construct this.
  MeshData(long long vertices, long long faces) {
    positions.reserve(static_cast<size_t>(vertices));
    faceList.reserve(static_cast<size_t>(faces));
  }
  void vertex(double x, double y, double z) { positions.emplace_back(x, y, z); }
  void face(int a, int b, int c) { faceList.push_back({a + 1, b + 1, c + 1}); }
  void face(int a, int b, int c, int d) { faceList.push_back({a + 1, b + 1, c + 1, d + 1}); }

  std::vector<nq_Vector> positions;
  std::vector<std::vector<int>> faceList;
};

// Division bounds shared by the generators: at least one, and counts that fit an int.
// A division below 1, or one whose counts would not fit the mesh's int indices, is refused.
bool divisionValid(const char* generator, int div, long long vertices, long long faces) {
  if (div < 1) {
    nq_ReportError("nq_IndexFaceSet", generator, 1, "Division Error.");
    return false;
  }
  if (vertices > INT_MAX || faces * 4 > INT_MAX) {
    nq_ReportError("nq_IndexFaceSet", generator, 2, "Mesh Size Error.");
    return false;
  }
  return true;
}

}  // namespace

bool nq_IndexFaceSet::makeBlock(double x, double y, double z) {
  MeshData mesh(8, 6);
  for (const auto& c : NQ_BLOCK_CORNERS) mesh.vertex(c[0] * x, c[1] * y, c[2] * z);
  for (const auto& f : NQ_BLOCK_FACES) mesh.face(f[0], f[1], f[2], f[3]);
  return makeIFSet(&mesh.positions, &mesh.faceList, nullptr, 1);
}

bool nq_IndexFaceSet::makeCircle(int div, double radius) {
  const long long ring = 4LL * div;
  if (!divisionValid("makeCircle", div, ring + 1, ring)) return false;
  MeshData mesh(ring + 1, ring);
  mesh.vertex(0.0, 0.0, 0.0);
  for (long long i = 0; i < ring; ++i) {
    const double t = static_cast<double>(i) * NQ_PRIMITIVE_PI / (2.0 * div);
    mesh.vertex(radius * std::cos(t), radius * std::sin(t), 0.0);
  }
  const int n = static_cast<int>(ring);
  for (int i = 0; i < n; ++i) mesh.face(0, i + 1, (i + 1) % n + 1);
  return makeIFSet(&mesh.positions, &mesh.faceList, nullptr, 1);
}

bool nq_IndexFaceSet::makeSphere(int div, double radius) {
  const long long ringSize = 4LL * div;
  const long long rings = 2LL * div - 1;
  const long long faces = 16LL * div * div - 8LL * div;
  if (!divisionValid("makeSphere", div, rings * ringSize + 2, faces)) return false;
  MeshData mesh(rings * ringSize + 2, faces);
  mesh.vertex(0.0, radius, 0.0);
  for (long long j = 0; j < rings; ++j) {
    const double polar = static_cast<double>(j + 1) * NQ_PRIMITIVE_PI / (2.0 * div);
    const double rho = radius * std::sin(polar);
    const double y = radius * std::cos(polar);
    for (long long k = 0; k < ringSize; ++k) {
      const double p = static_cast<double>(k) * NQ_PRIMITIVE_PI / (2.0 * div);
      mesh.vertex(rho * std::cos(p), y, rho * std::sin(p));
    }
  }
  mesh.vertex(0.0, -radius, 0.0);

  const int n = static_cast<int>(ringSize);
  const int ringCount = static_cast<int>(rings);
  const int south = ringCount * n + 1;
  auto at = [n](int ring, int k) { return 1 + n * ring + (k % n); };
  for (int k = 0; k < n; ++k) mesh.face(0, at(0, k + 1), at(0, k));
  for (int k = 0; k < n; ++k) mesh.face(south, at(ringCount - 1, k), at(ringCount - 1, k + 1));
  for (int j = 0; j + 1 < ringCount; ++j) {
    for (int k = 0; k < n; ++k) {
      const int a = at(j, k);
      const int c = at(j, k + 1);
      mesh.face(a, c, c + n);
      mesh.face(a, c + n, a + n);
    }
  }
  return makeIFSet(&mesh.positions, &mesh.faceList, nullptr, 1);
}

bool nq_IndexFaceSet::makePrism(int div, double topRadius, double bottomRadius, double height) {
  if (!divisionValid("makePrism", div, 2LL * div + 2, 4LL * div)) return false;
  MeshData mesh(2LL * div + 2, 4LL * div);
  auto ring = [&](double radius, double z) {
    for (int k = 0; k < div; ++k) {
      const double t = 2.0 * k * NQ_PRIMITIVE_PI / div;
      mesh.vertex(radius * std::cos(t), radius * std::sin(t), z);
    }
  };
  mesh.vertex(0.0, 0.0, 0.0);
  ring(bottomRadius, 0.0);
  mesh.vertex(0.0, 0.0, -height);
  ring(topRadius, -height);

  const int top = div + 1;
  for (int k = 0; k < div; ++k) {
    const int b = 1 + k;
    const int bn = 1 + (k + 1) % div;
    const int u = top + 1 + k;
    const int un = top + 1 + (k + 1) % div;
    mesh.face(0, b, bn);
    mesh.face(top, un, u);
    mesh.face(b, u, bn);
    mesh.face(u, un, bn);
  }
  return makeIFSet(&mesh.positions, &mesh.faceList, nullptr, 1);
}

bool nq_IndexFaceSet::makeCone(int div, double radius, double height) {
  if (!divisionValid("makeCone", div, div + 2LL, 2LL * div)) return false;
  MeshData mesh(div + 2LL, 2LL * div);
  mesh.vertex(0.0, 0.0, 0.0);
  mesh.vertex(0.0, 0.0, -height);
  for (int k = 0; k < div; ++k) {
    const double t = 2.0 * k * NQ_PRIMITIVE_PI / div;
    mesh.vertex(radius * std::cos(t), radius * std::sin(t), 0.0);
  }
  for (int k = 0; k < div; ++k) {
    const int b = 2 + k;
    const int bn = 2 + (k + 1) % div;
    mesh.face(0, b, bn);
    mesh.face(1, bn, b);
  }
  return makeIFSet(&mesh.positions, &mesh.faceList, nullptr, 1);
}
