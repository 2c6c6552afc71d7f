#pragma once

#include <cstddef>
#include <vector>

#include <nq/math/Vector.h>

class nq_DataBase;
class nq_Edge;
class nq_Half;

// Turns indexed polygons (positions and faces as lists of vertex IDs, the first position
// becoming vertex 1) into the half-edge topology of a store. Closed mode shares an edge between
// the two faces that run it in opposite directions and then links the halves no face bounds into
// boundary cycles; open mode gives every face edges of its own, each face's outer halves forming
// one cycle of their own. A conversion that fails reports why and leaves the store empty.
// Short-lived: made on a store, run once.
class nq_IFSetHandle {
 public:
  explicit nq_IFSetHandle(nq_DataBase* store);
  virtual ~nq_IFSetHandle();
  nq_IFSetHandle(const nq_IFSetHandle&) = delete;
  nq_IFSetHandle& operator=(const nq_IFSetHandle&) = delete;

  bool convert(const std::vector<nq_Vector>& positions,
               const std::vector<std::vector<int>>& faces, bool closed);

 private:
  // An edge recorded at the lower-numbered of its two vertices (at most one edge joins two
  // vertices, so the search looks there only): the edge and the vertex at its other end; next
  // links the vertex's records (-1 ends the list).
  struct EdgeAtVertex {
    nq_Edge* edge;
    int other;
    int next;
  };

  bool buildFace(const std::vector<int>& face, bool closed);
  // Adds the half from a to b to the face being built (a shared one in closed mode).
  bool DefineNewEH(int a, int b, bool closed);
  // The edge between a and b, in either direction, or null.
  nq_Edge* findEdge(int a, int b) const;
  void recordEdge(int a, int b, nq_Edge* edge);
  // Links the halves without a loop into cycles, following the one such half that leaves the
  // end of each.
  bool SearchUndefLoop();
  bool fail();

  nq_DataBase* store_;
  std::vector<int> edgeUse_;  // faces that used each edge so far, by edge ID - 1
  std::vector<int> firstEdgeAt_;  // by vertex ID - 1: first record in edgesAt_, -1 for none
  std::vector<EdgeAtVertex> edgesAt_;
  std::vector<nq_Half*> faceHalves_;
  std::vector<nq_Half*> mateHalves_;
  // Halves made in closed mode that no face has taken yet: none left means no boundary.
  std::size_t looplessHalves_ = 0;
};
