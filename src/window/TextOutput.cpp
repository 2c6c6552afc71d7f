#include <nq/window/TextOutput.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iostream>

#include <nq/window/TextListWindow.h>
#include <nq/window/Window.h>

namespace {
// Plain pointers: these live from first use until the last drawing window goes, which may be
// during static destruction, after smart-pointer statics of this file were already destroyed.
nq_TextListWindow* textWindow = nullptr;
std::FILE* textFile = nullptr;
int textMode = NQ_TEXT_BROWSER;

void closeFile() {
  if (textFile != nullptr) std::fclose(textFile);
  textFile = nullptr;
}
}  // namespace

nq_TextOutput::~nq_TextOutput() = default;

void nq_TextOutput::put(const std::string& text) {
  switch (textMode) {
    case NQ_TEXT_COUT:
      std::cout << text << std::endl;
      break;
    case NQ_TEXT_CERR:
      std::cerr << text << std::endl;
      break;
    case NQ_TEXT_BROWSER:
      if (textWindow == nullptr) textWindow = new nq_TextListWindow("NQ PutStr Window");
      textWindow->addText(text);
      break;
    case NQ_TEXT_FILE:
      // With no file open the text is dropped without a report.
      if (textFile != nullptr) {
        std::fputs(text.c_str(), textFile);
        std::fputs("\n", textFile);
        std::fflush(textFile);
      }
      break;
    default:
      break;
  }
}

void nq_TextOutput::setMode(int mode) { textMode = mode; }

int nq_TextOutput::getMode() { return textMode; }

bool nq_TextOutput::setFile(const std::string& fileName) {
  // The old file is closed even if the new one cannot be opened, which then leaves none. Opening
  // appends, and the mode has to be set separately.
  closeFile();
  textFile = std::fopen(fileName.c_str(), "a");
  return textFile != nullptr;
}

void nq_TextOutput::clearWindow() {
  if (textWindow != nullptr) textWindow->clear();
}

nq_TextListWindow* nq_TextOutput::window() { return textWindow; }

void nq_TextOutput::release() {
  delete textWindow;
  textWindow = nullptr;
  closeFile();
}

// ---- nq_Window's class-wide text functions ----

void nq_Window::putText(const std::string& text) { nq_TextOutput::put(text); }

void nq_Window::printText(const char* format, ...) {
  if (format == nullptr) return;
  // As much as fits in 65,535 characters; the rest is cut.
  std::string buffer(65536, '\0');
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(&buffer[0], buffer.size(), format, args);
  va_end(args);
  if (length < 0) return;
  // vsnprintf returns the full length the text needed, which may exceed the buffer: 70,000 is cut
  // to 65,535, while 5 stays 5 and drops the zero padding.
  buffer.resize(std::min<std::size_t>(static_cast<std::size_t>(length), buffer.size() - 1));
  nq_TextOutput::put(buffer);
}

void nq_Window::setTextMode(int mode) { nq_TextOutput::setMode(mode); }
int nq_Window::getTextMode() { return nq_TextOutput::getMode(); }
bool nq_Window::setTextFile(const std::string& fileName) { return nq_TextOutput::setFile(fileName); }
void nq_Window::clearTextWindow() { nq_TextOutput::clearWindow(); }
nq_TextListWindow* nq_Window::getTextWindow() { return nq_TextOutput::window(); }
