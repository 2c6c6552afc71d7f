#include <gtest/gtest.h>

#include <nq/appearance/Fog.h>
#include "support/ErrorCapture.h"

namespace {

TEST(FogTest, Defaults) {
  nq_Fog fog;
  EXPECT_EQ(fog.getFogMode(), 3);
  EXPECT_EQ(fog.getFogOption(), 2);
  EXPECT_EQ(fog.getFogStart(), 1.0f);
  EXPECT_EQ(fog.getFogEnd(), 5.0f);
  EXPECT_EQ(fog.getFogDensity(), 0.35f);
  EXPECT_TRUE(fog.getFogColor() == nq_Color(0.5, 0.5, 0.5, 1.0));
  EXPECT_EQ(fog.getFogColor().data()[0], 0.5f);
  EXPECT_EQ(fog.getFogColor().data()[3], 1.0f);
  EXPECT_TRUE(fog.isFogChanged());
  EXPECT_FALSE(fog.isFogChanged());
}

TEST(FogTest, EverySetterStoresAndRaisesTheChangedFlag) {
  nq_Fog fog;
  fog.isFogChanged();

  fog.setFogMode(0);
  EXPECT_EQ(fog.getFogMode(), 0);
  EXPECT_TRUE(fog.isFogChanged());
  EXPECT_FALSE(fog.isFogChanged());

  fog.setFogOption(1);
  EXPECT_EQ(fog.getFogOption(), 1);
  EXPECT_TRUE(fog.isFogChanged());

  fog.setFogStartEnd(-2.5, 40.0);  // stored without checks
  EXPECT_EQ(fog.getFogStart(), -2.5f);
  EXPECT_EQ(fog.getFogEnd(), 40.0f);
  EXPECT_TRUE(fog.isFogChanged());

  fog.setFogDensity(0.1);
  EXPECT_EQ(fog.getFogDensity(), 0.1f);
  EXPECT_TRUE(fog.isFogChanged());

  fog.setFogColor(nq_Color(0.1, 0.2, 0.3, 0.4));
  EXPECT_TRUE(fog.getFogColor() == nq_Color(0.1, 0.2, 0.3, 0.4));
  EXPECT_TRUE(fog.isFogChanged());

  fog.setFogColor(0.4f, 0.3f, 0.2f, 0.1f);
  EXPECT_EQ(fog.getFogColor().data()[0], 0.4f);
  EXPECT_EQ(fog.getFogColor().data()[3], 0.1f);
  EXPECT_TRUE(fog.isFogChanged());

  fog.setFogColor(0.9, 0.8, 0.7, 0.6);
  EXPECT_EQ(fog.getFogColor().data()[2], 0.7f);
  EXPECT_TRUE(fog.isFogChanged());
  EXPECT_FALSE(fog.isFogChanged());
}

TEST(FogTest, OutOfRangeColourIsRejectedByTheColour) {
  ErrorCapture capture;
  nq_Fog fog;
  fog.isFogChanged();
  fog.setFogColor(2.0, 0.0, 0.0, 1.0);
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  EXPECT_TRUE(fog.getFogColor() == nq_Color(0.5, 0.5, 0.5, 1.0));
  EXPECT_TRUE(fog.isFogChanged());
}

}  // namespace
