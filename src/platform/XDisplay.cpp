#include <nq/platform/XDisplay.h>

#include <FL/x.H>

namespace {
int trappedCode = 0;

int trapHandler(Display*, XErrorEvent* event) {
  if (trappedCode == 0) trappedCode = event->error_code;
  return 0;
}
}  // namespace

Display* nq_XDisplay() {
  if (fl_display) return fl_display;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  fl_open_display(display);
  return fl_display;
}

nq_XErrorTrap::nq_XErrorTrap(Display* display) : display_(display), previousCode_(trappedCode) {
  XSync(display_, False);  // errors of earlier requests belong to the previous handler
  trappedCode = 0;
  previousHandler_ = XSetErrorHandler(trapHandler);
}

nq_XErrorTrap::~nq_XErrorTrap() {
  // Brings in the errors of the trap's own requests while trapHandler is still installed.
  XSync(display_, False);
  XSetErrorHandler(previousHandler_);
  trappedCode = previousCode_;
}

bool nq_XErrorTrap::failed() {
  XSync(display_, False);
  return trappedCode != 0;
}
