#include <GL/gl.h>

#include <nq/model/Model.h>
#include <nq/render/FaceDraw.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/render/LineDraw.h>
#include <nq/render/PointDraw.h>
#include <nq/render/ShapeFamily.h>
#include <nq/render/TextureDraw.h>
#include <nq/scene/DisplayLink.h>
#include <nq/shape/Shape.h>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
}  // namespace

void nq_GraphicsEngine::modelPass(bool pick, bool stereo) {
  if (display_ == nullptr) return;
  const bool lightsOn = setupLights();
  if (pick) pickList_.clear();
  textureDraw_->beginPass();
  for (nq_Model* model : display_->getModels()) drawModel(model, lightsOn, pick);
  const std::vector<nq_Model*>& overlays = display_->getOverlayModels();
  if (overlays.empty()) return;
  if (stereo && !display_->getStereoOverlayMode()) {
    // Overlays shared by both eyes are drawn with the mono view.
    reproject();
    applyCameraTransform(display_->getCamera());
  }
  // Without the depth test overlays cover the scene, and later overlays cover earlier ones.
  glDisable(GL_DEPTH_TEST);
  for (nq_Model* model : overlays) drawModel(model, lightsOn, pick);
  glEnable(GL_DEPTH_TEST);
}

void nq_GraphicsEngine::drawModel(nq_Model* model, bool lightsOn, bool pick) {
  if (pick) {
    if (!model->isPickable()) return;
    // The name is the model's index in pickList_, so it must be loaded before the push: the third
    // model gets name 2, which collectHits looks up again.
    glLoadName(static_cast<GLuint>(pickList_.size()));
    pickList_.push_back(model);
  }
  if (model->getShape() == nullptr) return;
  glPushMatrix();
  applyModelTransform(model);
  model->preDraw();
  drawShape(model, lightsOn, pick);
  model->postDraw();
  glPopMatrix();
}

// Parents first, so the matrix ends up as the model's world placement (scales included).
void nq_GraphicsEngine::applyModelTransform(const nq_Model* model) {
  if (const nq_Model* parent = model->getParent()) applyModelTransform(parent);
  const nq_Vector p = model->getPosition();
  const nq_Angle& a = model->getAngle();
  // OpenGL applies the last call to the vertices first: scale, rotation about z, x and y, then the
  // move to the position. applyCameraTransform inverts the same order and signs, so the two must
  // change together.
  glTranslated(p.x, p.y, p.z);
  glRotated(-a.h * kDegreesPerRadian, 0.0, 1.0, 0.0);
  glRotated(a.p * kDegreesPerRadian, 1.0, 0.0, 0.0);
  glRotated(-a.b * kDegreesPerRadian, 0.0, 0.0, 1.0);
  if (model->isScaled()) {
    const double s = model->getScale();
    glScaled(s * model->getScale(NQ_AXIS_X), s * model->getScale(NQ_AXIS_Y),
             s * model->getScale(NQ_AXIS_Z));
  }
}

void nq_GraphicsEngine::drawShape(nq_Model* model, bool lightsOn, bool pick) {
  if (nq_GetShapeFamily(model->getShape()->getObjectKind()) == nq_ShapeFamily::Texture) {
    drawTextureShape(model, lightsOn, pick);
    return;
  }
  const int mode = model->getDrawMode();
  if (mode == NQ_DRAW_NONE) return;
  if (textureOn_) {
    glDisable(GL_TEXTURE_2D);
    textureOn_ = false;
  }
  if (mode & NQ_DRAW_FACES) faceDraw_->drawFaces(model, lightsOn, mode, pick);
  if (mode & NQ_DRAW_POINTS) pointDraw_->drawPoints(model, pick);
  if (mode & NQ_DRAW_LINES) lineDraw_->drawLines(model, pick);
  // Puts lighting back to the pass's setting, whatever the drawers left.
  if (lightsOn) {
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
}

// The one place where texture shapes leave the engine for their own drawer.
void nq_GraphicsEngine::drawTextureShape(nq_Model* model, bool lightsOn, bool pick) {
  if (!textureOn_) {
    glEnable(GL_TEXTURE_2D);
    textureOn_ = true;
  }
  textureDraw_->drawTexture(model, lightsOn, pick);
}
