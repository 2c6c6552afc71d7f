#include <nq/window/TextListWindow.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Multi_Browser.H>

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 520;
constexpr const char* kLineEnd = "\t\t\t ";
}  // namespace

nq_TextListWindow::nq_TextListWindow(const char* title) : title_(title) {
  // The first text may arrive while the program is still filling one of its own windows; our
  // end() and show() (FLTK's show closes any open group) would otherwise leave no group open
  // and the program's next widgets would land nowhere.
  Fl_Group* const openGroup = Fl_Group::current();
  window_ = std::make_unique<Fl_Double_Window>(kWidth, kHeight, title_.c_str());
  browser_ = new Fl_Multi_Browser(10, 10, kWidth - 20, kHeight - 20);
  window_->resizable(browser_);
  window_->size_range(kWidth, kHeight);
  window_->end();
  window_->show();
  Fl_Group::current(openGroup);
}

nq_TextListWindow::~nq_TextListWindow() {
  if (window_) window_->hide();
}

void nq_TextListWindow::addText(const std::string& text) {
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    browser_->add((text.substr(start, end - start) + kLineEnd).c_str());
    start = end + 1;
  }
  // An empty text is one empty piece with no line end after it, so it still makes a line.
  if (text.empty()) browser_->add(kLineEnd);
  if (browser_->size() > 0) browser_->bottomline(browser_->size());
}

void nq_TextListWindow::clear() { browser_->clear(); }

int nq_TextListWindow::lineCount() const { return browser_->size(); }

std::string nq_TextListWindow::line(int index) const {
  const char* text = browser_->text(index);
  return text ? text : "";
}

bool nq_TextListWindow::isShown() const { return window_ && window_->shown(); }
