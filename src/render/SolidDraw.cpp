#include <nq/render/SolidDraw.h>

#include <GL/gl.h>

#include <nq/model/Model.h>
#include <nq/render/DrawMaterial.h>
#include <nq/solid/SolidBase.h>

namespace {

// The material of a solid element in per-element drawing: null when the element is not drawn
// (mode 0), its palette entry when mode 1 names one, else the fallback.
const nq_Material* elementMaterial(const nq_TopologyMaterial& element,
                                   const std::vector<nq_Material>& palette,
                                   const nq_Material* fallback) {
  if (element.getMaterialMode() == 0) return nullptr;
  const int index = element.getMaterialID();
  if (element.getMaterialMode() == 1 && index >= 0 && index < static_cast<int>(palette.size()))
    return &palette[static_cast<size_t>(index)];
  return fallback;
}

// The colour of an unlit solid element (edge or vertex) under a draw source: null when the
// element is not drawn.
class ElementColors {
 public:
  ElementColors(nq_DrawSource source, const nq_SolidBase& solid, const float* modelColor)
      : perElement_(source == nq_DrawSource::PerElement),
        palette_(solid.getMaterialVector()),
        modelColor_(modelColor),
        wholeColor_(source == nq_DrawSource::ShapeWhole ? solid.getMaterial(0).getAmbient()->data()
                                                        : modelColor) {}

  const float* of(const nq_TopologyMaterial& element) const {
    if (!perElement_) return wholeColor_;
    if (element.getMaterialMode() == 0) return nullptr;
    const nq_Material* m = elementMaterial(element, palette_, nullptr);
    return m ? m->getAmbient()->data() : modelColor_;
  }

 private:
  const bool perElement_;
  const std::vector<nq_Material>& palette_;
  const float* const modelColor_;
  const float* const wholeColor_;
};

// Sends a colour only when it differs from the last one sent (by address).
class ColorSwitch {
 public:
  void select(const float* color) {
    if (color == current_) return;
    current_ = color;
    glColor4fv(color);
  }

 private:
  const float* current_ = nullptr;
};

// Keeps one glBegin open across elements that share a primitive and a state that cannot change
// inside glBegin / glEnd (a line width, a point size).
class Batch {
 public:
  ~Batch() { end(); }
  void begin(GLenum mode, float state = 0.0f) {
    if (open_ && mode == mode_ && state == state_) return;
    end();
    mode_ = mode;
    state_ = state;
    open_ = true;
    if (mode == GL_LINES) glLineWidth(state);
    if (mode == GL_POINTS) glPointSize(state);
    glBegin(mode);
  }
  void end() {
    if (!open_) return;
    glEnd();
    open_ = false;
  }

 private:
  GLenum mode_ = 0;
  float state_ = 0.0f;
  bool open_ = false;
};

void vertexAt(const std::vector<nq_FVector>& pos, const nq_Vertex* v) {
  glVertex3fv(&pos[static_cast<size_t>(v->getID() - 1)].x);
}

void sendTriangles(const std::vector<nq_FVector>& pos, const nq_Loop& loop) {
  const std::vector<nq_Vertex*>& vs = loop.getVertexList();
  for (int i : loop.getTriangleList()) vertexAt(pos, vs[static_cast<size_t>(i)]);
}

void sendPolygon(const std::vector<nq_FVector>& pos, const nq_Loop& loop) {
  glBegin(GL_POLYGON);
  nq_Half* const one = loop.getOneHalf();
  for (nq_Half* h = one; h;) {
    vertexAt(pos, h->getVertex());
    h = h->getNext();
    if (h == one) break;
  }
  glEnd();
}

void pickFaces(nq_SolidBase& solid, bool reversed) {
  const std::vector<nq_FVector>& pos = solid.getPositionArray();
  glPushName(0);
  solid.loopList().forEach(reversed, [&](nq_Loop* l) {
    glLoadName(3u * static_cast<GLuint>(l->getID()));
    if (l->getTesselateData()) {
      glBegin(GL_TRIANGLES);
      sendTriangles(pos, *l);
      glEnd();
    } else {
      sendPolygon(pos, *l);
    }
  });
  glPopName();
}

void smoothLoop(const std::vector<nq_FVector>& pos, nq_Loop& loop) {
  glBegin(GL_POLYGON);
  nq_Half* const one = loop.getOneHalf();
  for (nq_Half* h = one; h;) {
    nq_Vertex* v = h->getVertex();
    const nq_Vector* n = v->getNormalPtr();
    if (n && v->isNormalDefined()) {
      glNormal3d(n->x, n->y, n->z);
      vertexAt(pos, v);
    }
    h = h->getNext();
    if (h == one) break;
  }
  glEnd();
}

}  // namespace

void nq_DrawSolidFaces(const nq_Model& model, nq_SolidBase& solid, bool lightsOn, bool pick) {
  solid.ensureLoopList();
  const bool reversed = model.isReverseOrder();
  if (pick) {
    pickFaces(solid, reversed);
    return;
  }
  const nq_DrawSource source = nq_ChooseDrawSource(model, solid);
  if (source == nq_DrawSource::None) return;
  const std::vector<nq_FVector>& pos = solid.getPositionArray();
  const nq_Material& modelMaterial = nq_ModelFaceMaterial(model);
  const std::vector<nq_Material>& palette = solid.getMaterialVector();
  nq_SetFaceLighting(lightsOn);
  const bool perElement = source == nq_DrawSource::PerElement;
  if (!perElement) {
    nq_SendFaceMaterial(source == nq_DrawSource::Model ? modelMaterial : solid.getMaterial(0),
                        lightsOn);
  }
  // Per-element materials are always drawn flat.
  const bool smooth = !perElement && model.isSmoothShading();
  glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
  const nq_Material* current = nullptr;
  Batch batch;
  solid.loopList().forEach(reversed, [&](nq_Loop* l) {
    if (l->getSkip() != 0) return;
    if (perElement) {
      const nq_Material* m = elementMaterial(*l, palette, &modelMaterial);
      if (!m) return;
      if (m != current) nq_SendFaceMaterial(*(current = m), lightsOn);
    }
    if (smooth) {
      smoothLoop(pos, *l);
      return;
    }
    const nq_Vector* n = l->getNormal();
    if (!n) return;
    if (l->getTesselateData()) {
      batch.begin(GL_TRIANGLES);
      glNormal3d(n->x, n->y, n->z);
      sendTriangles(pos, *l);
      return;
    }
    batch.end();
    glNormal3d(n->x, n->y, n->z);
    sendPolygon(pos, *l);
  });
}

void nq_DrawSolidEdges(const nq_Model& model, nq_SolidBase& solid, bool pick) {
  solid.ensureEdgeList();
  const std::vector<nq_FVector>& pos = solid.getPositionArray();
  const bool reversed = model.isReverseOrder();
  if (pick) {
    glPushName(0);
    solid.edgeList().forEach(reversed, [&](nq_Edge* e) {
      glLoadName(3u * static_cast<GLuint>(e->getID()) + 1u);
      glBegin(GL_LINES);
      vertexAt(pos, e->getLeft()->getVertex());
      vertexAt(pos, e->getRight()->getVertex());
      glEnd();
    });
    glPopName();
    return;
  }
  const nq_DrawSource source = nq_ChooseDrawSource(model, solid);
  if (source == nq_DrawSource::None) return;
  const ElementColors colorOf(source, solid, nq_ModelLineColor(model));
  const float modelWidth = static_cast<float>(model.getLineWidth());
  ColorSwitch colors;
  Batch batch;
  solid.edgeList().forEach(reversed, [&](nq_Edge* e) {
    const float* color = colorOf.of(*e);
    if (!color) return;
    const double width = e->getDrawWidth();
    batch.begin(GL_LINES, width >= 0.0 ? static_cast<float>(width) : modelWidth);
    colors.select(color);
    vertexAt(pos, e->getLeft()->getVertex());
    vertexAt(pos, e->getRight()->getVertex());
  });
}

void nq_DrawSolidVertices(const nq_Model& model, nq_SolidBase& solid, bool pick) {
  solid.ensureVertexList();
  const std::vector<nq_FVector>& pos = solid.getPositionArray();
  const bool reversed = model.isReverseOrder();
  if (pick) {
    glPushName(0);
    solid.vertexList().forEach(reversed, [&](nq_Vertex* v) {
      glLoadName(3u * static_cast<GLuint>(v->getID()) + 2u);
      glBegin(GL_POINTS);
      vertexAt(pos, v);
      glEnd();
    });
    glPopName();
    return;
  }
  const nq_DrawSource source = nq_ChooseDrawSource(model, solid);
  if (source == nq_DrawSource::None) return;
  const ElementColors colorOf(source, solid, nq_ModelPointColor(model));
  const float modelSize = static_cast<float>(model.getPointSize());
  ColorSwitch colors;
  Batch batch;
  solid.vertexList().forEach(reversed, [&](nq_Vertex* v) {
    const float* color = colorOf.of(*v);
    if (!color) return;
    const double size = v->getDrawSize();
    batch.begin(GL_POINTS, size >= 0.0 ? static_cast<float>(size) : modelSize);
    colors.select(color);
    vertexAt(pos, v);
  });
}
