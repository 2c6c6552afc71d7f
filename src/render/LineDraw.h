#pragma once

class nq_Model;
class nq_IndexFaceSet;

// Draws the edges of a model's shape as lines, unlit, with the model's line width. In pick mode
// each edge goes under its own selection name (3 * edge index + 1).
class nq_LineDraw {
 public:
  nq_LineDraw() = default;
  virtual ~nq_LineDraw() = default;
  nq_LineDraw(const nq_LineDraw&) = delete;
  nq_LineDraw& operator=(const nq_LineDraw&) = delete;

  void setArrayMode(bool on) { arrayMode_ = on; }
  bool getArrayMode() const { return arrayMode_; }

  void drawLines(nq_Model* model, bool pick);

 private:
  void drawMesh(const nq_Model& model, const nq_IndexFaceSet& mesh) const;
  static void pickMesh(const nq_IndexFaceSet& mesh);

  bool arrayMode_ = false;
};
