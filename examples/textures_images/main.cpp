// Images and textures. Left: a picture drawn pixel by pixel into an nq_Image, shown on a
// rectangle texture exactly as it is (replace mode: no lighting). Middle: a small PNG tile
// loaded from a file and repeated 3 x 3 over a rectangle, lit (modulate mode: the texture's
// colour times the lit material). Right: a mesh texture, a grid whose vertices each carry a
// texture coordinate, waving like a flag as its vertices move.
//
// Space stops and starts the flag.
#include <cmath>
#include <cstdio>
#include <vector>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/Image.h>
#include <nq/image/RectTexture.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

// Four coloured quarters (blue, red / green, pink) with a white cross; pixel (0, 0) is the
// top-left corner.
void paintPicture(nq_Image& image) {
  image.newImage(128, 128);  // the buffer is rounded up to powers of two (at least 64)
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const bool right = x >= 64;
      const bool bottom = y >= 64;
      int r = right ? 230 : 30, g = bottom ? 200 : 60, b = right == bottom ? 220 : 40;
      if (std::abs(x - 64) < 4 || std::abs(y - 64) < 4) r = g = b = 255;
      image.setRGB(x, y, r, g, b);
    }
  }
}

// Grid of cells x cells quadrilaterals in the plane z = 0, size units wide and high, centred.
constexpr int kCells = 8;
void buildFlag(nq_IFSTexture& flag, double size) {
  std::vector<nq_Vector> positions;
  for (int j = 0; j <= kCells; ++j) {
    for (int i = 0; i <= kCells; ++i) {
      const double x = double(i) / kCells - 0.5, y = double(j) / kCells - 0.5;
      positions.emplace_back(size * x, size * y, 0);
    }
  }
  std::vector<int> corners;  // counter-clockwise seen from +z, so the front faces the camera
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      const int v = j * (kCells + 1) + i;
      corners.insert(corners.end(), {v, v + 1, v + kCells + 2, v + kCells + 1});
    }
  }
  nq_IndexFaceSet* mesh = flag.getIFS();
  mesh->makeIFSet(kCells * kCells, 4, corners, int(positions.size()), positions, 0);
  // One coordinate per vertex, relative to the image: s across, t up from the bottom row.
  for (int face = 0; face < mesh->getFaceSize(); ++face) {
    for (int corner = 0; corner < 4; ++corner) {
      const nq_Vector p = mesh->getPosVec(mesh->getFaceData(face, corner));
      flag.setTextureCoord(face, corner, nq_TexCoord(p.x / size + 0.5, p.y / size + 0.5));
    }
  }
}

// Moves every vertex of the flag along z; the mesh recomputes its normals itself.
void waveFlag(nq_IFSTexture& flag, double size, double phase) {
  nq_IndexFaceSet* mesh = flag.getIFS();
  for (int v = 0; v < mesh->getPosSize(); ++v) {
    nq_Vector p = mesh->getPosVec(v);
    const double along = p.x / size + 0.5;  // 0 at the pole, 1 at the free end
    p.z = 6.0 * along * std::sin(6.0 * along - phase);
    mesh->moveVPosition(v, p);
  }
}

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nqut_Application app;  // makes the program's folder the working directory
  app.setWindowSize(640, 480);
  app.setBGColor(0.25, 0.25, 0.3);
  app.setCameraControl(true);
  app.getCamera().glPosition(0, 0, 200);  // further back than the default (0, 0, 100)

  // Left: the picture made in code, drawn as it is.
  nq_Image picture;
  paintPicture(picture);
  nq_RectTexture pictureTexture(&picture);  // the image stays ours; the texture only uses it
  pictureTexture.setTextureSize(50, 50);
  pictureTexture.setTextureMode(NQ_TEXTURE_REPLACE);
  nq_Model pictureModel;
  pictureModel.setShape(&pictureTexture);  // a texture shape draws as NQ_DRAW_TEXTURE
  pictureModel.glPosition(-60, 0, 0);
  app.addModel(&pictureModel);

  // Middle: a PNG file read into the texture's own image, repeated, with linear filtering.
  nq_RectTexture bricks;
  if (!bricks.readPNG("textures_bricks.png")) {
    std::fprintf(stderr, "textures_images: cannot read textures_bricks.png\n");
    return 1;
  }
  bricks.setTextureSize(50, 50);
  bricks.setRepeatMode(true);  // repeating wants an image as big as its buffer (here 64 x 64)
  bricks.setRepeatParam(3, 3);
  bricks.setTexRendMode(NQ_TEXREND_LINEAR);
  nq_Model bricksModel;
  bricksModel.setShape(&bricks);
  bricksModel.setMaterial(PresetWhite);  // modulate: the lit white material tints the tile
  bricksModel.glVec(0.3, 0, -1);         // turned a little, so the light shades it
  app.addModel(&bricksModel);

  // Right: the picture again, on a waving mesh.
  const double flagSize = 44;
  nq_IFSTexture flag(&picture);
  buildFlag(flag, flagSize);
  nq_Model flagModel;
  flagModel.setShape(&flag);
  flagModel.setMaterial(PresetWhite);
  flagModel.setSmoothShading(true);
  flagModel.glPosition(62, 0, 0);
  app.addModel(&flagModel);

  app.open();
  bool waving = true;
  double phase = 0;
  while (app.update() && snapshot.keepRunning(app)) {
    if (app.getKeyState(' ') == NQUT_KEY_PRESSED) waving = !waving;
    if (waving) waveFlag(flag, flagSize, phase += 0.1);
  }
  app.removeModel(&flagModel);
  app.removeModel(&bricksModel);
  app.removeModel(&pictureModel);
  return snapshot.exitCode();
}
