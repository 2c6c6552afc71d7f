#include <nq/window/ErrorBrowser.h>

#include <FL/fl_ask.H>

#include <nq/base/ErrorRecord.h>
#include <nq/window/TextListWindow.h>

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

// The window layer's outputs go into the reporter during static initialisation. The build
// makes every program that links this layer keep this object (it asks the linker for the
// anchor below), so a static library cannot drop it.
extern "C" const int nq_ErrorWindowOutputsAnchor = [] {
  nq_InstallErrorWindowOutputs({[](const std::string& text) { fl_alert("%s", text.c_str()); },
                                [](const std::string& text) { nq_ErrorBrowser::addText(text); },
                                [] { nq_ErrorBrowser::release(); }});
  return 1;
}();
