#pragma once

class nq_Model;
class nq_IndexFaceSet;

// Draws the vertices of a model's shape as points, unlit, with the model's point size. In pick
// mode each vertex goes under its own selection name (3 * vertex index + 2).
class nq_PointDraw {
 public:
  nq_PointDraw() = default;
  virtual ~nq_PointDraw() = default;
  nq_PointDraw(const nq_PointDraw&) = delete;
  nq_PointDraw& operator=(const nq_PointDraw&) = delete;

  void setArrayMode(bool on) { arrayMode_ = on; }
  bool getArrayMode() const { return arrayMode_; }

  void drawPoints(nq_Model* model, bool pick);

 private:
  void drawMesh(const nq_Model& model, const nq_IndexFaceSet& mesh) const;
  static void pickMesh(const nq_IndexFaceSet& mesh);

  bool arrayMode_ = false;
};
