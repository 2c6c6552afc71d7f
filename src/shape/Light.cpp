#include <nq/shape/Light.h>

#include <cmath>

#include <nq/base/Error.h>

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

bool nq_Light::setAttenuation(double linear, double quadratic, double constant) {
  if (std::isnan(linear) || std::isnan(quadratic) || std::isnan(constant)) {
    nq_ReportError("nq_Light", "setAttenuation", 1, "Attenuation Error.");
    return false;
  }
  attenuation_[0] = zeroBelowEpsilon(linear);
  attenuation_[1] = zeroBelowEpsilon(quadratic);
  attenuation_[2] = zeroBelowEpsilon(constant);
  return true;
}

double nq_Light::getAttenuation(int index) const {
  return (index >= 0 && index < 3) ? attenuation_[index] : 0.0;
}

bool nq_Light::setSpotExponent(double exponent) {
  if (std::isnan(exponent)) {
    nq_ReportError("nq_Light", "setSpotExponent", 1, "Spot Exponent Error.");
    return false;
  }
  spotExponent_ = zeroBelowEpsilon(exponent);
  return true;
}

bool nq_Light::setSpotCutOff(double radians) {
  if (std::isnan(radians)) {
    nq_ReportError("nq_Light", "setSpotCutOff", 1, "Spot Cut Off Error.");
    return false;
  }
  spotCutOff_ = radians > kPi / 2.0 ? kLightEpsilon : zeroBelowEpsilon(radians);
  return true;
}
