#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nq/framework/Application.h>
#include <nq/model/Model.h>
#include <nq/scene/Projection.h>

#include "viewer/Content.h"
#include "viewer/Framing.h"
#include "viewer/Skeleton.h"
#include "viewer/SkinPlayer.h"

class Fl_Box;

namespace nqview {

// The viewer window: the content in the framework's shell, framed in view, under the mouse
// camera with the guide, a status line below the picture and the motion of a BVH file playing.
class Viewer {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr int kStatusHeight = 24;
  // The smallest picture the window can be resized to.
  static constexpr int kMinWidth = 320;
  static constexpr int kMinHeight = 240;

  Viewer(Content& content, const std::string& name);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Runs until the window closes or "q" is pressed (or the snapshot is taken); the exit code.
  int run(int argc, char** argv);

  // The pieces of run: open the window, then one pass per frame (false once it is to end).
  void open() { app_.open(); }
  bool frame(bool pick = true);
  // Whether a motion or a skin animation plays (space pauses it).
  bool animating() const;
  // What lies under window position (x, y): "face 17", "joint Hips", ... or empty.
  std::string pickAt(int x, int y);

  // The status line as it stands.
  const std::string& status() const { return statusText_; }
  nqut_Application& application() { return app_; }

 private:
  void placeContent();
  void frameView();
  void handleKeys(bool& quit);
  void updatePick();
  void updateStatus(const std::string& picked);
  void stepMotion();

  nqut_Application app_;
  Content& content_;
  std::string name_;
  std::string counts_;
  nq_Model stage_;
  std::vector<std::unique_ptr<nq_Model>> meshModels_;
  std::unique_ptr<Skeleton> skeleton_;
  std::vector<std::unique_ptr<SkinPlayer>> skins_;
  Sphere worldSphere_;
  nq_Perspective projection_;
  Fl_Box* statusBox_ = nullptr;  // child of the main window
  std::string statusText_;
  bool wireframe_ = false;
  bool paused_ = false;
  double motionTime_ = 0.0;
  int lastMouseX_ = -1;
  int lastMouseY_ = -1;
  int framesSincePick_ = 0;
};

}  // namespace nqview
