#include "support/GlTestWindow.h"

#include <FL/Fl.H>
#include <FL/gl.h>

#include <cstdlib>
#include "support/EventWait.h"

GlTestWindow::GlTestWindow(int w, int h, const char* title)
    : Fl_Gl_Window(w, h, title) {
  mode(FL_RGB | FL_ALPHA | FL_DOUBLE | FL_DEPTH);
  end();
}

bool GlTestWindow::render(const std::function<void()>& draw) {
  if (!shownOnce_) {
    show();
    shownOnce_ = true;
    waitForEvents([this] { return shown() != 0; });
    Fl::check();
  }
  if (!shown()) return false;
  make_current();
  if (!context()) return false;
  glViewport(0, 0, w(), h());
  draw();
  glFinish();
  return true;
}

GlTestWindow::Rgba GlTestWindow::pixel(int x, int y) const {
  const_cast<GlTestWindow*>(this)->make_current();
  return readBackPixel(h(), x, y);
}

GlTestWindow::Rgba readBackPixel(int windowHeight, int x, int y) {
  GlTestWindow::Rgba rgba{};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Unlike pixel(), this returns the rows bottom first.
std::vector<uint8_t> GlTestWindow::pixels() const {
  std::vector<uint8_t> data(static_cast<size_t>(w()) * h() * 4);
  const_cast<GlTestWindow*>(this)->make_current();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w(), h(), GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  return data;
}

bool nearColor(const GlTestWindow::Rgba& a, const GlTestWindow::Rgba& b, int tolerance) {
  for (int i = 0; i < 4; ++i) {
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  }
  return true;
}
