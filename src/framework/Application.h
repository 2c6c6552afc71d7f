#pragma once

#include <memory>

#include <nq/shape/Light.h>
#include <nq/framework/CameraController.h>
#include <nq/framework/FrameController.h>
#include <nq/framework/FullScreen.h>
#include <nq/framework/InputDevices.h>
#include <nq/framework/JoystickState.h>
#include <nq/framework/KeyStates.h>
#include <nq/model/Model.h>
#include <nq/scene/Scene.h>
#include <nq/window/Window.h>

class Fl_Window;
class nqut_SpriteModel;

// The shell of a real-time 3D program: an outer window ("NQUT Window") holding an OpenGL
// drawing window ("NQ Window"), a scene with a camera and a directional light, fixed-rate
// frame pacing, key edge states, Alt+Enter full-screen switching, joystick reading and a
// mouse camera controller. A game derives from it, calls open once its layout is set, and
// then calls update once per pass of its loop until update returns false.
//
// The key snapshot behind the edge states is process-wide, so one application object
// exists at a time. Everything runs on the thread that runs the loop.
class nqut_Application {
 public:
  nqut_Application();
  ~nqut_Application();
  nqut_Application(const nqut_Application&) = delete;
  nqut_Application& operator=(const nqut_Application&) = delete;

  // Shows the windows, starts the input devices (a failure only leaves the joystick
  // unavailable) and arms the full-screen switch.
  void open();
  // One frame: key snapshot, pacing, redraw (when the frame is drawn or force is set),
  // event processing, Alt+Enter, joystick, camera control. False when the program is to
  // end: the main window was closed and no window is shown any more.
  bool update(bool force = false);

  // The main window keeps its position; the drawing window fills it.
  void setWindowSize(int w, int h);
  void setBGColor(double r, double g, double b);
  void setCameraControl(bool on) { cameraControl_ = on; }
  bool getCameraControl() const { return cameraControl_; }
  void addModel(nq_Model* model);
  void removeModel(nq_Model* model);

  // Edge state of a key between the snapshot taken at the start of the latest update and
  // now.
  nqut_KeyState getKeyState(char key);
  nqut_KeyState getSpecialKeyState(nq_SpecialKey key);

  // Puts parts of the guide of axes and grids into the scene (flags: 1 x axis, 2 y axis,
  // 4 z axis, 8 XZ grid, 16 XY grid, 32 YZ grid). The guide's line shapes are not part of
  // the framework yet, so nothing is added for now.
  void showGuide(unsigned flags);

  // Fits the sprite to the camera for the drawing window's current size and the scene's
  // projection, then draws it over the 3D scene. A later resize needs a new call.
  void addSprite(nqut_SpriteModel* sprite);

  // Frames per second of update's pacing; 0 switches pacing off (every frame is drawn).
  void setFrameRate(unsigned fps);
  unsigned getFrameRate() const { return frameRate_; }

  // Joystick 0 as read by the latest and the one before the latest update; cleared records
  // while the joystick is unavailable.
  const nqut_JoystickState& getJoystick() const { return joystick_; }
  const nqut_JoystickState& getPreviousJoystick() const { return previousJoystick_; }
  bool isJoystickAvailable() const { return joystickAvailable_; }

  Fl_Window* getMainWindow() const { return mainWindow_.get(); }
  nq_Window* getWindow() const { return window_; }
  nq_Scene& getScene() { return scene_; }
  nq_Model& getCamera() { return camera_; }
  nq_Model& getLightModel() { return lightModel_; }
  nq_Light& getLight() { return light_; }
  nqut_FrameController& getFrameController() { return frames_; }
  nqut_CameraController& getCameraController() { return *cameraController_; }
  nqut_FullScreen& getFullScreen() { return fullScreen_; }
  nqut_InputDevices& getInputDevices() { return inputDevices_; }

 private:
  // The drawing window's keys, without the inside test.
  class WindowKeys : public nqut_KeySource {
   public:
    bool keyDown(int code) override;
    bool specialKeyDown(int key) override;

    nq_Window* window = nullptr;
  };

  void createWindows();
  void placeLight();
  void handleFullScreenKeys();
  bool mainWindowHasFocus() const;
  void pollJoystick();
  void runCameraControl();

  std::unique_ptr<Fl_Window> mainWindow_;
  nq_Window* window_ = nullptr;  // child of the main window, deleted before it
  nqut_FrameController frames_;
  std::unique_ptr<nqut_CameraController> cameraController_;
  nqut_FullScreen fullScreen_;
  nq_Scene scene_;
  nq_Light light_;
  nq_Model camera_;
  nq_Model lightModel_;
  unsigned frameRate_ = 60;
  bool cameraControl_ = false;
  nqut_InputDevices inputDevices_;
  nqut_JoystickState previousJoystick_{};
  nqut_JoystickState joystick_{};
  bool joystickAvailable_ = false;

  // Key states are read through the drawing window, so they follow its input source
  // (window/WindowInput.h), which tests script.
  WindowKeys keys_;
};
