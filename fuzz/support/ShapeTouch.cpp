#include "support/ShapeTouch.h"

#include <cstddef>
#include <vector>

#include <nq/appearance/Palette.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/DataBase.h>
#include <nq/solid/Reference.h>

namespace nq_fuzz {

namespace {

// Where the sums go, so that the reads cannot be optimised away.
volatile double shapeSink = 0;

double sum(const std::vector<nq_FVector>& values, std::size_t count) {
  if (values.size() < count) __builtin_trap();
  double total = 0;
  for (std::size_t i = 0; i < count; ++i) total += values[i].x + values[i].y + values[i].z;
  return total;
}

void checkIndices(const std::vector<int>& indices, std::size_t count, int limit) {
  if (indices.size() < count) __builtin_trap();
  for (std::size_t i = 0; i < count; ++i) {
    if (indices[i] < 0 || indices[i] >= limit) __builtin_trap();
  }
}

}  // namespace

void touchPalette(const nq_Palette& palette) {
  double total = 0;
  for (int i = 0; i < palette.getSize(); ++i) {
    const nq_Material& m = palette.getMaterial(i);
    total += m.getAlpha() + m.getShininess() + m.getAmbient()->getR() + m.getDiffuse()->getG() +
             m.getSpecular()->getB() + m.getEmission()->getA();
  }
  shapeSink = shapeSink + total;
}

void touchMesh(nq_IndexFaceSet& mesh) {
  const int vertices = mesh.getPosSize();
  const int faces = mesh.getFaceSize();
  const std::size_t corners = static_cast<std::size_t>(mesh.getCornerCount());
  mesh.updateNormals();
  mesh.updateVertexNormals();
  double total = sum(mesh.getPositionArray(), static_cast<std::size_t>(vertices));
  checkIndices(mesh.getFaceIndexArray(), static_cast<std::size_t>(faces) * corners, vertices);
  total += sum(mesh.getFaceNormalArray(), static_cast<std::size_t>(faces));
  total += sum(mesh.getVertexNormalArray(), static_cast<std::size_t>(vertices));
  checkIndices(mesh.getEdgeArray(), static_cast<std::size_t>(mesh.getEdgeSize()) * 2, vertices);
  for (int f = 0; f < faces; ++f) {
    if (mesh.getFaceData(f).size() != corners) __builtin_trap();
    total += mesh.getElemMaterialID(f);
  }
  if (mesh.hasElemMaterialID()) {
    if (mesh.getMaterialIndexArray().size() < static_cast<std::size_t>(faces)) __builtin_trap();
  }
  if (const nq_Palette* palette = mesh.getPaletteData()) touchPalette(*palette);
  shapeSink = shapeSink + total;
}

void touchStore(nq_DataBase& store) {
  double total = 0;
  for (nq_Vertex* v = store.GetNextV(nullptr); v; v = store.GetNextV(v)) {
    total += v->getPosition().x + v->getDrawSize();
    if (v->getOneHalf() && !store.ExistHalf(v->getOneHalf())) total += 1;
  }
  for (nq_Half* h = store.GetNextH(nullptr); h; h = store.GetNextH(h)) {
    total += store.ExistHalf(h->getNext()) + store.ExistHalf(h->getPrev()) +
             store.ExistEdge(h->getEdge()) + store.ExistLoop(h->getLoop()) +
             store.ExistVertex(h->getVertex());
  }
  for (nq_Edge* e = store.GetNextE(nullptr); e; e = store.GetNextE(e)) {
    total += e->getDrawWidth() + store.ExistHalf(e->getLeft()) + store.ExistHalf(e->getRight());
  }
  const bool consistent = store.Check();
  nq_ReferenceL3 reference;
  for (nq_Loop* l = store.GetNextL(nullptr); l; l = store.GetNextL(l)) {
    total += static_cast<double>(l->getMaterialID()) + store.ExistHalf(l->getOneHalf());
    if (!consistent) continue;
    total += static_cast<double>(reference.getAllHOnL(l).size());
    if (l->getTesselateData()) {
      const std::vector<int>& triangles = l->getTriangleList();
      checkIndices(triangles, triangles.size(), static_cast<int>(l->getVertexList().size()));
      for (const nq_Vertex* corner : l->getVertexList()) total += corner->getPosition().y;
    }
  }
  if (consistent) {
    for (nq_Vertex* v = store.GetNextV(nullptr); v; v = store.GetNextV(v)) {
      total += static_cast<double>(reference.getAllHOnV(v).size());
    }
  }
  shapeSink = shapeSink + total;
}

}  // namespace nq_fuzz
