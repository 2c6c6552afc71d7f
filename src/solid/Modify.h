#pragma once

#include <vector>

#include <nq/solid/Operation.h>

// Modelling built from the Euler operations: point sets, line sets, polygons, removing a vertex
// and contracting an edge inside closed bodies, the primitive solids and their resizers. Without
// a store everything answers null or false and changes nothing.
//
// Primitive layouts (vertex IDs from 1, every face counter-clockwise seen from outside, so loop
// normals point outwards):
// - block: the eight corners (+-x/2, +-y/2, +-z/2), vertex 1 at (x/2, y/2, z/2);
// - circle: centre 1, then 4 * div rim vertices from (r, 0, 0) counter-clockwise in z = 0, one
//   triangle per rim step, facing +z;
// - sphere: pole (0, r, 0), 2 * div - 1 rings of 4 * div vertices, pole (0, -r, 0); triangle
//   caps and quadrilateral bands;
// - prism: bottom centre 1 at the origin, the bottom ring, top centre (0, 0, -h), the top ring;
// - cone: base centre 1 at the origin, apex 2 at (0, 0, -h), the rim in z = 0.
// The resizers read these layouts back (ring sizes from the vertex count, radii from the first
// ring vertex) and move the vertices in place with moveVertex, so the history records them.
class nq_Modify : public nq_Operation {
 public:
  // Drops derived drawing data; the solid shapes add their own caches.
  virtual void clearAllCaches() { clearDrawCache(); }

  // --- Points and lines ------------------------------------------------------------------
  // Clear the shape, then one vertex per position.
  bool makePoints(int count, const nq_Vector* positions);
  bool setPoints(const std::vector<nq_Vector>& positions);
  nq_Vertex* pushPointVertex(const nq_Vector& position);
  // Clear the shape, then one segment per pair: segment i is vertices 2i + 1 (start) and
  // 2i + 2 (end) with edge i + 1. makeLines reads 2 * count positions.
  bool makeLines(int count, const nq_Vector* pairs);
  bool setLines(const std::vector<nq_Vector>& pairs);
  nq_Edge* pushLine(const nq_Vector& start, const nq_Vector& end);
  // Moves both ends of segment lineID (from 0); false when either vertex does not exist.
  bool changeLine(int lineID, const nq_Vector& start, const nq_Vector& end);
  // Moves the start (vertexID 0) or the end (1) of segment lineID.
  bool setLinePos(int lineID, int vertexID, const nq_Vector& position);
  // Segment 0 only; vertexID must be 0 or 1.
  bool setLinePos(int vertexID, const nq_Vector& position);

  // --- Polygons --------------------------------------------------------------------------
  // A polygon through the positions in order (at least 3), its loop following the right-hand
  // rule of that order; with openPath only the chain of edges is made (null is returned).
  // A failure leaves what was made so far.
  nq_Loop* makePolygon(const std::vector<nq_Vector>& positions, bool openPath = false,
                       bool clearFirst = false);
  // Extends the polygon (or open chain) being built by one vertex.
  bool pushPolygonVertex(const nq_Vector& position, bool openPath = false);

  // --- Editing closed bodies -------------------------------------------------------------
  // Removes v with its edges and fills the hole with one loop; null when v does not exist, a
  // neighbour has fewer than 3 edges, or an operation fails.
  nq_Loop* removeVertexInLoop(nq_Vertex* v);
  // Collapses e into one vertex (the origin of its right half when keepRight, else of its left
  // half) placed at position, fanning the hole from the kept vertex. False, without a report,
  // when e is not contractable.
  bool ContractEdge(nq_Edge* e, const nq_Vector& position, bool keepRight);
  // At the midpoint of e's two vertices.
  bool ContractEdge(nq_Edge* e, bool keepRight);

  // --- Primitive solids (closed conversion of the layouts above) --------------------------
  bool makeBlock(double x, double y, double z);
  bool makeCircle(int div, double radius);
  bool makeSphere(int div, double radius);
  bool makePrism(int div, double topRadius, double bottomRadius, double height);
  bool makeCone(int div, double radius, double height);

  // --- Resizers (each does nothing when the shape does not fit its layout) ----------------
  void setBlockSize(double x, double y, double z);
  void setBlockSize(double length, int axis);
  void setBlockScale(double scale, int axis);
  void setBlockScale(double sx, double sy, double sz);
  void setBlockScale(double scale);
  void setCircleRadius(double radius);
  void setCircleScale(double scale);
  void setCircleDivide(int div);
  void setSphereRadius(double radius);
  void setSphereScale(double scale);
  void setSphereDivide(int div);
  void setPrismDivide(int div);
  void setPrismTopRadius(double radius);
  void setPrismBottomRadius(double radius);
  void setPrismHeight(double height);
  void setConeRadius(double radius);
  void setConeHeight(double height);
  void setConeDivide(int div);

 protected:
  // Caches and store emptied.
  void clearShape();
  // Clears the shape and converts the polygons in closed mode; the draw caches are rebuilt.
  bool buildPrimitive(const std::vector<nq_Vector>& positions,
                      const std::vector<std::vector<int>>& faces);

 private:
  bool isBlock() const;
  // Vertex `id`'s position, (0, 0, 0) when it does not exist.
  nq_Vector positionOf(int id) const;
  // Vertices first .. first + count - 1 on a circle of radius r in the plane z.
  void placeRing(int first, int count, double radius, double z);
  void scaleVertices(double sx, double sy, double sz, int firstID);
};
