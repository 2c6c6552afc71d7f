#include <nq/solid/Line.h>

nq_Line::nq_Line() : nq_Solid(NQ_OBJ_LINE) {}

nq_Line::nq_Line(const std::vector<nq_Vector>& pairs) : nq_Line() { setLines(pairs); }

nq_Line::~nq_Line() = default;

bool nq_Line::setVertex(int vertexID, const nq_Vector& position) {
  if (isEmpty()) pushLine(nq_Vector(0, 0, 0), nq_Vector(0, 0, 0));
  return setLinePos(vertexID, position);
}
