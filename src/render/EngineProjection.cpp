#include <GL/gl.h>
#include <GL/glu.h>

#include <nq/appearance/Fog.h>
#include <nq/model/Model.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/scene/DisplayLink.h>
#include <nq/scene/Projection.h>
#include <nq/scene/Scene.h>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
}  // namespace

void nq_GraphicsEngine::reproject(int eye) {
  glViewport(0, 0, width_, height_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  applyProjection(eye);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Looking from the origin along -z with y up is OpenGL's default view, so this leaves the
  // identity.
  gluLookAt(0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 1.0, 0.0);
}

void nq_GraphicsEngine::applyProjection(int eye) {
  if (display_ == nullptr) {
    applyDefaultPerspective();
    return;
  }
  // A negative eye selects the mono projection; other values are passed on as the stereo eye.
  const nq_ProjectBase* projection =
      eye < 0 ? display_->getProjection() : display_->getStereoProjection(eye);
  // Without a projection the matrix stays as the caller left it, which after reproject is the
  // identity.
  if (projection != nullptr) applyProjection(*projection);
}

void nq_GraphicsEngine::applyProjection(const nq_ProjectBase& projection) {
  // A window squeezed to no height still gets a finite projection.
  const double aspect = static_cast<double>(width_) / (height_ > 0 ? height_ : 1);
  // The mode decides the cast, so it must match the object's class. Only the perspective follows
  // the window's aspect; frustum and ortho keep their own bounds and stretch with the window.
  switch (projection.getMode()) {
    case NQ_PROJ_PERSPECTIVE: {
      const auto& p = static_cast<const nq_Perspective&>(projection);
      gluPerspective(p.getFovy() * kDegreesPerRadian, aspect, p.getNear(), p.getFar());
      break;
    }
    case NQ_PROJ_FRUSTUM: {
      const auto& f = static_cast<const nq_Frustum&>(projection);
      glFrustum(f.getLeft(), f.getRight(), f.getBottom(), f.getTop(), f.getNear(), f.getFar());
      break;
    }
    case NQ_PROJ_ORTHO: {
      const auto& o = static_cast<const nq_Ortho&>(projection);
      glOrtho(o.getLeft(), o.getRight(), o.getBottom(), o.getTop(), o.getNear(), o.getFar());
      break;
    }
    default:
      break;
  }
}

void nq_GraphicsEngine::applyDefaultPerspective() {
  const double aspect = static_cast<double>(width_) / (height_ > 0 ? height_ : 1);
  gluPerspective(nq_Perspective::kDefaultFovy * kDegreesPerRadian, aspect,
                 nq_Perspective::kDefaultNear, nq_Perspective::kDefaultFar);
}

// The inverse of the camera's world placement, built from each level's angle and position so
// that the camera's scale never enters.
void nq_GraphicsEngine::applyCameraTransform(const nq_Model* camera) {
  // Runs from the camera up to the root because the inverse of parent * child is the child's
  // inverse times the parent's, and each call multiplies on the right. For a camera without parent
  // at (0, 0, 10) and zero angles, the world origin lands at z = -10, in front of the viewer.
  for (const nq_Model* m = camera; m != nullptr; m = m->getParent()) {
    const nq_Angle& a = m->getAngle();
    const nq_Vector p = m->getPosition();
    glRotated(a.b * kDegreesPerRadian, 0.0, 0.0, 1.0);
    glRotated(-a.p * kDegreesPerRadian, 1.0, 0.0, 0.0);
    glRotated(a.h * kDegreesPerRadian, 0.0, 1.0, 0.0);
    glTranslated(-p.x, -p.y, -p.z);
  }
}

void nq_GraphicsEngine::applySceneParameters(bool reprojectOnChange) {
  if (display_ == nullptr) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    return;
  }
  const bool changed = display_->getDisplayID() != lastDisplayID_ ||
                       display_->getProjectionCount() != lastProjectionCount_;
  if (changed) {
    // Recorded even when reprojectOnChange is false, so such a caller has to reproject itself: the
    // next call sees no change.
    lastDisplayID_ = display_->getDisplayID();
    lastProjectionCount_ = display_->getProjectionCount();
    if (reprojectOnChange) reproject();
  }
  // The cast to nq_Scene below is valid only for this kind.
  if (display_->getObjectKind() != NQ_OBJ_SCENE) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    return;
  }
  auto* scene = static_cast<nq_Scene*>(display_);
  // The change flag is read (and so cleared) even when the fog is sent anyway.
  const bool fogChanged = scene->isFogChanged();
  if (scene->getBlendMode()) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  // A change of display counts too, because OpenGL may still hold the fog of the previous one.
  if (changed || fogChanged) applyFog(*scene);
  const nq_Color background = scene->getBGColor();
  glClearColor(static_cast<float>(background.getR()), static_cast<float>(background.getG()),
               static_cast<float>(background.getB()), 1.0f);
}

void nq_GraphicsEngine::applyFog(nq_Fog& fog) {
  switch (fog.getFogMode()) {
    case nq_Fog::NQ_FOG_OFF:
      glDisable(GL_FOG);
      break;
    case nq_Fog::NQ_FOG_LINEAR:
      glEnable(GL_FOG);
      glFogi(GL_FOG_MODE, GL_LINEAR);
      break;
    default:
      glEnable(GL_FOG);
      glFogi(GL_FOG_MODE, GL_EXP);
      break;
  }
  switch (fog.getFogOption()) {
    case nq_Fog::NQ_FOG_FASTEST:
      glHint(GL_FOG_HINT, GL_FASTEST);
      break;
    case nq_Fog::NQ_FOG_NICEST:
      glHint(GL_FOG_HINT, GL_NICEST);
      break;
    case nq_Fog::NQ_FOG_DONT_CARE:
      glHint(GL_FOG_HINT, GL_DONT_CARE);
      break;
    default:
      break;
  }
  // OpenGL uses the density in exponential mode and start and end in linear mode, so all three can
  // be sent whatever the mode.
  glFogf(GL_FOG_DENSITY, fog.getFogDensity());
  glFogf(GL_FOG_START, fog.getFogStart());
  glFogf(GL_FOG_END, fog.getFogEnd());
  glFogfv(GL_FOG_COLOR, fog.getFogColor().data());
}
