#pragma once

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <nq/framework/Application.h>
#include <nq/platform/Clock.h>
#include <nq/platform/DisplayModes.h>
#include <nq/platform/ManualClock.h>
#include <nq/platform/MessageBox.h>
#include <nq/window/WindowInput.h>

// FLTK's own event processing and drawing, with the keyboard, the wheel and the focus
// scripted. Each check first runs the hook (where a test presses keys "during" a frame's
// event processing) and records whether the drawing window was marked for redrawing.
class ApplicationTestInput : public nq_WindowInput {
 public:
  bool keyDown(int fltkKey) override { return keys.count(fltkKey) != 0; }
  // A key that is in or out of the set since the previous look counts as one change.
  nq_PressRecord keyRecord(int fltkKey) override {
    nq_PressRecord& record = records[fltkKey];
    nq_RecordState(record, keys.count(fltkKey) != 0);
    return record;
  }
  void syncKeys() override { ++syncs; }
  int wheel() override { return wheelAmount; }
  void resetWheel() override { wheelAmount = 0; }
  bool hasFocus(const Fl_Window*) override { return focus; }
  void pointerPosition(int& x, int& y) override {
    if (pointerSet) {
      x = pointerX;
      y = pointerY;
    } else {
      nq_WindowInput::pointerPosition(x, y);
    }
  }
  bool check() override {
    ++checks;
    if (onCheck) onCheck();
    if (watched) redrawMarks.push_back(watched->damage() != 0);
    return nq_WindowInput::check() && windowsShown;
  }

  std::set<int> keys;
  std::map<int, nq_PressRecord> records;
  int syncs = 0;
  int wheelAmount = 0;
  bool focus = true;
  // With pointerSet, the pointer stands at (pointerX, pointerY) on the screen.
  bool pointerSet = false;
  int pointerX = 0;
  int pointerY = 0;
  // False makes check answer that no window is shown any more.
  bool windowsShown = true;
  std::function<void()> onCheck;
  Fl_Widget* watched = nullptr;
  std::vector<bool> redrawMarks;
  int checks = 0;
};

// A display offering a few modes at the current depth, recording switches and restores.
class ApplicationTestDisplay : public nq_DisplayModes {
 public:
  bool current(nq_DisplayMode* mode) override {
    if (mode) *mode = current_;
    return true;
  }
  std::vector<nq_DisplayMode> list() override {
    return {{1024, 768, 24, 60}, {1280, 1024, 24, 60}};
  }
  bool change(const nq_DisplayMode& mode) override {
    ++changes;
    if (!changed_) original_ = current_;
    current_ = mode;
    changed_ = true;
    return true;
  }
  bool restore() override {
    if (changed_) ++restores;
    if (changed_) current_ = original_;
    changed_ = false;
    return true;
  }
  bool isChanged() const override { return changed_; }

  int changes = 0;
  int restores = 0;

 private:
  nq_DisplayMode current_{1280, 1024, 24, 60};
  nq_DisplayMode original_;
  bool changed_ = false;
};

// Runs FLTK's event processing for a while in real time, so that the X server's answers to
// showing, resizing and hiding windows have arrived.
void settleWindows();

// An application under a scripted clock and scripted input; no message box is ever shown.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest();
  ~ApplicationTest() override;

  // Constructs the application (after the clock and input are in place).
  void create();
  // create, open and settle; the drawing window is watched for redraw marks from then on.
  void createAndOpen();

  nq_ManualClock clock_;
  nq_ScopedClock scopedClock_;
  ApplicationTestInput input_;
  nq_ScopedWindowInput scopedInput_;
  ApplicationTestDisplay display_;
  std::vector<nq_MessageBoxRequest> boxes_;
  std::unique_ptr<nqut_Application> app_;
};
