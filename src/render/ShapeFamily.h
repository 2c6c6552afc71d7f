#pragma once

#include <nq/base/BaseObject.h>

class nq_Shape;
class nq_IndexFaceSet;

// The groups of shape kinds the drawers tell apart. Each drawer switches on the family and
// ignores the ones it does not (yet) know how to draw.
enum class nq_ShapeFamily {
  None,      // nothing the face, line and point drawers draw
  Mesh,      // indexed meshes: faces, edges and vertices from float arrays
  Solid,     // half-edge solids: faces, edges and vertices from the drawing caches
  Line,      // line sets: edges only, drawn as a solid
  PointSet,  // points only
  Texture    // drawn by the texture drawer, never by the face, line and point drawers
};

nq_ShapeFamily nq_GetShapeFamily(int kind);

// The mesh behind a shape of the mesh family; null for any other shape.
nq_IndexFaceSet* nq_AsMesh(nq_Shape* shape);
