#pragma once

#include <GL/gl.h>

#include <type_traits>

#include <nq/math/Vector.h>
#include <nq/shape/IndexFaceSet.h>

// The mesh arrays go to OpenGL as they are: three packed floats per position and normal.
static_assert(sizeof(nq_FVector) == 3 * sizeof(float) && std::is_standard_layout_v<nq_FVector>,
              "nq_FVector must be three packed floats");
static_assert(sizeof(int) == sizeof(GLuint), "mesh indices are sent as GL_UNSIGNED_INT");

// Corners per face of a mesh the drawers can send: 3 or 4, 0 for anything else (nothing drawn).
inline int nq_MeshCorners(const nq_IndexFaceSet& mesh) {
  switch (mesh.getFaceType()) {
    case NQ_IF_TRIANGLES:
      return 3;
    case NQ_IF_QUADS:
      return 4;
    default:
      return 0;
  }
}

inline GLenum nq_MeshPrimitive(const nq_IndexFaceSet& mesh) {
  return mesh.getFaceType() == NQ_IF_QUADS ? GL_QUADS : GL_TRIANGLES;
}
