#include <nq/platform/MessageBox.h>

#include <FL/fl_ask.H>

#include <utility>

namespace {
nq_MessageBoxHandler& handler() {
  static nq_MessageBoxHandler current;
  return current;
}
}  // namespace

void nq_SetMessageBoxHandler(nq_MessageBoxHandler newHandler) { handler() = std::move(newHandler); }

nq_MessageResult nq_MessageBox(const std::string& text, const std::string& caption,
                               nq_MessageButtons buttons) {
  const nq_MessageBoxRequest request{text, caption, buttons};
  if (handler()) return handler()(request);
  return nq_FltkMessageBox(request);
}

nq_MessageResult nq_FltkMessageBox(const nq_MessageBoxRequest& request) {
  // Centred on the screen rather than under the mouse, where a system message box sits.
  const int hotspot = fl_message_hotspot();
  fl_message_hotspot(0);
  fl_message_title(request.caption.c_str());
  // fl_choice puts button 0 on the right and answers 0 when the box is closed, so the
  // cancelling button goes first.
  nq_MessageResult result = NQ_MB_RESULT_OK;
  switch (request.buttons) {
    case NQ_MB_OK_CANCEL:
      result = fl_choice("%s", fl_cancel, fl_ok, nullptr, request.text.c_str()) == 1
                   ? NQ_MB_RESULT_OK
                   : NQ_MB_RESULT_CANCEL;
      break;
    case NQ_MB_YES_NO:
      result = fl_choice("%s", fl_no, fl_yes, nullptr, request.text.c_str()) == 1 ? NQ_MB_RESULT_YES
                                                                                  : NQ_MB_RESULT_NO;
      break;
    default:
      fl_choice("%s", fl_ok, nullptr, nullptr, request.text.c_str());
      break;
  }
  fl_message_hotspot(hotspot);
  return result;
}
