#include <nq/render/LineDraw.h>

#include <GL/gl.h>

#include <nq/model/Model.h>
#include <nq/render/DrawMaterial.h>
#include <nq/render/MeshArrays.h>
#include <nq/render/ShapeFamily.h>
#include <nq/render/SolidDraw.h>
#include <nq/shape/IndexFaceSet.h>

void nq_LineDraw::drawLines(nq_Model* model, bool pick) {
  if (model == nullptr) return;
  glDisable(GL_LIGHTING);
  glLineWidth(static_cast<GLfloat>(model->getLineWidth()));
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
    case nq_ShapeFamily::Line:
      if (nq_SolidBase* solid = nq_AsSolid(shape)) nq_DrawSolidEdges(*model, *solid, pick);
      return;
    default:
      return;
  }
}

void nq_LineDraw::pickMesh(const nq_IndexFaceSet& mesh) {
  const nq_FVector* pos = mesh.getPositionArray().data();
  const int* edge = mesh.getEdgeArray().data();
  const int edges = mesh.getEdgeSize();
  // Adds a name level for glLoadName to overwrite; without it the name already on the stack would
  // be replaced.
  glPushName(0);
  for (int i = 0; i < edges; ++i, edge += 2) {
    // Edge 4 gets name 13: dividing by 3 gives back the index, and the remainder 1 marks an edge.
    // Names cannot change inside glBegin, so each edge has its own pair.
    glLoadName(3u * static_cast<GLuint>(i) + 1u);
    glBegin(GL_LINES);
    glVertex3fv(&pos[edge[0]].x);
    glVertex3fv(&pos[edge[1]].x);
    glEnd();
  }
  glPopName();
}

void nq_LineDraw::drawMesh(const nq_Model& model, const nq_IndexFaceSet& mesh) const {
  // Mesh edges carry no materials: per element they take the model's colour.
  switch (nq_ChooseDrawSource(model, mesh)) {
    case nq_DrawSource::None:
      return;
    case nq_DrawSource::ShapeWhole:
      glColor4fv(mesh.getMaterial(0).getAmbient()->data());
      break;
    default:
      glColor4fv(nq_ModelLineColor(model));
      break;
  }
  const std::vector<nq_FVector>& pos = mesh.getPositionArray();
  const std::vector<int>& edges = mesh.getEdgeArray();
  if (arrayMode_) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, pos.data());
    // The count is in indices, two per edge.
    glDrawElements(GL_LINES, static_cast<GLsizei>(edges.size()), GL_UNSIGNED_INT, edges.data());
    glDisableClientState(GL_VERTEX_ARRAY);
    return;
  }
  glBegin(GL_LINES);
  for (int i : edges) glVertex3fv(&pos[i].x);
  glEnd();
}
