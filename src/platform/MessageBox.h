#pragma once

#include <functional>
#include <string>

// Buttons of a message box.
enum nq_MessageButtons { NQ_MB_OK = 0, NQ_MB_OK_CANCEL = 1, NQ_MB_YES_NO = 2 };

// The button that closed a message box.
enum nq_MessageResult {
  NQ_MB_RESULT_OK = 1,
  NQ_MB_RESULT_CANCEL = 2,
  NQ_MB_RESULT_YES = 6,
  NQ_MB_RESULT_NO = 7
};

struct nq_MessageBoxRequest {
  std::string text;     // may hold line ends; UTF-8
  std::string caption;  // the box's title
  nq_MessageButtons buttons = NQ_MB_OK;
};

// Shows a modal message box and waits for a button. Closing the box without a button counts
// as Cancel (OK for an OK-only box, No for Yes/No). The box is modal for the whole program,
// so it needs no owner window.
nq_MessageResult nq_MessageBox(const std::string& text, const std::string& caption,
                               nq_MessageButtons buttons = NQ_MB_OK);

// What nq_MessageBox calls instead of showing FLTK's box, e.g. a test that records the
// request and answers at once. An empty function restores FLTK's box.
using nq_MessageBoxHandler = std::function<nq_MessageResult(const nq_MessageBoxRequest&)>;
void nq_SetMessageBoxHandler(nq_MessageBoxHandler handler);

// FLTK's modal box, which nq_MessageBox shows unless a handler is set.
nq_MessageResult nq_FltkMessageBox(const nq_MessageBoxRequest& request);
