#include <nq/platform/XInputEvents.h>

#include <FL/Fl.H>
#include <X11/XKBlib.h>

#include <array>
#include <cstddef>
#include <unordered_map>

#include <nq/platform/XDisplay.h>

namespace {

struct InputRecords {
  std::array<nq_PressRecord, 256> keys;   // by X keycode
  std::array<nq_PressRecord, 4> buttons;  // 1 to 3
  // X keycode of each FLTK key asked for, for the connection it was found on.
  std::unordered_map<int, int> keycodes;
  Display* keycodeDisplay = nullptr;
  Display* repeatDisplay = nullptr;  // the connection told to send no repeat releases
  bool started = false;
};

InputRecords& records() {
  static InputRecords r;
  return r;
}

constexpr unsigned kButtonMasks[4] = {0, Button1Mask, Button2Mask, Button3Mask};

// Pointer events carry the button state before the event: a press or release that reached
// another client (or was never sent) is taken from there.
void recordButtonState(unsigned state) {
  for (int b = 1; b <= 3; ++b) {
    nq_RecordState(records().buttons[static_cast<std::size_t>(b)], (state & kButtonMasks[b]) != 0);
  }
}

// The release half of a release-press pair the server sends for each auto-repeat when the
// client has not asked for detectable repeats: the press follows at once with the same time.
bool isRepeatRelease(const XKeyEvent& release) {
  if (XEventsQueued(release.display, QueuedAlready) == 0) return false;
  XEvent next;
  XPeekEvent(release.display, &next);
  return next.type == KeyPress && next.xkey.keycode == release.keycode &&
         next.xkey.time == release.time;
}

void askForDetectableRepeat(Display* display) {
  if (display == nullptr || display == records().repeatDisplay) return;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display, True, &supported);
  records().repeatDisplay = display;
}

void recordKey(unsigned keycode, bool down) {
  if (keycode < 256) nq_RecordState(records().keys[keycode], down);
}

int countEvent(void* event, void*) {
  const XEvent& e = *static_cast<const XEvent*>(event);
  switch (e.type) {
    case KeyPress:
      askForDetectableRepeat(e.xkey.display);
      recordKey(e.xkey.keycode, true);
      break;
    case KeyRelease:
      askForDetectableRepeat(e.xkey.display);
      if (!isRepeatRelease(e.xkey)) recordKey(e.xkey.keycode, false);
      break;
    case ButtonPress:
    case ButtonRelease:
      recordButtonState(e.xbutton.state);
      if (e.xbutton.button >= 1 && e.xbutton.button <= 3) {
        nq_RecordState(records().buttons[e.xbutton.button], e.type == ButtonPress);
      }
      break;
    case MotionNotify:
      recordButtonState(e.xmotion.state);
      break;
    case EnterNotify:
    case LeaveNotify:
      recordButtonState(e.xcrossing.state);
      break;
    case MappingNotify:
      records().keycodes.clear();
      break;
    default:
      break;
  }
  return 0;  // FLTK handles every event as usual
}

int keycodeOf(int fltkKey) {
  Display* display = nq_XDisplay();
  if (display == nullptr || fltkKey <= 0) return 0;
  InputRecords& r = records();
  if (display != r.keycodeDisplay) {
    r.keycodes.clear();
    r.keycodeDisplay = display;
  }
  const auto found = r.keycodes.find(fltkKey);
  if (found != r.keycodes.end()) return found->second;
  const int keycode = XKeysymToKeycode(display, static_cast<KeySym>(fltkKey));
  r.keycodes.emplace(fltkKey, keycode);
  return keycode;
}

}  // namespace

void nq_StartXInputEvents() {
  if (records().started) return;
  Fl::add_system_handler(countEvent, nullptr);
  records().started = true;
}

nq_PressRecord nq_XKeyRecord(int fltkKey) {
  const int keycode = keycodeOf(fltkKey);
  if (keycode <= 0 || keycode > 255) return nq_PressRecord();
  return records().keys[static_cast<std::size_t>(keycode)];
}

nq_PressRecord nq_XButtonRecord(int button) {
  if (button < 1 || button > 3) return nq_PressRecord();
  return records().buttons[static_cast<std::size_t>(button)];
}

bool nq_SyncXKeyboard() {
  Display* display = nq_XDisplay();
  if (display == nullptr) return false;
  askForDetectableRepeat(display);
  char keymap[32] = {};
  XQueryKeymap(display, keymap);
  for (unsigned keycode = 0; keycode < 256; ++keycode) {
    recordKey(keycode, ((keymap[keycode >> 3] >> (keycode & 7)) & 1) != 0);
  }
  return true;
}
