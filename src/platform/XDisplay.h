#pragma once

#include <X11/Xlib.h>

// The X connection the platform services share with FLTK: FLTK's own, opened here when FLTK
// has not opened it yet. Null when no X server can be reached (FLTK would end the program
// in that case, so the connection is tried first).
Display* nq_XDisplay();

// Catches X protocol errors raised while it lives instead of letting the default handler
// end the program. Requests made in its scope are flushed before it reports.
class nq_XErrorTrap {
 public:
  explicit nq_XErrorTrap(Display* display);
  ~nq_XErrorTrap();
  nq_XErrorTrap(const nq_XErrorTrap&) = delete;
  nq_XErrorTrap& operator=(const nq_XErrorTrap&) = delete;

  // Whether an error arrived so far (waits for the server's answer to all requests).
  bool failed();

 private:
  Display* display_;
  XErrorHandler previousHandler_;
  int previousCode_;
};
