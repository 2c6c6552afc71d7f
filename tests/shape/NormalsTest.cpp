#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "IndexFaceSetTestUtil.h"
#include <nq/shape/IndexFaceSet.h>

using ifs_test::flatten;

namespace {

void expectVec(const nq_Vector& v, double x, double y, double z, double tol = 1e-6) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

// Incremental normals are computed by the same formulas, in the same summation order, as a
// full computation, so they must agree bit for bit.
void expectFaceNormalsFresh(const nq_IndexFaceSet& m) {
  nq_IndexFaceSet fresh;
  ifs_test::rebuildFresh(m, fresh);
  ASSERT_EQ(m.getFaceNormalArray().size(), fresh.getFaceNormalArray().size());
  EXPECT_TRUE(flatten(m.getFaceNormalArray()) == flatten(fresh.getFaceNormalArray()));
}

void expectAllNormalsFresh(const nq_IndexFaceSet& m) {
  nq_IndexFaceSet fresh;
  ifs_test::rebuildFresh(m, fresh);
  EXPECT_TRUE(flatten(m.getFaceNormalArray()) == flatten(fresh.getFaceNormalArray()));
  EXPECT_TRUE(flatten(m.getVertexNormalArray()) == flatten(fresh.getVertexNormalArray()));
}

TEST(Normals, TriangleRuleAndTinyTriangles) {
  nq_IndexFaceSet m;
  const std::vector<nq_Vector> p = {{0, 0, 0}, {0, 2, 0}, {0, 0, 3}};
  const std::vector<std::vector<int>> f = {{1, 2, 3}};
  ASSERT_TRUE(m.makeIFSet(&p, &f));
  expectVec(m.getPNorm(0), 1, 0, 0);
  // (P1 - P0) x (P2 - P1) of a triangle this small is below the normalisation guard and is
  // kept as it is.
  const std::vector<nq_Vector> tiny = {{0, 0, 0}, {1e-4, 0, 0}, {0, 1e-4, 0}};
  ASSERT_TRUE(m.makeIFSet(&tiny, &f));
  const nq_Vector raw = (tiny[1] - tiny[0]) ^ (tiny[2] - tiny[1]);
  EXPECT_NEAR(m.getPNorm(0).z, raw.z, 1e-15);
  EXPECT_LT(m.getPNorm(0).length(), 1e-6);
  const std::vector<nq_Vector> line = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  ASSERT_TRUE(m.makeIFSet(&line, &f));
  expectVec(m.getPNorm(0), 0, 0, 0, 0);
  expectVec(m.getVNorm(1), 0, 0, 0, 0);
}

// The quadrilateral rule: corner products summed, those against the sum turned round.
nq_Vector referenceQuadNormal(const std::vector<nq_Vector>& q) {
  nq_Vector c[4];
  nq_Vector sum;
  for (int i = 0; i < 4; ++i) {
    const nq_Vector& a = q[(i + 0) % 4];
    const nq_Vector& b = q[(i + 1) % 4];
    const nq_Vector& d = q[(i + 2) % 4];
    c[i] = (b - a) ^ (d - b);
    sum += c[i];
  }
  nq_Vector n;
  for (const nq_Vector& ci : c) n += (ci * sum < 0) ? -ci : ci;
  n.normalize();
  return n;
}

TEST(Normals, QuadrilateralRule) {
  const std::vector<std::vector<nq_Vector>> quads = {
      {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},       // square
      {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0, 4, 0}},       // concave dart
      {{0, 0, 0}, {2, 0, 1}, {2, 2, 0}, {0, 2, 1}},       // twisted
      {{0, 0, 0}, {3, 0, 0.5}, {1, 1, 2}, {0, 2, -0.5}},  // concave and twisted
  };
  const std::vector<std::vector<int>> f = {{1, 2, 3, 4}};
  for (size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE(i);
    nq_IndexFaceSet m;
    ASSERT_TRUE(m.makeIFSet(&quads[i], &f));
    const nq_Vector e = referenceQuadNormal(quads[i]);
    expectVec(m.getPNorm(0), e.x, e.y, e.z);
    EXPECT_GT(m.getPNorm(0).z, 0.0);
  }
  // The dart's reflex corner is turned round rather than cancelling the others.
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeIFSet(&quads[1], &f));
  expectVec(m.getPNorm(0), 0, 0, 1);
}

TEST(Normals, VertexNormalIsNormalisedSumOfFaceNormals) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeBlock(2, 2, 2));
  const double s = 1 / std::sqrt(3.0);
  expectVec(m.getVNorm(0), s, s, s);
  expectVec(m.getVNorm(7), -s, -s, -s);
}

// Faces using any vertex of `moved`, and the corners of those faces.
std::set<int> facesAround(const nq_IndexFaceSet& m, const std::set<int>& moved) {
  std::set<int> faces;
  for (int f = 0; f < m.getFaceSize(); ++f) {
    for (int v : m.getFaceData(f)) {
      if (moved.count(v)) faces.insert(f);
    }
  }
  return faces;
}

std::set<int> cornersOf(const nq_IndexFaceSet& m, const std::set<int>& faces) {
  std::set<int> vertices;
  for (int f : faces) {
    for (int v : m.getFaceData(f)) vertices.insert(v);
  }
  return vertices;
}

// Overwrites every normal with a marker so that the ones an update recomputes show.
void markAll(nq_IndexFaceSet& m) {
  for (int f = 0; f < m.getFaceSize(); ++f) ASSERT_TRUE(m.setPNorm(f, nq_Vector(9, 9, 9)));
  for (int v = 0; v < m.getPosSize(); ++v) ASSERT_TRUE(m.setVNorm(v, nq_Vector(9, 9, 9)));
}

std::set<int> recomputedFaces(const nq_IndexFaceSet& m) {
  std::set<int> out;
  for (int f = 0; f < m.getFaceSize(); ++f) {
    if (!(m.getPNorm(f) == nq_Vector(9, 9, 9))) out.insert(f);
  }
  return out;
}

std::set<int> recomputedVertices(const nq_IndexFaceSet& m) {
  std::set<int> out;
  for (int v = 0; v < m.getPosSize(); ++v) {
    if (!(m.getVNorm(v) == nq_Vector(9, 9, 9))) out.insert(v);
  }
  return out;
}

TEST(Normals, UpdateTouchesOnlyTheNeighbourhoodOfMovedVertices) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(8, 10));
  for (const std::set<int>& moved :
       {std::set<int>{40}, std::set<int>{0}, std::set<int>{5, 6, 300}}) {
    markAll(m);
    for (int v : moved) ASSERT_TRUE(m.moveVPosition(v, m.getPosVec(v) * 1.1));
    m.updateVertexNormals();
    const std::set<int> faces = facesAround(m, moved);
    EXPECT_EQ(recomputedFaces(m), faces);
    EXPECT_EQ(recomputedVertices(m), cornersOf(m, faces));
    EXPECT_FALSE(m.isModified());
  }
}

// A face update followed by a vertex update: the face update consumes the moved vertices,
// the vertex update must still refresh the vertex normals around them.
TEST(Normals, VertexUpdateAfterFaceUpdate) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(4, 1));
  const std::set<int> moved = {7};
  markAll(m);
  ASSERT_TRUE(m.moveVPosition(7, 0.3, 0.9, 0.2));
  m.updateFaceNormals();
  const std::set<int> faces = facesAround(m, moved);
  EXPECT_EQ(recomputedFaces(m), faces);
  EXPECT_TRUE(recomputedVertices(m).empty());
  EXPECT_FALSE(m.isModified());
  m.updateVertexNormals();
  EXPECT_EQ(recomputedVertices(m), cornersOf(m, faces));

  nq_IndexFaceSet n;
  ASSERT_TRUE(n.makeSphere(4, 1));
  ASSERT_TRUE(n.moveVPosition(7, 0.3, 0.9, 0.2));
  n.updateFaceNormals();
  n.updateVertexNormals();
  expectAllNormalsFresh(n);
}

// The first incremental pass after a full computation, and every pass after it, must find
// its faces still to be computed.
TEST(Normals, RepeatedFaceUpdatesAfterFullComputation) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(4, 1));
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(m.moveVPosition(9, 0.1 * round, 1.2, 0.4));
    m.updateFaceNormals();
    expectFaceNormalsFresh(m);
  }
  m.updateVertexNormals();
  expectAllNormalsFresh(m);
}

TEST(Normals, CombinedUpdate) {
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(3, 2));
  markAll(m);
  ASSERT_TRUE(m.moveVPosition(10, 0, 0, 0));
  m.updateNormals();
  const std::set<int> faces = facesAround(m, {10});
  EXPECT_EQ(recomputedFaces(m), faces);
  EXPECT_EQ(recomputedVertices(m), cornersOf(m, faces));
}

// Random moves of a sphere with every mix of updates: whenever a kind of normal has just
// been brought up to date, it equals a full computation from the current positions.
TEST(Normals, RandomMovesMatchFullComputation) {
  std::mt19937 rng(20240611);
  nq_IndexFaceSet m;
  ASSERT_TRUE(m.makeSphere(6, 5));
  const int vertices = m.getPosSize();
  std::uniform_int_distribution<int> pickVertex(0, vertices - 1);
  std::uniform_int_distribution<int> pickCount(1, 12);
  std::uniform_int_distribution<int> pickAction(0, 4);
  std::uniform_int_distribution<int> pickOverload(0, 2);
  std::uniform_real_distribution<double> jitter(-0.6, 0.6);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const int count = pickCount(rng);
    for (int i = 0; i < count; ++i) {
      const int v = pickVertex(rng);
      const nq_Vector p = m.getPosVec(v) + nq_Vector(jitter(rng), jitter(rng), jitter(rng));
      switch (pickOverload(rng)) {
        case 0:
          ASSERT_TRUE(m.moveVPosition(v, p));
          break;
        case 1:
          ASSERT_TRUE(m.moveVPosition(v + 3, p.x, p.y, p.z, 3));
          break;
        default: {
          const double xyz[3] = {p.x, p.y, p.z};
          ASSERT_TRUE(m.moveVPosition(v - 1, xyz, -1));
        }
      }
    }
    switch (pickAction(rng)) {
      case 0:
        m.updateFaceNormals();
        expectFaceNormalsFresh(m);
        break;
      case 1:
        m.updateVertexNormals();
        expectAllNormalsFresh(m);
        break;
      case 2:
        m.updateNormals();
        expectAllNormalsFresh(m);
        break;
      case 3:
        m.updateFaceNormals();
        m.updateVertexNormals();
        expectAllNormalsFresh(m);
        break;
      default:
        break;  // moves pile up for a later update
    }
    if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
  }
  m.updateVertexNormals();
  expectAllNormalsFresh(m);
}

TEST(Normals, QuadMeshRandomMoves) {
  std::mt19937 rng(7);
  nq_IndexFaceSet m;
  // A 6 x 6 grid of quads.
  std::vector<nq_Vector> p;
  std::vector<std::vector<int>> f;
  for (int j = 0; j < 7; ++j) {
    for (int i = 0; i < 7; ++i) p.emplace_back(i, j, 0);
  }
  for (int j = 0; j < 6; ++j) {
    for (int i = 0; i < 6; ++i) {
      const int a = j * 7 + i + 1;
      f.push_back({a, a + 1, a + 8, a + 7});
    }
  }
  ASSERT_TRUE(m.makeIFSet(&p, &f));
  std::uniform_int_distribution<int> pickVertex(0, 48);
  std::uniform_real_distribution<double> height(-1, 1);
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 3; ++i) {
      const int v = pickVertex(rng);
      const nq_Vector q = m.getPosVec(v);
      ASSERT_TRUE(m.moveVPosition(v, q.x, q.y, height(rng)));
    }
    if (round % 2) m.updateFaceNormals();
    if (round % 3) {
      m.updateVertexNormals();
      expectAllNormalsFresh(m);
    }
  }
}

TEST(Normals, FaceNamingAVertexTwiceCountsTwice) {
  nq_IndexFaceSet m;
  const std::vector<nq_Vector> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}};
  // The quad (0, 1, 2, 0) is a triangle in the xy plane; the triangle (0, 1, 3) is upright.
  const std::vector<std::vector<int>> f = {{1, 2, 3, 1}, {1, 4, 2, 1}};
  ASSERT_TRUE(m.makeIFSet(&p, &f));
  ASSERT_TRUE(m.moveVPosition(2, 1, 2, 0));
  m.updateVertexNormals();
  expectAllNormalsFresh(m);
}

}  // namespace
