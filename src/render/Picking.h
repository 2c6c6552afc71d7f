#pragma once

#include <vector>

#include <nq/base/BaseObject.h>

class nq_Model;

// The hits of one pick, in the order OpenGL reported them: the model, the element's ID (its
// index within a mesh, or a solid element's ID), its kind (NQ_OBJ_VERTEX, NQ_OBJ_EDGE or
// NQ_OBJ_LOOP for faces) and the window depth range of the hit in [0, 1].
class nq_PickData : public nq_BaseObject {
 public:
  nq_PickData() : nq_BaseObject(NQ_OBJ_PICK_DATA) {}
  nq_PickData(const nq_PickData&) = default;
  nq_PickData& operator=(const nq_PickData&) = default;
  ~nq_PickData() override = default;

  int getSize() const { return static_cast<int>(models_.size()); }
  // Out of range: none, -1, 0, 0 and 0.
  nq_Model* getModel(int i) const { return inRange(i) ? models_[i] : nullptr; }
  int getID(int i) const { return inRange(i) ? ids_[i] : -1; }
  int getType(int i) const { return inRange(i) ? types_[i] : 0; }
  double getNearDepth(int i) const { return inRange(i) ? nearDepths_[i] : 0.0; }
  double getFarDepth(int i) const { return inRange(i) ? farDepths_[i] : 0.0; }

  // Filled by the graphics engine.
  void clear();
  void append(nq_Model* model, int id, int type, double nearDepth, double farDepth);

 private:
  bool inRange(int i) const { return i >= 0 && i < getSize(); }

  std::vector<nq_Model*> models_;
  std::vector<int> ids_;
  std::vector<int> types_;
  std::vector<double> nearDepths_;
  std::vector<double> farDepths_;
};
