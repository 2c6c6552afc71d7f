#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>

// A double-buffered GL window of the benchmarks; activate shows it and makes its context current.
class BenchWindow : public Fl_Gl_Window {
 public:
  BenchWindow(int size, const char* title) : Fl_Gl_Window(size, size, title) {
    mode(FL_RGB | FL_ALPHA | FL_DOUBLE | FL_DEPTH);
    end();
  }
  bool activate() {
    if (!shown()) {
      show();
      for (int i = 0; i < 40 && !shown(); ++i) Fl::wait(0.05);
      Fl::check();
    }
    if (!shown()) return false;
    make_current();
    return context() != nullptr;
  }

 protected:
  void draw() override {}
};
