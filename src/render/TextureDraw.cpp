#include <nq/render/TextureDraw.h>

#include <GL/gl.h>

#include <nq/appearance/Material.h>
#include <nq/base/Error.h>
#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>
#include <nq/image/RectTexture.h>
#include <nq/image/TriTexture.h>
#include <nq/model/Model.h>
#include <nq/render/TextureRegistry.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

bool isTextureKind(int kind) {
  return kind == NQ_OBJ_RECT_TEXTURE || kind == NQ_OBJ_TRI_TEXTURE ||
         kind == NQ_OBJ_MESH_TEXTURE || kind == NQ_OBJ_IFS_TEXTURE;
}

void applyFaceMaterial(const nq_Material& material, bool lightsOn) {
  if (lightsOn) {
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT, material.getAmbient()->data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.getDiffuse()->data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.getSpecular()->data());
    glMaterialfv(GL_FRONT, GL_EMISSION, material.getEmission()->data());
    glMaterialf(GL_FRONT, GL_SHININESS, static_cast<float>(material.getShininess()));
  } else {
    // Without lights the ambient colour serves as the plain drawing colour.
    glDisable(GL_LIGHTING);
    glColor4fv(material.getAmbient()->data());
  }
}

GLint envMode(int textureMode) {
  if (textureMode == NQ_TEXTURE_REPLACE) return GL_REPLACE;
  if (textureMode == NQ_TEXTURE_DECAL) return GL_DECAL;
  // Any other mode multiplies the texture with the lit or plain colour.
  return GL_MODULATE;
}

// The unit normal of the triangle P, Q, R; false when it is degenerate.
bool triangleNormal(const nq_Vector& p, const nq_Vector& q, const nq_Vector& r, nq_Vector& n) {
  // The cross product follows the order P, Q, R, so swapping two corners turns the normal round.
  // Corners on one line give a zero vector, which cannot be normalised.
  n = (q - p) ^ (r - p);
  return n.normalize();
}

void vertex(const nq_Vector& v) { glVertex3d(v.x, v.y, v.z); }

// Corners of the rectangle in drawing order: (-w/2, -h/2), (w/2, -h/2), (w/2, h/2), (-w/2, h/2).
void rectCorners(const nq_RectTexture* texture, const nq_TexCoord* first,
                 const nq_TexCoord* second) {
  double w = 0.0;
  double h = 0.0;
  texture->getTextureSize(w, h);
  const double x = w / 2.0;
  const double y = h / 2.0;
  // The corners run counter-clockwise seen from +z, which makes that side the front one by
  // OpenGL's default. The two coordinates belong to opposite corners and the other two corners mix
  // them; both pointers are given or both are null, as only first is tested.
  glBegin(GL_QUADS);
  if (first) glTexCoord2f(first->s, first->t);
  glVertex3d(-x, -y, 0.0);
  if (first) glTexCoord2f(second->s, first->t);
  glVertex3d(x, -y, 0.0);
  if (first) glTexCoord2f(second->s, second->t);
  glVertex3d(x, y, 0.0);
  if (first) glTexCoord2f(first->s, second->t);
  glVertex3d(-x, y, 0.0);
  glEnd();
}

}  // namespace

void nq_TextureDraw::drawTexture(nq_Model* model, bool lightsOn, bool pick) {
  if (model == nullptr || (model->getDrawMode() & NQ_DRAW_TEXTURE) == 0) return;
  nq_Shape* shape = model->getShape();
  // The kind must be checked before the static_cast below, which does no check of its own.
  if (shape == nullptr || !isTextureKind(shape->getObjectKind())) return;
  nq_Texture* texture = static_cast<nq_Texture*>(shape);
  if (texture->getImage() == nullptr) return;
  const int kind = shape->getObjectKind();
  double ru = 0.0;
  double rv = 0.0;
  // False stops normal drawing of every kind, but picking of the indexed face set kind goes ahead
  // without it.
  const bool drawable = texture->getBufferScale(ru, rv);
  if (pick) {
    if (kind == NQ_OBJ_IFS_TEXTURE) {
      pickIFS(static_cast<nq_IFSTexture*>(texture));
    } else if (drawable) {
      if (kind == NQ_OBJ_RECT_TEXTURE) pickRect(static_cast<nq_RectTexture*>(texture));
      if (kind == NQ_OBJ_TRI_TEXTURE) pickTri(static_cast<nq_TriTexture*>(texture));
      if (kind == NQ_OBJ_MESH_TEXTURE) pickMesh(static_cast<nq_MeshTexture*>(texture));
    }
    return;
  }
  if (!drawable || !applyMaterial(model, texture, lightsOn)) return;
  bindTexture(texture);
  // The name is read from the image only after bindTexture, which may have uploaded it.
  model->textureBound(texture->getImage()->getTexID());
  switch (kind) {
    case NQ_OBJ_RECT_TEXTURE:
      drawRect(static_cast<nq_RectTexture*>(texture));
      break;
    case NQ_OBJ_TRI_TEXTURE:
      drawTri(static_cast<nq_TriTexture*>(texture));
      break;
    case NQ_OBJ_MESH_TEXTURE:
      drawMesh(static_cast<nq_MeshTexture*>(texture));
      break;
    default:
      drawIFS(static_cast<nq_IFSTexture*>(texture));
      break;
  }
  // Sets lighting to what the caller asked for, whatever state the drawing above left.
  if (lightsOn) {
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
}

bool nq_TextureDraw::applyMaterial(const nq_Model* model, const nq_Texture* texture,
                                   bool lightsOn) const {
  const int mode = texture->getMaterialMode();
  if (mode == NQ_MATERIAL_NONE) return false;
  const nq_Material* material = nullptr;
  // An ID of -1 means the texture has no material of its own, so the model's effective material is
  // used, and DefaultMaterial when there is none.
  if (mode == NQ_MATERIAL_WHOLE && texture->getMaterialID() != -1) {
    material = &texture->getMaterial(texture->getMaterialID());
  } else {
    material = model->getEffectiveMaterial();
  }
  if (material == nullptr) material = &DefaultMaterial;
  applyFaceMaterial(*material, lightsOn);
  return true;
}

void nq_TextureDraw::bindTexture(const nq_Texture* texture) {
  nq_Image* image = texture->getImage();
  // OpenGL does not know the name if the image was not uploaded yet or its context is gone, so it
  // is uploaded in full; a known texture is refreshed only when the image asks for it.
  if (!glIsTexture(image->getTexID())) {
    nq_TextureRegistry::upload(image, texture->getTexRendMode());
  } else if (image->getUpdate()) {
    nq_TextureRegistry::update(image);
  }
  // Read after the upload, so that a name assigned there is the one compared and bound.
  const unsigned int name = image->getTexID();
  if (!bindCache_ || name != lastBound_) {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode(texture->getTextureMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, name);
  }
  lastBound_ = name;
}

void nq_TextureDraw::releaseContext() {
  nq_TextureRegistry::releaseAll();
  // 0 is not a name OpenGL generates for a texture, so the next real texture cannot match it and
  // is bound.
  lastBound_ = 0;
}

long long nq_TextureDraw::getTextureMemory() { return nq_TextureRegistry::getMemory(); }

void nq_TextureDraw::drawRect(const nq_RectTexture* texture) const {
  nq_TexCoord first;
  nq_TexCoord second;
  texture->getDrawCoord(first, second);
  // The rectangle lies in the plane z = 0, so one constant normal serves all four corners.
  glNormal3f(0.0f, 0.0f, 1.0f);
  rectCorners(texture, &first, &second);
}

void nq_TextureDraw::drawTri(const nq_TriTexture* texture) const {
  const nq_Vector p = texture->getVertexPos(0);
  const nq_Vector q = texture->getVertexPos(1);
  const nq_Vector r = texture->getVertexPos(2);
  nq_Vector n;
  // Tested before glBegin, so that the early return leaves no primitive open.
  if (!triangleNormal(p, q, r, n)) {
    nq_ReportError("nq_Window", "DrawTriTextureObj", 1, "Triangle Normal Vector Error.");
    return;
  }
  double ru = 0.0;
  double rv = 0.0;
  texture->getBufferScale(ru, rv);
  glBegin(GL_TRIANGLES);
  glNormal3d(n.x, n.y, n.z);
  for (int i = 0; i < 3; ++i) {
    const nq_TexCoord c = texture->getTextureCoord(i);
    // The scale turns the texture's own coordinates into those sent: with ru = 0.75, s = 0.5 goes
    // out as 0.375.
    glTexCoord2d(c.s * ru, c.t * rv);
    vertex(texture->getVertexPos(i));
  }
  glEnd();
}

void nq_TextureDraw::drawMesh(const nq_MeshTexture* texture) const {
  const std::vector<nq_Vector>& positions = texture->getPositionArray();
  const std::vector<nq_TexCoord>& coords = texture->getTexCoordArray();
  double ru = 0.0;
  double rv = 0.0;
  texture->getBufferScale(ru, rv);
  const std::size_t count = static_cast<std::size_t>(texture->getTriNum());
  glBegin(GL_TRIANGLES);
  for (std::size_t t = 0; t < count; ++t) {
    // Triangles share no corners: triangle 2 uses entries 6, 7 and 8 of both arrays, which must
    // hold at least three entries per triangle.
    const std::size_t first = t * 3;
    nq_Vector n;
    if (!triangleNormal(positions[first], positions[first + 1], positions[first + 2], n)) {
      nq_ReportError("nq_Window", "DrawMeshTextureObj", 1, "Normal Vector Error.");
      // A degenerate triangle is left out alone; the rest of the mesh is still drawn.
      continue;
    }
    glNormal3d(n.x, n.y, n.z);
    for (std::size_t i = first; i < first + 3; ++i) {
      glTexCoord2d(coords[i].s * ru, coords[i].t * rv);
      vertex(positions[i]);
    }
  }
  glEnd();
}

void nq_TextureDraw::pickRect(const nq_RectTexture* texture) const {
  // The whole rectangle counts as face 0, whose name is 3 * 0.
  glPushName(0);
  rectCorners(texture, nullptr, nullptr);
  glPopName();
}

void nq_TextureDraw::pickTri(const nq_TriTexture* texture) const {
  glPushName(0);
  glBegin(GL_TRIANGLES);
  // No normal is sent for picking, so the degenerate test of drawTri is not needed.
  for (int i = 0; i < 3; ++i) vertex(texture->getVertexPos(i));
  glEnd();
  glPopName();
}

void nq_TextureDraw::pickMesh(const nq_MeshTexture* texture) const {
  const std::vector<nq_Vector>& positions = texture->getPositionArray();
  const int count = texture->getTriNum();
  for (int t = 0; t < count; ++t) {
    // Triangle 4 gets name 12, a multiple of 3 as for faces. The name stack cannot change inside
    // glBegin, so each triangle is a primitive of its own.
    glPushName(static_cast<GLuint>(3 * t));
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i) vertex(positions[static_cast<std::size_t>(t) * 3 + i]);
    glEnd();
    glPopName();
  }
}
