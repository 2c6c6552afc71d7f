// The mouse camera of the application shell: right-drag orbits the camera about its target,
// middle-drag pans (the target moves along), the wheel, a left+right drag or a Shift+right drag
// zoom. A small white ball marks the target among a ring of blocks.
//
// With --snapshot the program plays a scripted gesture instead of reading the mouse: it hands
// the controller a scripted input source for its steps (an orbit 200 pixels to the right, a
// pan 100 pixels to the right, four wheel notches away from the user) and prints where the
// camera and the target end up.
#include <FL/Enumerations.H>

#include <cstdio>
#include <vector>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/CameraController.h>
#include <nq/framework/CubicModel.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/window/WindowInput.h>

namespace {

// One frame of a scripted gesture: FLTK's button bits, the mouse position, wheel notches.
struct Step {
  int buttons;
  int x, y;
  int wheel;
};

// A drag: the first step only records the position; the last, with the button up, ends it.
void addDrag(std::vector<Step>& steps, int button, int x0, int y0, int x1, int y1, int moves) {
  for (int i = 0; i <= moves; ++i) {
    steps.push_back({button, x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves, 0});
  }
  steps.push_back({0, x1, y1, 0});
}

std::vector<Step> scriptedGesture() {
  std::vector<Step> steps;
  addDrag(steps, FL_BUTTON3, 320, 240, 520, 240, 10);  // orbit: 200 pixels = 1 radian
  addDrag(steps, FL_BUTTON2, 320, 240, 420, 240, 5);   // pan: 10 pixels = 1 unit
  steps.push_back({0, 420, 240, -4});                  // zoom: 5 units per notch, nearer
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.12, 0.14, 0.18);
  app.getCamera().glPosition(0, 70, 190);
  app.getCamera().glFocus(0, 0, 0);
  // The application runs the controller's steps in every update while camera control is on.
  // A scripted run drives the controller itself and leaves it off.
  app.setCameraControl(!snapshot.active());
  nqut_CameraController& controller = app.getCameraController();

  const nq_Material* colours[] = {&PresetRed,   &PresetOrange, &PresetAmber, &PresetGreen,
                                  &PresetCyan,  &PresetBlue,   &PresetViolet, &PresetPink};
  std::vector<nqut_BlockModel> blocks(8);
  for (int i = 0; i < 8; ++i) {
    blocks[i].makeBlock(10, 10 + 4 * i, 10);
    blocks[i].setSmoothShading(false);
    blocks[i].setMaterial(*colours[i]);
    blocks[i].glPosition(40, 0, 0);
    // Round the origin: each block a further eighth of a turn, facing the centre.
    blocks[i].glRotateWithVec(0, 0, 0, NQ_AXIS_Y, i * 3.14159265358979 / 4);
    app.addModel(&blocks[i]);
  }
  nqut_SphereModel marker;
  marker.makeSphere(8, 2.5);
  marker.setMaterial(PresetWhite);
  marker.getMaterial()->setEmission(0.6, 0.6, 0.6);  // bright from every side
  app.addModel(&marker);

  const std::vector<Step> gesture = scriptedGesture();
  nq_ScriptedWindowInput script;
  app.open();
  while (app.update() && snapshot.keepRunning(app)) {
    const size_t frame = size_t(snapshot.frame());
    if (snapshot.active() && frame >= 1 && frame <= gesture.size()) {
      const Step& step = gesture[frame - 1];
      script.setEventState(step.buttons);
      script.setEventPosition(step.x, step.y);
      script.setWheel(step.wheel);
      // The controller reads the window, and the window its input source: install the script
      // for the three steps, in the order the application runs them.
      nq_ScopedWindowInput scripted(script);
      controller.pan();
      controller.zoom();
      controller.orbit();
      if (frame == gesture.size()) {
        const nq_Vector c = app.getCamera().getPosition();
        const nq_Vector t = controller.getTarget();
        std::printf("camera at (%.2f, %.2f, %.2f), target (%.2f, %.2f, %.2f)\n", c.x, c.y, c.z,
                    t.x, t.y, t.z);
      }
    }
    marker.glPosition(controller.getTarget());  // show the orbit centre
  }
  for (nqut_BlockModel& block : blocks) app.removeModel(&block);
  app.removeModel(&marker);
  return snapshot.exitCode();
}
