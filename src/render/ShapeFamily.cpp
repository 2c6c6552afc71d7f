#include <nq/render/ShapeFamily.h>

#include <nq/shape/IndexFaceSet.h>

nq_ShapeFamily nq_GetShapeFamily(int kind) {
  switch (kind) {
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case NQ_OBJ_INDEX_FACE_SET:
      return nq_ShapeFamily::Mesh;
    case 6:
    case 8:
    case 13:
    case NQ_OBJ_SOLID:
      return nq_ShapeFamily::Solid;
    case NQ_OBJ_LINE:
      return nq_ShapeFamily::Line;
    case NQ_OBJ_POINT_SET:
    case 49:
      return nq_ShapeFamily::PointSet;
    case NQ_OBJ_RECT_TEXTURE:
    case NQ_OBJ_TRI_TEXTURE:
    case NQ_OBJ_MESH_TEXTURE:
    case NQ_OBJ_IFS_TEXTURE:
      return nq_ShapeFamily::Texture;
    default:
      return nq_ShapeFamily::None;
  }
}

nq_IndexFaceSet* nq_AsMesh(nq_Shape* shape) {
  if (shape == nullptr) return nullptr;
  const int kind = shape->getObjectKind();
  // Only the indexed face set is known to carry kind 16; the other mesh kinds are checked, so a
  // shape that merely shares a kind number is never read as a mesh.
  if (kind == NQ_OBJ_INDEX_FACE_SET) return static_cast<nq_IndexFaceSet*>(shape);
  if (nq_GetShapeFamily(kind) != nq_ShapeFamily::Mesh) return nullptr;
  return dynamic_cast<nq_IndexFaceSet*>(shape);
}
