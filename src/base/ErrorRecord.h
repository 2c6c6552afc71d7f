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
// error window). The window layer installs them when it is linked in; until then, and in a
// program without it, the alert and window modes write to standard error.
using nq_ErrorTextSink = std::function<void(const std::string& text)>;

struct nq_ErrorWindowOutputs {
  nq_ErrorTextSink alert;         // modes 1 and 2
  nq_ErrorTextSink browser;       // modes 7 and 8
  std::function<void()> release;  // deletes the error window at program end
};
void nq_InstallErrorWindowOutputs(nq_ErrorWindowOutputs outputs);

// Replace the alert-box output (modes 1 and 2); an empty function restores the installed one.
void nq_SetErrorAlertSink(nq_ErrorTextSink sink);
// Replace the error-window output (modes 7 and 8); an empty function restores the installed one.
void nq_SetErrorBrowserSink(nq_ErrorTextSink sink);

// Observer called with every record the reporter accepts (mode not NQ_ERR_NONE), before it is
// queued. Meant for tests and tools that want the fields rather than the text.
using nq_ErrorObserver = std::function<void(const nq_ErrorRecord& record)>;
void nq_SetErrorObserver(nq_ErrorObserver observer);
