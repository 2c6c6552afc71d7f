#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <nq/framework/Application.h>
#include <nq/framework/CameraController.h>
#include <nq/window/WindowInput.h>

namespace {

// Down at some time of the frame: held, just pressed, or just released. A quick Alt+Enter can
// release Alt within the frame that shows Enter's press, since every key shows its own presses
// and releases one per frame.
bool wasDown(nqut_KeyState state) { return state != NQUT_KEY_UP; }

}  // namespace

bool nqut_Application::update(bool force) {
  nqut_TakeKeySnapshot(keys_);
  if (frameRate_ != 0) frames_.tick();
  // A closed main window: wait for whatever comes next; false once no window is shown.
  if (!mainWindow_->visible()) return Fl::wait() != 0;
  if (frames_.isDrawFrame() || frameRate_ == 0 || force) window_->refresh(true);
  // FLTK draws the window and updates key and mouse states in here.
  if (!nq_GetWindowInput().check()) return false;
  handleFullScreenKeys();
  if (joystickAvailable_) pollJoystick();
  if (cameraControl_) runCameraControl();
  return true;
}

nqut_KeyState nqut_Application::getKeyState(char key) { return nqut_GetKeyState(keys_, key); }

nqut_KeyState nqut_Application::getSpecialKeyState(nq_SpecialKey key) {
  return nqut_GetSpecialKeyState(keys_, key);
}

void nqut_Application::handleFullScreenKeys() {
  const bool alt =
      wasDown(getSpecialKeyState(NQ_ALT_L)) || wasDown(getSpecialKeyState(NQ_ALT_R));
  if (alt && getSpecialKeyState(NQ_ENTER) == NQUT_KEY_PRESSED) {
    if (fullScreen_.isActive()) {
      fullScreen_.leave();
    } else {
      fullScreen_.enter();
    }
  }
  // Switching to another program takes the focus away and so ends full-screen mode.
  if (fullScreen_.isActive() && !mainWindowHasFocus()) fullScreen_.leave();
}

bool nqut_Application::mainWindowHasFocus() const {
  return nq_GetWindowInput().hasFocus(mainWindow_.get());
}

void nqut_Application::pollJoystick() {
  inputDevices_.poll();
  previousJoystick_ = joystick_;
  joystick_ = inputDevices_.getJoystick(0);
}

void nqut_Application::runCameraControl() {
  cameraController_->pan();
  cameraController_->zoom();
  cameraController_->orbit();
}
