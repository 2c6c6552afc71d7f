#include <nq/framework/CubicModel.h>

nqut_CubicModel::nqut_CubicModel() {
  setShape(&mesh_);
  setSmoothShading(true);
}

// The mesh goes before the model base: drop the reference to it first so the model never
// holds a dangling shape.
nqut_CubicModel::~nqut_CubicModel() { setShape(nullptr); }

bool nqut_CubicModel::makeBlock(double x, double y, double z) { return mesh_.makeBlock(x, y, z); }

bool nqut_CubicModel::makeSphere(int divisions, double radius) {
  return mesh_.makeSphere(divisions, radius);
}
