#include <GL/gl.h>

#include <cstring>

#include <nq/image/IFSTexture.h>
#include <nq/render/TextureDraw.h>
#include <nq/shape/IndexFaceSet.h>

static_assert(sizeof(nq_TexCoord) == 2 * sizeof(float),
              "texture coordinates feed glTexCoordPointer");
static_assert(sizeof(nq_FVector) == 3 * sizeof(float), "mesh arrays feed glVertexPointer");

namespace {

// 0 marks an unsupported face type; it cannot be confused with GL_TRIANGLES or GL_QUADS, which are
// both nonzero.
GLenum faceMode(const nq_IndexFaceSet* mesh) {
  if (mesh->getFaceType() == NQ_IF_TRIANGLES) return GL_TRIANGLES;
  if (mesh->getFaceType() == NQ_IF_QUADS) return GL_QUADS;
  return 0;
}

}  // namespace

void nq_TextureDraw::drawIFS(nq_IFSTexture* texture) {
  nq_IndexFaceSet* mesh = texture->getIFS();
  const GLenum mode = faceMode(mesh);
  if (mode == 0) return;
  mesh->updateVertexNormals();
  const std::vector<nq_FVector>& positions = mesh->getPositionArray();
  const std::vector<nq_FVector>& normals = mesh->getVertexNormalArray();
  const std::vector<int>& indices = mesh->getFaceIndexArray();
  const std::vector<nq_TexCoord>& stored = texture->getTexCoordArray();
  // Both draw paths look normals up by vertex number, so a shorter list would be read past its
  // end.
  if (normals.size() < positions.size()) return;

  // Vertices without a coordinate of their own take (0, 0).
  const float* coords = stored.empty() ? nullptr : &stored[0].s;
  // With 4 vertices and 3 stored pairs the scratch holds 8 floats: 6 are copied and the last 2
  // stay 0.
  if (stored.size() < positions.size()) {
    coordScratch_.assign(positions.size() * 2, 0.0f);
    if (!stored.empty()) {
      std::memcpy(coordScratch_.data(), coords, stored.size() * sizeof(nq_TexCoord));
    }
    coords = coordScratch_.data();
  }
  const std::size_t indexCount =
      static_cast<std::size_t>(mesh->getFaceSize()) * mesh->getCornerCount();

  glShadeModel(GL_SMOOTH);
  if (arrayMode_) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, indices.data());
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  } else {
    glBegin(mode);
    for (std::size_t k = 0; k < indexCount; ++k) {
      const int v = indices[k];
      glNormal3fv(&normals[v].x);
      glTexCoord2fv(coords + static_cast<std::size_t>(v) * 2);
      glVertex3fv(&positions[v].x);
    }
    glEnd();
  }
  glShadeModel(GL_FLAT);
}

void nq_TextureDraw::pickIFS(nq_IFSTexture* texture) const {
  const nq_IndexFaceSet* mesh = texture->getIFS();
  if (faceMode(mesh) == 0) return;
  const std::vector<nq_FVector>& positions = mesh->getPositionArray();
  const std::vector<int>& indices = mesh->getFaceIndexArray();
  const int corners = mesh->getCornerCount();
  const int faces = mesh->getFaceSize();
  for (int f = 0; f < faces; ++f) {
    // Face 4 pushes the name 12. OpenGL forbids name stack calls between glBegin and glEnd, so
    // each face needs a glBegin pair of its own.
    glPushName(static_cast<GLuint>(3 * f));
    glBegin(GL_POLYGON);
    for (int c = 0; c < corners; ++c) {
      glVertex3fv(&positions[indices[static_cast<std::size_t>(f) * corners + c]].x);
    }
    glEnd();
    glPopName();
  }
}
