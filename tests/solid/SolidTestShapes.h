#pragma once

#include <nq/solid/Solid.h>

#include "SolidTestUtil.h"

// The centre of a loop's vertices.
inline nq_Vector loopCentre(const nq_Operation& op, const nq_Loop* l) {
  nq_Vector sum(0, 0, 0);
  const std::vector<nq_Vertex*> vs = op.getAllVOnL(l);
  for (const nq_Vertex* v : vs) sum = sum + v->getPosition();
  return sum * (1.0 / static_cast<double>(vs.size()));
}

// Every loop's normal exists and points away from `inside`.
inline bool normalsPointOutward(nq_Operation& op, const nq_Vector& inside) {
  for (nq_Loop* l = op.GetNextL(nullptr); l; l = op.GetNextL(l)) {
    const nq_Vector* n = l->getNormal();
    if (!n || (loopCentre(op, l) - inside) * *n <= 0.0) return false;
  }
  return true;
}

// V - E + F of the store (2 for a closed body of genus 0).
inline int eulerCharacteristic(const nq_Operation& op) {
  return op.GetVNum() - op.GetENum() + op.GetLNum();
}
