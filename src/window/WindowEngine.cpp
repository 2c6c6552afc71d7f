#include <nq/render/Picking.h>
#include <nq/window/Window.h>

// The engine's calls read and change OpenGL state, so each runs in this window's context, and
// only when there is one: another window's context may be current otherwise.
bool nq_Window::makeContextCurrent() {
  if (!shown()) return false;
  make_current();
  return context() != nullptr;
}

void nq_Window::drawFrame() {
  if (makeContextCurrent()) engine_.drawFrame();
}

void nq_Window::drawEye(int eye) {
  if (makeContextCurrent()) engine_.drawEye(eye);
}

void nq_Window::pick(bool waitForClick, nq_PickData* data, int size, int x, int y) {
  if (waitForClick) waitClick(x, y);
  pick(data, size, x, y);
}

void nq_Window::pick(nq_PickData* data, int size) {
  int x = -1;
  int y = -1;
  waitClick(x, y);
  pick(data, size, x, y);
}

void nq_Window::pick(nq_PickData* data, int size, int x, int y) {
  if (data == nullptr) return;
  if (!makeContextCurrent()) {
    data->clear();
    return;
  }
  engine_.pick(data, size, x, y);
}

bool nq_Window::screenToDistance(double x, double y, double distance, nq_Vector* out) {
  return makeContextCurrent() && engine_.screenToDistance(x, y, distance, out);
}

bool nq_Window::screenToPlane(double x, double y, const nq_Plane& plane, nq_Vector* out) {
  return makeContextCurrent() && engine_.screenToPlane(x, y, plane, out);
}

bool nq_Window::worldToScreen(const nq_Vector& point, nq_Vector* out) {
  return makeContextCurrent() && engine_.worldToScreen(point, out);
}
