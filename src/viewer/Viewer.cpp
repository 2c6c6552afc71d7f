#include "viewer/Viewer.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cmath>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Guide.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/render/Picking.h>
#include <nq/shape/DrawMode.h>
#include <nq/shape/MaterialMode.h>

#include "viewer/Status.h"

namespace nqview {

namespace {

constexpr int kFaceMode = NQ_DRAW_FACES | NQ_DRAW_BOTH_FACES;
constexpr int kWireMode = NQ_DRAW_LINES;
constexpr unsigned kGuideParts =
    nqut_Guide::X_AXIS | nqut_Guide::Y_AXIS | nqut_Guide::Z_AXIS | nqut_Guide::XZ_GRID;
constexpr int kPickSize = 3;
constexpr int kFramesPerPick = 4;

}  // namespace

Viewer::Viewer(Content& content, const std::string& name) : content_(content), name_(name) {
  app_.setWindowSize(kWidth, kHeight + kStatusHeight);
  app_.getWindow()->setPlacement(0, 0, kWidth, kHeight);
  Fl_Window* main = app_.getMainWindow();
  main->copy_label(("nqview - " + name_).c_str());
  main->begin();
  statusBox_ = new Fl_Box(0, kHeight, kWidth, kStatusHeight);
  statusBox_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  statusBox_->labelsize(13);
  main->end();
  // Resizing the window resizes the picture; the status line keeps its height.
  main->resizable(app_.getWindow());
  main->size_range(kMinWidth, kMinHeight + kStatusHeight);

  app_.setBGColor(0.16, 0.17, 0.2);
  app_.setCameraControl(true);
  // The axes meet at the file's origin (see fitStage); the ground grid lies under it.
  app_.showGuide(kGuideParts);
  placeContent();
  frameView();
  counts_ = content_.motion
                ? motionText(content_.motion->getJointNum(), content_.motion->getFrameNum())
                : countsText(content_.vertexCount(), content_.faceCount(),
                             content_.materialCount());
  updateStatus(std::string());
}

Viewer::~Viewer() = default;

void Viewer::placeContent() {
  Sphere sphere;
  if (content_.motion) {
    sphere = motionBounds(*content_.motion);
  } else {
    bool first = true;
    for (const auto& mesh : content_.meshes) {
      auto skin = std::make_unique<SkinPlayer>(*mesh);
      const Sphere s = skin->sweptBounds();
      sphere = first ? s : joinSpheres(sphere, s);
      first = false;
      if (skin->playing()) skins_.push_back(std::move(skin));
    }
  }
  const StageFit fit = fitStage(sphere);
  stage_.setScale(fit.scale);
  stage_.glPosition(fit.offset);
  worldSphere_.centre = sphere.centre * fit.scale + fit.offset;
  worldSphere_.radius = sphere.radius * fit.scale;

  if (content_.motion) {
    skeleton_ = std::make_unique<Skeleton>(*content_.motion, sphere.radius);
    for (nq_Model* model : skeleton_->models()) {
      if (!model->getParent()) model->setParent(&stage_, false);
      app_.addModel(model);
    }
    return;
  }
  for (const auto& mesh : content_.meshes) {
    auto model = std::make_unique<nq_Model>();
    model->setShape(mesh.get());
    model->setDrawMode(kFaceMode);
    model->setMaterial(PresetLightGray);
    if (mesh->getPaletteSize() > 0 && mesh->hasElemMaterialID()) {
      model->setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
    }
    model->setPickable(true);
    model->setParent(&stage_, false);
    app_.addModel(model.get());
    meshModels_.push_back(std::move(model));
  }
}

void Viewer::frameView() {
  const nq_Window* window = app_.getWindow();
  const double aspect = static_cast<double>(window->w()) / std::max(1, window->h());
  const CameraFrame frame = frameSphere(worldSphere_, nq_Perspective::kDefaultFovy, aspect);
  projection_.setAll(nq_Perspective::kDefaultFovy, frame.nearDistance, frame.farDistance);
  app_.getScene().setProjection(&projection_);
  nq_Model& camera = app_.getCamera();
  camera.glPosition(frame.position);
  camera.glFocus(frame.target);
  camera.glUpvec(0.0, 1.0, 0.0);
  app_.getCameraController().setTarget(frame.target);
}

void Viewer::updateStatus(const std::string& picked) {
  const std::string text = statusLine(name_, counts_, picked);
  if (text == statusText_) return;
  statusText_ = text;
  statusBox_->copy_label(statusText_.c_str());
}

std::string Viewer::pickAt(int x, int y) {
  nq_PickData hits;
  app_.getWindow()->pick(&hits, kPickSize, x, y);
  int nearest = -1;
  for (int i = 0; i < hits.getSize(); ++i) {
    if (nearest < 0 || hits.getNearDepth(i) < hits.getNearDepth(nearest)) nearest = i;
  }
  if (nearest < 0) return std::string();
  const nq_Model* model = hits.getModel(nearest);
  if (skeleton_) {
    const int joint = skeleton_->jointOf(model);
    return joint < 0 ? std::string() : "joint " + content_.motion->getJointName(joint);
  }
  int mesh = 0;
  if (meshModels_.size() > 1) {
    for (std::size_t m = 0; m < meshModels_.size(); ++m) {
      if (meshModels_[m].get() == model) mesh = static_cast<int>(m) + 1;
    }
  }
  return elementText(hits.getType(nearest), hits.getID(nearest), mesh);
}

void Viewer::updatePick() {
  nq_Window* window = app_.getWindow();
  if (!window->isMouseInside()) {
    lastMouseX_ = lastMouseY_ = -1;
    updateStatus(std::string());
    return;
  }
  int x = 0, y = 0;
  window->mousePosition(x, y);
  // A pick draws the scene once more: only when the mouse has moved, no drag is on, and at
  // most every few frames, so that a big mesh keeps the camera smooth.
  ++framesSincePick_;
  if ((x == lastMouseX_ && y == lastMouseY_) || framesSincePick_ < kFramesPerPick) return;
  for (nq_MouseButton b : {NQ_MOUSE1, NQ_MOUSE2, NQ_MOUSE3}) {
    if (window->mouseButtonDown(b)) return;
  }
  lastMouseX_ = x;
  lastMouseY_ = y;
  framesSincePick_ = 0;
  updateStatus(pickAt(x, y));
}

void Viewer::handleKeys(bool& quit) {
  if (app_.getKeyState('q') == NQUT_KEY_PRESSED) quit = true;
  if (app_.getKeyState('r') == NQUT_KEY_PRESSED) frameView();
  if (app_.getKeyState(' ') == NQUT_KEY_PRESSED) paused_ = !paused_;
  if (app_.getKeyState('w') == NQUT_KEY_PRESSED) {
    wireframe_ = !wireframe_;
    for (const auto& model : meshModels_) model->setDrawMode(wireframe_ ? kWireMode : kFaceMode);
  }
}

bool Viewer::animating() const {
  const nq_BVHMotion* motion = content_.motion.get();
  return !paused_ && ((motion && motion->getFrameNum() > 1) || !skins_.empty());
}

void Viewer::stepMotion() {
  if (!animating()) return;
  const unsigned fps = app_.getFrameRate();
  const double step = 1.0 / (fps ? fps : 60);
  for (const auto& skin : skins_) skin->advance(step);
  nq_BVHMotion* motion = content_.motion.get();
  if (!motion || motion->getFrameNum() < 2) return;
  const double length = motion->getFrameNum() * motion->getFrameTime();
  motionTime_ = std::fmod(motionTime_ + step, length);
  motion->setTime(motionTime_);
}

bool Viewer::frame(bool pick) {
  if (!app_.update()) return false;
  bool quit = false;
  handleKeys(quit);
  stepMotion();
  if (pick) updatePick();
  return !quit;
}

int Viewer::run(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  open();
  // A snapshot shows no status line, so it picks nothing.
  while (frame(!snapshot.active()) && snapshot.keepRunning(app_)) {
  }
  return snapshot.exitCode();
}

}  // namespace nqview
