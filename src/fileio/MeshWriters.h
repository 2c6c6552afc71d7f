#pragma once

#include <string>
#include <vector>

#include <nq/math/Vector.h>

class nq_IndexFaceSet;
class nq_Material;

// Writers of a shape's polygons as text: each holds the shape it writes (not owned) and writes
// one file, opened "w". A mesh's polygons are its faces in index order. Writers report
// nothing: they return false without a shape, when the file cannot be opened or written.

// DXF: one 3DFACE entity per polygon on layer "layer1", corner k with the codes 1k, 2k, 3k.
// A triangle gets its third corner again as the fourth unless triangleAsThree is set.
class nq_DXFOut {
 public:
  explicit nq_DXFOut(const nq_IndexFaceSet* mesh) : mesh_(mesh) {}
  bool write(const std::string& fileName, bool triangleAsThree = false) const;

 private:
  const nq_IndexFaceSet* mesh_;
};

// ASCII STL: one facet per polygon with its unit normal, the normalised
// (p1 - p0) x (p2 - p1) of its first three corners, and all its corners.
class nq_STLOut {
 public:
  explicit nq_STLOut(const nq_IndexFaceSet* mesh) : mesh_(mesh) {}
  bool write(const std::string& fileName) const;

 private:
  const nq_IndexFaceSet* mesh_;
};

// VRML 2.0: a Transform holding a directional light, examine navigation and one Shape with an
// IndexedFaceSet (points "DEF C", 0-based coordIndex), with the material when one is given.
// splitQuads writes each quadrilateral c0 c1 c2 c3 as the triangles c0 c1 c3 and c3 c1 c2.
// The animated form adds a CoordinateInterpolator "CI" with the key times and, per key, a
// position for every vertex, driven by a looping 5-second TimeSensor "TS".
class nq_VRMLOut {
 public:
  explicit nq_VRMLOut(const nq_IndexFaceSet* mesh) : mesh_(mesh) {}
  bool write(const std::string& fileName, const nq_Material* material = nullptr,
             bool splitQuads = false) const;
  bool write(const std::string& fileName, const std::vector<double>& keyTimes,
             const std::vector<nq_Vector>& keyPositions, const nq_Material* material = nullptr,
             bool splitQuads = false) const;

 private:
  bool writeFile(const std::string& fileName, const std::vector<double>* keyTimes,
                 const std::vector<nq_Vector>* keyPositions, const nq_Material* material,
                 bool splitQuads) const;

  const nq_IndexFaceSet* mesh_;
};
