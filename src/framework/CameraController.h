#pragma once

#include <nq/math/Vector.h>
#include <nq/window/Window.h>

class nq_Model;

// Moves a camera model with the mouse over a drawing window: middle-drag pans, right-drag
// orbits about the target point, and the wheel, a left+right drag or a Shift+right drag
// move towards or away from the target. Panning carries the target along, so orbiting
// always turns about the point the user last panned to.
//
// pan, zoom and orbit are one step each, run once per frame in that order. A drag starts
// in the step that first finds its button down (that step only records the mouse
// position), goes on while the button stays down and ends in the first step that finds it
// up. The three gestures are independent. Neither the window nor the camera is owned; a
// controller bound to no window or no camera does nothing.
class nqut_CameraController {
 public:
  nqut_CameraController(nq_Window* window, nq_Model* camera);
  nqut_CameraController(const nqut_CameraController&) = delete;
  nqut_CameraController& operator=(const nqut_CameraController&) = delete;

  void pan();
  void zoom();
  void orbit();

  // The orbit centre, in the camera's parent frame.
  const nq_Vector& getTarget() const { return target_; }
  void setTarget(const nq_Vector& target) { target_ = target; }

  bool isPanning() const { return panning_; }
  bool isZooming() const { return zooming_; }
  bool isRotating() const { return rotating_; }

  nq_Window* getWindow() const { return window_; }
  nq_Model* getCamera() const { return camera_; }

  // Wheel moves and wheel notches that would bring the camera nearer to the target than
  // this are undone.
  static constexpr double WHEEL_STEP = 5.0;
  static constexpr double WHEEL_LIMIT = 5.0;

 private:
  bool buttonDown(nq_MouseButton button) const;
  void readPosition(int& x, int& y) const;
  void recordPrevious() { readPosition(previousX_, previousY_); }
  void readCurrent() { readPosition(currentX_, currentY_); }
  int deltaX() const { return currentX_ - previousX_; }
  int deltaY() const { return currentY_ - previousY_; }
  double distanceToTarget() const;
  bool shiftDown() const;
  void wheelStep();

  nq_Window* window_;
  nq_Model* camera_;
  nq_Vector target_;
  int currentX_ = 0;
  int currentY_ = 0;
  int previousX_ = 0;
  int previousY_ = 0;
  bool rotating_ = false;
  bool zooming_ = false;
  bool panning_ = false;
  nq_MouseButton rotateButton_ = NQ_MOUSE3;
  nq_MouseButton zoomButtonA_ = NQ_MOUSE1;
  nq_MouseButton zoomButtonB_ = NQ_MOUSE3;
  nq_MouseButton panButton_ = NQ_MOUSE2;
  bool insideOnly_ = false;
  // Pixels of mouse motion per unit of camera motion (pan and drag zoom).
  double moveDivisor_ = 10.0;
  // Pixels of mouse motion per radian of orbit.
  double turnDivisor_ = 200.0;
  // Closest a drag zoom may bring the camera to the target.
  double minimumDistance_ = 1.0;
};
