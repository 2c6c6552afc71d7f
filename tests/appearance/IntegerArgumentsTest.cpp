#include <gtest/gtest.h>

#include <nq/appearance/Color.h>
#include <nq/appearance/Fog.h>
#include <nq/appearance/Material.h>
#include <nq/math/Vector.h>

// Setters with float and double forms take integer literals and mixed number types too.
namespace {

void expectColor(const nq_Color& c, double r, double g, double b, double a) {
  EXPECT_DOUBLE_EQ(c.getR(), r);
  EXPECT_DOUBLE_EQ(c.getG(), g);
  EXPECT_DOUBLE_EQ(c.getB(), b);
  EXPECT_DOUBLE_EQ(c.getA(), a);
}

TEST(IntegerArguments, ColoursTakeIntegersAndMixedTypes) {
  expectColor(nq_Color(1, 0, 0), 1, 0, 0, 1);
  expectColor(nq_Color(0, 1, 0, 0), 0, 1, 0, 0);
  expectColor(nq_Color(1, 0.5f, 0.25), 1, 0.5, 0.25, 1);
  nq_Color c;
  EXPECT_TRUE(c.set(0, 0, 1, 1));
  expectColor(c, 0, 0, 1, 1);
  EXPECT_TRUE(c.init(1, 1, 0.5f, 1));
  EXPECT_TRUE(c.setR(0));
  EXPECT_TRUE(c.setA(0));
  expectColor(c, 0, 1, 0.5, 0);
  EXPECT_FALSE(c.setG(2)) << "integers are checked like any other value";
  expectColor(c, 0, 1, 0.5, 0);
}

TEST(IntegerArguments, MaterialsAndFogTakeIntegers) {
  nq_Material m;
  EXPECT_TRUE(m.setDiffuse(1, 0, 0));
  EXPECT_TRUE(m.setAmbient(0, 1, 0));
  EXPECT_TRUE(m.setSpecular(1, 1, 1));
  EXPECT_TRUE(m.setEmission(0, 0, 1));
  expectColor(*m.getDiffuse(), 1, 0, 0, m.getAlpha());
  expectColor(*m.getAmbient(), 0, 1, 0, m.getAlpha());
  expectColor(*m.getSpecular(), 1, 1, 1, m.getAlpha());
  expectColor(*m.getEmission(), 0, 0, 1, m.getAlpha());
  EXPECT_TRUE(m.setAmbDiff(0, 0.5f, 1));
  expectColor(*m.getAmbient(), 0, 0.5, 1, m.getAlpha());
  expectColor(*m.getDiffuse(), 0, 0.5, 1, m.getAlpha());
  nq_Fog fog;
  fog.setFogColor(1, 1, 0, 1);
  expectColor(fog.getFogColor(), 1, 1, 0, 1);
}

TEST(IntegerArguments, VectorsTakeIntegers) {
  const nq_FVector f(1, 2, 3);
  EXPECT_EQ(f.x, 1.0f);
  EXPECT_EQ(f.y, 2.0f);
  EXPECT_EQ(f.z, 3.0f);
  nq_Vector v(1, 0, 0);
  v.set(0, 2, 0);
  EXPECT_EQ(v, nq_Vector(0.0, 2.0, 0.0));
}

}  // namespace
