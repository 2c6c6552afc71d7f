#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nq/appearance/Color.h>
#include "support/ErrorCapture.h"

namespace {

// The comparison is exact, so double arguments pass only when they were narrowed to the same float
// as the literal.
void expectColor(const nq_Color& c, float r, float g, float b, float a) {
  EXPECT_EQ(c.data()[0], r);
  EXPECT_EQ(c.data()[1], g);
  EXPECT_EQ(c.data()[2], b);
  EXPECT_EQ(c.data()[3], a);
}

TEST(ColorTest, ConstructorsAndKind) {
  nq_Color def;
  EXPECT_EQ(def.getObjectKind(), NQ_OBJ_COLOR);
  expectColor(def, 0.2f, 0.2f, 0.2f, 1.0f);
  expectColor(nq_Color(0.1f, 0.2f, 0.3f), 0.1f, 0.2f, 0.3f, 1.0f);
  expectColor(nq_Color(0.1, 0.2, 0.3), 0.1f, 0.2f, 0.3f, 1.0f);
  expectColor(nq_Color(0.1f, 0.2f, 0.3f, 0.4f), 0.1f, 0.2f, 0.3f, 0.4f);
  expectColor(nq_Color(0.1, 0.2, 0.3, 0.4), 0.1f, 0.2f, 0.3f, 0.4f);
  nq_Color copy(nq_Color(0.5, 0.6, 0.7, 0.8));
  expectColor(copy, 0.5f, 0.6f, 0.7f, 0.8f);
  EXPECT_EQ(copy.getObjectKind(), NQ_OBJ_COLOR);
}

TEST(ColorTest, GettersWidenTheStoredFloat) {
  nq_Color c(0.1, 0.2, 0.3, 0.4);
  // 0.1 stored as a float and widened again is about 0.10000000149, so comparing with the plain
  // double 0.1 would fail.
  EXPECT_EQ(c.getR(), static_cast<double>(0.1f));
  EXPECT_EQ(c.getG(), static_cast<double>(0.2f));
  EXPECT_EQ(c.getB(), static_cast<double>(0.3f));
  EXPECT_EQ(c.getA(), static_cast<double>(0.4f));
}

// Values inside the 0.0001 band around [0, 1] are kept exactly as given; the limits are the
// float 0.0001 widened to double, a value at a limit is accepted.
TEST(ColorTest, RangeBoundariesOfEveryComponent) {
  // This is -0.0001f widened to double. It lies slightly above the double -0.0001, so the two
  // cannot be swapped here.
  const double lowLimit = -9.999999747378752e-05;
  struct Case {
    double value;
    bool accepted;
  } cases[] = {
      {0.0, true},           {1.0, true},
      {1.00005, true},       {lowLimit, true},
      {-0.00005, true},      {1.0001, false},
      {-0.000100001, false}, {1.01, false},
      {-0.5, false},         {std::numeric_limits<double>::quiet_NaN(), false},
  };
  // Each value is tried in each of the four positions, so a check that skips one component is
  // noticed. NaN compares false with everything, so init has to reject it although it is neither
  // below the low limit nor above the high one.
  for (const Case& test : cases) {
    for (int component = 0; component < 4; ++component) {
      SCOPED_TRACE(testing::Message() << "value " << test.value << " component " << component);
      ErrorCapture capture;
      // The four starting values differ and are exact in binary, so a swapped or partly stored
      // component shows up in the exact comparison.
      nq_Color c(0.25, 0.5, 0.75, 0.125);
      double v[4] = {0.25, 0.5, 0.75, 0.125};
      v[component] = test.value;
      EXPECT_EQ(c.init(v[0], v[1], v[2], v[3]), test.accepted);
      if (test.accepted) {
        EXPECT_TRUE(capture.empty());
        EXPECT_EQ(c.data()[component], static_cast<float>(test.value));
      } else {
        EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
        expectColor(c, 0.25f, 0.5f, 0.75f, 0.125f);
      }
    }
  }
}

TEST(ColorTest, FloatInitChecksTheSameLimits) {
  ErrorCapture capture;
  nq_Color c;
  // -0.0001f sits exactly on the low limit and 1.00009f just under the high one; 1.0002f below is
  // past it.
  EXPECT_TRUE(c.init(-0.0001f, 1.00009f, 0.0f, 1.0f));
  expectColor(c, -0.0001f, 1.00009f, 0.0f, 1.0f);
  // Only blue is out of range, yet red, green and alpha must keep their old values too.
  EXPECT_FALSE(c.set(0.0f, 0.0f, 1.0002f, 1.0f));
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  expectColor(c, -0.0001f, 1.00009f, 0.0f, 1.0f);
}

TEST(ColorTest, ConstructorWithBadValueKeepsTheDefault) {
  ErrorCapture capture;
  // One bad component discards all four: the result is the default 0.2, 0.2, 0.2, 1.0, not a mix
  // with the zeros given.
  nq_Color c(1.01, 0.0, 0.0, 1.0);
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  expectColor(c, 0.2f, 0.2f, 0.2f, 1.0f);
  nq_Color stored(1.00005, 0.0, 0.0, 1.0);
  // This also relies on EXPECT_REPORT having consumed the earlier report.
  EXPECT_TRUE(capture.empty());
  EXPECT_EQ(stored.data()[0], 1.00005f);
}

TEST(ColorTest, SingleComponentSettersGoThroughInit) {
  ErrorCapture capture;
  nq_Color c(0.1, 0.2, 0.3, 0.4);
  EXPECT_TRUE(c.setR(0.9));
  EXPECT_TRUE(c.setG(0.8f));
  EXPECT_TRUE(c.setB(0.7));
  EXPECT_TRUE(c.setA(0.6f));
  expectColor(c, 0.9f, 0.8f, 0.7f, 0.6f);
  EXPECT_TRUE(capture.empty());

  // The rejected calls alternate between double and float arguments and cover both ends of the
  // range. The final check shows that none of them disturbed the components set above.
  EXPECT_FALSE(c.setR(1.5));
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  EXPECT_FALSE(c.setG(-0.1f));
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  EXPECT_FALSE(c.setB(2.0f));
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  EXPECT_FALSE(c.setA(-1.0));
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  expectColor(c, 0.9f, 0.8f, 0.7f, 0.6f);
}

TEST(ColorTest, AssignmentCopiesAllFour) {
  nq_Color a(0.1, 0.2, 0.3, 0.4);
  nq_Color b;
  b = a;
  expectColor(b, 0.1f, 0.2f, 0.3f, 0.4f);
  b = b;
  expectColor(b, 0.1f, 0.2f, 0.3f, 0.4f);
}

TEST(ColorTest, EqualityUsesTheTolerancePerComponent) {
  const nq_Color base(0.5, 0.5, 0.5, 0.5);
  EXPECT_TRUE(base == nq_Color(0.5, 0.5, 0.5, 0.5));
  for (int component = 0; component < 4; ++component) {
    SCOPED_TRACE(component);
    // Only one component differs at a time, and the two offsets bracket the tolerance between
    // 0.00009 and 0.00011. Floats near 0.5 are about 0.00000006 apart, so rounding cannot move
    // either case across the limit.
    double near[4] = {0.5, 0.5, 0.5, 0.5};
    double far[4] = {0.5, 0.5, 0.5, 0.5};
    near[component] += 0.00009;
    far[component] += 0.00011;
    nq_Color n(near[0], near[1], near[2], near[3]);
    nq_Color f(far[0], far[1], far[2], far[3]);
    EXPECT_TRUE(base == n);
    EXPECT_FALSE(base != n);
    EXPECT_FALSE(base == f);
    EXPECT_TRUE(base != f);
  }
}

}  // namespace
