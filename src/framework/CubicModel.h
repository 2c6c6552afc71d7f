#pragma once

#include <nq/framework/BoxCollider.h>
#include <nq/model/Model.h>
#include <nq/shape/IndexFaceSet.h>

// A model that carries its own mesh: the embedded indexed face set is the model's shape from
// construction on, drawn with smooth (per-vertex) shading. The generators rebuild the mesh in
// place, so the shape reference never changes.
class nqut_CubicModel : public nq_Model {
 public:
  nqut_CubicModel();
  ~nqut_CubicModel() override;

  // A box of x by y by z centred on the model origin.
  bool makeBlock(double x, double y, double z);
  // A sphere of the given divisions and radius centred on the model origin.
  bool makeSphere(int divisions, double radius);

  // The owned mesh, for the other generators and modifiers (a cone model makes its cone
  // through it).
  nq_IndexFaceSet* getMesh() { return &mesh_; }
  const nq_IndexFaceSet* getMesh() const { return &mesh_; }

 private:
  nq_IndexFaceSet mesh_;
};

// A mesh model with a collision radius, which its owner keeps equal to the radius of the
// generated sphere.
class nqut_SphereModel : public nqut_CubicModel {
 public:
  double radius = 0.0;
};

// A mesh model for cones.
class nqut_ConeModel : public nqut_CubicModel {};

// A mesh model with an oriented-box collider. The owner gives the collider the sizes of the
// block and the block itself to follow:
//   block.makeBlock(x, y, z); block.collider.setSize(x, y, z); block.collider.setModel(&block);
class nqut_BlockModel : public nqut_CubicModel {
 public:
  nqut_BoxCollider collider;
};
