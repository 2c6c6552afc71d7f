#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/CubicModel.h>
#include "support/ErrorCapture.h"

namespace {

// Checked at compile time, so a changed base class or member type stops the build before a test
// runs. is_same demands the exact type: a float radius would fail.
static_assert(std::is_base_of<nq_Model, nqut_CubicModel>::value, "a cubic model is a model");
static_assert(std::is_base_of<nqut_CubicModel, nqut_SphereModel>::value, "sphere model");
static_assert(std::is_base_of<nqut_CubicModel, nqut_BlockModel>::value, "block model");
static_assert(std::is_base_of<nqut_CubicModel, nqut_ConeModel>::value, "cone model");
static_assert(std::is_same<decltype(nqut_SphereModel::radius), double>::value, "radius");
static_assert(std::is_same<decltype(nqut_BlockModel::collider), nqut_BoxCollider>::value,
              "collider");

// Largest absolute coordinate of the mesh along each axis.
nq_Vector extent(const nq_IndexFaceSet& mesh) {
  // Relies on a default nq_Vector being zero. Since absolute values are taken, an empty mesh gives
  // zero, and the result does not tell on which side of the origin a vertex lies.
  nq_Vector e;
  for (int i = 0; i < mesh.getPosSize(); ++i) {
    const nq_Vector p = mesh.getPosVec(i);
    e.set(std::max(e.x, std::fabs(p.x)), std::max(e.y, std::fabs(p.y)),
          std::max(e.z, std::fabs(p.z)));
  }
  return e;
}

void expectNear(const nq_Vector& actual, const nq_Vector& expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CubicModelTest, NewModelShowsItsOwnEmptyMeshSmoothly) {
  nqut_CubicModel model;
  ASSERT_NE(model.getShape(), nullptr);
  EXPECT_EQ(model.getShape(), model.getMesh());
  EXPECT_EQ(model.getShape()->getObjectKind(), NQ_OBJ_INDEX_FACE_SET);
  EXPECT_EQ(model.getObjectKind(), NQ_OBJ_MODEL);
  EXPECT_EQ(model.getDrawMode(), NQ_DRAW_FACES);
  EXPECT_TRUE(model.isSmoothShading());
  EXPECT_EQ(model.getParent(), nullptr);
  EXPECT_FALSE(model.isMaterialSet());
  EXPECT_EQ(model.getMesh()->getPosSize(), 0);
  EXPECT_EQ(model.getMesh()->getFaceType(), NQ_IF_NONE);
}

TEST(CubicModelTest, EveryDerivedModelStartsTheSameWay) {
  // The models are destroyed through pointers to the base class, so nqut_CubicModel needs a
  // virtual destructor.
  std::unique_ptr<nqut_CubicModel> models[] = {std::make_unique<nqut_SphereModel>(),
                                                std::make_unique<nqut_BlockModel>(),
                                                std::make_unique<nqut_ConeModel>()};
  for (const auto& m : models) {
    EXPECT_EQ(m->getShape(), m->getMesh());
    EXPECT_TRUE(m->isSmoothShading());
    EXPECT_EQ(m->getDrawMode(), NQ_DRAW_FACES);
  }
  // Each model has its own mesh.
  EXPECT_NE(models[0]->getMesh(), models[1]->getMesh());
}

TEST(CubicModelTest, SphereOfTheGamesBall) {
  nqut_SphereModel ball;
  // The counts below fit 32 vertices around and 15 rings between two poles: 32 * 15 + 2 = 482. Two
  // pole caps of 32 triangles and 14 bands of 64 make 960.
  ASSERT_TRUE(ball.makeSphere(8, 10.0));
  // Set by hand, because the test does not rely on makeSphere() filling it in. Whoever changes the
  // size of the mesh has to keep the two in step.
  ball.radius = 10.0;
  const nq_IndexFaceSet& mesh = *ball.getMesh();
  EXPECT_EQ(mesh.getPosSize(), 482);
  EXPECT_EQ(mesh.getFaceSize(), 960);
  EXPECT_EQ(mesh.getFaceType(), NQ_IF_TRIANGLES);
  expectNear(mesh.getPosVec(0), nq_Vector(0, 10, 0));
  expectNear(mesh.getPosVec(481), nq_Vector(0, -10, 0));
  // Every vertex lies on the collision sphere, so the radius matches what is drawn.
  for (int i = 0; i < mesh.getPosSize(); ++i) {
    // The tolerance is wider than the default of expectNear(), as the length combines the rounding
    // of three coordinates.
    EXPECT_NEAR(mesh.getPosVec(i).length(), ball.radius, 1e-5) << "vertex " << i;
  }
  EXPECT_EQ(ball.getShape(), &mesh);
}

TEST(CubicModelTest, BlocksOfTheGameAreCentredOnTheModelOrigin) {
  struct Case {
    double x, y, z;
  } cases[] = {{15, 15, 15}, {1000, 1, 1000}, {2, 4, 6}};
  for (const Case& c : cases) {
    nqut_BlockModel block;
    ASSERT_TRUE(block.makeBlock(c.x, c.y, c.z));
    const nq_IndexFaceSet& mesh = *block.getMesh();
    EXPECT_EQ(mesh.getPosSize(), 8);
    EXPECT_EQ(mesh.getFaceSize(), 6);
    EXPECT_EQ(mesh.getFaceType(), NQ_IF_QUADS);
    // Sizes are full edge lengths, so 15 gives corners at 7.5. Extents alone would miss a lopsided
    // mesh, which is why the corners are also summed: centred ones cancel out to zero.
    expectNear(extent(mesh), nq_Vector(c.x / 2, c.y / 2, c.z / 2));
    nq_Vector sum;
    for (int i = 0; i < 8; ++i) sum += mesh.getPosVec(i);
    expectNear(sum, nq_Vector());
  }
}

TEST(CubicModelTest, RegeneratingKeepsTheShapeAndTheUsersDrawMode) {
  nqut_CubicModel model;
  // Changed before the generators run, to show that they leave the draw mode alone instead of
  // setting it back to faces only.
  model.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES);
  ASSERT_TRUE(model.makeSphere(2, 3.0));
  // Two divisions give 8 vertices around and 3 rings plus the poles: 8 * 3 + 2 = 26.
  EXPECT_EQ(model.getMesh()->getPosSize(), 26);
  ASSERT_TRUE(model.makeBlock(1, 2, 3));
  EXPECT_EQ(model.getMesh()->getPosSize(), 8);
  EXPECT_EQ(model.getMesh()->getFaceType(), NQ_IF_QUADS);
  EXPECT_EQ(model.getShape(), model.getMesh());
  EXPECT_EQ(model.getDrawMode(), NQ_DRAW_FACES | NQ_DRAW_LINES);
  EXPECT_TRUE(model.isSmoothShading());
}

TEST(CubicModelTest, RejectedSphereLeavesTheMeshAsItWas) {
  nqut_SphereModel model;
  // A block is made first so that there is something to lose: a generator that cleared the mesh
  // before checking its argument would not leave 8 vertices and quads.
  ASSERT_TRUE(model.makeBlock(2, 2, 2));
  EXPECT_FALSE(model.makeSphere(0, 10.0));
  EXPECT_FALSE(model.makeSphere(-3, 10.0));
  EXPECT_EQ(model.getMesh()->getPosSize(), 8);
  EXPECT_EQ(model.getMesh()->getFaceType(), NQ_IF_QUADS);
}

TEST(CubicModelTest, ConeIsMadeThroughTheMesh) {
  nqut_ConeModel cone;
  ASSERT_TRUE(cone.getMesh()->makeCone(4, 1.0, 2.0));
  // Four vertices around the base plus the apex and the base centre make 6; four side and four
  // base triangles make 8.
  EXPECT_EQ(cone.getMesh()->getPosSize(), 6);
  EXPECT_EQ(cone.getMesh()->getFaceSize(), 8);
  expectNear(cone.getMesh()->getPosVec(1), nq_Vector(0, 0, -2));
  EXPECT_EQ(cone.getShape(), cone.getMesh());
}

TEST(CubicModelTest, MaterialsAndPlacementAsTheGameSetsThem) {
  // Comes before the presets are copied into models. The cases hold pointers, so the values are
  // read only when setMaterial() runs.
  nq_InitPresetMaterials();
  struct Case {
    const nq_Material* preset;
    nq_Vector position;
  } cases[] = {{&PresetAmber, {0, 10, 0}},
               {&PresetBrown, {0, -0.5, 0}},
               {&PresetRed, {-100, 10, -50}},
               {&PresetGreen, {140, 7.5, 50}}};
  for (const Case& c : cases) {
    nqut_BlockModel model;
    model.setMaterial(*c.preset);
    ASSERT_TRUE(model.glPosition(c.position));
    EXPECT_TRUE(model.isMaterialSet());
    EXPECT_TRUE(*model.getMaterial() == *c.preset);
    EXPECT_EQ(model.getEffectiveMaterial(), model.getMaterial());
    // These models have no parent, so the global position equals the one just set.
    expectNear(model.getGlobalPosition(), c.position);
  }
  // Shows that the comparison can tell presets apart; if it held for all of them, the equality
  // check in the loop would prove nothing.
  EXPECT_FALSE(PresetAmber == PresetBrown);
}

TEST(CubicModelTest, ModelsInAHierarchyGoInAnyOrder) {
  // Parent destroyed first: the child becomes top-level and keeps its own mesh.
  auto parent = std::make_unique<nqut_BlockModel>();
  nqut_SphereModel child;
  ASSERT_TRUE(child.makeSphere(1, 1.0));
  ASSERT_TRUE(child.setParent(parent.get(), false));
  // The child lives on the stack, so the parent's destructor may only detach it, not delete it.
  // One division gives 4 + 2 = 6 vertices, still there afterwards.
  parent.reset();
  EXPECT_EQ(child.getParent(), nullptr);
  EXPECT_EQ(child.getShape(), child.getMesh());
  EXPECT_EQ(child.getMesh()->getPosSize(), 6);

  // Child destroyed first: the parent no longer lists it.
  nqut_BlockModel holder;
  {
    // The inner scope destroys the child while holder lives on. Its destructor has to take it off
    // the holder's list, or nextChild() would return a dangling pointer.
    nqut_ConeModel inner;
    ASSERT_TRUE(holder.addChild(&inner, true));
    EXPECT_EQ(holder.nextChild(nullptr), &inner);
  }
  EXPECT_EQ(holder.nextChild(nullptr), nullptr);
}

TEST(CubicModelTest, HooksStillDispatchThroughTheModelBase) {
  struct Counting : nqut_SphereModel {
    int calls = 0;
    void preDraw() override { ++calls; }
  } counting;
  nq_Model* base = &counting;
  // Called through nq_Model, so the count rises only if preDraw() is virtual there and the classes
  // in between pass the call on to the override.
  base->preDraw();
  EXPECT_EQ(counting.calls, 1);
}

TEST(CubicModelTest, GeneratorsMakeNoReports) {
  // Has to exist before the generators run, so that reports made during their calls are caught.
  ErrorCapture capture;
  nqut_BlockModel block;
  ASSERT_TRUE(block.makeBlock(15, 15, 15));
  nqut_SphereModel ball;
  ASSERT_TRUE(ball.makeSphere(8, 10));
  EXPECT_TRUE(capture.empty()) << capture.texts();
}

}  // namespace
