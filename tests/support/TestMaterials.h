#pragma once

#include <nq/appearance/Material.h>

// A material whose ambient (what unlit faces show) and diffuse colours are given; no specular,
// so lit pixels stay predictable.
inline nq_Material makeMaterial(double r, double g, double b, double dr, double dg, double db) {
  nq_Material m;
  m.setAmbient(r, g, b);
  m.setDiffuse(dr, dg, db);
  m.setSpecular(0.0, 0.0, 0.0);
  return m;
}
inline nq_Material makeMaterial(double r, double g, double b) {
  return makeMaterial(r, g, b, r, g, b);
}
