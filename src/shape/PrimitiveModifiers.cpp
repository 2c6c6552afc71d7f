#include <cmath>

#include <nq/math/Tolerance.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/shape/PrimitiveLayout.h>

// The modifiers reshape a primitive by moving its vertices, so normals follow lazily. They
// read the primitive's current size from its own vertices; a size that reads as zero cannot
// be rescaled to a radius and leaves the mesh alone rather than filling it with infinities.

namespace {

double& component(nq_Vector& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

bool axisValid(int axis) { return axis >= 0 && axis <= 2; }

}  // namespace

bool nq_IndexFaceSet::isBlock() const { return getPosSize() == 8 && getFaceSize() == 6; }

// Vertex 0 is the corner at plus half of each size, so doubling it gives the size: (2, 1, 3) reads
// as 4 by 2 by 6. This holds only while the block is centred on the origin.
nq_Vector nq_IndexFaceSet::blockSize() const { return getPosVec(0) * 2.0; }

// Starts at angle 0 like the generators, so the x of the first ring vertex stays equal to the
// radius, which the divide functions read back.
void nq_IndexFaceSet::placeRing(int first, int count, double radius, bool keepZ) {
  for (int k = 0; k < count; ++k) {
    const double t = 2.0 * k * NQ_PRIMITIVE_PI / count;
    const double z = keepZ ? getPosVec(first + k).z : 0.0;
    moveVPosition(first + k, radius * std::cos(t), radius * std::sin(t), z);
  }
}

void nq_IndexFaceSet::setBlockSize(double x, double y, double z) {
  if (!isBlock()) return;
  for (int i = 0; i < 8; ++i) {
    const double* c = NQ_BLOCK_CORNERS[i];
    moveVPosition(i, c[0] * x, c[1] * y, c[2] * z);
  }
}

void nq_IndexFaceSet::setBlockSize(double length, int axis) {
  if (!isBlock() || !axisValid(axis)) return;
  nq_Vector size = blockSize();
  component(size, axis) = length;
  setBlockSize(size.x, size.y, size.z);
}

void nq_IndexFaceSet::setBlockScale(double scale, int axis) {
  if (!isBlock() || !axisValid(axis)) return;
  nq_Vector size = blockSize();
  component(size, axis) *= scale;
  setBlockSize(size.x, size.y, size.z);
}

void nq_IndexFaceSet::setBlockScale(double sx, double sy, double sz) {
  if (!isBlock()) return;
  const nq_Vector size = blockSize();
  setBlockSize(size.x * sx, size.y * sy, size.z * sz);
}

void nq_IndexFaceSet::setBlockScale(double scale) { setBlockScale(scale, scale, scale); }

void nq_IndexFaceSet::setCircleRadius(double radius) {
  // The first rim vertex lies at angle 0, so its x is the radius; going from 2 to 5 scales by 2.5.
  const double current = getPosVec(1).x;
  if (std::fabs(current) < NQ_TOLERANCE) return;
  setCircleScale(radius / current);
}

void nq_IndexFaceSet::setCircleScale(double scale) {
  for (int i = 1; i < getPosSize(); ++i) {
    const nq_Vector p = getPosVec(i);
    moveVPosition(i, p.x * scale, p.y * scale, 0.0);
  }
}

void nq_IndexFaceSet::setCircleDivide(int div) { makeCircle(div, getPosVec(1).x); }

void nq_IndexFaceSet::setSphereRadius(double radius) {
  const double current = getPosVec(0).y;
  if (std::fabs(current) < NQ_TOLERANCE) return;
  setSphereScale(radius / current);
}

void nq_IndexFaceSet::setSphereScale(double scale) {
  for (int i = 0; i < getPosSize(); ++i) moveVPosition(i, getPosVec(i) * scale);
}

void nq_IndexFaceSet::setSphereDivide(int div) { makeSphere(div, getPosVec(0).y); }

void nq_IndexFaceSet::setPrismDivide(int div) {
  // A prism of n sides has 2n + 2 vertices: 14 give n = 6, with the bottom ring at 1 to 6, the top
  // centre at 7 and the top ring from 8.
  const int n = getPosSize() / 2 - 1;
  if (n < 3) return;
  makePrism(div, getPosVec(n + 2).x, getPosVec(1).x, -getPosVec(n + 1).z);
}

void nq_IndexFaceSet::setPrismTopRadius(double radius) {
  const int n = getPosSize() / 2 - 1;
  if (n < 1) return;
  placeRing(n + 2, n, radius, true);
}

void nq_IndexFaceSet::setPrismBottomRadius(double radius) {
  const int n = getPosSize() / 2 - 1;
  if (n < 1) return;
  placeRing(1, n, radius, false);
}

void nq_IndexFaceSet::setPrismHeight(double height) {
  if (getPosSize() < 2) return;
  const int n = getPosSize() / 2 - 1;
  // Starts at the top centre, not the ring, so that the cap stays flat.
  for (int i = n + 1; i <= 2 * n + 1; ++i) {
    const nq_Vector p = getPosVec(i);
    moveVPosition(i, p.x, p.y, -height);
  }
}

void nq_IndexFaceSet::setConeRadius(double radius) {
  const int n = getPosSize() - 2;
  if (n < 1) return;
  placeRing(2, n, radius, false);
}

void nq_IndexFaceSet::setConeHeight(double height) { moveVPosition(1, 0.0, 0.0, -height); }

void nq_IndexFaceSet::setConeDivide(int div) { makeCone(div, getPosVec(2).x, -getPosVec(1).z); }
