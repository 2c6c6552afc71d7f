#include <nq/render/FaceDraw.h>

#include <GL/gl.h>

#include <nq/model/Model.h>
#include <nq/render/DrawMaterial.h>
#include <nq/render/MeshArrays.h>
#include <nq/render/ShapeFamily.h>
#include <nq/render/SolidDraw.h>
#include <nq/shape/IndexFaceSet.h>

void nq_FaceDraw::drawFaces(nq_Model* model, bool lightsOn, int drawMode, bool pick) {
  if (model == nullptr) return;
  applyCulling(drawMode);
  nq_Shape* shape = model->getShape();
  if (shape == nullptr) return;
  switch (nq_GetShapeFamily(shape->getObjectKind())) {
    case nq_ShapeFamily::Mesh: {
      nq_IndexFaceSet* mesh = nq_AsMesh(shape);
      if (mesh == nullptr) return;
      if (pick) {
        pickMesh(*mesh);
      } else {
        drawMesh(*model, *mesh, lightsOn);
      }
      return;
    }
    case nq_ShapeFamily::Solid:
      if (nq_SolidBase* solid = nq_AsSolid(shape)) {
        nq_DrawSolidFaces(*model, *solid, lightsOn, pick);
      }
      return;
    // Lines and point sets have no faces.
    default:
      return;
  }
}

void nq_FaceDraw::applyCulling(int drawMode) {
  const bool faces = (drawMode & NQ_DRAW_FACES) != 0;
  // Both faces win over back faces when both flags are set.
  if (faces && (drawMode & NQ_DRAW_BOTH_FACES)) {
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    return;
  }
  if (faces && (drawMode & NQ_DRAW_BACK_FACES)) {
    // Back faces are shown by culling the front ones.
    glCullFace(GL_FRONT);
    glPolygonMode(GL_BACK, GL_FILL);
  } else {
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT, GL_FILL);
  }
  glEnable(GL_CULL_FACE);
}

void nq_FaceDraw::pickMesh(const nq_IndexFaceSet& mesh) {
  const int corners = nq_MeshCorners(mesh);
  if (corners == 0) return;
  const nq_FVector* pos = mesh.getPositionArray().data();
  const int* index = mesh.getFaceIndexArray().data();
  const int faces = mesh.getFaceSize();
  // Adds a second name level below the model's name, which glLoadName then overwrites for each
  // face.
  glPushName(0);
  for (int f = 0; f < faces; ++f, index += corners) {
    // The factor 3 marks a loop for collectHits: face 4 gets name 12, and 12 % 3 = 0, 12 / 3 = 4.
    // Names cannot change between glBegin and glEnd, so each face is a polygon of its own.
    glLoadName(3u * static_cast<GLuint>(f));
    glBegin(GL_POLYGON);
    for (int c = 0; c < corners; ++c) glVertex3fv(&pos[index[c]].x);
    glEnd();
  }
  glPopName();
}

void nq_FaceDraw::drawMesh(const nq_Model& model, nq_IndexFaceSet& mesh, bool lightsOn) const {
  if (nq_MeshCorners(mesh) == 0) return;
  const nq_DrawSource source = nq_ChooseDrawSource(model, mesh);
  switch (source) {
    case nq_DrawSource::None:
      return;
    case nq_DrawSource::PerElement:
      drawMeshPerElement(model, mesh, lightsOn);
      return;
    default:
      break;
  }
  // Only Model and ShapeWhole get this far.
  nq_SetFaceLighting(lightsOn);
  nq_SendFaceMaterial(source == nq_DrawSource::Model ? nq_ModelFaceMaterial(model)
                                                     : mesh.getMaterial(0),
                      lightsOn);
  if (model.isSmoothShading()) {
    drawMeshSmooth(mesh);
  } else {
    drawMeshFlat(mesh);
  }
}

void nq_FaceDraw::drawMeshFlat(nq_IndexFaceSet& mesh) {
  glShadeModel(GL_FLAT);
  // Done before the normal pointer is taken, since a pointer fetched earlier would dangle if the
  // update resized the array.
  mesh.updateFaceNormals();
  const int corners = nq_MeshCorners(mesh);
  const nq_FVector* pos = mesh.getPositionArray().data();
  const nq_FVector* normal = mesh.getFaceNormalArray().data();
  const int* index = mesh.getFaceIndexArray().data();
  const int faces = mesh.getFaceSize();
  glBegin(nq_MeshPrimitive(mesh));
  // index advances by one face at a time: with 4 corners, face 2 reads entries 8 to 11.
  for (int f = 0; f < faces; ++f, index += corners) {
    glNormal3fv(&normal[f].x);
    for (int c = 0; c < corners; ++c) glVertex3fv(&pos[index[c]].x);
  }
  glEnd();
}

void nq_FaceDraw::drawMeshSmooth(nq_IndexFaceSet& mesh) const {
  glShadeModel(GL_SMOOTH);
  mesh.updateVertexNormals();
  const std::vector<nq_FVector>& pos = mesh.getPositionArray();
  const std::vector<nq_FVector>& normal = mesh.getVertexNormalArray();
  const std::vector<int>& indices = mesh.getFaceIndexArray();
  if (arrayMode_) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // OpenGL keeps only the addresses and reads the mesh's vectors during glDrawElements. The
    // arrays are disabled afterwards so that later draws do not read through these pointers.
    glVertexPointer(3, GL_FLOAT, 0, pos.data());
    glNormalPointer(GL_FLOAT, 0, normal.data());
    glDrawElements(nq_MeshPrimitive(mesh), static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                   indices.data());
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    return;
  }
  glBegin(nq_MeshPrimitive(mesh));
  for (int i : indices) {
    // Position and normal share one index, so there must be a normal for each position used.
    glNormal3fv(&normal[i].x);
    glVertex3fv(&pos[i].x);
  }
  glEnd();
}

void nq_FaceDraw::drawMeshPerElement(const nq_Model& model, nq_IndexFaceSet& mesh,
                                     bool lightsOn) {
  nq_SetFaceLighting(lightsOn);
  const nq_Material& fallback = nq_ModelFaceMaterial(model);
  // Without face indices each face would select the fallback, so it is sent once and the plain
  // flat path does the rest, even if the model asks for smooth shading.
  if (!mesh.hasElemMaterialID()) {
    nq_SendFaceMaterial(fallback, lightsOn);
    drawMeshFlat(mesh);
    return;
  }
  glShadeModel(GL_FLAT);
  mesh.updateFaceNormals();
  nq_FaceMaterialSwitch materials(mesh.getMaterialVector(), fallback, lightsOn);
  const std::vector<int>& faceMaterial = mesh.getMaterialIndexArray();
  const int materialCount = static_cast<int>(faceMaterial.size());
  const int corners = nq_MeshCorners(mesh);
  const nq_FVector* pos = mesh.getPositionArray().data();
  const nq_FVector* normal = mesh.getFaceNormalArray().data();
  const int* index = mesh.getFaceIndexArray().data();
  const int faces = mesh.getFaceSize();
  glBegin(nq_MeshPrimitive(mesh));
  for (int f = 0; f < faces; ++f, index += corners) {
    // Faces beyond a short index list pass -1 and get the fallback: with 3 entries, that is face 3
    // onwards. Switching inside glBegin works because OpenGL allows glMaterial and glColor there.
    materials.select(f < materialCount ? faceMaterial[f] : -1);
    glNormal3fv(&normal[f].x);
    for (int c = 0; c < corners; ++c) glVertex3fv(&pos[index[c]].x);
  }
  glEnd();
}
