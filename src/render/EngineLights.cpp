#include <GL/gl.h>

#include <nq/shape/Light.h>
#include <nq/model/Model.h>
#include <nq/render/GraphicsEngine.h>
#include <nq/scene/DisplayLink.h>

namespace {
constexpr int kMaxLights = 8;
constexpr double kDegreesPerRadian = 57.29577951308232;

// For GL_POSITION, w 0 means a direction towards an infinitely distant light and w 1 a point.
// GL_SPOT_DIRECTION reads three values, so w has no effect there.
void sendVector(GLenum light, GLenum name, const nq_Vector& v, float w) {
  const GLfloat value[4] = {static_cast<GLfloat>(v.x), static_cast<GLfloat>(v.y),
                            static_cast<GLfloat>(v.z), w};
  glLightfv(light, name, value);
}

void sendAttenuation(GLenum light, const nq_Light& shape) {
  // The shape's attenuation indices run linear, quadratic, constant, unlike OpenGL's usual
  // constant-first order.
  glLightf(light, GL_LINEAR_ATTENUATION, static_cast<GLfloat>(shape.getAttenuation(0)));
  glLightf(light, GL_QUADRATIC_ATTENUATION, static_cast<GLfloat>(shape.getAttenuation(1)));
  glLightf(light, GL_CONSTANT_ATTENUATION, static_cast<GLfloat>(shape.getAttenuation(2)));
}

// Positions and directions are sent while the modelview matrix holds the camera transform, so
// OpenGL stores them in eye space from world coordinates.
void setupLight(GLenum light, const nq_Model& model, const nq_Light& shape) {
  const nq_Material* material = model.getEffectiveMaterial();
  glLightfv(light, GL_AMBIENT, material->getAmbient()->data());
  glLightfv(light, GL_DIFFUSE, material->getDiffuse()->data());
  glLightfv(light, GL_SPECULAR, material->getSpecular()->data());
  switch (shape.getLightType()) {
    case NQ_LIGHT_DIRECTIONAL:
      // Negated because OpenGL wants the direction towards the light, while the model's vector is
      // the way it shines.
      sendVector(light, GL_POSITION, -model.getGlobalVec(), 0.0f);
      break;
    case NQ_LIGHT_POINT:
      sendVector(light, GL_POSITION, model.getGlobalPosition(), 1.0f);
      sendAttenuation(light, shape);
      // 180 means no cone; the slot may still hold the cutoff of an earlier spot light.
      glLightf(light, GL_SPOT_CUTOFF, 180.0f);
      break;
    case NQ_LIGHT_SPOT:
      sendVector(light, GL_POSITION, model.getGlobalPosition(), 1.0f);
      sendVector(light, GL_SPOT_DIRECTION, model.getGlobalVec(), 0.0f);
      sendAttenuation(light, shape);
      glLightf(light, GL_SPOT_EXPONENT, static_cast<GLfloat>(shape.getSpotExponent()));
      glLightf(light, GL_SPOT_CUTOFF,
               static_cast<GLfloat>(shape.getSpotCutOff() * kDegreesPerRadian));
      break;
    default:
      break;
  }
  glEnable(light);
}
}  // namespace

bool nq_GraphicsEngine::setupLights() {
  for (int i = 0; i < kMaxLights; ++i) glDisable(GL_LIGHT0 + i);
  const std::vector<nq_Model*>& lights = display_->getLights();
  if (lights.empty()) return false;
  int slot = 0;
  for (const nq_Model* model : lights) {
    if (slot == kMaxLights) break;
    // The list was sorted when the model joined; its shape may have been swapped since.
    const nq_Shape* shape = model->getShape();
    // A skipped entry takes no slot, so the lights in use stay contiguous.
    if (shape == nullptr || shape->getObjectKind() != NQ_OBJ_LIGHT) continue;
    setupLight(GL_LIGHT0 + slot, *model, static_cast<const nq_Light&>(*shape));
    ++slot;
  }
  return true;
}
