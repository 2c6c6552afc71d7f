// One small file of every mesh format the toolkit reads, each read into a half-edge solid and
// shown side by side, plus the toolkit's own data file and a BVH motion playing on a skeleton of
// models. The console says which shape is which:
//
//   row 1: STL text, STL binary, DXF, VRML (two materials), SMF
//   row 2: HRC, RDS, SRF (concave faces), MQO (its own material), DirectX text
//   row 3: the native data file (written, then read back), the BVH skeleton
//
// The files lie beside the program, their names starting with "file_formats_". The native file
// is written at start from a solid made in code (text and binary forms) and read back into
// another one. The mouse moves the camera; space stops and starts the motion.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nq/appearance/PresetMaterial.h>
#include <nq/base/Error.h>
#include <nq/fileio/BVHMotion.h>
#include <nq/fileio/NativeFile.h>
#include <nq/framework/Application.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/solid/Line.h>
#include <nq/solid/Solid.h>

namespace {

// One shape of the gallery: how it is read, where it stands, what it is drawn with.
struct Entry {
  const char* label;
  const char* fileName;
  std::function<bool(nq_Solid&, const std::string&)> read;
  const nq_Material* material;  // null: the file's own materials, element by element
};

struct Shown {
  nq_Solid solid;
  nq_Model model;
};

// Cell positions: five columns, three rows.
nq_Vector cellPosition(int index) {
  return nq_Vector(-96 + 48 * (index % 5), 48 - 48 * (index / 5), 0);
}

// Writes `source` as the native data file in both forms, reads each back into `target` and says
// whether the copy equals the source. True when both round trips did.
bool nativeRoundTrip(nq_Solid& source, nq_Solid& target) {
  bool all = true;
  const struct {
    int mode;
    const char* name;
  } forms[] = {{NQ_DATA_BINARY, "file_formats_native.bin"}, {NQ_DATA_TEXT, "file_formats_native.txt"}};
  for (const auto& form : forms) {
    nq_FileOutput out;
    out.setDataBase(source.getDataBase());
    nq_FileInput in;
    in.setDataBase(target.getDataBase());
    const bool ok = out.write(form.name, form.mode) && in.read(form.name);
    target.clearAllCaches();  // the store changed underneath the draw caches
    const bool same = ok && target.compareShape(&source);
    std::printf("native data file, %s form (%s): %s\n", form.mode == NQ_DATA_TEXT ? "text" : "binary",
                form.name, same ? "read back equal" : "FAILED");
    all = all && same;
  }
  return all;
}

// Where a model stands in the world, its parents' placements included.
nq_Vector worldPosition(const nq_Model& model) {
  const nq_HVector t = model.getGlobalRigidMatrix().getCol(3);
  return nq_Vector(t.x, t.y, t.z);
}

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nq_SetErrorOutput(NQ_ERR_STDERR);  // a file that does not read says why
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.12, 0.13, 0.16);
  app.setCameraControl(true);
  app.getCamera().glPosition(0, 0, 235);

  using Reader = std::function<bool(nq_Solid&, const std::string&)>;
  const Reader stl = [](nq_Solid& s, const std::string& f) { return s.readSTLFile(f); };
  const std::vector<Entry> entries = {
      {"STL text", "file_formats_tetrahedron.stl", stl, &PresetRed},
      {"STL binary", "file_formats_octahedron_binary.stl", stl, &PresetGlossyGreen},
      {"DXF", "file_formats_cube.dxf",
       [](nq_Solid& s, const std::string& f) { return s.readDXFFile(f); }, &PresetCopper},
      {"VRML", "file_formats_pyramid.wrl",
       [](nq_Solid& s, const std::string& f) { return s.readVRMLFile(f, true); }, nullptr},
      {"SMF", "file_formats_prism.smf",
       [](nq_Solid& s, const std::string& f) { return s.readSMFFile(f); }, &PresetCyan},
      {"HRC", "file_formats_hexpyramid.hrc",
       [](nq_Solid& s, const std::string& f) { return s.readHRCFile(f); }, &PresetAmber},
      {"RDS", "file_formats_house.rds",
       [](nq_Solid& s, const std::string& f) { return s.readRDSFile(f); }, &PresetLeafGreen},
      {"SRF", "file_formats_star.srf",
       [](nq_Solid& s, const std::string& f) { return s.readSRFFile(f); }, &PresetGlossyRed},
      {"MQO", "file_formats_bipyramid.mqo",
       [](nq_Solid& s, const std::string& f) { return s.readMQOFile(f, "gem", -1, true, true); },
       nullptr},
      {"DirectX text", "file_formats_frustum.x",
       [](nq_Solid& s, const std::string& f) { return s.readD3DXFile(f); }, &PresetSkyBlue},
  };

  bool allRead = true;
  std::vector<std::unique_ptr<Shown>> shown;
  auto place = [&](Shown& item, const nq_Material* material) {
    const int index = static_cast<int>(shown.size()) - 1;
    item.model.setShape(&item.solid);
    item.model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES);
    item.model.setLineColor(0.05, 0.05, 0.05);
    if (material) {
      item.model.setMaterial(*material);
    } else {
      item.model.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);  // the file's palette
    }
    item.model.glPosition(cellPosition(index));
    item.model.glVec(-0.35, -0.45, -1);  // tilted to show three sides
    app.addModel(&item.model);
  };
  for (const Entry& entry : entries) {
    shown.push_back(std::make_unique<Shown>());
    Shown& item = *shown.back();
    const bool ok = entry.read(item.solid, entry.fileName);
    allRead = allRead && ok;
    const int index = static_cast<int>(shown.size()) - 1;
    std::printf("%d. %s (%s): %s, %d vertices, %d faces, palette of %d; row %d, column %d\n",
                index + 1, entry.label, entry.fileName, ok ? "read" : "NOT READ",
                item.solid.GetVNum(), item.solid.GetLNum(), item.solid.getPaletteSize(),
                index / 5 + 1, index % 5 + 1);
    place(item, entry.material);
  }

  // The native data file: a solid made in code, saved and read back into the one shown.
  nq_Solid made;
  made.makePrism(8, 7, 14, 22);  // a tapering column
  shown.push_back(std::make_unique<Shown>());
  allRead = nativeRoundTrip(made, shown.back()->solid) && allRead;
  std::printf("11. native data file: %d vertices, %d faces; row 3, column 1\n",
              shown.back()->solid.GetVNum(), shown.back()->solid.GetLNum());
  place(*shown.back(), &PresetBrass);
  shown.back()->model.glVec(0.3, 1, 0.6);  // the prism stands along its -z: point it up
  shown.back()->model.glMove(0, -10, 0);

  // The BVH motion: the reader makes one model per joint, parented like the joints; a small
  // ball on each shows the skeleton.
  nq_BVHMotion motion;
  const bool motionRead = motion.readBVHFile("file_formats_wave.bvh");
  allRead = allRead && motionRead;
  std::printf("12. BVH motion (file_formats_wave.bvh): %s, %d joints, %d frames; row 3, column 2\n",
              motionRead ? "read" : "NOT READ", motion.getJointNum(), motion.getFrameNum());
  nq_Model skeleton;  // the skeleton's stand, parent of the root joint
  skeleton.glPosition(cellPosition(11) + nq_Vector(0, -6, 0));
  nq_IndexFaceSet joint;  // one shape for every joint
  joint.makeSphere(3, 2.2);
  std::vector<nq_Model*> joints;
  for (int i = 0; i < motion.getJointNum(); ++i) {
    nq_Model* model = motion.getJointModel(i);
    if (motion.getJointParent(i) < 0) model->setParent(&skeleton, false);
    model->setShape(&joint);
    model->setMaterial(i == 0 ? PresetAmber : PresetWhite);
    app.addModel(model);
    joints.push_back(model);
  }
  // The bones: one segment from each joint to its parent, moved with the pose every frame.
  nq_Line bones;
  std::vector<int> boneJoints;
  for (int i = 0; i < motion.getJointNum(); ++i) {
    if (motion.getJointParent(i) < 0) continue;
    bones.pushLine(nq_Vector(), nq_Vector());
    boneJoints.push_back(i);
  }
  nq_Model boneModel;
  boneModel.setShape(&bones);
  boneModel.setLineColor(0.85, 0.85, 0.8);
  boneModel.setLineWidth(3);
  app.addModel(&boneModel);
  auto moveBones = [&] {
    for (size_t k = 0; k < boneJoints.size(); ++k) {
      const int i = boneJoints[k];
      bones.changeLine(static_cast<int>(k), worldPosition(*motion.getJointModel(i)),
                       worldPosition(*motion.getJointModel(motion.getJointParent(i))));
    }
  };
  std::printf("every file read: %s\n", allRead ? "yes" : "no");

  app.open();
  bool playing = true;
  // A snapshot holds frame 6, the left arm raised highest: a late frame may go undrawn, so the
  // picture must not depend on which pass it shows.
  if (snapshot.active()) motion.setFrame(6);
  moveBones();
  int pass = 0;
  while (app.update() && snapshot.keepRunning(app)) {
    if (app.getKeyState(' ') == NQUT_KEY_PRESSED) playing = !playing;
    // Frames are 1/24 s apart and the loop runs at 60 passes a second: every third pass, close
    // enough to watch.
    if (!snapshot.active() && playing && ++pass % 3 == 0) {
      motion.nextFrame();
      moveBones();
    }
  }
  app.removeModel(&boneModel);
  for (nq_Model* model : joints) app.removeModel(model);
  for (auto& item : shown) app.removeModel(&item->model);
  return allRead ? snapshot.exitCode() : 1;
}
