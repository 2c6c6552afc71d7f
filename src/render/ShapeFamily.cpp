#include <nq/render/ShapeFamily.h>

#include <nq/shape/IndexFaceSet.h>

nq_IndexFaceSet* nq_AsMesh(nq_Shape* shape) {
  if (shape == nullptr) return nullptr;
  const int kind = shape->getObjectKind();
  // Only the indexed face set is known to carry kind 16; the other mesh kinds are checked, so a
  // shape that merely shares a kind number is never read as a mesh.
  if (kind == NQ_OBJ_INDEX_FACE_SET) return static_cast<nq_IndexFaceSet*>(shape);
  if (nq_GetShapeFamily(kind) != nq_ShapeFamily::Mesh) return nullptr;
  return dynamic_cast<nq_IndexFaceSet*>(shape);
}
