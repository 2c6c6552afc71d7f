#pragma once

#include <nq/base/BaseObject.h>
#include <nq/shape/DrawMode.h>

// The groups of shape kinds that models and drawers tell apart: a model takes its default draw
// mode from the family of its shape's kind, and each drawer switches on the family, ignoring
// the ones it does not (yet) know how to draw.
enum class nq_ShapeFamily {
  None,      // nothing the face, line and point drawers draw
  Mesh,      // indexed meshes: faces, edges and vertices from float arrays
  Solid,     // half-edge solids: faces, edges and vertices from the drawing caches
  Line,      // line sets: edges only, drawn as a solid
  PointSet,  // points only
  Texture    // drawn by the texture drawer, never by the face, line and point drawers
};

struct nq_ShapeKindEntry {
  int kind;
  nq_ShapeFamily family;
  int defaultDrawMode;  // what a model draws of a shape of this kind until told otherwise
};

// The one table of drawable shape kinds. The bare numbers are kinds that no class of this
// toolkit carries today but that shapes from elsewhere (file readers, applications) may use;
// they are drawn as the family says. Kinds 8 and 13 are solids shown as wire frames by default.
// Every kind not listed belongs to no family and draws nothing by default.
inline constexpr nq_ShapeKindEntry nq_ShapeKinds[] = {
    {NQ_OBJ_INDEX_FACE_SET, nq_ShapeFamily::Mesh, NQ_DRAW_FACES},
    {10, nq_ShapeFamily::Mesh, NQ_DRAW_FACES},
    {11, nq_ShapeFamily::Mesh, NQ_DRAW_FACES},
    {12, nq_ShapeFamily::Mesh, NQ_DRAW_FACES},
    {14, nq_ShapeFamily::Mesh, NQ_DRAW_FACES},
    {15, nq_ShapeFamily::Mesh, NQ_DRAW_FACES},
    {NQ_OBJ_SOLID, nq_ShapeFamily::Solid, NQ_DRAW_FACES},
    {6, nq_ShapeFamily::Solid, NQ_DRAW_FACES},
    {8, nq_ShapeFamily::Solid, NQ_DRAW_LINES},
    {13, nq_ShapeFamily::Solid, NQ_DRAW_LINES},
    {NQ_OBJ_LINE, nq_ShapeFamily::Line, NQ_DRAW_LINES},
    {NQ_OBJ_POINT_SET, nq_ShapeFamily::PointSet, NQ_DRAW_POINTS},
    {49, nq_ShapeFamily::PointSet, NQ_DRAW_POINTS},
    {NQ_OBJ_RECT_TEXTURE, nq_ShapeFamily::Texture, NQ_DRAW_TEXTURE},
    {NQ_OBJ_TRI_TEXTURE, nq_ShapeFamily::Texture, NQ_DRAW_TEXTURE},
    {NQ_OBJ_MESH_TEXTURE, nq_ShapeFamily::Texture, NQ_DRAW_TEXTURE},
    {NQ_OBJ_IFS_TEXTURE, nq_ShapeFamily::Texture, NQ_DRAW_TEXTURE},
};

constexpr nq_ShapeFamily nq_GetShapeFamily(int kind) {
  for (const nq_ShapeKindEntry& entry : nq_ShapeKinds) {
    if (entry.kind == kind) return entry.family;
  }
  return nq_ShapeFamily::None;
}

constexpr int nq_GetDefaultDrawMode(int kind) {
  for (const nq_ShapeKindEntry& entry : nq_ShapeKinds) {
    if (entry.kind == kind) return entry.defaultDrawMode;
  }
  return NQ_DRAW_NONE;
}
