#pragma once

#include <vector>

#include <nq/solid/Solid.h>

// A set of independent line segments held as a solid without loops: segment i (from 0) is
// vertices 2i + 1 (start) and 2i + 2 (end) joined by edge i + 1, as long as it is built with the
// line operations (setLines, pushLine, changeLine, setLinePos, setVertex).
class nq_Line : public nq_Solid {
 public:
  nq_Line();
  // Segments from a flat list of 2n positions.
  explicit nq_Line(const std::vector<nq_Vector>& pairs);
  ~nq_Line() override;

  // Moves the start (0) or end (1) of segment 0, making a segment from the origin to the
  // origin first when the line is empty.
  bool setVertex(int vertexID, const nq_Vector& position);
};
