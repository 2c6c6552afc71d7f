#pragma once

#include <vector>

#include <nq/platform/DisplayModeGuard.h>

// One display mode: size in pixels, colour depth in bits per pixel, refresh rate in Hz
// (rounded; 0 when the system does not say).
struct nq_DisplayMode {
  int width = 0;
  int height = 0;
  int depth = 0;
  int refresh = 0;
};

inline bool operator==(const nq_DisplayMode& a, const nq_DisplayMode& b) {
  return a.width == b.width && a.height == b.height && a.depth == b.depth && a.refresh == b.refresh;
}

// The refresh rate a mode counts with: a mode whose rate the system does not tell (0, as on
// Xvfb) counts as 60 Hz.
int nq_EffectiveRefresh(int refresh);

// The smallest mode of the list (by area, then by width) with exactly that depth and refresh
// rate (nq_EffectiveRefresh) that is at least width x height, whatever order the list has;
// false (chosen untouched) when there is none.
bool nq_ChooseDisplayMode(const std::vector<nq_DisplayMode>& modes, int depth, int refresh,
                          int width, int height, nq_DisplayMode* chosen);

// Switching the whole display between modes, for full-screen play.
//
// Other programs' windows: changing the mode on X11 changes the size of the screen (through
// RandR); it does not move or resize any window, and restoring the mode gives every window
// back the screen it was placed on. A window manager may push windows that end up outside a
// smaller screen back into view, but an X client has no business moving other clients'
// windows, so nothing is saved or restored for them here.
class nq_DisplayModes {
 public:
  virtual ~nq_DisplayModes();

  // The mode in use; false when it cannot be read.
  virtual bool current(nq_DisplayMode* mode) = 0;
  // Every mode the display offers (empty when they cannot be read).
  virtual std::vector<nq_DisplayMode> list() = 0;
  // Switches to a mode of the list; false (nothing changed) when it is not offered or the
  // system refuses.
  virtual bool change(const nq_DisplayMode& mode) = 0;
  // Back to the mode in use before the first change; true, doing nothing, when nothing was
  // changed.
  virtual bool restore() = 0;
  virtual bool isChanged() const = 0;

  // A screen of at least width x height for full-screen play: when the current mode already
  // is exactly that size nothing changes; otherwise the smallest mode of the current depth at
  // 60 Hz that is large enough is switched to (nothing changes when that is the current one). The screen size in use afterwards is stored
  // in screenWidth and screenHeight; false (and 0 x 0) when no mode fits or switching fails.
  bool enterAtLeast(int width, int height, int* screenWidth, int* screenHeight);
};

// Display modes of the X server FLTK talks to, through the RandR extension's screen
// configurations (the size and rate of the screen as a whole; with several monitors the
// server applies them to the primary one). RandR cannot change the colour depth, so every
// mode has the screen's depth. Staying on top while full screen is the window's business
// (FLTK's fullscreen() asks the window manager for it), not the display mode's.
//
// The first change starts a guard process (platform/DisplayModeGuard.h) that puts the original
// mode back should the program end without restoring it, however it ends; a change the guard
// cannot be started for is refused.
class nq_XrandrDisplayModes : public nq_DisplayModes {
 public:
  nq_XrandrDisplayModes() = default;
  // Restores the original mode if it is still changed.
  ~nq_XrandrDisplayModes() override;
  nq_XrandrDisplayModes(const nq_XrandrDisplayModes&) = delete;
  nq_XrandrDisplayModes& operator=(const nq_XrandrDisplayModes&) = delete;

  bool current(nq_DisplayMode* mode) override;
  std::vector<nq_DisplayMode> list() override;
  bool change(const nq_DisplayMode& mode) override;
  bool restore() override;
  bool isChanged() const override { return saved_; }
  const nq_DisplayModeGuard& getGuard() const { return guard_; }

 private:
  bool saved_ = false;
  int savedSize_ = 0;
  unsigned short savedRotation_ = 0;
  short savedRate_ = 0;
  nq_DisplayModeGuard guard_;
};
