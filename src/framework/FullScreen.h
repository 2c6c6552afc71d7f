#pragma once

#include <functional>
#include <memory>

class Fl_Window;
class nq_DisplayModes;

// Text and caption of the box shown when full-screen mode cannot be entered.
extern const char* const NQUT_FULLSCREEN_FAILURE_TEXT;
extern const char* const NQUT_FULLSCREEN_FAILURE_CAPTION;

// Switches between window mode and full-screen mode: the display goes to the smallest mode at
// least as large as the drawing window (the current depth at 60 Hz, a mode without a known
// rate counting as 60 Hz; or the current mode when the screen already has exactly that size),
// the main window covers the screen in black and the drawing window sits centred in it at its
// window-mode size. Leaving puts the window, the drawing window and the display mode back. Should the program end in full-screen mode
// without leaving it (exit, a signal, a crash), a guard process puts the display mode back
// (platform/DisplayModeGuard.h).
//
// Other programs' windows need no care on X11: a display mode change does not move them
// (see platform/DisplayModes.h), so their placements are neither saved nor restored.
class nqut_FullScreen {
 public:
  // Places the drawing window: x, y inside the main window, width, height.
  using PlaceFunction = std::function<void(int x, int y, int w, int h)>;

  // Reset: no windows, no screen, not active.
  nqut_FullScreen();
  // Restores the display mode if it is still changed; the windows are not touched (they
  // may be gone already).
  ~nqut_FullScreen();
  nqut_FullScreen(const nqut_FullScreen&) = delete;
  nqut_FullScreen& operator=(const nqut_FullScreen&) = delete;

  // Binds the windows: the main (top-level) window and the drawing window inside it, which
  // is placed with its setPlacement (x, y, w, h). Both are shown already, so that the main
  // window has its native handle. Not active afterwards.
  template <class DrawingWindow>
  void arm(Fl_Window* mainWindow, DrawingWindow* drawingWindow) {
    arm(mainWindow, drawingWindow, [drawingWindow](int x, int y, int w, int h) {
      drawingWindow->setPlacement(x, y, w, h);
    });
  }
  // The same with the placement done by place; an empty function resizes the drawing window.
  void arm(Fl_Window* mainWindow, Fl_Window* drawingWindow, PlaceFunction place);

  // True when full-screen mode is on afterwards. On failure the window mode is kept, the
  // failure box is shown and the result is false; false without the box when not armed.
  bool enter();
  // Back to window mode; nothing when not active.
  void leave();
  bool isActive() const { return active_; }

  // The display part: mode 0 makes the screen at least w x h (1 on success, 0 when no mode
  // fits or the switch is refused), mode 1 restores the display mode (1); any other mode
  // does nothing and gives 1. The handle is the main window's; on X11 staying on top is the
  // window's own business (FLTK's full-screen call asks for it), so it is only recorded.
  int changeDisplay(unsigned long handle, int mode, int w, int h);

  // The display modes switched (not owned); null returns to the X server's (RandR).
  void setDisplayModes(nq_DisplayModes* modes);

  Fl_Window* getMainWindow() const { return mainWindow_; }
  Fl_Window* getDrawingWindow() const { return drawingWindow_; }
  unsigned long getHandle() const { return handle_; }
  // Size of the screen in the mode in use, 0 x 0 when none.
  int getScreenWidth() const { return screenWidth_; }
  int getScreenHeight() const { return screenHeight_; }

 private:
  nq_DisplayModes& displayModes();
  void place(int x, int y, int w, int h);

  Fl_Window* mainWindow_ = nullptr;
  Fl_Window* drawingWindow_ = nullptr;
  unsigned long handle_ = 0;
  int savedX_ = 0;
  int savedY_ = 0;
  int savedWidth_ = 0;
  int savedHeight_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool active_ = false;
  PlaceFunction place_;
  std::unique_ptr<nq_DisplayModes> serverModes_;
  nq_DisplayModes* modes_ = nullptr;
};
