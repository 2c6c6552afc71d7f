#pragma once

#include <nq/shape/ShapeFamily.h>

class nq_Shape;
class nq_IndexFaceSet;
class nq_SolidBase;

// The mesh behind a shape of the mesh family; null for any other shape.
nq_IndexFaceSet* nq_AsMesh(nq_Shape* shape);

// The solid behind a shape of the solid or line family; null for any other shape.
nq_SolidBase* nq_AsSolid(nq_Shape* shape);
