#pragma once

#include <nq/base/BaseObject.h>

enum nq_ProjectMode {
  NQ_PROJ_NONE = 0,
  NQ_PROJ_PERSPECTIVE = 1,
  NQ_PROJ_FRUSTUM = 2,
  NQ_PROJ_ORTHO = 3
};

// How the camera's view volume maps to the window. Displays keep copies of these and the engine
// turns the current one into the OpenGL projection matrix; both dispatch on getMode.
class nq_ProjectBase : public nq_BaseObject {
 public:
  // A mode outside NQ_PROJ_NONE..NQ_PROJ_ORTHO is stored as given; the object kind then stays
  // that of NQ_PROJ_NONE.
  explicit nq_ProjectBase(int mode = NQ_PROJ_NONE);
  nq_ProjectBase(const nq_ProjectBase&) = default;
  nq_ProjectBase& operator=(const nq_ProjectBase&) = default;
  ~nq_ProjectBase() override = default;

  int getMode() const { return mode_; }

 protected:
  // Only the concrete classes change their kind: a mode that disagreed with the class would
  // make the dispatchers read the wrong type.
  void setMode(int mode);

 private:
  int mode_ = NQ_PROJ_NONE;
};

// Symmetric perspective from a vertical field of view (radians) and near and far distances.
class nq_Perspective : public nq_ProjectBase {
 public:
  static constexpr double kDefaultFovy = 0.6981317007977318;  // 40 degrees
  static constexpr double kDefaultNear = 1.0;
  static constexpr double kDefaultFar = 6000.0;

  // Each value goes through its setter; a rejected one is reported and leaves the default.
  nq_Perspective(double fovy = kDefaultFovy, double nearDistance = kDefaultNear,
                 double farDistance = kDefaultFar);
  nq_Perspective(const nq_Perspective&) = default;
  nq_Perspective& operator=(const nq_Perspective&) = default;

  // Accepted when 0 < fovy <= pi.
  bool setFovy(double fovy);
  // Accepted when positive; the relation of near and far is not checked.
  bool setNear(double nearDistance);
  bool setFar(double farDistance);
  // The three setters in this order, each validating its own value; true when all passed.
  bool setAll(double fovy, double nearDistance, double farDistance);

  double getFovy() const { return fovy_; }
  double getNear() const { return near_; }
  double getFar() const { return far_; }

 private:
  double fovy_ = kDefaultFovy;
  double near_ = kDefaultNear;
  double far_ = kDefaultFar;
};

// Six planes left, right, bottom, top, near, far, stored without checks. Shared by the frustum
// and the orthographic box.
class nq_BoxProjection : public nq_ProjectBase {
 public:
  void setLeft(double v) { left_ = v; }
  void setRight(double v) { right_ = v; }
  void setBottom(double v) { bottom_ = v; }
  void setTop(double v) { top_ = v; }
  void setNear(double v) { near_ = v; }
  void setFar(double v) { far_ = v; }
  void setAll(double left, double right, double bottom, double top, double nearPlane,
              double farPlane);

  double getLeft() const { return left_; }
  double getRight() const { return right_; }
  double getBottom() const { return bottom_; }
  double getTop() const { return top_; }
  double getNear() const { return near_; }
  double getFar() const { return far_; }

 protected:
  nq_BoxProjection(int mode, double left, double right, double bottom, double top,
                   double nearPlane, double farPlane);
  nq_BoxProjection(const nq_BoxProjection&) = default;
  nq_BoxProjection& operator=(const nq_BoxProjection&) = default;

 private:
  double left_;
  double right_;
  double bottom_;
  double top_;
  double near_;
  double far_;
};

// General perspective frustum (glFrustum).
class nq_Frustum : public nq_BoxProjection {
 public:
  nq_Frustum(double left = -10.0, double right = 10.0, double bottom = -10.0, double top = 10.0,
             double nearPlane = 1.0, double farPlane = 6000.0)
      : nq_BoxProjection(NQ_PROJ_FRUSTUM, left, right, bottom, top, nearPlane, farPlane) {}
  nq_Frustum(const nq_Frustum&) = default;
  nq_Frustum& operator=(const nq_Frustum&) = default;
};

// Orthographic box (glOrtho); near 0 is valid.
class nq_Ortho : public nq_BoxProjection {
 public:
  nq_Ortho(double left = -500.0, double right = 500.0, double bottom = -500.0, double top = 500.0,
           double nearPlane = 0.0, double farPlane = 10000.0)
      : nq_BoxProjection(NQ_PROJ_ORTHO, left, right, bottom, top, nearPlane, farPlane) {}
  nq_Ortho(const nq_Ortho&) = default;
  nq_Ortho& operator=(const nq_Ortho&) = default;
};
