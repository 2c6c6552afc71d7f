#include <nq/framework/FullScreen.h>

#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <utility>

#include <nq/platform/DisplayModes.h>
#include <nq/platform/MessageBox.h>

const char* const NQUT_FULLSCREEN_FAILURE_TEXT =
    "この環境ではフルスクリーン化できませんでした。\n"
    "画面のプロパティを確認するか、ウィンドウモードでプレイしてください。";
const char* const NQUT_FULLSCREEN_FAILURE_CAPTION = "フルスクリーン化失敗";

nqut_FullScreen::nqut_FullScreen() : serverModes_(new nq_XrandrDisplayModes) {}

// Defined here because the unique_ptr needs the complete nq_DisplayModes type to delete it, and
// the header only declares it.
nqut_FullScreen::~nqut_FullScreen() = default;

void nqut_FullScreen::arm(Fl_Window* mainWindow, Fl_Window* drawingWindow, PlaceFunction place) {
  mainWindow_ = mainWindow;
  drawingWindow_ = drawingWindow;
  place_ = std::move(place);
  handle_ = mainWindow && mainWindow->shown() ? static_cast<unsigned long>(fl_xid(mainWindow)) : 0;
  active_ = false;
}

// Change this only in window mode: leave restores the display through whichever object is set at
// that moment.
void nqut_FullScreen::setDisplayModes(nq_DisplayModes* modes) { modes_ = modes; }

nq_DisplayModes& nqut_FullScreen::displayModes() { return modes_ ? *modes_ : *serverModes_; }

void nqut_FullScreen::place(int x, int y, int w, int h) {
  if (place_) {
    place_(x, y, w, h);
  } else if (drawingWindow_) {
    drawingWindow_->resize(x, y, w, h);
  }
}

int nqut_FullScreen::changeDisplay(unsigned long /*handle*/, int mode, int w, int h) {
  if (mode == 0) {
    return displayModes().enterAtLeast(w, h, &screenWidth_, &screenHeight_) ? 1 : 0;
  }
  if (mode == 1) {
    displayModes().restore();
    screenWidth_ = 0;
    screenHeight_ = 0;
  }
  return 1;
}

bool nqut_FullScreen::enter() {
  if (active_) return true;
  if (!mainWindow_ || !drawingWindow_) return false;
  // Saved before fullscreen() changes the geometry. The position is the main window's but the size
  // is the drawing window's, and fullscreen_off later applies both to the main window.
  savedX_ = mainWindow_->x();
  savedY_ = mainWindow_->y();
  savedWidth_ = drawingWindow_->w();
  savedHeight_ = drawingWindow_->h();
  mainWindow_->fullscreen();
  if (changeDisplay(handle_, 0, savedWidth_, savedHeight_) != 1) {
    mainWindow_->fullscreen_off(savedX_, savedY_, savedWidth_, savedHeight_);
    nq_MessageBox(NQUT_FULLSCREEN_FAILURE_TEXT, NQUT_FULLSCREEN_FAILURE_CAPTION, NQ_MB_OK);
    return false;
  }
  mainWindow_->resize(0, 0, screenWidth_, screenHeight_);
  mainWindow_->color(FL_BLACK);
  // A 640 x 480 drawing window on an 800 x 600 screen goes to (80, 60).
  place((screenWidth_ - savedWidth_) / 2, (screenHeight_ - savedHeight_) / 2, savedWidth_,
        savedHeight_);
  active_ = true;
  return true;
}

void nqut_FullScreen::leave() {
  if (!active_) return;
  mainWindow_->fullscreen_off(savedX_, savedY_, savedWidth_, savedHeight_);
  place(0, 0, savedWidth_, savedHeight_);
  changeDisplay(handle_, 1, 0, 0);
  active_ = false;
}
