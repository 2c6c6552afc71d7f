#include <nq/shape/Light.h>

#include <cmath>

namespace {
constexpr double kLightEpsilon = 1e-8;
constexpr double kPi = 3.14159265358979323846;

double zeroBelowEpsilon(double value) { return value < kLightEpsilon ? 0.0 : value; }
}  // namespace

nq_Light::nq_Light(int lightType)
    : nq_Shape(NQ_OBJ_LIGHT), lightType_(lightType), spotCutOff_(kPi / 16.0) {
  setPaletteData(&palette_);
}

nq_Light::~nq_Light() = default;

void nq_Light::setAttenuation(double linear, double quadratic, double constant) {
  attenuation_[0] = zeroBelowEpsilon(linear);
  attenuation_[1] = zeroBelowEpsilon(quadratic);
  attenuation_[2] = zeroBelowEpsilon(constant);
}

double nq_Light::getAttenuation(int index) const {
  return (index >= 0 && index < 3) ? attenuation_[index] : 0.0;
}

void nq_Light::setSpotExponent(double exponent) { spotExponent_ = zeroBelowEpsilon(exponent); }

void nq_Light::setSpotCutOff(double radians) {
  spotCutOff_ = radians > kPi / 2.0 ? kLightEpsilon : zeroBelowEpsilon(radians);
}
