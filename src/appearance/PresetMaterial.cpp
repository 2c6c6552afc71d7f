#include <nq/appearance/PresetMaterial.h>

// These are modifiable objects, not constants, so a change made through one name is seen wherever
// that preset is used. A new preset needs a definition here and a row in kPresets; without the row
// it would keep the default 0.3 grey ambient, black diffuse and shininess 17.
nq_Material PresetGlossyTeal;
nq_Material PresetMatteGray;
nq_Material PresetCopper;
nq_Material PresetDeepGreen;
nq_Material PresetDeepBlue;
nq_Material PresetBrass;
nq_Material PresetLeafGreen;
nq_Material PresetSand;
nq_Material PresetMauve;
nq_Material PresetSkyBlue;
nq_Material PresetGlossyYellow;
nq_Material PresetGlossyRed;
nq_Material PresetGlossyGreen;
// Its row differs from a default material only in the diffuse colour.
nq_Material PresetRed;
nq_Material PresetPink;
nq_Material PresetDarkRed;
nq_Material PresetOrange;
nq_Material PresetTan;
nq_Material PresetBrown;
nq_Material PresetAmber;
nq_Material PresetCream;
nq_Material PresetOlive;
nq_Material PresetGreen;
nq_Material PresetYellowGreen;
nq_Material PresetCyan;
nq_Material PresetPaleCyan;
nq_Material PresetBlue;
nq_Material PresetLightBlue;
nq_Material PresetDarkGreen;
nq_Material PresetDarkBlue;
nq_Material PresetDarkPurple;
nq_Material PresetViolet;
nq_Material PresetPurple;
nq_Material PresetLavender;
nq_Material PresetLightPink;
nq_Material PresetWhite;
nq_Material PresetLightGray;
nq_Material PresetDarkGray;
// Not fully black: ambient stays at 0.3 and diffuse at 0.04, so ambient light still shows it as
// grey.
nq_Material PresetBlack;
// Zero applies to the three listed colours only; alpha remains 1 and shininess 17.
nq_Material PresetZero;

namespace {

struct PresetValues {
  // Points at the global itself, so filling a row changes the preset in place. It is dereferenced
  // without a check and must not be null.
  nq_Material* material;
  // Red, green, blue; the fourth component comes from the material's alpha.
  float ambient[3];
  float diffuse[3];
  float specular[3];
  // Has to lie within 0 to 128, or setShininess refuses it and the default 17 stays.
  float shininess;
};

// Alpha and emission are not listed: every preset keeps the defaults of nq_Material::init.
const PresetValues kPresets[] = {
    {&PresetGlossyTeal, {0.1f, 0.2f, 0.2f}, {0.0f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}, 60.0f},
    {&PresetMatteGray, {0.2f, 0.2f, 0.2f}, {0.4f, 0.4f, 0.4f}, {0.01f, 0.01f, 0.01f}, 10.0f},
    {&PresetCopper, {0.1f, 0.07f, 0.07f}, {0.44f, 0.17f, 0.1f}, {0.6f, 0.39f, 0.1f}, 16.0f},
    {&PresetDeepGreen, {0.04f, 0.11f, 0.07f}, {0.09f, 0.39f, 0.18f}, {0.08f, 0.67f, 0.1f}, 14.0f},
    {&PresetDeepBlue, {0.01f, 0.03f, 0.21f}, {0.07f, 0.12f, 0.49f}, {0.53f, 0.52f, 0.91f}, 11.0f},
    {&PresetBrass, {0.36f, 0.28f, 0.18f}, {0.56f, 0.52f, 0.29f}, {0.72f, 0.45f, 0.4f}, 33.0f},
    {&PresetLeafGreen, {0.15f, 0.28f, 0.23f}, {0.23f, 0.47f, 0.19f}, {0.37f, 0.68f, 0.28f}, 20.0f},
    {&PresetSand, {0.32f, 0.29f, 0.18f}, {0.64f, 0.61f, 0.5f}, {0.4f, 0.29f, 0.17f}, 15.0f},
    {&PresetMauve, {0.21f, 0.09f, 0.23f}, {0.64f, 0.54f, 0.6f}, {0.4f, 0.26f, 0.37f}, 15.0f},
    {&PresetSkyBlue, {0.01f, 0.22f, 0.4f}, {0.2f, 0.66f, 0.92f}, {0.47f, 0.74f, 0.74f}, 17.0f},
    {&PresetGlossyYellow,
     {0.18f, 0.14f, 0.0f},
     {0.84f, 0.86f, 0.07f},
     {0.92f, 0.82f, 0.49f},
     17.0f},
    {&PresetGlossyRed, {0.14f, 0.0f, 0.0f}, {0.62f, 0.0f, 0.0f}, {1.0f, 0.46f, 0.46f}, 18.0f},
    {&PresetGlossyGreen, {0.0f, 0.1f, 0.0f}, {0.0f, 0.7f, 0.0f}, {0.47f, 0.98f, 0.49f}, 17.0f},
    {&PresetRed, {0.3f, 0.3f, 0.3f}, {0.7f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetPink, {0.6f, 0.2f, 0.3f}, {0.9f, 0.55f, 0.55f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetDarkRed, {0.2f, 0.0f, 0.0f}, {0.4f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetOrange, {0.3f, 0.3f, 0.3f}, {0.8f, 0.3f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetTan, {0.3f, 0.3f, 0.3f}, {0.8f, 0.6f, 0.4f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetBrown, {0.2f, 0.1f, 0.0f}, {0.35f, 0.15f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetAmber, {0.3f, 0.3f, 0.3f}, {0.8f, 0.6f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetCream, {0.3f, 0.3f, 0.3f}, {0.8f, 0.7f, 0.6f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetOlive, {0.3f, 0.3f, 0.3f}, {0.4f, 0.3f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetGreen, {0.3f, 0.3f, 0.3f}, {0.0f, 0.5f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetYellowGreen, {0.3f, 0.3f, 0.3f}, {0.5f, 0.7f, 0.3f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetCyan, {0.3f, 0.3f, 0.3f}, {0.0f, 0.6f, 0.6f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetPaleCyan, {0.3f, 0.3f, 0.3f}, {0.5f, 0.7f, 0.7f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetBlue, {0.3f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.7f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetLightBlue, {0.3f, 0.3f, 0.3f}, {0.4f, 0.4f, 0.9f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetDarkGreen, {0.1f, 0.4f, 0.1f}, {0.0f, 0.2f, 0.0f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetDarkBlue, {0.1f, 0.1f, 0.4f}, {0.0f, 0.0f, 0.25f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetDarkPurple, {0.3f, 0.1f, 0.3f}, {0.3f, 0.0f, 0.3f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetViolet, {0.3f, 0.3f, 0.3f}, {0.4f, 0.0f, 0.8f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetPurple, {0.3f, 0.3f, 0.3f}, {0.7f, 0.0f, 0.7f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetLavender, {0.3f, 0.3f, 0.3f}, {0.5f, 0.4f, 0.9f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetLightPink, {0.5f, 0.3f, 0.4f}, {0.9f, 0.5f, 0.7f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetWhite, {0.3f, 0.3f, 0.3f}, {0.8f, 0.8f, 0.8f}, {0.1f, 0.1f, 0.1f}, 17.0f},
    {&PresetLightGray, {0.3f, 0.3f, 0.3f}, {0.6f, 0.6f, 0.6f}, {0.1f, 0.1f, 0.1f}, 17.0f},
    {&PresetDarkGray, {0.3f, 0.3f, 0.3f}, {0.2f, 0.2f, 0.2f}, {0.1f, 0.1f, 0.1f}, 17.0f},
    {&PresetBlack, {0.3f, 0.3f, 0.3f}, {0.04f, 0.04f, 0.04f}, {0.2f, 0.2f, 0.2f}, 17.0f},
    {&PresetZero, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 17.0f},
};

}  // namespace

// A copy of a preset taken before this call keeps the default values. Setter results are not
// examined: a row value out of range is reported by the setter, and that property stays at what
// init gave it.
void nq_InitPresetMaterials() {
  for (const PresetValues& p : kPresets) {
    nq_Material& m = *p.material;
    // Must come before the row's values, which it would otherwise overwrite. It also restores
    // alpha and emission, for which the table has no columns.
    m.init();
    // For PresetCopper this stores (0.1, 0.07, 0.07, 1), the final 1 being the alpha init has just
    // set.
    m.setAmbient(p.ambient[0], p.ambient[1], p.ambient[2]);
    m.setDiffuse(p.diffuse[0], p.diffuse[1], p.diffuse[2]);
    m.setSpecular(p.specular[0], p.specular[1], p.specular[2]);
    m.setShininess(p.shininess);
  }
}
