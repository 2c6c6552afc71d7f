#pragma once

#include <functional>
#include <string>

// One report as the error reporter queues it.
struct nq_ErrorRecord {
  std::string className;
  std::string functionName;
  int code = -1;
  std::string message;
  bool full = true;

  // The text every output writes: the class/function/code line then the message for a full
  // record, the message alone otherwise.
  std::string text() const;
};

// Destinations of the reporter that live above the base layer (the FLTK alert box and the
// error window). The window subsystem provides them; a program or a test may replace them.
using nq_ErrorTextSink = std::function<void(const std::string& text)>;

// Replace the alert-box output (modes 1 and 2); an empty function restores the FLTK alert.
void nq_SetErrorAlertSink(nq_ErrorTextSink sink);
// Replace the error-window output (modes 7 and 8); an empty function restores the window.
void nq_SetErrorBrowserSink(nq_ErrorTextSink sink);

// Observer called with every record the reporter accepts (mode not NQ_ERR_NONE), before it is
// queued. Meant for tests and tools that want the fields rather than the text.
using nq_ErrorObserver = std::function<void(const nq_ErrorRecord& record)>;
void nq_SetErrorObserver(nq_ErrorObserver observer);

// Implemented by the window subsystem: the default alert and error-window outputs.
void nq_ErrorAlertDefault(const std::string& text);
void nq_ErrorBrowserDefault(const std::string& text);
// Implemented by the window subsystem: deletes the error window if it was ever created.
void nq_ErrorBrowserRelease();
