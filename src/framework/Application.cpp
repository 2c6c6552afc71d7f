#include <nq/framework/Application.h>

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/CameraController.h>
#include <nq/platform/ExeFolder.h>

bool nqut_Application::WindowKeys::keyDown(int code) {
  return window && window->keyDown(static_cast<char>(code), false);
}

bool nqut_Application::WindowKeys::specialKeyDown(int key) {
  if (!window || key < 0 || key >= NQUT_SPECIAL_KEY_COUNT) return false;
  return window->specialKeyDown(static_cast<nq_SpecialKey>(key), false);
}

nqut_Application::nqut_Application() : frames_(60, true), light_(NQ_LIGHT_DIRECTIONAL) {
  // Relative data paths (the font sheet, images) resolve beside the program however it was
  // started; a failure only makes those loads fail later.
  nq_ChangeDirToExeFolder();
  createWindows();
  nq_InitPresetMaterials();
  placeLight();

  // Fading sprites need alpha blending.
  scene_.setBlendMode(true);
  scene_.setCamera(&camera_);
  scene_.addModel(&lightModel_);
  window_->setScene(&scene_);

  frameRate_ = 60;
  frames_.setSkipMode(true);
  frames_.setFrameRate(frameRate_);

  camera_.glPosition(0.0, 0.0, 100.0);
  camera_.glFocus(0.0, 0.0, 0.0);
  camera_.glUpvec(0.0, 1.0, 0.0);
  cameraController_.reset(new nqut_CameraController(window_, &camera_));
  cameraControl_ = false;

  // The first edge states then compare against a real previous state.
  nqut_TakeKeySnapshot(keys_);
  joystickAvailable_ = false;
}

void nqut_Application::createWindows() {
  // The main window becomes FLTK's current group, so the drawing window is made its child.
  mainWindow_.reset(new Fl_Window(512, 512, "NQUT Window"));
  window_ = new nq_Window(0, 0, 512, 512, "NQ Window");
  mainWindow_->end();
  keys_.window = window_;
}

void nqut_Application::placeLight() {
  lightModel_.setShape(&light_);
  lightModel_.setMaterial(PresetWhite);
  lightModel_.getMaterial()->setAmbDiff(1.0, 1.0, 1.0);
  lightModel_.glPosition(0.0, 0.0, 0.0);
  lightModel_.glFocus(-1.0, -1.0, -1.0);
}

nqut_Application::~nqut_Application() {
  inputDevices_.release();
  window_->hide();
  mainWindow_->hide();
  cameraController_.reset();
  keys_.window = nullptr;
  // Deleting the child first takes it out of the main window, which then deletes no
  // children of its own.
  delete window_;
  window_ = nullptr;
  mainWindow_.reset();
}

void nqut_Application::open() {
  mainWindow_->show();
  window_->show();
  const unsigned long handle = static_cast<unsigned long>(fl_xid(mainWindow_.get()));
  if (inputDevices_.start(handle) == NQUT_INPUT_OK) {
    joystickAvailable_ = true;
    inputDevices_.poll();
    joystick_ = inputDevices_.getJoystick(0);
    previousJoystick_ = joystick_;
  }
  fullScreen_.arm(mainWindow_.get(), window_);
}

void nqut_Application::setWindowSize(int w, int h) {
  mainWindow_->resize(mainWindow_->x(), mainWindow_->y(), w, h);
  window_->setPlacement(0, 0, w, h);
}

void nqut_Application::setBGColor(double r, double g, double b) {
  scene_.setBGColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

void nqut_Application::addModel(nq_Model* model) { scene_.addModel(model); }

void nqut_Application::removeModel(nq_Model* model) { scene_.removeModel(model); }

void nqut_Application::showGuide(unsigned flags) { guide_.addToScene(&scene_, flags); }

void nqut_Application::setFrameRate(unsigned fps) {
  frameRate_ = fps;
  frames_.setFrameRate(fps);
}
