#pragma once

#include <string>

class nq_TextListWindow;

// The process-wide text output behind nq_Window::putText: standard output, standard error, the
// "NQ PutStr Window" (created on first use) or an output file opened for appending.
class nq_TextOutput {
 public:
  virtual ~nq_TextOutput();

  static void put(const std::string& text);
  // Any value is kept; values other than the four modes drop the text.
  static void setMode(int mode);
  static int getMode();
  // Closes the open file, then opens this one for appending; whether that succeeded.
  static bool setFile(const std::string& fileName);
  static void clearWindow();
  // The text window, null until something was written to it.
  static nq_TextListWindow* window();
  // Deletes the text window and closes the file (the next output starts afresh).
  static void release();
};
