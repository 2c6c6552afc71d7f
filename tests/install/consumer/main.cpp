// A program outside the project, built against an installed package only: it uses one class
// of the toolkit's model, scene and shape layers and one of the framework, reaches libpng,
// libjpeg and FreeType through the image layer (so a static link needs them), and prints "ok".
#include <cstdio>
#include <memory>

#include <nq/appearance/PresetMaterial.h>
#include <nq/image/Image.h>
#include <nq/image/TextImage.h>
#include <nq/framework/CubicModel.h>
#include <nq/model/Model.h>
#include <nq/scene/Scene.h>
#include <nq/shape/IndexFaceSet.h>

int main() {
  nq_Scene scene;
  nqut_SphereModel ball;
  if (!ball.makeSphere(8, 2.0)) return 1;
  ball.setMaterial(PresetRed);
  scene.addModel(&ball);
  {
    auto passing = std::make_unique<nq_Model>();
    scene.addModel(passing.get());
  }
  if (scene.getModels().size() != 1 || scene.getModels()[0] != &ball) return 2;
  nq_Image image;
  if (image.readPNG("no-such-picture.png") || image.readJPG("no-such-picture.jpg")) return 3;
  nq_TextImage text;
  if (text.initFont("no-such-font.ttf")) return 4;
  // The file formats live in a higher layer than the mesh and reach it through a hook that must
  // survive the link: a written and re-read STL proves it.
  nq_IndexFaceSet mesh;
  if (!mesh.makeBlock(1, 1, 1) || !mesh.writeSTLFile("consumer-block.stl")) return 5;
  nq_IndexFaceSet read;
  if (!read.readSTLFile("consumer-block.stl") || read.getPosSize() != 8) return 6;
  std::puts("ok");
  return 0;
}
