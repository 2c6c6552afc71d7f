#include <nq/framework/CameraController.h>

#include <nq/math/Matrix.h>
#include <nq/model/Model.h>

nqut_CameraController::nqut_CameraController(nq_Window* window, nq_Model* camera)
    : window_(window), camera_(camera) {}

bool nqut_CameraController::buttonDown(nq_MouseButton button) const {
  return window_->mouseButtonDown(button, insideOnly_);
}

void nqut_CameraController::readPosition(int& x, int& y) const {
  window_->mousePosition(x, y, insideOnly_);
}

double nqut_CameraController::distanceToTarget() const {
  return (camera_->getPosition() - target_).length();
}

bool nqut_CameraController::shiftDown() const {
  return window_->specialKeyDown(NQ_SHIFT_L, false) || window_->specialKeyDown(NQ_SHIFT_R, false);
}

void nqut_CameraController::pan() {
  if (!window_ || !camera_) return;
  const bool down = buttonDown(panButton_);
  if (!panning_ && down) {
    recordPrevious();
    panning_ = true;
    return;
  }
  if (!panning_ || !down) {
    panning_ = false;
    return;
  }
  const nq_Vector old = camera_->getPosition();
  readCurrent();
  // Grab-the-scene feel: the camera moves against the mouse sideways, with it vertically
  // (window y grows downwards).
  camera_->loMove(-deltaX() / moveDivisor_, deltaY() / moveDivisor_, 0.0);
  // Adding the measured change of position, not the amounts given to loMove, keeps the target at
  // the same offset from the camera.
  target_ += camera_->getPosition() - old;
  recordPrevious();
}

void nqut_CameraController::wheelStep() {
  const nq_Vector saved = camera_->getPosition();
  const int notches = window_->takeWheel();
  camera_->loMove(0.0, 0.0, WHEEL_STEP * notches);
  // The whole step is undone, not shortened: two notches straight towards a target 12 away would
  // leave 2, so the camera stays at 12.
  if (distanceToTarget() < WHEEL_LIMIT) camera_->glPosition(saved);
}

void nqut_CameraController::zoom() {
  if (!window_ || !camera_) return;
  const nq_Vector saved = camera_->getPosition();
  const bool shift = shiftDown();
  wheelStep();
  const bool both = buttonDown(zoomButtonB_) && buttonDown(zoomButtonA_);
  if (!zooming_ && both) {
    recordPrevious();
    zooming_ = true;
    return;
  }
  if (!zooming_ && shift && buttonDown(rotateButton_)) {
    recordPrevious();
    zooming_ = true;
    return;
  }
  // Either button combination keeps a running zoom alive, so switching between them does not
  // restart the drag.
  if (zooming_ && (both || (shift && buttonDown(rotateButton_)))) {
    readCurrent();
    // Dragging 20 pixels down and 10 left gives 2.0 + 1.0 = 3.0 at the default divisor.
    camera_->loMove(0.0, 0.0, deltaY() / moveDivisor_ - deltaX() / moveDivisor_);
    // Going back to the position before this step also undoes its wheel move.
    if (distanceToTarget() < minimumDistance_) camera_->glPosition(saved);
    recordPrevious();
    return;
  }
  zooming_ = false;
}

void nqut_CameraController::orbit() {
  if (!window_ || !camera_) return;
  const bool down = buttonDown(rotateButton_);
  if (!rotating_ && down) {
    recordPrevious();
    rotating_ = true;
    return;
  }
  if (!rotating_ || !down) {
    rotating_ = false;
    return;
  }
  readCurrent();
  camera_->glRotateWithVec(target_, NQ_AXIS_Y, -deltaX() / turnDivisor_);
  // The camera's horizontal right-hand axis, read after the turn about the vertical.
  const nq_Vector axis = camera_->getVec() ^ camera_->getUpvec();
  camera_->glRotateWithVec(target_, target_ + axis, -deltaY() / turnDivisor_);
  // Stores the position this turn was computed from, so mouse movement since that reading counts
  // in the next step.
  previousX_ = currentX_;
  previousY_ = currentY_;
}
