#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nq/appearance/Material.h>
#include "support/ErrorCapture.h"

namespace {

// Exact comparison works because the parameters are float: a setter given the double 0.3 stores
// the nearest float, and 0.3f here is that same float.
void expectColor(const nq_Color* c, float r, float g, float b, float a) {
  EXPECT_EQ(c->data()[0], r);
  EXPECT_EQ(c->data()[1], g);
  EXPECT_EQ(c->data()[2], b);
  EXPECT_EQ(c->data()[3], a);
}

TEST(MaterialTest, Defaults) {
  nq_Material m;
  EXPECT_EQ(m.getObjectKind(), NQ_OBJ_MATERIAL);
  EXPECT_EQ(m.getAlpha(), 1.0);
  expectColor(m.getAmbient(), 0.3f, 0.3f, 0.3f, 1.0f);
  expectColor(m.getDiffuse(), 0.0f, 0.0f, 0.0f, 1.0f);
  expectColor(m.getEmission(), 0.0f, 0.0f, 0.0f, 1.0f);
  expectColor(m.getSpecular(), 0.2f, 0.2f, 0.2f, 1.0f);
  EXPECT_EQ(m.getShininess(), 17.0);
}

TEST(MaterialTest, DefaultMaterialHoldsTheDefaults) {
  EXPECT_TRUE(DefaultMaterial == nq_Material());
  // Equality allows a small tolerance, so one colour is also compared exactly.
  expectColor(DefaultMaterial.getDiffuse(), 0.0f, 0.0f, 0.0f, 1.0f);
}

TEST(MaterialTest, InitRestoresDefaults) {
  nq_Material m;
  m.setAlpha(0.5);
  m.setAmbient(0.9, 0.9, 0.9);
  m.setDiffuse(0.1, 0.2, 0.3);
  m.setEmission(0.4, 0.4, 0.4);
  m.setSpecular(1.0, 1.0, 1.0);
  m.setShininess(99.0);
  // Alpha, all four colours and shininess have been moved off their defaults by now, so a part
  // that init left alone would show up below.
  m.init();
  EXPECT_TRUE(m == nq_Material());
  expectColor(m.getDiffuse(), 0.0f, 0.0f, 0.0f, 1.0f);
}

// The new alpha replaces the fourth component of each colour while red, green and blue stay:
// ambient goes from (0.3, 0.3, 0.3, 1) to (0.3, 0.3, 0.3, 0.5).
TEST(MaterialTest, SetAlphaRewritesAllFourColours) {
  nq_Material m;
  EXPECT_TRUE(m.setAlpha(0.5));
  EXPECT_EQ(m.getAlpha(), 0.5);
  expectColor(m.getAmbient(), 0.3f, 0.3f, 0.3f, 0.5f);
  expectColor(m.getDiffuse(), 0.0f, 0.0f, 0.0f, 0.5f);
  expectColor(m.getEmission(), 0.0f, 0.0f, 0.0f, 0.5f);
  expectColor(m.getSpecular(), 0.2f, 0.2f, 0.2f, 0.5f);
  EXPECT_TRUE(m.setAlpha(0.25f));
  expectColor(m.getSpecular(), 0.2f, 0.2f, 0.2f, 0.25f);
}

TEST(MaterialTest, AlphaRangeAndRejection) {
  struct Case {
    double value;
    bool accepted;
  } cases[] = {{0.0, true},     {1.0, true},       {1.00005, true}, {-9.999999747378752e-05, true},
               {1.0001, false}, {-0.00011, false}, {1.5, false},    {-1.0, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.value);
    ErrorCapture capture;
    nq_Material m;
    // Starting from 0.75 instead of the default 1 tells a rejected call that keeps the old value
    // apart from one that falls back to the default.
    m.setAlpha(0.75);
    const nq_Material before = m;
    EXPECT_EQ(m.setAlpha(test.value), test.accepted);
    if (test.accepted) {
      EXPECT_TRUE(capture.empty());
      // The value is narrowed to float when stored and widened again when read, so the expected
      // number has to make the same round trip.
      EXPECT_EQ(m.getAlpha(), static_cast<double>(static_cast<float>(test.value)));
      EXPECT_EQ(m.getDiffuse()->data()[3], static_cast<float>(test.value));
    } else {
      EXPECT_REPORT(capture, "nq_Material", "setAlpha", 1, "Alpha Value Error.");
      EXPECT_EQ(m.getAlpha(), 0.75);
      for (const nq_Color* c : {m.getAmbient(), m.getDiffuse(), m.getEmission(), m.getSpecular()})
        EXPECT_EQ(c->data()[3], 0.75f);
      EXPECT_TRUE(m == before);
    }
  }
}

// The same tolerance applies to the range 0 to 128: 128.00005 passes and 128.0002 does not. Each
// case has its own material, so after a rejected value the default 17 must still be there.
TEST(MaterialTest, ShininessRangeAndRejection) {
  struct Case {
    double value;
    bool accepted;
  } cases[] = {{0.0, true},
               {128.0, true},
               {128.00005, true},
               {-0.00005, true},
               {-9.999999747378752e-05, true},
               {128.5, false},
               {128.0002, false},
               {-0.00011, false},
               {-5.0, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.value);
    ErrorCapture capture;
    nq_Material m;
    EXPECT_EQ(m.setShininess(test.value), test.accepted);
    if (test.accepted) {
      EXPECT_TRUE(capture.empty());
      EXPECT_EQ(m.getShininess(), static_cast<double>(static_cast<float>(test.value)));
    } else {
      EXPECT_REPORT(capture, "nq_Material", "setShininess", 1, "Shininess Value Error.");
      EXPECT_EQ(m.getShininess(), 17.0);
    }
  }
  // With float arguments, a rejected value leaves the last accepted one, 64, and does not bring
  // back the default 17.
  ErrorCapture capture;
  nq_Material m;
  EXPECT_TRUE(m.setShininess(64.0f));
  EXPECT_FALSE(m.setShininess(200.0f));
  EXPECT_REPORT(capture, "nq_Material", "setShininess", 1, "Shininess Value Error.");
  EXPECT_EQ(m.getShininess(), 64.0);
}

// An alpha carried by the colour argument is ignored: red with alpha 0.25 is stored with the
// material's own alpha, which is 1 at first and 0.5 after setAlpha.
TEST(MaterialTest, ColourSettersTakeTheMaterialAlpha) {
  nq_Material m;
  EXPECT_TRUE(m.setDiffuse(nq_Color(1.0, 0.0, 0.0, 0.25)));
  expectColor(m.getDiffuse(), 1.0f, 0.0f, 0.0f, 1.0f);

  m.setAlpha(0.5);
  EXPECT_TRUE(m.setAmbient(nq_Color(0.1, 0.2, 0.3, 0.9)));
  EXPECT_TRUE(m.setEmission(0.4f, 0.5f, 0.6f));
  EXPECT_TRUE(m.setSpecular(0.7, 0.8, 0.9));
  EXPECT_TRUE(m.setDiffuse(0.15f, 0.25f, 0.35f));
  expectColor(m.getAmbient(), 0.1f, 0.2f, 0.3f, 0.5f);
  expectColor(m.getEmission(), 0.4f, 0.5f, 0.6f, 0.5f);
  expectColor(m.getSpecular(), 0.7f, 0.8f, 0.9f, 0.5f);
  expectColor(m.getDiffuse(), 0.15f, 0.25f, 0.35f, 0.5f);

  // This second round gives each colour the argument forms it has not had yet, out of nq_Color,
  // float and double. Ambient, emission and specular are set twice here, so the later values are
  // the expected ones.
  EXPECT_TRUE(m.setAmbient(0.11f, 0.12f, 0.13f));
  EXPECT_TRUE(m.setEmission(nq_Color(0.21, 0.22, 0.23)));
  EXPECT_TRUE(m.setSpecular(nq_Color(0.31f, 0.32f, 0.33f)));
  EXPECT_TRUE(m.setDiffuse(0.41, 0.42, 0.43));
  EXPECT_TRUE(m.setAmbient(0.51, 0.52, 0.53));
  EXPECT_TRUE(m.setEmission(0.61, 0.62, 0.63));
  EXPECT_TRUE(m.setSpecular(0.71f, 0.72f, 0.73f));
  expectColor(m.getAmbient(), 0.51f, 0.52f, 0.53f, 0.5f);
  expectColor(m.getEmission(), 0.61f, 0.62f, 0.63f, 0.5f);
  expectColor(m.getSpecular(), 0.71f, 0.72f, 0.73f, 0.5f);
  expectColor(m.getDiffuse(), 0.41f, 0.42f, 0.43f, 0.5f);
}

// The range check happens in the colour and not in the material, so the report names nq_Color and
// init. The material passes the failure on as false. One bad component is enough, be it 1.2 above
// the range or -0.5 below it.
TEST(MaterialTest, OutOfRangeColourLeavesTheSlotUnchanged) {
  ErrorCapture capture;
  nq_Material m;
  EXPECT_FALSE(m.setAmbient(1.2, 0.0, 0.0));
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  EXPECT_FALSE(m.setSpecular(0.0f, -0.5f, 0.0f));
  EXPECT_REPORT(capture, "nq_Color", "init", 1, "Color Value Error,");
  EXPECT_TRUE(m == nq_Material());
}

TEST(MaterialTest, SetAmbDiffSetsBoth) {
  nq_Material m;
  m.setAlpha(0.5);
  EXPECT_TRUE(m.setAmbDiff(nq_Color(0.1, 0.2, 0.3, 1.0)));
  expectColor(m.getAmbient(), 0.1f, 0.2f, 0.3f, 0.5f);
  expectColor(m.getDiffuse(), 0.1f, 0.2f, 0.3f, 0.5f);
  EXPECT_TRUE(m.setAmbDiff(1.0, 1.0, 1.0));
  expectColor(m.getAmbient(), 1.0f, 1.0f, 1.0f, 0.5f);
  expectColor(m.getDiffuse(), 1.0f, 1.0f, 1.0f, 0.5f);
  EXPECT_TRUE(m.setAmbDiff(0.4f, 0.5f, 0.6f));
  expectColor(m.getAmbient(), 0.4f, 0.5f, 0.6f, 0.5f);
  expectColor(m.getDiffuse(), 0.4f, 0.5f, 0.6f, 0.5f);
  // Specular still has its default red, green and blue, so setAmbDiff did not touch it; the 0.5
  // comes from setAlpha.
  expectColor(m.getSpecular(), 0.2f, 0.2f, 0.2f, 0.5f);
}

TEST(MaterialTest, CopyAndAssignmentCopyEverything) {
  nq_Material m;
  m.setAlpha(0.4);
  m.setAmbient(0.1, 0.2, 0.3);
  m.setDiffuse(0.4, 0.5, 0.6);
  m.setEmission(0.7, 0.8, 0.9);
  m.setSpecular(0.9, 0.8, 0.7);
  m.setShininess(42.0);
  nq_Material copy(m);
  // The target starts with the defaults, so the assignment has to overwrite them for the checks
  // below to pass.
  nq_Material assigned;
  assigned = m;
  for (const nq_Material* c : {&copy, &assigned}) {
    EXPECT_EQ(c->getObjectKind(), NQ_OBJ_MATERIAL);
    EXPECT_EQ(c->getAlpha(), m.getAlpha());
    EXPECT_EQ(c->getShininess(), 42.0);
    expectColor(c->getAmbient(), 0.1f, 0.2f, 0.3f, 0.4f);
    expectColor(c->getDiffuse(), 0.4f, 0.5f, 0.6f, 0.4f);
    expectColor(c->getEmission(), 0.7f, 0.8f, 0.9f, 0.4f);
    expectColor(c->getSpecular(), 0.9f, 0.8f, 0.7f, 0.4f);
  }
}

// Parts count as equal when the gap is small: shininess 17.00005 against 17 differs by 0.00005 and
// passes, while 17.0002 differs by 0.0002 and does not.
TEST(MaterialTest, EqualityComparesEveryPartWithTolerance) {
  const nq_Material base;
  nq_Material near;
  near.setShininess(17.00005);
  EXPECT_TRUE(base == near);
  EXPECT_FALSE(base != near);

  nq_Material shiny;
  shiny.setShininess(17.0002);
  nq_Material alpha;
  alpha.setAlpha(0.9998);
  nq_Material amb;
  amb.setAmbient(0.3, 0.3, 0.31);
  nq_Material diff;
  diff.setDiffuse(0.01, 0.0, 0.0);
  nq_Material emis;
  emis.setEmission(0.0, 0.0, 0.01);
  nq_Material spec;
  spec.setSpecular(0.2, 0.21, 0.2);
  // Each of these is one setter call away from base, so a comparison that left out shininess or
  // emission, for instance, would be caught. Both operators are tried because they must stay
  // opposites.
  for (const nq_Material* other : {&shiny, &alpha, &amb, &diff, &emis, &spec}) {
    EXPECT_FALSE(base == *other);
    EXPECT_TRUE(base != *other);
  }
}

TEST(MaterialTest, PrintWritesEightMessageLines) {
  ErrorCapture capture;
  nq_Material().Print();
  EXPECT_TRUE(capture.printsOnly());
  EXPECT_EQ(capture.messages(),
            (std::vector<std::string>{"Mat = {", "\talpha = 1;", "\tamb = (0.3, 0.3, 0.3, 1);",
                                      "\tdiff = (0, 0, 0, 1);", "\tspec = (0.2, 0.2, 0.2, 1);",
                                      "\temis = (0, 0, 0, 1);", "\tshini = 17;", "}"}));
}

TEST(MaterialTest, PrintWithTabsAndTag) {
  ErrorCapture capture;
  nq_Material m;
  m.setAlpha(0.5);
  m.setEmission(0.25, 0.5, 0.75);
  m.setShininess(64.5);
  m.Print(2, "red");
  EXPECT_TRUE(capture.printsOnly());
  EXPECT_EQ(capture.messages(),
            (std::vector<std::string>{
                "\t\tMat[red] = {", "\t\t\talpha = 0.5;", "\t\t\tamb = (0.3, 0.3, 0.3, 0.5);",
                "\t\t\tdiff = (0, 0, 0, 0.5);", "\t\t\tspec = (0.2, 0.2, 0.2, 0.5);",
                "\t\t\temis = (0.25, 0.5, 0.75, 0.5);", "\t\t\tshini = 64.5;", "\t\t}"}));
}

TEST(MaterialTest, PrintOneTabEmptyTag) {
  ErrorCapture capture;
  nq_Material().Print(1, "");
  ASSERT_EQ(capture.count(), 8u);
  // An empty tag prints no brackets, just as when no tag is given.
  EXPECT_EQ(capture.records().front().message, "\tMat = {");
  EXPECT_EQ(capture.records().back().message, "\t}");
}

// The uncut first line would have 2009 characters: 4 for the opening, 2000 for the tag and 5 for
// the rest. The cut affects that line alone, so all eight records still arrive.
TEST(MaterialTest, PrintCutsALineAt1023Characters) {
  ErrorCapture capture;
  nq_Material().Print(0, std::string(2000, 'x'));
  ASSERT_EQ(capture.count(), 8u);
  const std::string& first = capture.records().front().message;
  EXPECT_EQ(first.size(), 1023u);
  EXPECT_EQ(first.substr(0, 5), "Mat[x");
}

}  // namespace
