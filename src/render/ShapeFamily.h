#pragma once

#include <nq/shape/ShapeFamily.h>

class nq_Shape;
class nq_IndexFaceSet;

// The mesh behind a shape of the mesh family; null for any other shape.
nq_IndexFaceSet* nq_AsMesh(nq_Shape* shape);
