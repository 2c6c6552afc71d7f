#include <GL/gl.h>

#include <cmath>

#include <nq/math/Matrix.h>
#include <nq/model/Model.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/render/Plane.h>
#include <nq/scene/DisplayLink.h>

namespace {
// OpenGL matrices are column-major; ours are indexed [row][column].
nq_Matrix fromGl(const double* gl) {
  nq_Matrix m;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) m[row][col] = gl[col * 4 + row];
  }
  return m;
}

// Divides by w; false (point untouched) when w is too close to zero.
bool toPoint(const nq_HVector& h, nq_Vector& out) {
  if (std::fabs(h.w) < NQ_LOOSE_TOLERANCE) return false;
  out = nq_Vector(h.x / h.w, h.y / h.w, h.z / h.w);
  return true;
}
}  // namespace

nq_Matrix nq_GraphicsEngine::worldToWindowMatrix() {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (display_ != nullptr) applyCameraTransform(display_->getCamera());
  glGetIntegerv(GL_VIEWPORT, viewport_);
  double projection[16];
  double modelview[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glPopMatrix();
  return fromGl(projection) * fromGl(modelview);
}

// The points where the viewing ray through window position (x, y) crosses the near and the far
// clipping plane. A point whose division fails stays at the origin; the far point is not
// computed when the near one fails.
bool nq_GraphicsEngine::unproject(double x, double y, nq_Vector& nearPoint, nq_Vector& farPoint) {
  if (manyContexts()) reproject();
  const nq_Matrix m = invert(worldToWindowMatrix());
  nearPoint = nq_Vector();
  farPoint = nq_Vector();
  if (viewport_[2] <= 0 || viewport_[3] <= 0) return false;
  const double nx = (x - viewport_[0]) * 2.0 / viewport_[2] - 1.0;
  const double ny = (height_ - y - 1.0 - viewport_[1]) * 2.0 / viewport_[3] - 1.0;
  if (!toPoint(m * nq_HVector(nx, ny, -1.0, 1.0), nearPoint)) return false;
  return toPoint(m * nq_HVector(nx, ny, 1.0, 1.0), farPoint);
}

bool nq_GraphicsEngine::screenToPlane(double x, double y, const nq_Plane& plane, nq_Vector* out) {
  if (display_ == nullptr || out == nullptr) return false;
  nq_Vector nearPoint;
  nq_Vector farPoint;
  unproject(x, y, nearPoint, farPoint);
  return plane.intersectLine(nearPoint, farPoint, *out);
}

bool nq_GraphicsEngine::screenToDistance(double x, double y, double distance, nq_Vector* out) {
  if (display_ == nullptr || out == nullptr) return false;
  nq_Vector nearPoint;
  nq_Vector farPoint;
  unproject(x, y, nearPoint, farPoint);
  nq_Vector direction = farPoint - nearPoint;
  direction.normalize();
  *out = display_->getCamera()->getGlobalPosition() + distance * direction;
  return true;
}

bool nq_GraphicsEngine::worldToScreen(const nq_Vector& point, nq_Vector* out) {
  if (out == nullptr) return false;
  if (manyContexts()) reproject();
  const nq_HVector v = worldToWindowMatrix() * nq_HVector(point, 1.0);
  if (std::fabs(v.w) < NQ_LOOSE_TOLERANCE) return false;
  const double px = v.x / v.w;
  const double py = v.y / v.w;
  const double pz = v.z / v.w;
  out->set(viewport_[2] * (px + 1.0) / 2.0 + viewport_[0],
           viewport_[1] + height_ - 1.0 - viewport_[3] * (py + 1.0) / 2.0, (pz + 1.0) / 2.0);
  return true;
}
