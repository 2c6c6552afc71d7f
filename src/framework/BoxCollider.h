#pragma once

#include <nq/math/Vector.h>

class nq_Model;

// An oriented box that follows a model's global placement and answers whether a sphere at a
// point, or moving from a point, overlaps it and how far it must be pushed back.
//
// The box is centred on the model's global position; axis 2 is the model's global direction,
// axis 1 its global up vector (made perpendicular to the direction, as the drawn orientation
// is) and axis 0 = axis 1 x axis 2, all of unit length. For a model in its initial orientation
// the axes are (-1, 0, 0), (0, 1, 0), (0, 0, -1), so half sizes 0, 1, 2 are the model's x, y
// and z extent. Half sizes below 1e-8 leave their axis unbounded.
//
// Every test refreshes the box from the model first, so it always uses the current placement.
// The collider reads neither the model's mesh nor its scale: its owner sets the size to match.
class nqut_BoxCollider {
 public:
  nqut_BoxCollider() = default;

  // Half sizes become x / 2, y / 2, z / 2.
  void setSize(double x, double y, double z);
  // The model to follow (not owned); none detaches the box.
  void setModel(nq_Model* model) { model_ = model; }
  nq_Model* getModel() const { return model_; }
  // Length of one step of the swept test; values below 1e-8 (and non-finite ones) are refused.
  bool setStep(double step);
  double getStep() const { return step_; }

  // Reads the model's global placement; false when no model is set.
  bool refresh();

  // Vector from p to the nearest point of the box (each term carries a tiny extra of
  // (e - 1) * 1e-8 towards the box); zero when p is inside or no model is set.
  nq_Vector closestOffset(const nq_Vector& p);

  // Strict overlap of the sphere (p, r) with the box. On overlap out is the penetration
  // vector: from the sphere centre towards the box, its length the overlap depth plus 1e-8
  // (zero for a centre inside the box). Otherwise out is zero. Without a model nothing
  // overlaps. A null out is allowed.
  bool sphereTest(const nq_Vector& p, double r, nq_Vector* out);

  // The sphere (p, r) moving by v. Centres are tested one step apart from p + step towards
  // p + v, then p + v itself. On the first overlap out = penetration + the motion still left
  // after that step, so v - out is the displacement that stops the sphere where it touched,
  // pushed out of the box. Without a model, or for a non-finite v, false with out untouched
  // (no model) or zero (non-finite v).
  bool sweptTest(const nq_Vector& p, double r, const nq_Vector& v, nq_Vector* out);

  // ---- state as of the latest refresh ----
  const nq_Vector& getCentre() const { return centre_; }
  // Axis 0, 1 or 2; the zero vector for any other index.
  nq_Vector getAxis(int i) const;
  // Half size 0, 1 or 2; 0 for any other index.
  double getHalfSize(int i) const;

 private:
  // The offset to the box with the placement as it stands (no refresh).
  nq_Vector offsetToBox(const nq_Vector& p) const;
  // sphereTest without the refresh; `dist` receives the length of the offset to the box.
  bool overlap(const nq_Vector& p, double r, nq_Vector& out, double& dist) const;
  // Lower bound of the true distance per unit of offset length (the offsets are a little
  // longer than the distance because of their 1e-8 extras).
  double distanceScale() const;

  nq_Vector centre_;
  nq_Vector axes_[3];
  double halfSizes_[3] = {0.0, 0.0, 0.0};
  nq_Model* model_ = nullptr;
  double step_ = 1.0;
};
