#include <nq/render/PointDraw.h>

#include <GL/gl.h>

#include <nq/model/Model.h>
#include <nq/render/DrawMaterial.h>
#include <nq/render/MeshArrays.h>
#include <nq/render/ShapeFamily.h>
#include <nq/render/SolidDraw.h>
#include <nq/shape/IndexFaceSet.h>

void nq_PointDraw::drawPoints(nq_Model* model, bool pick) {
  if (model == nullptr) return;
  glDisable(GL_LIGHTING);
  glPointSize(static_cast<GLfloat>(model->getPointSize()));
  nq_Shape* shape = model->getShape();
  if (shape == nullptr) return;
  switch (nq_GetShapeFamily(shape->getObjectKind())) {
    case nq_ShapeFamily::Mesh: {
      const nq_IndexFaceSet* mesh = nq_AsMesh(shape);
      if (mesh == nullptr) return;
      if (pick) {
        pickMesh(*mesh);
      } else {
        drawMesh(*model, *mesh);
      }
      return;
    }
    case nq_ShapeFamily::Solid:
      if (nq_SolidBase* solid = nq_AsSolid(shape)) nq_DrawSolidVertices(*model, *solid, pick);
      return;
    // Point shapes join here once their class exists.
    default:
      return;
  }
}

void nq_PointDraw::pickMesh(const nq_IndexFaceSet& mesh) {
  const nq_FVector* pos = mesh.getPositionArray().data();
  const int vertices = mesh.getPosSize();
  // Adds a name level for glLoadName to overwrite, so the name already on the stack stays below
  // it.
  glPushName(0);
  for (int i = 0; i < vertices; ++i) {
    // Vertex 4 gets name 14: dividing by 3 gives back the index, and the remainder 2 marks a
    // vertex. The name must be set outside glBegin, hence one pair per point.
    glLoadName(3u * static_cast<GLuint>(i) + 2u);
    glBegin(GL_POINTS);
    glVertex3fv(&pos[i].x);
    glEnd();
  }
  glPopName();
}

void nq_PointDraw::drawMesh(const nq_Model& model, const nq_IndexFaceSet& mesh) const {
  // Mesh vertices carry no materials: per element they take the model's colour.
  switch (nq_ChooseDrawSource(model, mesh)) {
    case nq_DrawSource::None:
      return;
    case nq_DrawSource::ShapeWhole:
      glColor4fv(mesh.getMaterial(0).getAmbient()->data());
      break;
    default:
      glColor4fv(nq_ModelPointColor(model));
      break;
  }
  const std::vector<nq_FVector>& pos = mesh.getPositionArray();
  const GLsizei count = static_cast<GLsizei>(mesh.getPosSize());
  if (arrayMode_) {
    glEnableClientState(GL_VERTEX_ARRAY);
    // Stride 0 means packed positions, which MeshArrays.h asserts at compile time.
    glVertexPointer(3, GL_FLOAT, 0, pos.data());
    glDrawArrays(GL_POINTS, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    return;
  }
  glBegin(GL_POINTS);
  for (GLsizei i = 0; i < count; ++i) glVertex3fv(&pos[i].x);
  glEnd();
}
