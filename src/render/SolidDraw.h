#pragma once

class nq_Model;
class nq_SolidBase;

// Drawing of the half-edge families (solids, and lines through the edge path) from the solid's
// draw caches, which are rebuilt first where invalid. Elements are walked in list order, or
// backwards for a model with the reverse-order flag. In pick mode each element goes under its
// own selection name: 3 * ID for loops, 3 * ID + 1 for edges, 3 * ID + 2 for vertices.
void nq_DrawSolidFaces(const nq_Model& model, nq_SolidBase& solid, bool lightsOn, bool pick);
void nq_DrawSolidEdges(const nq_Model& model, nq_SolidBase& solid, bool pick);
void nq_DrawSolidVertices(const nq_Model& model, nq_SolidBase& solid, bool pick);
