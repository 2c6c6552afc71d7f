// The primitive generators of nq_IndexFaceSet, in columns: block, circle (a disc), sphere,
// prism and cone. The top row shows each mesh as generated, flat-shaded (one normal per face)
// with its edges drawn over the faces; the bottom row shows the same primitive after a modifier
// has reshaped it, smooth-shaded (one normal per vertex). The modifiers move the existing
// vertices, or rebuild the mesh at a new division, and the normals follow by themselves.
//
// Space starts and stops the turning.
#include <cstdio>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

// A mesh and the model that draws it. The model refers to the mesh, it does not own it.
struct MeshModel {
  nq_IndexFaceSet mesh;
  nq_Model model;
};

void printCounts(const char* what, const nq_IndexFaceSet& mesh) {
  std::printf("%s: %d vertices, %d %s\n", what, mesh.getPosSize(), mesh.getFaceSize(),
              mesh.getFaceType() == NQ_IF_QUADS ? "quadrilaterals" : "triangles");
}

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.9, 0.9, 0.92);
  app.setCameraControl(true);
  app.getCamera().glPosition(0, 0, 250);

  MeshModel generated[5];
  MeshModel modified[5];
  for (MeshModel* row : {generated, modified}) {
    // Coarse divisions show the faces. The prism and the cone stand on their base circle at
    // z = 0 and reach towards -z.
    row[0].mesh.makeBlock(26, 26, 26);
    row[1].mesh.makeCircle(2, 16);  // 4 * 2 segments
    row[2].mesh.makeSphere(3, 16);
    row[3].mesh.makePrism(6, 10, 15, 30);
    row[4].mesh.makeCone(8, 15, 30);
  }
  printCounts("block", generated[0].mesh);
  printCounts("circle(2, 16)", generated[1].mesh);
  printCounts("sphere(3, 16)", generated[2].mesh);
  printCounts("prism(6, 10, 15, 30)", generated[3].mesh);
  printCounts("cone(8, 15, 30)", generated[4].mesh);

  modified[0].mesh.setBlockSize(34, 14, 22);  // new side lengths
  modified[1].mesh.setCircleDivide(8);        // rebuilt with 32 segments
  modified[1].mesh.setCircleScale(0.8);
  modified[2].mesh.setSphereDivide(12);
  modified[2].mesh.setSphereRadius(18);
  modified[3].mesh.setPrismDivide(24);
  modified[3].mesh.setPrismTopRadius(4);      // a tapering column
  modified[4].mesh.setConeDivide(32);
  modified[4].mesh.setConeHeight(22);
  printCounts("sphere after setSphereDivide(12)", modified[2].mesh);

  const nq_Material* colours[5] = {&PresetCopper, &PresetGlossyTeal, &PresetSkyBlue,
                                   &PresetBrass, &PresetGlossyRed};
  for (int i = 0; i < 5; ++i) {
    for (MeshModel* item : {&generated[i], &modified[i]}) {
      const bool top = item == &generated[i];
      nq_Model& model = item->model;
      model.setShape(&item->mesh);  // an indexed face set draws its faces by default
      model.setMaterial(*colours[i]);
      model.glPosition(-96 + 48 * i, top ? 34 : -34, 0);
      // Point the prism and the cone up and a little towards the camera (their local -z is
      // their height), tilt the others to show their sides.
      if (i >= 3) {
        model.glVec(0, 1, 0.45);
        model.glMove(0, -14, 0);
      } else {
        model.glVec(0.45, -0.35, -1);
      }
      if (top) {
        model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES);  // the bits combine
        model.setLineColor(0.1, 0.1, 0.1);
      } else {
        // Vertex normals average the faces around each vertex: right for curved surfaces,
        // while the eight-vertex block looks rounded by it.
        model.setSmoothShading(true);
      }
      app.addModel(&model);
    }
  }

  app.open();
  bool turning = false;
  while (app.update() && snapshot.keepRunning(app)) {
    if (app.getKeyState(' ') == NQUT_KEY_PRESSED) turning = !turning;
    if (!turning) continue;
    for (int i = 0; i < 5; ++i) {
      // About the vertical line through the model's own position, orientation included.
      for (MeshModel* item : {&generated[i], &modified[i]}) {
        nq_Model& model = item->model;
        model.glRotateWithVec(model.getPosition(), NQ_AXIS_Y, 0.02);
      }
    }
  }
  for (int i = 0; i < 5; ++i) {
    app.removeModel(&generated[i].model);
    app.removeModel(&modified[i].model);
  }
  return snapshot.exitCode();
}
