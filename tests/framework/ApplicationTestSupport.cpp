#include "ApplicationTestSupport.h"

#include <chrono>
#include <thread>
#include "support/EventWait.h"

void settleWindows() {
  for (int i = 0; i < 20; ++i) {
    Fl::check();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

ApplicationTest::ApplicationTest() : scopedClock_(clock_), scopedInput_(input_) {
  clock_.set(1000);
  nq_SetMessageBoxHandler([this](const nq_MessageBoxRequest& request) {
    boxes_.push_back(request);
    return NQ_MB_RESULT_OK;
  });
}

ApplicationTest::~ApplicationTest() {
  input_.watched = nullptr;
  app_.reset();
  settleWindows();
  nq_SetMessageBoxHandler(nullptr);
}

void ApplicationTest::create() {
  app_.reset(new nqut_Application);
  app_->getFullScreen().setDisplayModes(&display_);
  // No game controllers: joystick 0 is emulated from the keyboard.
  app_->getInputDevices().setControllerOpener(
      [](std::size_t) { return std::vector<std::unique_ptr<nq_Joystick>>(); });
}

void ApplicationTest::createAndOpen() {
  create();
  app_->open();
  settleWindows();
  // On a loaded machine the server may map the window late: wait (bounded) until it has been
  // drawn once and holds no pending damage, so the frame tests see only their own redraws.
  nq_Window* window = app_->getWindow();
  waitForDrawing(window, [window] { return window->isDrawn() && window->damage() == 0; });
  input_.watched = window;
}
