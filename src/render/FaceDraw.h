#pragma once

class nq_Model;
class nq_IndexFaceSet;

// Draws the faces of a model's shape with the model's transform and lighting already set up.
// In pick mode each face goes under its own selection name (3 * face index) below the model's
// name; nothing else (materials, normals) is sent then.
class nq_FaceDraw {
 public:
  nq_FaceDraw() = default;
  virtual ~nq_FaceDraw() = default;
  nq_FaceDraw(const nq_FaceDraw&) = delete;
  nq_FaceDraw& operator=(const nq_FaceDraw&) = delete;

  // Vertex arrays for the smooth mesh path instead of one call per vertex.
  void setArrayMode(bool on) { arrayMode_ = on; }
  bool getArrayMode() const { return arrayMode_; }

  // drawMode: the model's draw-mode bits, of which the face bits choose the culling.
  void drawFaces(nq_Model* model, bool lightsOn, int drawMode, bool pick);

 private:
  static void applyCulling(int drawMode);
  void drawMesh(const nq_Model& model, nq_IndexFaceSet& mesh, bool lightsOn) const;
  static void pickMesh(const nq_IndexFaceSet& mesh);
  static void drawMeshFlat(nq_IndexFaceSet& mesh);
  void drawMeshSmooth(nq_IndexFaceSet& mesh) const;
  static void drawMeshPerElement(const nq_Model& model, nq_IndexFaceSet& mesh, bool lightsOn);

  bool arrayMode_ = false;
};
