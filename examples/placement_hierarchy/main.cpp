// An orrery: a sun, a planet circling it and a moon circling the planet, built as a hierarchy
// of models. A child's placement is expressed in its parent's frame, so turning a parent
// carries everything below it along: each body hangs on an invisible "arm" model whose turning
// makes the orbit, while the body itself only spins about its own axis.
//
// Space detaches the moon from the planet (it stays where it is in the world and stops
// orbiting) or attaches it again; the mouse moves the camera (right-drag orbits, middle-drag
// pans, the wheel zooms).
#include <cstdio>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/CubicModel.h>
#include <nq/framework/SnapshotRun.h>

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.02, 0.02, 0.08);
  app.setCameraControl(true);

  // The camera starts at (0, 0, 100) looking at the origin; look down on the orbits instead.
  app.getCamera().glPosition(0, 90, 130);
  app.getCamera().glFocus(0, 0, 0);

  // The sun glows by itself: emission adds to whatever the light does.
  nqut_SphereModel sun;
  sun.makeSphere(12, 16.0);
  sun.setMaterial(PresetAmber);
  sun.getMaterial()->setEmission(0.6, 0.4, 0.0);

  // An arm without a shape is never drawn; it only carries a placement. The planet sits 60
  // units out along the arm's x axis: its position is relative to the arm.
  nq_Model planetArm;
  nqut_SphereModel planet;
  planet.makeSphere(10, 7.0);
  planet.setMaterial(PresetSkyBlue);
  planet.setParent(&planetArm, false);  // false: keep the local placement given next
  planet.glPosition(60, 0, 0);

  // The moon's arm hangs on the planet, so it follows the planet round the sun.
  nq_Model moonArm;
  moonArm.setParent(&planet, false);
  nqut_SphereModel moon;
  moon.makeSphere(8, 3.0);
  moon.setMaterial(PresetLightGray);
  moon.setParent(&moonArm, false);
  moon.glPosition(16, 0, 0);

  // Only models with a shape need to be in the scene; the arms take part through the
  // hierarchy alone.
  app.addModel(&sun);
  app.addModel(&planet);
  app.addModel(&moon);
  app.open();

  while (app.update() && snapshot.keepRunning(app)) {
    // Rotations about the arm's own Y axis through its own origin ("lo" = local frame);
    // "WithVec" turns the orientation along with the position, which is what carries the
    // children round.
    planetArm.loRotateWithVec(0, 0, 0, NQ_AXIS_Y, 0.01);
    moonArm.loRotateWithVec(0, 0, 0, NQ_AXIS_Y, 0.05);
    sun.loRotateWithVec(0, 0, 0, NQ_AXIS_Y, 0.002);

    if (app.getKeyState(' ') == NQUT_KEY_PRESSED) {
      // keepGlobal = true re-expresses the placement in the new frame, so the moon does not
      // jump: detached, its position becomes a world position; attached, one relative to
      // the moon's arm.
      if (moon.getParent()) {
        moon.removeParent(true);
      } else {
        moon.setParent(&moonArm, true);
      }
      const nq_Vector p = moon.getGlobalPosition();
      std::printf("moon %s at (%.1f, %.1f, %.1f)\n", moon.getParent() ? "attached" : "detached",
                  p.x, p.y, p.z);
    }
  }
  // The scene refers to the models and owns none of them; take them out when done.
  app.removeModel(&moon);
  app.removeModel(&planet);
  app.removeModel(&sun);
  return snapshot.exitCode();
}
