#pragma once

#include <FL/Fl_Gl_Window.H>

#include <cstdint>
#include <string>

#include <nq/base/BaseObject.h>
#include <nq/image/Image.h>
#include <nq/platform/PressRecord.h>
#include <nq/render/GraphicsEngine.h>

class Fl_Window;
class nq_DisplayLink;
class nq_PickData;
class nq_Plane;
class nq_TextListWindow;
class nq_Vector;

// Keys that have no character, by index; specialKeyDown maps each to its FLTK key code.
enum nq_SpecialKey {
  NQ_SHIFT_R = 0,
  NQ_SHIFT_L = 1,
  NQ_CTRL_R = 2,
  NQ_CTRL_L = 3,
  NQ_ALT_R = 4,
  NQ_ALT_L = 5,
  NQ_ENTER = 6,
  NQ_BACKSPACE = 7,
  NQ_DELETE = 8,
  NQ_CAPS_LOCK = 9,
  NQ_TAB = 10,
  NQ_PAGE_UP = 11,
  NQ_PAGE_DOWN = 12,
  NQ_HOME = 13,
  NQ_END = 14,
  NQ_INSERT = 15,
  NQ_LEFT = 16,
  NQ_RIGHT = 17,
  NQ_UP = 18,
  NQ_DOWN = 19,
  NQ_F1 = 20,
  NQ_F2 = 21,
  NQ_F3 = 22,
  NQ_F4 = 23,
  NQ_F5 = 24,
  NQ_F6 = 25,
  NQ_F7 = 26,
  NQ_F8 = 27,
  NQ_F9 = 28,
  NQ_F10 = 29,
  NQ_F11 = 30,
  NQ_F12 = 31
};

// Mouse buttons: left, middle, right.
enum nq_MouseButton { NQ_MOUSE1 = 0, NQ_MOUSE2 = 1, NQ_MOUSE3 = 2 };

// Frame-mode bits of refresh: wait for the frame interval, drop late frames.
enum { NQ_FRAME_WAIT = 1, NQ_FRAME_SKIP = 2 };

// Where putText writes.
enum { NQ_TEXT_COUT = 1, NQ_TEXT_CERR = 2, NQ_TEXT_BROWSER = 3, NQ_TEXT_FILE = 4 };

// The toolkit's OpenGL drawing area: supplies the context, size and redraw timing for the
// graphics engine it owns, and is the input surface programs query for keys, mouse and wheel.
// Keyboard, mouse and event-loop access go through nq_WindowInput (window/WindowInput.h), so
// tests can script them; by default they read FLTK.
class nq_Window : public Fl_Gl_Window, public nq_BaseObject {
 public:
  nq_Window(int x, int y, int w, int h, const std::string& label);
  ~nq_Window() override;
  nq_Window(const nq_Window&) = delete;
  nq_Window& operator=(const nq_Window&) = delete;

  // ---- hooks, all empty: the draw sequence calls them in this order ----
  // Around the OpenGL initial state, on the first draw and whenever FLTK made a new context.
  virtual void beforeInit() {}
  virtual void afterInit() {}
  // Around the whole frame.
  virtual void beforeDraw() {}
  virtual void afterDraw() {}
  // Around each eye of a stereo frame.
  virtual void beforeDrawLeft() {}
  virtual void afterDrawLeft() {}
  virtual void beforeDrawRight() {}
  virtual void afterDrawRight() {}

  // ---- placement and scene ----
  // Stores the position in the parent and the size, tells the engine, resizes the window.
  // Returns 1.
  int setPlacement(int x, int y, int w, int h);
  // A resize from FLTK (the parent's layout, full-screen centring, the window manager) keeps the
  // stored placement and the engine in step with the window, as setPlacement does.
  void resize(int x, int y, int w, int h) override;
  // The display the engine draws; none only clears the background.
  void setScene(nq_DisplayLink* scene);

  // ---- frame timing ----
  // Marks the window for redrawing (unless draw is false), pacing by the frame mode. 0 when the
  // window has no parent (then nothing happens), else 1.
  int refresh(bool draw = true);
  // Setting a non-zero mode restarts the pacing from now.
  void setFrameMode(int mode);
  int getFrameMode() const { return frameMode_; }
  // Milliseconds between paced redraws; negative values are ignored.
  void setFrameInterval(int ms);
  int getFrameInterval() const { return frameInterval_; }
  // Redraws dropped since the latest one made.
  int getSkipCount() const { return skipCount_ - 1; }
  bool isDrawn() const { return drawn_; }

  // ---- input; with inside-only true a pointer outside the window answers false or (-1, -1) ----
  bool keyDown(char key, bool insideOnly = false) const;
  // Indices outside 0 to 31 answer false.
  bool specialKeyDown(nq_SpecialKey key, bool insideOnly = false) const;
  // Down while held. Each look shows at most one press or release not shown yet, so a quick
  // click between two looks is down at the first and up at the next: polling sees every click
  // once. Values other than the three buttons answer false.
  bool mouseButtonDown(nq_MouseButton button, bool insideOnly = false) const;
  // The latest mouse event's position relative to this window.
  void mousePosition(int& x, int& y, bool insideOnly = false) const;
  // Notches of the latest wheel event, positive towards the user; the amount is then reset.
  int takeWheel();
  bool isMouseInside() const;
  // The latest key code's low byte, latched while this window's top-level window has the focus.
  char lastKey();
  // Processes events until the left button is down inside the window (or the middle or right
  // one, or no window is left); (x, y) is the latest position read inside, (-1, -1) if none.
  // Only a left press made during the call counts (a quick click too); one made before, even
  // if the button is still held, does not.
  void waitClick(int& x, int& y);

  // ---- drawing, picking and conversions, forwarded to the engine ----
  // The context is made current first; without a shown window nothing is drawn, picks find
  // nothing and conversions answer false.
  void drawFrame();
  void drawEye(int eye);
  void drawLeftEye() { drawEye(0); }
  void drawRightEye() { drawEye(1); }
  void pick(bool waitForClick, nq_PickData* data, int size, int x, int y);
  void pick(nq_PickData* data, int size);
  void pick(nq_PickData* data, int size, int x, int y);
  bool screenToDistance(double x, double y, double distance, nq_Vector* out);
  bool screenToPlane(double x, double y, const nq_Plane& plane, nq_Vector* out);
  bool worldToScreen(const nq_Vector& point, nq_Vector* out);
  void setArrayMode(bool on) { engine_.setArrayMode(on); }
  bool getArrayMode() const { return engine_.getArrayMode(); }
  void setTextureBindCache(bool on) { engine_.setTextureBindCache(on); }
  bool getTextureBindCache() const { return engine_.getTextureBindCache(); }
  long long getTextureMemory() const { return engine_.getTextureMemory(); }
  nq_GraphicsEngine& getEngine() { return engine_; }

  // ---- stereo: falls back to mono when the system has no stereo OpenGL ----
  void setStereoMode(bool on);
  bool isStereoMode() const { return stereo_; }

  // ---- snapshots ----
  // Mode 0 gives the frame as shown (read from what the X server holds for the window, as mode
  // 2 does: a swapped OpenGL front buffer is not readable everywhere), 2 the screen, anything
  // else the back buffer. A window that is not shown fails in modes 0 and 2.
  bool snapImage(nq_Image* image, int mode);
  // Format 1 PNG, 2 JPEG (quality 80), anything else BMP.
  bool snapFile(const std::string& fileName, int format, int mode);

  // ---- text output, shared by all windows (window/TextOutput.cpp) ----
  static void putText(const std::string& text);
  // Formats into a buffer of 65,535 characters, then as putText.
  static void printText(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;
  static void setTextMode(int mode);
  static int getTextMode();
  // Closes the previous file and opens this one for appending.
  static bool setTextFile(const std::string& fileName);
  static void clearTextWindow();
  // The "NQ PutStr Window", null until text was first written to it.
  static nq_TextListWindow* getTextWindow();
  // Windows alive now.
  static int getWindowCount();

 protected:
  void draw() override;

 private:
  // The outermost window holding this one (itself when it has no parent).
  Fl_Window* topLevel() const;
  bool outsideFor(bool insideOnly) const { return insideOnly && !isMouseInside(); }
  // Takes every click made so far as seen by mouseButtonDown.
  void forgetClicks() const;
  // Makes the context current; false when the window has none (not shown).
  bool makeContextCurrent();
  void drawStereo();
  bool captureScreen(nq_Image* image);

  nq_GraphicsEngine engine_;
  nq_Image snapshot_;
  bool drawn_ = false;
  int width_;
  int height_;
  int posX_;
  int posY_;
  char lastKey_ = 0;
  int frameMode_ = 0;
  uint32_t now_ = 0;
  uint32_t lastDrawTime_ = 0;
  int frameInterval_ = 0;
  int skipCount_ = 1;
  bool stereo_ = false;
  // What mouseButtonDown has shown of each button so far.
  mutable nq_PressRecord seenButtons_[3];
};
