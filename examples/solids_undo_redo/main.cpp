// A half-edge solid edited step by step and taken back through its history. The left block is
// the untouched primitive (a clone made before editing); the right one is edited: a corner is
// pulled out, the front face split along a diagonal, a vertex inserted into the top back edge and
// raised to a ridge, the bottom right edge contracted, and a separate pentagon pushed beside the
// body. Each step is a few Euler operations; a history mark after each makes undo and redo move
// one whole step. Faces, edges and vertices are drawn.
//
// Keys: e applies the next edit, u undoes one, r redoes one (a new edit after an undo discards
// what could have been redone). With --snapshot the program runs a script instead: all five
// edits, two undos, one redo, so the picture shows the first four edits and no pentagon.
#include <cmath>
#include <cstdio>
#include <vector>

#include <nq/appearance/PresetMaterial.h>
#include <nq/base/Error.h>
#include <nq/framework/Application.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/solid/Solid.h>

namespace {

const char* const kEditNames[] = {"pull a corner", "split the front face",
                                  "raise a ridge on the top", "contract the bottom right edge",
                                  "push a pentagon"};
constexpr int kEditCount = 5;

// The half of loop l leaving vertex v, or null.
nq_Half* halfLeaving(const nq_Solid& solid, nq_Loop* l, nq_Vertex* v) {
  for (nq_Half* h : solid.getAllHOnL(l)) {
    if (h->getVertex() == v) return h;
  }
  return nullptr;
}

// The edge joining vertices a and b (by ID), or null.
nq_Edge* edgeBetween(const nq_Solid& solid, int a, int b) {
  nq_Vertex* va = solid.GetVData(a);
  nq_Vertex* vb = solid.GetVData(b);
  for (nq_Edge* e : solid.getAllEOnV(va)) {
    if (solid.getLeftVOnE(e) == vb || solid.getRightVOnE(e) == vb) return e;
  }
  return nullptr;
}

// A loop holding both vertices (by ID), or null.
nq_Loop* loopWith(const nq_Solid& solid, int a, int b) {
  nq_Vertex* vb = solid.GetVData(b);
  for (nq_Loop* l : solid.getAllLOnV(solid.GetVData(a))) {
    if (halfLeaving(solid, l, vb)) return l;
  }
  return nullptr;
}

// Edit `index` on the block as the earlier edits left it. The block's vertices are numbered by
// its layout: 1 (20, 20, 20), 2 (-20, 20, 20), 3 (20, -20, 20), 4 (-20, -20, 20), 5 to 8 the
// same at z = -20.
bool applyEdit(nq_Solid& solid, int index) {
  switch (index) {
    case 0:
      return solid.moveVertex(solid.GetVData(1), nq_Vector(30, 30, 28));
    case 1: {
      // A new edge from vertex 1 to vertex 4 across the front face: separateLoop joins the end
      // of the first half to the origin of the second.
      nq_Loop* front = loopWith(solid, 1, 4);
      nq_Half* leaving1 = halfLeaving(solid, front, solid.GetVData(1));
      nq_Half* leaving4 = halfLeaving(solid, front, solid.GetVData(4));
      return leaving1 && leaving4 && solid.separateLoop(leaving1->getPrev(), leaving4);
    }
    case 2: {
      nq_Vertex* ridge = solid.separateEdge(edgeBetween(solid, 5, 6));
      return ridge && solid.moveVertex(ridge, nq_Vector(0, 34, -20));
    }
    case 3:
      return solid.ContractEdge(edgeBetween(solid, 3, 7), true);
    case 4: {
      std::vector<nq_Vector> corners;
      for (int i = 0; i < 5; ++i) {
        const double t = 1.5707963267948966 + i * 1.2566370614359172;  // from the top, CCW
        corners.emplace_back(62 + 12 * std::cos(t), 12 * std::sin(t), 0);
      }
      return solid.makePolygon(corners) != nullptr;
    }
  }
  return false;
}

void printState(const char* what, const nq_Solid& solid) {
  const nq_History& history = solid.getHistory();
  std::printf("%s: %d vertices, %d edges, %d faces; history at command %d of %d\n", what,
              solid.GetVNum(), solid.GetENum(), solid.GetLNum(), history.GetComIndex() + 1,
              history.GetComSize());
}

// The editing state: how many edits are in effect and how many more could be redone.
struct Editor {
  nq_Solid& solid;
  int applied = 0;
  int redoable = 0;

  void edit() {
    if (applied == kEditCount) return;
    if (!applyEdit(solid, applied)) {
      std::printf("edit %d (%s) failed\n", applied + 1, kEditNames[applied]);
      return;
    }
    solid.setHistoryMark();  // undo and redo stop here
    ++applied;
    redoable = 0;
    std::printf("edit %d, %s\n", applied, kEditNames[applied - 1]);
    printState("  now", solid);
  }
  void undo() {
    if (applied == 0 || !solid.undo()) return;
    --applied;
    ++redoable;
    std::printf("undo %s\n", kEditNames[applied]);
    printState("  now", solid);
  }
  void redo() {
    if (redoable == 0 || !solid.redo()) return;
    --redoable;
    std::printf("redo %s\n", kEditNames[applied]);
    ++applied;
    printState("  now", solid);
  }
};

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nq_SetErrorOutput(NQ_ERR_STDERR);
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.92, 0.92, 0.9);
  app.setCameraControl(true);
  app.getCamera().glPosition(0, 70, 200);
  app.getCamera().glFocus(0, 0, 0);

  nq_Solid solid;
  solid.makeBlock(40, 40, 40);
  printState("block", solid);
  nq_Solid original;
  original.cloneShape(&solid);
  solid.setHistoryMode(true);  // from here on every operation is recorded

  nq_Model before;
  nq_Model edited;
  before.setShape(&original);
  edited.setShape(&solid);
  before.glPosition(-50, 0, 0);
  edited.glPosition(25, 0, 0);
  for (nq_Model* model : {&before, &edited}) {
    model->setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES | NQ_DRAW_POINTS | NQ_DRAW_BOTH_FACES);
    model->setLineColor(0.1, 0.1, 0.1);
    model->setLineWidth(2);
    model->setPointColor(0.9, 0.1, 0.1);
    model->setPointSize(7);
    app.addModel(model);
  }
  before.setMaterial(PresetSkyBlue);
  edited.setMaterial(PresetBrass);

  Editor editor{solid};
  app.open();
  while (app.update() && snapshot.keepRunning(app)) {
    if (snapshot.active()) {
      // The script: one action per frame.
      const int frame = snapshot.frame();
      if (frame >= 1 && frame <= kEditCount) editor.edit();
      if (frame == 7 || frame == 8) editor.undo();
      if (frame == 9) editor.redo();
      if (frame == 10) {
        std::printf("store consistent: %s\n", solid.checkDB() ? "yes" : "no");
        solid.getHistory().PrintSize();
      }
      continue;
    }
    if (app.getKeyState('e') == NQUT_KEY_PRESSED) editor.edit();
    if (app.getKeyState('u') == NQUT_KEY_PRESSED) editor.undo();
    if (app.getKeyState('r') == NQUT_KEY_PRESSED) editor.redo();
  }
  app.removeModel(&before);
  app.removeModel(&edited);
  return snapshot.exitCode();
}
