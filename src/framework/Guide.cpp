#include <nq/framework/Guide.h>

#include <nq/scene/Scene.h>

namespace {
constexpr double kHalfPi = 1.5707963267948966;
}

nqut_Guide::nqut_Guide() {
  const nq_Angle planeAngles[3] = {nq_Angle(0, 0, 0), nq_Angle(0, kHalfPi, 0),
                                   nq_Angle(0, 0, kHalfPi)};
  for (int i = 0; i < 3; ++i) {
    gridModels_[i].setShape(&gridLine_);
    gridModels_[i].setLineWidth(1.0);
    gridModels_[i].glAngle(planeAngles[i]);
  }
  const double axisColor[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    nq_Vector end(0, 0, 0);
    (i == 0 ? end.x : i == 1 ? end.y : end.z) = 1.0;
    axisLines_[i].setLines({nq_Vector(0, 0, 0), end});
    axisModels_[i].setShape(&axisLines_[i]);
    axisModels_[i].setLineColor(axisColor[i][0], axisColor[i][1], axisColor[i][2]);
    axisModels_[i].setLineWidth(4.0);
  }
  divisions_ = 0;  // so that the first setGridDivisions builds the grid
  setGridScale(5.0);
  setGridDivisions(20);
}

void nqut_Guide::scaleAxes() {
  for (nq_Model& axis : axisModels_) axis.setScale((divisions_ / 2) * scale_);
}

void nqut_Guide::setGridScale(double scale) {
  if (scale < 1e-8) return;
  scale_ = scale;
  for (nq_Model& grid : gridModels_) grid.setScale(scale);
  scaleAxes();
}

void nqut_Guide::setGridDivisions(int divisions) {
  if (divisions <= 0) return;
  divisions_ = divisions;
  const int h = divisions / 2;
  gridLine_.allClear(true);
  for (int i = 0; i <= divisions; ++i) {
    gridLine_.pushLine(nq_Vector(i - h, 0, -h), nq_Vector(i - h, 0, h));
    gridLine_.pushLine(nq_Vector(h, 0, h - i), nq_Vector(-h, 0, h - i));
  }
  scaleAxes();
}

void nqut_Guide::addToScene(nq_Scene* scene, unsigned flags) {
  if (!scene) return;
  nq_Model* const parts[6] = {&axisModels_[0], &axisModels_[1], &axisModels_[2],
                              &gridModels_[0], &gridModels_[1], &gridModels_[2]};
  for (int bit = 0; bit < 6; ++bit) {
    if (flags & (1u << bit)) scene->addModel(parts[bit]);
  }
}
