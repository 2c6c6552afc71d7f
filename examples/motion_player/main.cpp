// Plays a skinned mesh read from a DirectX text file: a two-bone arm whose elbow bends and
// straightens, posed each frame through the mesh's animation. The mouse moves the camera
// (right-drag orbits, middle-drag pans, wheel zooms). `motion_player FILE.x` plays another file.
#include <cmath>
#include <cstdio>
#include <string>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/model/Model.h>
#include <nq/shape/IndexFaceSet.h>

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);  // `motion_player --snapshot FILE.png` saves a picture
  std::string fileName = "arm.x";          // beside the program: the framework starts there
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--snapshot") {
      ++i;
    } else {
      fileName = arg;
    }
  }
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.1, 0.1, 0.2);
  app.setCameraControl(true);

  nq_IndexFaceSet mesh;
  if (!mesh.readD3DXFile(fileName)) {
    std::fprintf(stderr, "motion_player: cannot read %s\n", fileName.c_str());
    return 1;
  }
  nq_Model arm;
  arm.setShape(&mesh);
  arm.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_BOTH_FACES);
  arm.setMaterial(PresetRed);
  app.addModel(&arm);
  app.open();

  // The animation runs in file time units, three frames per unit, and loops every 20 units.
  // A snapshot run holds the pose at time 10, the elbow fully bent: a late frame may go
  // undrawn, so the picture must not depend on which frame it shows.
  int frame = 0;
  mesh.setAnimationTime(snapshot.active() ? 10.0 : 0.0);
  mesh.updateNormals();
  while (app.update() && snapshot.keepRunning(app)) {
    const double time = snapshot.active() ? 10.0 : std::fmod(++frame / 3.0, 20.0);
    mesh.setAnimationTime(time);
    mesh.updateNormals();
  }
  app.removeModel(&arm);
  return snapshot.exitCode();
}
