// A joystick monitor: lists the game controllers with their axes and buttons, then shows
// joystick 0 as the application reads it every frame: a dot in a square for each of the three
// sticks, a ring of eight marks for the hat and two rows of sixteen for the buttons. Without a
// controller, joystick 0 is emulated from the keyboard: the arrow keys move stick 0 and the
// numeric keypad works the hat.
//
// With --snapshot and no controller, a scripted keyboard holds Right, Up and keypad 9, so the
// picture shows stick 0 pushed to the top right and the hat at 45 degrees.
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/CubicModel.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/platform/Joystick.h>
#include <nq/platform/Keyboard.h>

namespace {

const char* axisName(int kind) {
  switch (kind) {
    case NQ_JOY_AXIS_X: return "X";
    case NQ_JOY_AXIS_Y: return "Y";
    case NQ_JOY_AXIS_Z: return "Z";
    case NQ_JOY_AXIS_RX: return "Rx";
    case NQ_JOY_AXIS_RY: return "Ry";
    case NQ_JOY_AXIS_RZ: return "Rz";
    case NQ_JOY_AXIS_HAT_X: return "hat x";
    case NQ_JOY_AXIS_HAT_Y: return "hat y";
    default: return "other";
  }
}

// Prints the controllers; returns how many there are.
int listControllers() {
  const std::vector<std::unique_ptr<nq_Joystick>> controllers = nq_OpenJoysticks();
  for (size_t i = 0; i < controllers.size(); ++i) {
    const nq_Joystick& c = *controllers[i];
    std::printf("controller %zu: %s, %d buttons, axes:", i, c.name().c_str(), c.buttonCount());
    for (int a = 0; a < c.axisCount(); ++a) std::printf(" %s", axisName(c.axisKind(a)));
    std::printf("\n");
  }
  if (controllers.empty()) {
    std::printf("no game controller found: joystick 0 follows the arrow keys (stick 0) and the "
                "numeric keypad (hat)\n");
  }
  return int(controllers.size());
}

// A mark that lights up: a small block, dark grey when off, glowing yellow when on.
struct Mark {
  nqut_BlockModel model;
  Mark() { model.setSmoothShading(false); }
  void set(bool on) {
    model.setMaterial(on ? PresetGlossyYellow : PresetDarkGray);
    if (on) model.getMaterial()->setEmission(0.5, 0.4, 0.0);
  }
};

constexpr double kPanel = 24;  // side of a stick's square

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  const bool hasController = listControllers() > 0;
  // The input devices read the process-wide keyboard; a scripted one stands in for it while
  // `scripted` lives.
  nq_ScriptedKeyboard script;
  std::optional<nq_ScopedKeyboard> scripted;
  if (snapshot.active() && !hasController) {
    script.setDown(NQ_KC_RIGHT);
    script.setDown(NQ_KC_UP);
    script.setDown(NQ_KC_NUMPAD9);
    scripted.emplace(script);
  }

  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.08, 0.08, 0.1);
  app.getCamera().glPosition(0, 0, 130);

  // Three stick squares with their dots.
  nqut_BlockModel panels[3];
  nqut_SphereModel dots[3];
  for (int s = 0; s < 3; ++s) {
    panels[s].makeBlock(kPanel, kPanel, 1);
    panels[s].setMaterial(PresetMatteGray);
    panels[s].setSmoothShading(false);
    panels[s].glPosition(-36 + 36 * s, 16, 0);
    dots[s].makeSphere(8, 2.2);
    dots[s].setMaterial(PresetWhite);
    dots[s].getMaterial()->setEmission(0.5, 0.5, 0.5);
    app.addModel(&panels[s]);
    app.addModel(&dots[s]);
  }
  // The hat: mark k points k * 45 degrees clockwise from up.
  Mark hat[8];
  for (int k = 0; k < 8; ++k) {
    const double angle = k * 3.14159265358979 / 4;
    hat[k].model.makeBlock(3, 3, 1);
    hat[k].model.glPosition(-36 + 9 * std::sin(angle), -22 + 9 * std::cos(angle), 0);
    app.addModel(&hat[k].model);
  }
  // Buttons 0 to 15 in the upper row, 16 to 31 in the lower.
  Mark buttons[32];
  for (int b = 0; b < 32; ++b) {
    buttons[b].model.makeBlock(3, 3, 1);
    buttons[b].model.glPosition(-14 + 4 * (b % 16), b < 16 ? -18 : -26, 0);
    app.addModel(&buttons[b].model);
  }

  app.open();  // starts the input devices; the joystick is polled in every update
  if (!app.isJoystickAvailable()) std::printf("the input devices could not be started\n");
  int lastHat = -2;
  while (app.update() && snapshot.keepRunning(app)) {
    const nqut_JoystickState& js = app.getJoystick();
    for (int s = 0; s < 3; ++s) {
      // -1000 ... 1000, y negative when pushed up.
      dots[s].glPosition(panels[s].getPosition() +
                         nq_Vector(js.x[s] * kPanel / 2000, -js.y[s] * kPanel / 2000, 1));
    }
    for (int k = 0; k < 8; ++k) hat[k].set(js.hat == k * 4500);
    for (int b = 0; b < 32; ++b) buttons[b].set(js.buttons[b] != 0);
    if (js.hat != lastHat) {
      std::printf("stick 0 (%d, %d), hat %d\n", js.x[0], js.y[0], js.hat);
      lastHat = js.hat;
    }
  }
  for (int s = 0; s < 3; ++s) {
    app.removeModel(&panels[s]);
    app.removeModel(&dots[s]);
  }
  for (Mark& m : hat) app.removeModel(&m.model);
  for (Mark& m : buttons) app.removeModel(&m.model);
  return snapshot.exitCode();
}
