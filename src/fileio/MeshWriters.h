#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nq/math/Vector.h>

class nq_IndexFaceSet;
class nq_Material;
class nq_Solid;

// Writers of a shape's polygons as text: each holds the shape it writes (not owned), a mesh or
// a solid, and writes one file, opened "w". A mesh's polygons are its faces in index order; a
// solid's are its loops in ID order, each with its vertices in cycle order from the loop's one
// half, and its vertices are its live vertices in ID order. Writers report nothing: they return
// false without a shape, when the file cannot be opened or written, and for the solid loops
// their format cannot take (what was written up to there stays in the file).
class nq_PolygonWriter {
 public:
  explicit nq_PolygonWriter(std::nullptr_t = nullptr) {}
  explicit nq_PolygonWriter(const nq_IndexFaceSet* mesh) : mesh_(mesh) {}
  explicit nq_PolygonWriter(const nq_Solid* solid) : solid_(solid) {}

 protected:
  bool hasShape() const { return mesh_ || solid_; }

  const nq_IndexFaceSet* mesh_ = nullptr;
  const nq_Solid* solid_ = nullptr;
};

// DXF: one 3DFACE entity per polygon on layer "layer1", corner k with the codes 1k, 2k, 3k.
// A triangle gets its third corner again as the fourth unless triangleAsThree is set. A solid
// loop of other than 3 or 4 corners fails.
class nq_DXFOut : public nq_PolygonWriter {
 public:
  using nq_PolygonWriter::nq_PolygonWriter;
  bool write(const std::string& fileName, bool triangleAsThree = false) const;
};

// ASCII STL: one facet per polygon with its unit normal and all its corners. A mesh face's
// normal is the normalised (p1 - p0) x (p2 - p1) of its first three corners, a solid's the
// loop normal; a loop without a normal fails.
class nq_STLOut : public nq_PolygonWriter {
 public:
  using nq_PolygonWriter::nq_PolygonWriter;
  bool write(const std::string& fileName) const;
};

// VRML 2.0: a Transform holding a directional light, examine navigation and one Shape with an
// IndexedFaceSet (points "DEF C", 0-based coordIndex), with the material when one is given.
// splitQuads writes each quadrilateral c0 c1 c2 c3 as the triangles c0 c1 c3 and c3 c1 c2.
// The animated form adds a CoordinateInterpolator "CI" with the key times and, per key, a
// position for every vertex, driven by a looping 5-second TimeSensor "TS".
class nq_VRMLOut : public nq_PolygonWriter {
 public:
  using nq_PolygonWriter::nq_PolygonWriter;
  bool write(const std::string& fileName, const nq_Material* material = nullptr,
             bool splitQuads = false) const;
  bool write(const std::string& fileName, const std::vector<double>& keyTimes,
             const std::vector<nq_Vector>& keyPositions, const nq_Material* material = nullptr,
             bool splitQuads = false) const;

 private:
  bool writeFile(const std::string& fileName, const std::vector<double>* keyTimes,
                 const std::vector<nq_Vector>* keyPositions, const nq_Material* material,
                 bool splitQuads) const;
};
