#include <nq/render/GraphicsEngine.h>

#include <GL/gl.h>

#include <nq/render/FaceDraw.h>
#include <nq/render/LineDraw.h>
#include <nq/render/PointDraw.h>
#include <nq/render/TextureDraw.h>
#include <nq/scene/DisplayLink.h>

namespace {
// Shared by every engine of the process; see getContextCounter.
unsigned int contextCounter = 1;
}  // namespace

unsigned int nq_GraphicsEngine::getContextCounter() { return contextCounter; }

unsigned int nq_GraphicsEngine::setContextCounter(unsigned int value) {
  const unsigned int old = contextCounter;
  contextCounter = value;
  return old;
}

// The counter starts at 1 and only grows: the first initialize makes it 2, a second one or a
// release makes it 3, and from then on this stays true.
bool nq_GraphicsEngine::manyContexts() { return contextCounter > 2; }

nq_GraphicsEngine::nq_GraphicsEngine()
    : pointDraw_(std::make_unique<nq_PointDraw>()),
      lineDraw_(std::make_unique<nq_LineDraw>()),
      faceDraw_(std::make_unique<nq_FaceDraw>()),
      textureDraw_(std::make_unique<nq_TextureDraw>()),
      selectionBuffer_(kSelectionBufferSize, 0u) {}

// Defined here, where the drawer classes are complete, because unique_ptr needs that to delete
// them.
nq_GraphicsEngine::~nq_GraphicsEngine() = default;

void nq_GraphicsEngine::initialize(int width, int height) {
  engineNumber_ = static_cast<int>(contextCounter++);
  lastProjectionCount_ = -1;
  lastDisplayID_ = -1;
  width_ = width;
  height_ = height;
  setArrayMode(true);
  textureDraw_->setBindCache(true);
}

void nq_GraphicsEngine::resize(int width, int height) {
  width_ = width;
  height_ = height;
  resized_ = true;
}

void nq_GraphicsEngine::applyInitialState() {
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_NORMALIZE);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_FLAT);
  // Pushes filled faces slightly back in depth, so edges and points at the same place win the
  // depth test.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  // Rows are tightly packed: five RGB pixels take 15 bytes, where the default alignment of 4 would
  // expect 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPolygonMode(GL_FRONT, GL_FILL);
  glDisable(GL_BLEND);
  glAlphaFunc(GL_GREATER, 0.01f);
  // A new context has no viewport or projection of ours yet, whatever the counter says.
  resized_ = true;
}

void nq_GraphicsEngine::releaseContext() {
  textureDraw_->releaseContext();
  ++contextCounter;
}

void nq_GraphicsEngine::drawFrame(bool pick) {
  if (resized_ || manyContexts()) {
    reproject();
    resized_ = false;
  }
  applySceneParameters(true);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  if (display_ != nullptr) applyCameraTransform(display_->getCamera());
  modelPass(pick, false);
  glPopMatrix();
  glFlush();
}

void nq_GraphicsEngine::drawEye(int eye) {
  // Every eye sets its own viewport and projection below.
  resized_ = false;
  // False leaves the projection alone here, since reproject(eye) sets the one for this eye next.
  applySceneParameters(false);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  reproject(eye);
  glPushMatrix();
  if (display_ != nullptr) {
    const nq_Model* camera = display_->getStereoCamera(eye);
    applyCameraTransform(camera != nullptr ? camera : display_->getCamera());
  }
  modelPass(false, true);
  glPopMatrix();
  glFlush();
}

void nq_GraphicsEngine::selectDrawBuffer(int which) {
  switch (which) {
    case 0:
      glDrawBuffer(GL_BACK_LEFT);
      break;
    case 1:
      glDrawBuffer(GL_BACK_RIGHT);
      break;
    default:
      glDrawBuffer(GL_BACK);
      break;
  }
}

void nq_GraphicsEngine::setArrayMode(bool on) {
  arrayMode_ = on;
  pointDraw_->setArrayMode(on);
  lineDraw_->setArrayMode(on);
  faceDraw_->setArrayMode(on);
  textureDraw_->setArrayMode(on);
}

void nq_GraphicsEngine::setTextureBindCache(bool on) { textureDraw_->setBindCache(on); }

bool nq_GraphicsEngine::getTextureBindCache() const { return textureDraw_->getBindCache(); }

long long nq_GraphicsEngine::getTextureMemory() const { return nq_TextureDraw::getTextureMemory(); }
