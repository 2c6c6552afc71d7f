#pragma once

#include <nq/base/BaseObject.h>
#include <nq/math/Vector.h>

// A plane through a base point, spanned by the u and v axes, with a normal. Window positions are
// projected onto it (nq_GraphicsEngine::screenToPlane). Setters that fail leave it unchanged.
class nq_Plane : public nq_BaseObject {
 public:
  nq_Plane();
  nq_Plane(const nq_Plane&) = default;
  nq_Plane& operator=(const nq_Plane&) = default;
  ~nq_Plane() override = default;

  // False for a zero normal. u and v are chosen from the normal; a normal within 1e-8 of the
  // z axis snaps onto it.
  bool setPosNormal(const nq_Vector& point, const nq_Vector& normal);
  // Through three points: u towards p1, v towards p2 (not made perpendicular), normal u x v.
  // False when the points are collinear.
  bool set3Pos(const nq_Vector& p0, const nq_Vector& p1, const nq_Vector& p2);
  // u as given (normalised), v made perpendicular to it. False when they are parallel.
  bool setPosUV(const nq_Vector& point, const nq_Vector& u, const nq_Vector& v);

  const nq_Vector& getPosition() const { return base_; }
  const nq_Vector& getU() const { return u_; }
  const nq_Vector& getV() const { return v_; }
  const nq_Vector& getNormal() const { return normal_; }

  // base + a * u + b * v
  nq_Vector getPointAt(double a, double b) const;
  double distanceTo(const nq_Vector& p) const;
  bool isParallelTo(const nq_Vector& v) const;
  bool isNormalTo(const nq_Vector& v) const;
  bool isPerpendicularTo(const nq_Plane& other) const;

  // Where the line through p and q meets the plane; false (out unchanged) when it runs parallel.
  bool intersectLine(const nq_Vector& p, const nq_Vector& q, nq_Vector& out) const;
  // The same, also giving the plane coordinates (a, b) and the line parameter t (0 at p, 1 at q).
  bool intersectLine(const nq_Vector& p, const nq_Vector& q, double& a, double& b, double& t,
                     nq_Vector& out) const;

 private:
  void changed() { distanceCurrent_ = false; }
  double distance() const;

  nq_Vector base_;
  nq_Vector u_{1.0, 0.0, 0.0};
  nq_Vector v_{0.0, 1.0, 0.0};
  nq_Vector normal_{0.0, 0.0, 1.0};
  // base . normal, computed on the first intersection after a change.
  mutable double distance_ = 0.0;
  mutable bool distanceCurrent_ = false;
};
