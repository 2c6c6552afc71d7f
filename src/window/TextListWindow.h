#pragma once

#include <memory>
#include <string>

class Fl_Double_Window;
class Fl_Multi_Browser;

// A 320 x 520 FLTK window holding a scrolling multi-selection browser, shown on first use.
// Text is split into lines, each written with "\t\t\t " appended, and the browser scrolls to
// its last line. The error window and the text-output window are two such windows.
class nq_TextListWindow {
 public:
  explicit nq_TextListWindow(const char* title);
  ~nq_TextListWindow();
  nq_TextListWindow(const nq_TextListWindow&) = delete;
  nq_TextListWindow& operator=(const nq_TextListWindow&) = delete;

  void addText(const std::string& text);
  void clear();
  int lineCount() const;
  std::string line(int index) const;  // 1-based, as FLTK's browser counts
  bool isShown() const;

 private:
  std::string title_;
  std::unique_ptr<Fl_Double_Window> window_;
  Fl_Multi_Browser* browser_ = nullptr;  // owned by window_
};
