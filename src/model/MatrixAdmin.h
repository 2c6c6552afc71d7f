#pragma once

#include <nq/base/BaseObject.h>
#include <nq/math/Matrix.h>
#include <nq/math/Vector.h>

// Placement of an object: position, orientation (kept both as a direction/up vector pair and as
// an angle) and scale. gl operations work in the frame the position is expressed in (a model's
// parent frame), lo operations in the object's own frame. Every operation rebuilds the rigid
// base matrix at once, so readers never see a stale matrix. A failing operation reports, returns
// false and changes nothing.
class nq_MatrixAdmin : public nq_BaseObject {
 public:
  explicit nq_MatrixAdmin(int kind = NQ_OBJ_NONE);
  nq_MatrixAdmin(const nq_MatrixAdmin&) = default;
  nq_MatrixAdmin& operator=(const nq_MatrixAdmin&) = default;
  ~nq_MatrixAdmin() override = default;

  // ---- queries ----
  nq_Vector getPosition() const { return position_.getVector(); }
  nq_Vector getVec() const { return direction_.getVector(); }
  nq_Vector getUpvec() const { return upVector_.getVector(); }
  const nq_Angle& getAngle() const { return angle_; }
  // Translation and rotation only; the scale never enters it.
  const nq_OrthoMatrix& getRigidMatrix() const { return base_; }
  nq_OrthoMatrix getInverseRigidMatrix() const { return invert(base_); }
  // The rigid matrix times the scale diagonal when the scale mode is on.
  nq_Matrix getMatrix() const;
  nq_Matrix getInverseMatrix() const;
  double getScale() const { return scale_; }
  // NQ_AXIS_X, NQ_AXIS_Y or NQ_AXIS_Z; 0 for any other value.
  double getScale(int axis) const;
  bool isScaled() const { return scaleMode_; }

  // ---- position ----
  bool glPosition(const nq_Vector& p);
  bool glPosition(double x, double y, double z) { return glPosition(nq_Vector(x, y, z)); }
  bool glMove(const nq_Vector& v);
  bool glMove(double x, double y, double z) { return glMove(nq_Vector(x, y, z)); }
  // The local vector is turned into the parent frame; the scale does not apply.
  bool loMove(const nq_Vector& v);
  bool loMove(double x, double y, double z) { return loMove(nq_Vector(x, y, z)); }

  // ---- orientation ----
  bool glAngle(const nq_Angle& a);
  bool glAngle(double h, double p, double b) { return glAngle(nq_Angle(h, p, b)); }
  // Turns the object by a in its own frame.
  bool loAngle(const nq_Angle& a);
  bool loAngle(double h, double p, double b) { return loAngle(nq_Angle(h, p, b)); }
  // No parallelism test with the up vector: a parallel direction gives bank 0.
  bool glVec(const nq_Vector& v);
  bool glVec(double x, double y, double z) { return glVec(nq_Vector(x, y, z)); }
  bool glUpvec(const nq_Vector& v);
  bool glUpvec(double x, double y, double z) { return glUpvec(nq_Vector(x, y, z)); }
  bool loUpvec(const nq_Vector& v);
  bool loUpvec(double x, double y, double z) { return loUpvec(nq_Vector(x, y, z)); }
  // Turns head and pitch towards a point; the bank stays.
  bool glFocus(const nq_Vector& p);
  bool glFocus(double x, double y, double z) { return glFocus(nq_Vector(x, y, z)); }
  // p is relative to the object, in its own axes.
  bool loFocus(const nq_Vector& p);
  bool loFocus(double x, double y, double z) { return loFocus(nq_Vector(x, y, z)); }

  // ---- rotations of the position (orientation unchanged) ----
  // About the axis selector through origin; cannot fail.
  bool glRotate(const nq_Vector& origin, int axis, double theta);
  bool glRotate(double ox, double oy, double oz, int axis, double theta);
  // About the line from a towards b (right-handed).
  bool glRotate(const nq_Vector& a, const nq_Vector& b, double theta);
  bool glRotate(double ax, double ay, double az, double bx, double by, double bz, double theta);
  // The same with origin, a and b in local coordinates (through the full matrix).
  bool loRotate(const nq_Vector& origin, int axis, double theta);
  bool loRotate(double ox, double oy, double oz, int axis, double theta);
  bool loRotate(const nq_Vector& a, const nq_Vector& b, double theta);
  bool loRotate(double ax, double ay, double az, double bx, double by, double bz, double theta);

  // ---- rotations of position and orientation together ----
  bool glRotateWithVec(const nq_Vector& origin, int axis, double theta);
  bool glRotateWithVec(double ox, double oy, double oz, int axis, double theta);
  bool glRotateWithVec(const nq_Vector& a, const nq_Vector& b, double theta);
  bool glRotateWithVec(double ax, double ay, double az, double bx, double by, double bz,
                       double theta);
  // Local coordinates through the rigid matrix.
  bool loRotateWithVec(const nq_Vector& origin, int axis, double theta);
  bool loRotateWithVec(double ox, double oy, double oz, int axis, double theta);
  bool loRotateWithVec(const nq_Vector& a, const nq_Vector& b, double theta);
  bool loRotateWithVec(double ax, double ay, double az, double bx, double by, double bz,
                       double theta);

  // ---- scale (factors with an absolute value below 1e-8 are refused) ----
  bool setScale(double s);
  // Another axis value changes nothing and still succeeds.
  bool setScale(double s, int axis);
  bool setScale(double x, double y, double z);
  bool prdScale(double s);
  bool prdScale(double s, int axis);
  bool prdScale(double x, double y, double z);

  // Head and pitch of a direction. Reports and leaves head and pitch unchanged for a zero
  // direction.
  static bool VectorToHeadPitch(const nq_Vector& v, double& head, double& pitch);
  // Orientation described by a direction and an up vector: head and pitch from the direction
  // (left as they are in `angle` when it is a zero vector), bank from the up vector once head
  // and pitch are undone; bank 0 when the two are parallel.
  static void VectorsToAngle(const nq_Vector& direction, const nq_Vector& up, nq_Angle& angle);

 private:
  // R0: base matrix from position and angle.
  void refreshMatrix();
  // R1: angle from direction and up vector, then R0.
  void refreshAngle();
  // Direction and up vector from the angle.
  void vectorsFromAngle();
  void updateScaleMode();
  // Common step of the focus operations; v is a non-zero direction.
  void focusDirection(const nq_Vector& v);
  // The up-vector steps shared by glUpvec and loUpvec: the zero-vector report differs.
  bool setUpVector(nq_Vector v, const char* method, int zeroCode, const char* zeroMessage);

  void rotatePosition(const nq_OrthoMatrix& n);
  void rotateWithVec(const nq_OrthoMatrix& n);
  // The frame change that makes a local transform act in the parent frame.
  nq_Matrix localToGlobal(const nq_Matrix& x) const;
  nq_Matrix rigidLocalToGlobal(const nq_Matrix& x) const;
  // Orbit about the line a->b; reports and fails when a equals b.
  static bool orbitMatrix(const nq_Vector& a, const nq_Vector& b, double theta,
                          const char* method, int code, nq_Matrix& out);
  static nq_Matrix axisRotation(const nq_Vector& origin, int axis, double theta);

  nq_OrthoMatrix base_;
  nq_HVector position_{0.0, 0.0, 0.0, 1.0};
  nq_HVector direction_{0.0, 0.0, -1.0, 0.0};
  nq_HVector upVector_{0.0, 1.0, 0.0, 0.0};
  nq_Angle angle_;
  double scale_ = 1.0;
  double xScale_ = 1.0;
  double yScale_ = 1.0;
  double zScale_ = 1.0;
  bool scaleMode_ = false;
};
