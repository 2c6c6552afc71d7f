#pragma once

#include <nq/appearance/Material.h>

// Forty ready-made materials. They hold the nq_Material defaults until
// nq_InitPresetMaterials gives them their values; calling it again restores the same values.
extern nq_Material PresetGlossyTeal;
extern nq_Material PresetMatteGray;
extern nq_Material PresetCopper;
extern nq_Material PresetDeepGreen;
extern nq_Material PresetDeepBlue;
extern nq_Material PresetBrass;
extern nq_Material PresetLeafGreen;
extern nq_Material PresetSand;
extern nq_Material PresetMauve;
extern nq_Material PresetSkyBlue;
extern nq_Material PresetGlossyYellow;
extern nq_Material PresetGlossyRed;
extern nq_Material PresetGlossyGreen;
extern nq_Material PresetRed;
extern nq_Material PresetPink;
extern nq_Material PresetDarkRed;
extern nq_Material PresetOrange;
extern nq_Material PresetTan;
extern nq_Material PresetBrown;
extern nq_Material PresetAmber;
extern nq_Material PresetCream;
extern nq_Material PresetOlive;
extern nq_Material PresetGreen;
extern nq_Material PresetYellowGreen;
extern nq_Material PresetCyan;
extern nq_Material PresetPaleCyan;
extern nq_Material PresetBlue;
extern nq_Material PresetLightBlue;
extern nq_Material PresetDarkGreen;
extern nq_Material PresetDarkBlue;
extern nq_Material PresetDarkPurple;
extern nq_Material PresetViolet;
extern nq_Material PresetPurple;
extern nq_Material PresetLavender;
extern nq_Material PresetLightPink;
extern nq_Material PresetWhite;
extern nq_Material PresetLightGray;
extern nq_Material PresetDarkGray;
extern nq_Material PresetBlack;
extern nq_Material PresetZero;

// Has to run before a preset is read for its values. Changes made to the presets in between are
// lost on a repeat call.
void nq_InitPresetMaterials();
