#include <gtest/gtest.h>

#include <cmath>

#include <nq/shape/Light.h>
#include "support/ErrorCapture.h"

namespace {

TEST(LightTest, DefaultsAndKind) {
  nq_Light light(NQ_LIGHT_DIRECTIONAL);
  EXPECT_EQ(light.getObjectKind(), NQ_OBJ_LIGHT);
  EXPECT_EQ(light.getLightType(), NQ_LIGHT_DIRECTIONAL);
  EXPECT_EQ(light.getAttenuation(0), 0.0);
  EXPECT_EQ(light.getAttenuation(1), 0.0);
  EXPECT_EQ(light.getAttenuation(2), 1.0);
  EXPECT_EQ(light.getSpotExponent(), 0.0);
  EXPECT_DOUBLE_EQ(light.getSpotCutOff(), 0.19634954084936207);
  EXPECT_EQ(light.getMaterialMode(), NQ_MATERIAL_NONE);
  EXPECT_EQ(light.getAttributeData(), nullptr);
}

TEST(LightTest, OwnsAndRegistersItsPalette) {
  nq_Light light(NQ_LIGHT_SPOT);
  EXPECT_EQ(light.getLightType(), NQ_LIGHT_SPOT);
  ASSERT_NE(light.getPaletteData(), nullptr);
  light.pushPalette(nq_Material());
  EXPECT_EQ(light.getPaletteSize(), 1);
  EXPECT_EQ(light.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  nq_Light other(NQ_LIGHT_POINT);
  EXPECT_NE(other.getPaletteData(), light.getPaletteData());
  EXPECT_EQ(other.getPaletteSize(), 0);
}

TEST(LightTest, TypeIsStored) {
  nq_Light light(NQ_LIGHT_DIRECTIONAL);
  light.setLightType(NQ_LIGHT_POINT);
  EXPECT_EQ(light.getLightType(), NQ_LIGHT_POINT);
}

TEST(LightTest, AttenuationClampsSmallValuesToZero) {
  nq_Light light(NQ_LIGHT_POINT);
  light.setAttenuation(-1.0, 0.5, 2.0);
  EXPECT_EQ(light.getAttenuation(0), 0.0);
  EXPECT_EQ(light.getAttenuation(1), 0.5);
  EXPECT_EQ(light.getAttenuation(2), 2.0);
  light.setAttenuation(1e-8, 0.9e-8, -3.0);
  EXPECT_EQ(light.getAttenuation(0), 1e-8);
  EXPECT_EQ(light.getAttenuation(1), 0.0);
  EXPECT_EQ(light.getAttenuation(2), 0.0);
  light.setAttenuation(1.0, 2.0, 3.0);
  EXPECT_EQ(light.getAttenuation(3), 0.0);
  EXPECT_EQ(light.getAttenuation(-1), 0.0);
}

TEST(LightTest, SpotExponentClamp) {
  nq_Light light(NQ_LIGHT_SPOT);
  light.setSpotExponent(-2.0);
  EXPECT_EQ(light.getSpotExponent(), 0.0);
  light.setSpotExponent(5e-9);
  EXPECT_EQ(light.getSpotExponent(), 0.0);
  light.setSpotExponent(12.5);
  EXPECT_EQ(light.getSpotExponent(), 12.5);
}

TEST(LightTest, SpotCutOffClamps) {
  const double halfPi = 1.5707963267948966;
  struct Case {
    double in;
    double stored;
  } cases[] = {{2.0, 1e-8},           {1.5, 1.5},  {-1.0, 0.0}, {halfPi, halfPi},
               {halfPi + 1e-9, 1e-8}, {5e-9, 0.0}, {1e-8, 1e-8}};
  nq_Light light(NQ_LIGHT_SPOT);
  for (const Case& c : cases) {
    light.setSpotCutOff(c.in);
    EXPECT_EQ(light.getSpotCutOff(), c.stored) << c.in;
  }
}

TEST(LightTest, SettersRefuseNaNWithAReportAndKeepTheLight) {
  ErrorCapture capture;
  nq_Light light(NQ_LIGHT_SPOT);
  ASSERT_TRUE(light.setAttenuation(0.1, 0.2, 0.3));
  ASSERT_TRUE(light.setSpotExponent(4.0));
  ASSERT_TRUE(light.setSpotCutOff(0.5));
  EXPECT_TRUE(capture.empty());
  const double nan = std::nan("");
  EXPECT_FALSE(light.setAttenuation(nan, 0.5, 0.5));
  EXPECT_REPORT(capture, "nq_Light", "setAttenuation", 1, "Attenuation Error.");
  EXPECT_FALSE(light.setAttenuation(0.5, nan, 0.5));
  EXPECT_REPORT(capture, "nq_Light", "setAttenuation", 1, "Attenuation Error.");
  EXPECT_FALSE(light.setAttenuation(0.5, 0.5, nan));
  EXPECT_REPORT(capture, "nq_Light", "setAttenuation", 1, "Attenuation Error.");
  EXPECT_FALSE(light.setSpotExponent(nan));
  EXPECT_REPORT(capture, "nq_Light", "setSpotExponent", 1, "Spot Exponent Error.");
  EXPECT_FALSE(light.setSpotCutOff(nan));
  EXPECT_REPORT(capture, "nq_Light", "setSpotCutOff", 1, "Spot Cut Off Error.");
  EXPECT_EQ(light.getAttenuation(0), 0.1);
  EXPECT_EQ(light.getAttenuation(1), 0.2);
  EXPECT_EQ(light.getAttenuation(2), 0.3);
  EXPECT_EQ(light.getSpotExponent(), 4.0);
  EXPECT_EQ(light.getSpotCutOff(), 0.5);
}

}  // namespace
