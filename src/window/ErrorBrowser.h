#pragma once

#include <string>

class nq_TextListWindow;

// The "NQ Error Window": one per process, created on first use, where the error reporter writes
// in its browser modes.
class nq_ErrorBrowser {
 public:
  virtual ~nq_ErrorBrowser();

  static void addText(const std::string& text);
  // The window, or null when nothing has been written to it yet.
  static nq_TextListWindow* window();
  static void release();
};
