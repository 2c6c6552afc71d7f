#include "window/ErrorBrowser.h"

#include <FL/fl_ask.H>

#include "base/ErrorRecord.h"
#include "window/TextListWindow.h"

namespace {
// A plain pointer rather than a static smart pointer: the reporter deletes the window from its
// own destructor at program end, which may run after this file's statics are gone.
nq_TextListWindow* errorWindow = nullptr;
}  // namespace

nq_ErrorBrowser::~nq_ErrorBrowser() = default;

void nq_ErrorBrowser::addText(const std::string& text) {
  if (!errorWindow) errorWindow = new nq_TextListWindow("NQ Error Window");
  errorWindow->addText(text);
}

nq_TextListWindow* nq_ErrorBrowser::window() { return errorWindow; }

void nq_ErrorBrowser::release() {
  delete errorWindow;
  errorWindow = nullptr;
}

void nq_ErrorAlertDefault(const std::string& text) { fl_alert("%s", text.c_str()); }
void nq_ErrorBrowserDefault(const std::string& text) { nq_ErrorBrowser::addText(text); }
void nq_ErrorBrowserRelease() { nq_ErrorBrowser::release(); }
