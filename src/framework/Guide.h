#pragma once

#include <nq/model/Model.h>
#include <nq/solid/Line.h>

class nq_Scene;

// Orientation aids: the coordinate axes from the origin (x red, y green, z blue, drawn 4 pixels
// wide) and a square line grid through the origin in each coordinate plane. The three grids
// share one line shape in unit steps that their models scale, so the spacing is the scale and
// the grid reaches trunc(divisions / 2) * scale from the origin, as far as the axes.
class nqut_Guide {
 public:
  // Bits of addToScene.
  enum Part : unsigned {
    X_AXIS = 1, Y_AXIS = 2, Z_AXIS = 4, XZ_GRID = 8, XY_GRID = 16, YZ_GRID = 32
  };

  // 20 divisions, scale 5.
  nqut_Guide();
  nqut_Guide(const nqut_Guide&) = delete;
  nqut_Guide& operator=(const nqut_Guide&) = delete;

  // Grid spacing in world units; ignored below 1e-8.
  void setGridScale(double scale);
  // Grid cells per side; ignored unless positive. Rebuilds the grid line.
  void setGridDivisions(int divisions);
  int getGridDivisions() const { return divisions_; }
  double getGridScale() const { return scale_; }

  // Adds the parts whose bits are set, in the order of the bits; other bits are ignored.
  void addToScene(nq_Scene* scene, unsigned flags);

  const nq_Line& getGridLine() const { return gridLine_; }
  nq_Model& getGridModel(int plane) { return gridModels_[plane]; }
  nq_Model& getAxisModel(int axis) { return axisModels_[axis]; }

 private:
  void scaleAxes();

  nq_Line gridLine_;
  nq_Model gridModels_[3];
  nq_Line axisLines_[3];
  nq_Model axisModels_[3];
  int divisions_ = 20;
  double scale_ = 5.0;
};
