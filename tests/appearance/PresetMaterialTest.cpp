#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nq/appearance/PresetMaterial.h>

namespace {

// Rows are filled by position, so the order of the fields is part of the table's meaning: swapping
// ambient and diffuse here would still compile but would check the wrong colours. Alpha and
// emission have no field because the same values, 1 and black, are expected of all presets.
struct PresetRow {
  // Used to label failures; nothing compares it with the object the row points at.
  const char* name;
  // Not owned. It points at the global preset, so values are read when a test runs and not when
  // the table is built.
  nq_Material* material;
  // Held as float so that a literal such as 0.07 rounds to the same value the colour stores, which
  // the exact comparison relies on.
  float ambient[3];
  float diffuse[3];
  float specular[3];
  // The table uses whole numbers here, which float holds exactly, so they compare equal to what
  // getShininess returns.
  float shininess;
};

// Every preset with its ambient, diffuse and specular (red, green, blue) and shininess.
const PresetRow kRows[] = {
    {"PresetGlossyTeal", &PresetGlossyTeal, {0.1, 0.2, 0.2}, {0, 0.5, 0.5}, {0.2, 0.2, 0.2}, 60},
    {"PresetMatteGray", &PresetMatteGray, {0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, {0.01, 0.01, 0.01}, 10},
    {"PresetCopper", &PresetCopper, {0.1, 0.07, 0.07}, {0.44, 0.17, 0.1}, {0.6, 0.39, 0.1}, 16},
    {"PresetDeepGreen",
     &PresetDeepGreen,
     {0.04, 0.11, 0.07},
     {0.09, 0.39, 0.18},
     {0.08, 0.67, 0.1},
     14},
    {"PresetDeepBlue",
     &PresetDeepBlue,
     {0.01, 0.03, 0.21},
     {0.07, 0.12, 0.49},
     {0.53, 0.52, 0.91},
     11},
    {"PresetBrass", &PresetBrass, {0.36, 0.28, 0.18}, {0.56, 0.52, 0.29}, {0.72, 0.45, 0.4}, 33},
    {"PresetLeafGreen",
     &PresetLeafGreen,
     {0.15, 0.28, 0.23},
     {0.23, 0.47, 0.19},
     {0.37, 0.68, 0.28},
     20},
    {"PresetSand", &PresetSand, {0.32, 0.29, 0.18}, {0.64, 0.61, 0.5}, {0.4, 0.29, 0.17}, 15},
    {"PresetMauve", &PresetMauve, {0.21, 0.09, 0.23}, {0.64, 0.54, 0.6}, {0.4, 0.26, 0.37}, 15},
    {"PresetSkyBlue", &PresetSkyBlue, {0.01, 0.22, 0.4}, {0.2, 0.66, 0.92}, {0.47, 0.74, 0.74}, 17},
    {"PresetGlossyYellow",
     &PresetGlossyYellow,
     {0.18, 0.14, 0},
     {0.84, 0.86, 0.07},
     {0.92, 0.82, 0.49},
     17},
    {"PresetGlossyRed", &PresetGlossyRed, {0.14, 0, 0}, {0.62, 0, 0}, {1, 0.46, 0.46}, 18},
    {"PresetGlossyGreen", &PresetGlossyGreen, {0, 0.1, 0}, {0, 0.7, 0}, {0.47, 0.98, 0.49}, 17},
    {"PresetRed", &PresetRed, {0.3, 0.3, 0.3}, {0.7, 0, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetPink", &PresetPink, {0.6, 0.2, 0.3}, {0.9, 0.55, 0.55}, {0.2, 0.2, 0.2}, 17},
    {"PresetDarkRed", &PresetDarkRed, {0.2, 0, 0}, {0.4, 0, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetOrange", &PresetOrange, {0.3, 0.3, 0.3}, {0.8, 0.3, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetTan", &PresetTan, {0.3, 0.3, 0.3}, {0.8, 0.6, 0.4}, {0.2, 0.2, 0.2}, 17},
    {"PresetBrown", &PresetBrown, {0.2, 0.1, 0}, {0.35, 0.15, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetAmber", &PresetAmber, {0.3, 0.3, 0.3}, {0.8, 0.6, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetCream", &PresetCream, {0.3, 0.3, 0.3}, {0.8, 0.7, 0.6}, {0.2, 0.2, 0.2}, 17},
    {"PresetOlive", &PresetOlive, {0.3, 0.3, 0.3}, {0.4, 0.3, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetGreen", &PresetGreen, {0.3, 0.3, 0.3}, {0, 0.5, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetYellowGreen",
     &PresetYellowGreen,
     {0.3, 0.3, 0.3},
     {0.5, 0.7, 0.3},
     {0.2, 0.2, 0.2},
     17},
    {"PresetCyan", &PresetCyan, {0.3, 0.3, 0.3}, {0, 0.6, 0.6}, {0.2, 0.2, 0.2}, 17},
    {"PresetPaleCyan", &PresetPaleCyan, {0.3, 0.3, 0.3}, {0.5, 0.7, 0.7}, {0.2, 0.2, 0.2}, 17},
    {"PresetBlue", &PresetBlue, {0.3, 0.3, 0.3}, {0, 0, 0.7}, {0.2, 0.2, 0.2}, 17},
    {"PresetLightBlue", &PresetLightBlue, {0.3, 0.3, 0.3}, {0.4, 0.4, 0.9}, {0.2, 0.2, 0.2}, 17},
    {"PresetDarkGreen", &PresetDarkGreen, {0.1, 0.4, 0.1}, {0, 0.2, 0}, {0.2, 0.2, 0.2}, 17},
    {"PresetDarkBlue", &PresetDarkBlue, {0.1, 0.1, 0.4}, {0, 0, 0.25}, {0.2, 0.2, 0.2}, 17},
    {"PresetDarkPurple", &PresetDarkPurple, {0.3, 0.1, 0.3}, {0.3, 0, 0.3}, {0.2, 0.2, 0.2}, 17},
    {"PresetViolet", &PresetViolet, {0.3, 0.3, 0.3}, {0.4, 0, 0.8}, {0.2, 0.2, 0.2}, 17},
    {"PresetPurple", &PresetPurple, {0.3, 0.3, 0.3}, {0.7, 0, 0.7}, {0.2, 0.2, 0.2}, 17},
    {"PresetLavender", &PresetLavender, {0.3, 0.3, 0.3}, {0.5, 0.4, 0.9}, {0.2, 0.2, 0.2}, 17},
    {"PresetLightPink", &PresetLightPink, {0.5, 0.3, 0.4}, {0.9, 0.5, 0.7}, {0.2, 0.2, 0.2}, 17},
    {"PresetWhite", &PresetWhite, {0.3, 0.3, 0.3}, {0.8, 0.8, 0.8}, {0.1, 0.1, 0.1}, 17},
    {"PresetLightGray", &PresetLightGray, {0.3, 0.3, 0.3}, {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1}, 17},
    {"PresetDarkGray", &PresetDarkGray, {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2}, {0.1, 0.1, 0.1}, 17},
    {"PresetBlack", &PresetBlack, {0.3, 0.3, 0.3}, {0.04, 0.04, 0.04}, {0.2, 0.2, 0.2}, 17},
    {"PresetZero", &PresetZero, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 17},
};

// The array reference keeps the length of three in the type, so an array of another size does not
// compile, and it also lets a caller pass a braced list of numbers. Alpha is passed separately
// because the rows hold none.
void expectRgbA(const nq_Color* c, const float (&rgb)[3], float a) {
  EXPECT_EQ(c->data()[0], rgb[0]);
  EXPECT_EQ(c->data()[1], rgb[1]);
  EXPECT_EQ(c->data()[2], rgb[2]);
  EXPECT_EQ(c->data()[3], a);
}

// A set of addresses drops repeats, so a row copied without changing its pointer would leave 39
// addresses against 40 rows. Two presets with equal colours would still count as two.
TEST(PresetMaterialTest, FortyDistinctPresets) {
  std::set<const nq_Material*> distinct;
  for (const PresetRow& row : kRows) distinct.insert(row.material);
  EXPECT_EQ(sizeof(kRows) / sizeof(kRows[0]), 40u);
  EXPECT_EQ(distinct.size(), 40u);
  // No row may point at DefaultMaterial, which has to remain an object of its own.
  EXPECT_EQ(distinct.count(&DefaultMaterial), 0u);
}

TEST(PresetMaterialTest, InitGivesEveryPresetItsValues) {
  // Spoil some presets first: initialisation must reset each one completely.
  PresetWhite.setAlpha(0.5);
  // Neither alpha nor emission is in the table, so an initialisation that wrote just the tabled
  // values would leave the 0.5 and this white behind.
  PresetWhite.setEmission(1.0, 1.0, 1.0);
  // The expected 17 is also the default shininess, so this catches an initialisation that skips
  // values equal to the default.
  PresetZero.setShininess(1.0);
  PresetGlossyTeal.setDiffuse(1.0, 1.0, 1.0);
  nq_InitPresetMaterials();
  // The first pass checks recovery from the altered presets, and the second checks them after
  // initialisation has run on presets that were already correct. The call that ends the last pass
  // leaves the globals with their normal values for later tests.
  for (int pass = 0; pass < 2; ++pass) {
    for (const PresetRow& row : kRows) {
      // The comparisons print bare numbers, so the trace is what tells which preset failed.
      SCOPED_TRACE(row.name);
      const nq_Material& m = *row.material;
      EXPECT_EQ(m.getAlpha(), 1.0);
      expectRgbA(m.getAmbient(), row.ambient, 1.0f);
      expectRgbA(m.getDiffuse(), row.diffuse, 1.0f);
      expectRgbA(m.getSpecular(), row.specular, 1.0f);
      expectRgbA(m.getEmission(), {0.0f, 0.0f, 0.0f}, 1.0f);
      EXPECT_EQ(m.getShininess(), row.shininess);
    }
    nq_InitPresetMaterials();  // a second call restores the same values
  }
  // Setting up the presets must not write to DefaultMaterial.
  EXPECT_TRUE(DefaultMaterial == nq_Material());
}

}  // namespace
