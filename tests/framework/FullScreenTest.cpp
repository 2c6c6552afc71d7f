#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <string>
#include <vector>

#include <nq/framework/FullScreen.h>
#include <nq/platform/DisplayModes.h>
#include <nq/platform/MessageBox.h>
#include "support/PrivateXServer.h"

namespace {

// A display with made-up modes, recording what is switched to and restored.
class FakeDisplayModes : public nq_DisplayModes {
 public:
  bool current(nq_DisplayMode* mode) override {
    if (mode) *mode = current_;
    return true;
  }
  std::vector<nq_DisplayMode> list() override { return modes_; }
  bool change(const nq_DisplayMode& mode) override {
    // Recorded before the refusal check, so a refused request still counts. The failure test
    // relies on this to tell "asked and refused" (one entry) from "no suitable mode" (no entry).
    changes_.push_back(mode);
    if (refuse_) return false;
    // Saved on the first change alone: saving again on a second change would make restore() return
    // to an already switched mode.
    if (!changed_) original_ = current_;
    current_ = mode;
    changed_ = true;
    return true;
  }
  bool restore() override {
    ++restores_;
    if (changed_) current_ = original_;
    changed_ = false;
    return true;
  }
  bool isChanged() const override { return changed_; }

  nq_DisplayMode current_{1280, 1024, 24, 60};
  nq_DisplayMode original_;
  // Picking by size alone goes wrong here: 800 x 600 exists at 75 Hz only, and the first 1024 x
  // 768 entry has 16 bits, not the current 24.
  std::vector<nq_DisplayMode> modes_ = {
      {640, 480, 24, 60}, {800, 600, 24, 75}, {1024, 768, 16, 60}, {1024, 768, 24, 60},
      {1280, 1024, 24, 60}};
  std::vector<nq_DisplayMode> changes_;
  bool refuse_ = false;
  bool changed_ = false;
  int restores_ = 0;
};

// A drawing window that places itself like the toolkit's: setPlacement stores and resizes.
class DrawingWindow : public Fl_Window {
 public:
  DrawingWindow(int x, int y, int w, int h) : Fl_Window(x, y, w, h, "NQ Window") {}
  int setPlacement(int x, int y, int w, int h) {
    // Resizes that FLTK makes when the parent changes size go through resize() and leave no entry,
    // so the list holds explicit placements only.
    placements.push_back({x, y, w, h});
    resize(x, y, w, h);
    return 1;
  }
  struct Placement {
    int x, y, w, h;
  };
  std::vector<Placement> placements;
};

void settle() {
  // Fl::check does not wait for events, so one call may miss answers still on their way; the fixed
  // count keeps the loop from hanging.
  for (int i = 0; i < 20; ++i) Fl::check();
}

// A main window with a drawing window filling it, shown under the test X server.
class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers at once, so a failing enter() does not wait for a click. The handler captures the
    // fixture, which is why TearDown removes it.
    nq_SetMessageBoxHandler([this](const nq_MessageBoxRequest& request) {
      boxes_.push_back(request);
      return NQ_MB_RESULT_OK;
    });
  }
  void TearDown() override {
    nq_SetMessageBoxHandler(nullptr);
    if (main_) main_->hide();
    settle();
  }

  void openWindows(int w, int h) {
    main_.reset(new Fl_Window(50, 40, w, h, "NQUT Window"));
    // The Fl_Window constructor makes main_ the current group, so a window created before end()
    // becomes its child and is positioned relative to it.
    drawing_ = new DrawingWindow(0, 0, w, h);
    main_->end();
    main_->show();
    drawing_->show();
    // Shown and settled before arm(), because a native window handle exists only after show().
    settle();
    fullScreen_.setDisplayModes(&modes_);
    fullScreen_.arm(main_.get(), drawing_);
  }

  void expectMainAt(int x, int y, int w, int h) {
    EXPECT_EQ(main_->x(), x);
    EXPECT_EQ(main_->y(), y);
    EXPECT_EQ(main_->w(), w);
    EXPECT_EQ(main_->h(), h);
  }
  void expectDrawingAt(int x, int y, int w, int h) {
    EXPECT_EQ(drawing_->x(), x);
    EXPECT_EQ(drawing_->y(), y);
    EXPECT_EQ(drawing_->w(), w);
    EXPECT_EQ(drawing_->h(), h);
  }

  // Members are destroyed in reverse order, so modes_ outlives fullScreen_, which is given its
  // address.
  FakeDisplayModes modes_;
  nqut_FullScreen fullScreen_;
  std::unique_ptr<Fl_Window> main_;
  DrawingWindow* drawing_ = nullptr;  // owned by main_
  std::vector<nq_MessageBoxRequest> boxes_;
};

TEST(FullScreenResetTest, StartsReset) {
  nqut_FullScreen fullScreen;
  EXPECT_FALSE(fullScreen.isActive());
  EXPECT_EQ(fullScreen.getMainWindow(), nullptr);
  EXPECT_EQ(fullScreen.getDrawingWindow(), nullptr);
  EXPECT_EQ(fullScreen.getScreenWidth(), 0);
  EXPECT_EQ(fullScreen.getScreenHeight(), 0);
  EXPECT_FALSE(fullScreen.enter()) << "nothing armed";
  EXPECT_FALSE(fullScreen.isActive());
  fullScreen.leave();
}

TEST_F(FullScreenTest, ArmBindsTheWindowsAndTheNativeHandle) {
  openWindows(320, 240);
  EXPECT_EQ(fullScreen_.getMainWindow(), main_.get());
  EXPECT_EQ(fullScreen_.getDrawingWindow(), drawing_);
  EXPECT_NE(fullScreen_.getHandle(), 0ul);
  EXPECT_FALSE(fullScreen_.isActive());
}

TEST_F(FullScreenTest, EntersALargerModeWithTheDrawingWindowCentredAndLeavesAgain) {
  openWindows(800, 600);
  ASSERT_TRUE(fullScreen_.enter());
  EXPECT_TRUE(fullScreen_.isActive());
  ASSERT_EQ(modes_.changes_.size(), 1u);
  // For an 800 x 600 window, 640 x 480 is too small, 800 x 600 has the wrong rate and the first
  // 1024 x 768 the wrong depth, which leaves this one ahead of the larger 1280 x 1024.
  EXPECT_TRUE(modes_.changes_[0] == (nq_DisplayMode{1024, 768, 24, 60}));
  EXPECT_EQ(fullScreen_.getScreenWidth(), 1024);
  EXPECT_EQ(fullScreen_.getScreenHeight(), 768);
  expectMainAt(0, 0, 1024, 768);
  EXPECT_EQ(main_->color(), FL_BLACK);
  ASSERT_EQ(drawing_->placements.size(), 1u);
  // Centred: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
  expectDrawingAt(112, 84, 800, 600);
  EXPECT_TRUE(boxes_.empty());
  settle();
  expectDrawingAt(112, 84, 800, 600);

  // A second enter does nothing.
  EXPECT_TRUE(fullScreen_.enter());
  EXPECT_EQ(modes_.changes_.size(), 1u);
  EXPECT_EQ(drawing_->placements.size(), 1u);

  fullScreen_.leave();
  settle();
  EXPECT_FALSE(fullScreen_.isActive());
  EXPECT_EQ(modes_.restores_, 1);
  EXPECT_FALSE(modes_.isChanged());
  EXPECT_EQ(fullScreen_.getScreenWidth(), 0);
  EXPECT_EQ(fullScreen_.getScreenHeight(), 0);
  expectMainAt(50, 40, 800, 600);
  ASSERT_EQ(drawing_->placements.size(), 2u);
  expectDrawingAt(0, 0, 800, 600);

  // Leaving again does nothing.
  fullScreen_.leave();
  EXPECT_EQ(modes_.restores_, 1);
  EXPECT_EQ(drawing_->placements.size(), 2u);
}

TEST_F(FullScreenTest, AScreenOfExactlyTheDrawingWindowSizeKeepsTheMode) {
  // Equal to the drawing window's size, so enter() succeeds without asking for a change and the
  // centring offsets become 0.
  modes_.current_ = {640, 480, 24, 60};
  openWindows(640, 480);
  ASSERT_TRUE(fullScreen_.enter());
  EXPECT_TRUE(modes_.changes_.empty());
  EXPECT_EQ(fullScreen_.getScreenWidth(), 640);
  EXPECT_EQ(fullScreen_.getScreenHeight(), 480);
  // As placed; the made-up mode is not the test server's real screen size, which the
  // window takes on once the server's events arrive.
  expectMainAt(0, 0, 640, 480);
  ASSERT_EQ(drawing_->placements.size(), 1u);
  expectDrawingAt(0, 0, 640, 480);
  settle();
  fullScreen_.leave();
  settle();
  expectMainAt(50, 40, 640, 480);
}

TEST_F(FullScreenTest, FailureShowsTheBoxAndKeepsTheWindowMode) {
  // Spelled out rather than taken from the constants, so a changed constant fails the test as well
  // as a wrong box.
  const char* const text =
      "この環境ではフルスクリーン化できませんでした。\n"
      "画面のプロパティを確認するか、ウィンドウモードでプレイしてください。";
  const char* const caption = "フルスクリーン化失敗";
  for (bool refuse : {false, true}) {
    boxes_.clear();
    modes_.changes_.clear();
    modes_.refuse_ = refuse;
    // Without refusal, no mode of the current depth at 60 Hz is offered.
    modes_.modes_ = {{800, 600, 24, 75}, {1024, 768, 16, 60}, {1280, 1024, 24, 85}};
    // The one acceptable mode, so that enter() gets as far as change() and fails there instead of
    // during the search.
    if (refuse) modes_.modes_.push_back({1024, 768, 24, 60});
    const int w = 800;
    const int h = 600;
    openWindows(w, h);
    EXPECT_FALSE(fullScreen_.enter()) << "refuse " << refuse;
    settle();
    EXPECT_FALSE(fullScreen_.isActive());
    EXPECT_EQ(modes_.changes_.size(), refuse ? 1u : 0u);
    EXPECT_FALSE(modes_.isChanged());
    EXPECT_EQ(fullScreen_.getScreenWidth(), 0);
    EXPECT_EQ(fullScreen_.getScreenHeight(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, text);
    EXPECT_EQ(boxes_[0].caption, caption);
    EXPECT_EQ(boxes_[0].buttons, NQ_MB_OK);
    EXPECT_EQ(std::string(NQUT_FULLSCREEN_FAILURE_TEXT), text);
    EXPECT_EQ(std::string(NQUT_FULLSCREEN_FAILURE_CAPTION), caption);
    expectMainAt(50, 40, w, h);
    EXPECT_TRUE(drawing_->placements.empty());
    expectDrawingAt(0, 0, w, h);
    fullScreen_.leave();  // not active: nothing to undo
    EXPECT_EQ(modes_.restores_, 0);
    main_->hide();
    settle();
  }
}

TEST_F(FullScreenTest, ChangeDisplayModes) {
  openWindows(320, 240);
  // The second argument picks the action: 0 switches to a mode that holds the given size, 1
  // restores, and 2 leaves all as it is but still returns 1.
  EXPECT_EQ(fullScreen_.changeDisplay(fullScreen_.getHandle(), 0, 700, 500), 1);
  EXPECT_EQ(fullScreen_.getScreenWidth(), 1024);  // 800 x 600 is offered at 75 Hz only
  EXPECT_EQ(fullScreen_.getScreenHeight(), 768);
  EXPECT_EQ(fullScreen_.changeDisplay(fullScreen_.getHandle(), 2, 0, 0), 1);
  EXPECT_EQ(fullScreen_.getScreenWidth(), 1024) << "other modes do nothing";
  EXPECT_EQ(modes_.restores_, 0);
  EXPECT_EQ(fullScreen_.changeDisplay(fullScreen_.getHandle(), 1, 0, 0), 1);
  EXPECT_EQ(modes_.restores_, 1);
  EXPECT_EQ(fullScreen_.getScreenWidth(), 0);
  // No listed mode holds 5000 x 5000, so the call returns 0 and the screen size stays cleared.
  EXPECT_EQ(fullScreen_.changeDisplay(fullScreen_.getHandle(), 0, 5000, 5000), 0);
  EXPECT_EQ(fullScreen_.getScreenWidth(), 0);
  EXPECT_EQ(fullScreen_.getScreenHeight(), 0);
}

// The test X server's own display modes: a drawing window of the screen's size needs no
// mode change.
TEST_F(FullScreenTest, OnTheServerAScreenSizedWindowGoesFullScreenWithoutAModeChange) {
  ASSERT_TRUE(useOwnXServer()) << "other tests' windows share the test display";
  nq_XrandrDisplayModes server;
  nq_DisplayMode current;
  ASSERT_TRUE(server.current(&current));
  main_.reset(new Fl_Window(0, 0, current.width, current.height, "NQUT Window"));
  drawing_ = new DrawingWindow(0, 0, current.width, current.height);
  main_->end();
  main_->show();
  settle();
  fullScreen_.arm(main_.get(), drawing_);  // the server's modes
  ASSERT_TRUE(fullScreen_.enter());
  settle();
  EXPECT_TRUE(fullScreen_.isActive());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(fullScreen_.getScreenWidth(), current.width);
  EXPECT_EQ(fullScreen_.getScreenHeight(), current.height);
  expectMainAt(0, 0, current.width, current.height);
  nq_DisplayMode during;
  ASSERT_TRUE(server.current(&during));
  EXPECT_TRUE(during == current);
  fullScreen_.leave();
  settle();
  EXPECT_FALSE(fullScreen_.isActive());
  ASSERT_TRUE(server.current(&during));
  EXPECT_TRUE(during == current);
}

// Xvfb tells no refresh rate (0 Hz), which counts as 60 Hz: a smaller drawing window gets the
// server's only mode, the one in use, and sits centred in it; nothing is switched.
TEST_F(FullScreenTest, OnXvfbASmallerWindowGoesFullScreenInTheModeInUse) {
  ASSERT_TRUE(useOwnXServer()) << "other tests' windows share the test display";
  nq_XrandrDisplayModes server;
  nq_DisplayMode current;
  ASSERT_TRUE(server.current(&current));
  ASSERT_EQ(current.refresh, 0) << "Xvfb gives no rate";
  main_.reset(new Fl_Window(30, 20, 320, 240, "NQUT Window"));
  drawing_ = new DrawingWindow(0, 0, 320, 240);
  main_->end();
  main_->show();
  settle();
  fullScreen_.arm(main_.get(), drawing_);
  ASSERT_TRUE(fullScreen_.enter());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(fullScreen_.getScreenWidth(), current.width);
  EXPECT_EQ(fullScreen_.getScreenHeight(), current.height);
  expectDrawingAt((current.width - 320) / 2, (current.height - 240) / 2, 320, 240);
  nq_DisplayMode during;
  ASSERT_TRUE(server.current(&during));
  EXPECT_TRUE(during == current);
  fullScreen_.leave();
  settle();
  expectMainAt(30, 20, 320, 240);
}

}  // namespace
