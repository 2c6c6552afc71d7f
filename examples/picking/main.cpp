// Picking: click a model with the left button and the program prints which model and which of
// its elements (face, edge or vertex) lies under the mouse, and lights the model up. It also
// prints where the click's viewing ray meets the plane z = 0.
//
// With --snapshot the program picks by itself: it converts the centre of the box to window
// coordinates and picks there, so the picture shows the box lit up and the output says what was
// hit.
#include <cstdio>
#include <string>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/CubicModel.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/render/Picking.h>
#include <nq/render/Plane.h>

namespace {

struct Named {
  nqut_CubicModel* model;
  const char* name;
};

const char* elementName(int kind) {
  switch (kind) {
    case NQ_OBJ_LOOP:
      return "face";
    case NQ_OBJ_EDGE:
      return "edge";
    case NQ_OBJ_VERTEX:
      return "vertex";
    default:
      return "element";
  }
}

// Picks in a 5 x 5 pixel square around (x, y) and reports the nearest hit; returns the model
// hit, or none.
nq_Model* pickAt(nq_Window& window, int x, int y, const Named* models, int count) {
  nq_PickData hits;
  window.pick(&hits, 5, x, y);
  int nearest = -1;
  for (int i = 0; i < hits.getSize(); ++i) {
    if (nearest < 0 || hits.getNearDepth(i) < hits.getNearDepth(nearest)) nearest = i;
  }
  if (nearest < 0) {
    std::printf("nothing pickable at (%d, %d)\n", x, y);
    return nullptr;
  }
  nq_Model* model = hits.getModel(nearest);
  const char* name = "?";
  for (int i = 0; i < count; ++i) {
    if (models[i].model == model) name = models[i].name;
  }
  std::printf("picked %s, %s %d, at (%d, %d), %d hits\n", name,
              elementName(hits.getType(nearest)), hits.getID(nearest), x, y, hits.getSize());

  // The same window position as a point in space: where its ray meets the plane z = 0.
  nq_Plane ground;  // through the origin, normal (0, 0, 1)
  nq_Vector point;
  if (window.screenToPlane(x, y, ground, &point)) {
    std::printf("the ray meets z = 0 at (%.1f, %.1f)\n", point.x, point.y);
  }
  return model;
}

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.1, 0.1, 0.12);
  app.setCameraControl(true);  // right and middle button move the camera; left picks
  app.getCamera().glPosition(0, 0, 160);

  nqut_SphereModel ball;
  ball.makeSphere(12, 14);
  ball.setMaterial(PresetRed);
  ball.glPosition(-40, 0, 0);

  nqut_BlockModel box;
  box.makeBlock(24, 24, 24);
  box.setMaterial(PresetGreen);
  box.glAngle(0.6, 0.4, 0);
  box.setSmoothShading(false);  // framework mesh models shade smoothly; a box wants flat faces

  nqut_ConeModel cone;
  cone.getMesh()->makeCone(24, 14, 30);
  cone.setMaterial(PresetBlue);
  cone.glPosition(40, -12, 0);
  cone.glVec(0, 1, 0.3);  // the cone's height runs along its local -z; point it up

  const Named models[] = {{&ball, "red ball"}, {&box, "green box"}, {&cone, "blue cone"}};
  for (const Named& m : models) {
    m.model->setPickable(true);  // models take no part in picking until they are pickable
    app.addModel(m.model);
  }

  app.open();
  nq_Window& window = *app.getWindow();
  nq_Model* lit = nullptr;
  bool wasDown = false;
  while (app.update() && snapshot.keepRunning(app)) {
    int x = -1, y = -1;
    bool pickNow = false;
    if (snapshot.active()) {
      // Pick once, at the window position of the box's centre, after a few frames.
      nq_Vector screen;
      pickNow = snapshot.frame() == 10 && window.worldToScreen(box.getGlobalPosition(), &screen);
      x = int(screen.x);
      y = int(screen.y);
    } else {
      // A click is the frame in which the left button goes down.
      const bool down = window.mouseButtonDown(NQ_MOUSE1, true);
      pickNow = down && !wasDown;
      wasDown = down;
      window.mousePosition(x, y);
    }
    if (!pickNow) continue;
    if (lit) lit->getMaterial()->setEmission(0.0, 0.0, 0.0);
    lit = pickAt(window, x, y, models, 3);
    if (lit) lit->getMaterial()->setEmission(0.6, 0.5, 0.0);
  }
  for (const Named& m : models) app.removeModel(m.model);
  return snapshot.exitCode();
}
