// A minimal program on the framework: a red ball that moves with the arrow keys, mouse camera
// control (right-drag orbits, middle-drag pans, wheel zooms), Alt+Enter for full screen.
#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/CubicModel.h>
#include <nq/framework/SnapshotRun.h>

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);  // `moving_ball --snapshot FILE.png` saves a picture
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.1, 0.1, 0.2);
  app.setCameraControl(true);

  nqut_SphereModel ball;
  ball.makeSphere(16, 20.0);
  ball.setMaterial(PresetRed);
  app.addModel(&ball);
  app.open();

  // One pass per frame; update() returns false once the window is closed.
  while (app.update() && snapshot.keepRunning(app)) {
    if (app.getSpecialKeyState(NQ_LEFT) == NQUT_KEY_HELD) ball.glMove(-1, 0, 0);
    if (app.getSpecialKeyState(NQ_RIGHT) == NQUT_KEY_HELD) ball.glMove(1, 0, 0);
  }
  return snapshot.exitCode();
}
