#include "viewer/Framing.h"

#include <algorithm>
#include <cmath>

#include <nq/shape/IndexFaceSet.h>

namespace nqview {

namespace {

template <typename Points, typename Get>
Sphere sphereOf(const Points& points, Get get) {
  Sphere sphere;
  if (points.empty()) return sphere;
  nq_Vector low = get(points.front());
  nq_Vector high = low;
  for (const auto& p : points) {
    const nq_Vector v = get(p);
    low = nq_Vector(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
    high = nq_Vector(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
  }
  sphere.centre = (low + high) * 0.5;
  double farthest = 0.0;
  for (const auto& p : points) farthest = std::max(farthest, (get(p) - sphere.centre).length());
  sphere.radius = farthest;
  return sphere;
}

constexpr double kMargin = 1.15;
// Content smaller than this (in file units) is shown at its own size.
constexpr double kTinyRadius = 1e-9;
// Content whose scaled centre lies farther than this many view radii from the origin is
// moved to it.
constexpr double kFarCentre = 10.0;

}  // namespace

Sphere boundingSphere(const std::vector<nq_Vector>& points) {
  return sphereOf(points, [](const nq_Vector& v) { return v; });
}

Sphere boundingSphere(const nq_IndexFaceSet& mesh) {
  return sphereOf(mesh.getPositionArray(),
                  [](const nq_FVector& v) { return nq_Vector(v.x, v.y, v.z); });
}

Sphere joinSpheres(const Sphere& a, const Sphere& b) {
  const nq_Vector d = b.centre - a.centre;
  const double distance = d.length();
  if (distance + b.radius <= a.radius) return a;
  if (distance + a.radius <= b.radius) return b;
  Sphere joined;
  joined.radius = (distance + a.radius + b.radius) * 0.5;
  joined.centre = a.centre + d * ((joined.radius - a.radius) / distance);
  return joined;
}

StageFit fitStage(const Sphere& content, double viewRadius) {
  StageFit fit;
  if (content.radius > kTinyRadius) fit.scale = viewRadius / content.radius;
  const nq_Vector scaledCentre = content.centre * fit.scale;
  if (scaledCentre.length() > kFarCentre * viewRadius) fit.offset = scaledCentre * -1.0;
  return fit;
}

CameraFrame frameSphere(const Sphere& sphere, double fovy, double aspect,
                        const nq_Vector& direction) {
  CameraFrame frame;
  const double halfY = fovy * 0.5;
  const double halfX = std::atan(std::tan(halfY) * (aspect > 0.0 ? aspect : 1.0));
  const double half = std::min(halfX, halfY);
  const double radius = sphere.radius > kTinyRadius ? sphere.radius : 1.0;
  frame.distance = radius / std::sin(half) * kMargin;
  nq_Vector towards = direction;
  if (towards.length() < kTinyRadius) towards = nq_Vector(0.0, 0.0, 1.0);
  towards = towards * (1.0 / towards.length());
  frame.target = sphere.centre;
  frame.position = sphere.centre + towards * frame.distance;
  frame.nearDistance = frame.distance / 100.0;
  frame.farDistance = frame.distance * 100.0;
  return frame;
}

}  // namespace nqview
