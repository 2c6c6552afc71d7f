#pragma once

#include <functional>
#include <vector>

#include <nq/math/Vector.h>

class nq_IndexFaceSet;
class nq_Loop;
class nq_Solid;
class nq_Vertex;

// The polygons the writers put out, in their common order. A mesh gives its faces in index
// order over its vertices. A solid gives its loops in ID order, each with its vertices in
// cycle order from the loop's one half, over its live vertices in ID order: a vertex's index
// is its rank among them.
class nq_WriterPolygons {
 public:
  struct Polygon {
    const std::vector<int>& corners;  // 0-based vertex indices
    nq_Loop* loop;                    // the solid's loop; null for a mesh face
    int material;                     // the face's or the loop's material ID
  };

  // Exactly one of the two is set.
  nq_WriterPolygons(const nq_IndexFaceSet* mesh, const nq_Solid* solid);

  int vertexCount() const;
  nq_Vector position(int vertex) const;
  // Calls visit for each polygon in order until it returns false. False then, and also for a
  // solid loop whose cycle is broken (it never returns to its one half, or runs through a
  // vertex that is not live).
  bool forEach(const std::function<bool(const Polygon&)>& visit) const;

 private:
  bool forEachFace(const std::function<bool(const Polygon&)>& visit) const;
  bool forEachLoop(const std::function<bool(const Polygon&)>& visit) const;

  const nq_IndexFaceSet* mesh_;
  const nq_Solid* solid_;
  std::vector<const nq_Vertex*> vertices_;  // a solid's live vertices in ID order
  std::vector<int> rankOfSlot_;             // by vertex ID - 1: the rank, -1 for a dead slot
};
