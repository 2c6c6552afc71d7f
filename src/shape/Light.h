#pragma once

#include <nq/appearance/Palette.h>
#include <nq/shape/Shape.h>

enum nq_LightType { NQ_LIGHT_DIRECTIONAL = 0, NQ_LIGHT_POINT = 1, NQ_LIGHT_SPOT = 2 };

// A light is a shape a model carries: the model's placement gives its position and direction,
// the model's material its colours. The light itself holds its type, attenuation and spot
// parameters.
class nq_Light : public nq_Shape {
 public:
  explicit nq_Light(int lightType = NQ_LIGHT_DIRECTIONAL);
  ~nq_Light() override;

  void setLightType(int lightType) { lightType_ = lightType; }
  int getLightType() const { return lightType_; }

  // The setters refuse NaN (reported; the light stays as it was) and answer whether they stored.

  // Values below 1e-8 are stored as 0.
  bool setAttenuation(double linear, double quadratic, double constant);
  // Index 0 linear, 1 quadratic, 2 constant; any other index gives 0.
  double getAttenuation(int index) const;

  bool setSpotExponent(double exponent);
  double getSpotExponent() const { return spotExponent_; }
  // Radians. Above pi/2 the cut-off becomes 1e-8; below 1e-8 it becomes 0.
  bool setSpotCutOff(double radians);
  double getSpotCutOff() const { return spotCutOff_; }

 private:
  int lightType_;
  double attenuation_[3] = {0.0, 0.0, 1.0};
  double spotExponent_ = 0.0;
  double spotCutOff_;
  nq_Palette palette_;
};
