#pragma once

#include <vector>

#include <nq/math/Vector.h>

class nq_IndexFaceSet;

namespace nqview {

struct Sphere {
  nq_Vector centre;
  double radius = 0.0;
};

// The sphere about the centre of the points' bounding box through the farthest point; radius 0
// at the origin for no points.
Sphere boundingSphere(const std::vector<nq_Vector>& points);
// The same for a mesh's vertices.
Sphere boundingSphere(const nq_IndexFaceSet& mesh);
// The sphere holding both.
Sphere joinSpheres(const Sphere& a, const Sphere& b);

// How the viewer puts content into its view: world = scale * file position + offset. The mouse
// camera moves in fixed steps (5 units a wheel notch, 10 pixels a unit), so content of any size
// is scaled to a sphere of `viewRadius`. The file's origin stays the world's origin (where the
// guide's axes meet) unless the content lies so far from it that the view would lose it; then
// the content's centre is moved there.
struct StageFit {
  double scale = 1.0;
  nq_Vector offset;
};
StageFit fitStage(const Sphere& content, double viewRadius = 50.0);

// A camera that shows the whole sphere: it looks at the centre along -direction from
// `distance` away, where the sphere fits into the smaller of the two fields of view (fovy in
// radians, aspect = width / height) with a margin; the near and far planes leave room to zoom.
struct CameraFrame {
  nq_Vector position;
  nq_Vector target;
  double distance = 0.0;
  double nearDistance = 1.0;
  double farDistance = 6000.0;
};
CameraFrame frameSphere(const Sphere& sphere, double fovy, double aspect,
                        const nq_Vector& direction = nq_Vector(0.4, 0.3, 1.0));

}  // namespace nqview
