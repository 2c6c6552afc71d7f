#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <nq/shape/Light.h>
#include <nq/model/Model.h>
#include "model/ModelTestUtil.h"
#include <nq/shape/Shape.h>
#include <nq/shape/ShapeFamily.h>
#include "support/ErrorCapture.h"

using namespace model_test;

namespace {

TEST(ModelTest, NewModelDefaults) {
  nq_Model m;
  EXPECT_EQ(m.getObjectKind(), NQ_OBJ_MODEL);
  EXPECT_EQ(m.getShape(), nullptr);
  EXPECT_EQ(m.getParent(), nullptr);
  EXPECT_FALSE(m.isInTree());
  EXPECT_EQ(m.getTreeNode(), nullptr);
  EXPECT_FALSE(m.isMaterialSet());
  EXPECT_TRUE(*m.getMaterial() == nq_Material());
  // Compares addresses: a model without a parent is its own top-most ancestor, so its own material
  // is the effective one even though it was never set.
  EXPECT_EQ(m.getEffectiveMaterial(), m.getMaterial());
  EXPECT_EQ(m.getPointColor(), nullptr);
  EXPECT_EQ(m.getLineColor(), nullptr);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_NONE);
  EXPECT_EQ(m.getMaterialMode(), NQ_MATERIAL_WHOLE);
  EXPECT_EQ(m.getPointSize(), 1.0);
  EXPECT_EQ(m.getLineWidth(), 1.0);
  EXPECT_FALSE(m.isPickable());
  EXPECT_FALSE(m.isSmoothShading());
  EXPECT_FALSE(m.isReverseOrder());
  EXPECT_FALSE(m.isSnapshotTaken());
  EXPECT_EQ(m.getBoundRadius(), 0.0);
  // A tolerance of 0.0 turns vecNear into an exact comparison, since it accepts differences up to
  // and including the tolerance.
  EXPECT_TRUE(vecNear(m.getVec(), nq_Vector(0, 0, -1), 0.0));
}

TEST(ModelTest, IDsCountUpAndAreNeverReused) {
  // Expected IDs are relative to this one because earlier tests may already have created models.
  // The inner block destroys its model before the next is built, so first + 1 shows that a
  // released ID is not handed out again.
  unsigned int first = 0;
  {
    nq_Model a;
    first = a.getID();
  }
  nq_Model b;
  nq_Model c;
  EXPECT_EQ(b.getID(), first + 1);
  EXPECT_EQ(c.getID(), first + 2);
}

// Runs in a fresh process so that no earlier test has drawn from the counter.
TEST(ModelDeathTest, FirstModelOfTheProgramHasIDOne) {
  // The threadsafe style starts the test binary anew for the child and runs just this test there.
  // A plain fork would inherit the counter as far on as earlier tests had moved it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Checks made in the child do not reach the parent's results, so the outcome travels in the exit
  // code: 0 when the IDs were 1 and 2, otherwise 1.
  EXPECT_EXIT(
      {
        nq_Model first;
        nq_Model second;
        std::exit(first.getID() == 1 && second.getID() == 2 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A default draw mode that the shape's drawers cannot draw would leave the model invisible.
TEST(ModelTest, DefaultDrawModeIsOneTheFamilyDraws) {
  for (const nq_ShapeKindEntry& entry : nq_ShapeKinds) {
    const int mode = entry.defaultDrawMode;
    switch (entry.family) {
      case nq_ShapeFamily::Mesh:
      case nq_ShapeFamily::Solid:
        EXPECT_TRUE(mode == NQ_DRAW_FACES || mode == NQ_DRAW_LINES) << "kind " << entry.kind;
        break;
      case nq_ShapeFamily::Line:
        EXPECT_EQ(mode, NQ_DRAW_LINES) << "kind " << entry.kind;
        break;
      case nq_ShapeFamily::PointSet:
        EXPECT_EQ(mode, NQ_DRAW_POINTS) << "kind " << entry.kind;
        break;
      case nq_ShapeFamily::Texture:
        EXPECT_EQ(mode, NQ_DRAW_TEXTURE) << "kind " << entry.kind;
        break;
      case nq_ShapeFamily::None:
        ADD_FAILURE() << "kind " << entry.kind << " is listed without a family";
        break;
    }
  }
}

TEST(ModelTest, DrawModeFollowsTheShapeKind) {
  const std::vector<std::pair<int, int>> table = {
      {6, NQ_DRAW_FACES},   {10, NQ_DRAW_FACES},          {11, NQ_DRAW_FACES},
      {12, NQ_DRAW_FACES},  {14, NQ_DRAW_FACES},          {15, NQ_DRAW_FACES},
      {16, NQ_DRAW_FACES},  {46, NQ_DRAW_FACES},          {7, NQ_DRAW_LINES},
      {8, NQ_DRAW_LINES},   {13, NQ_DRAW_LINES},          {9, NQ_DRAW_POINTS},
      {49, NQ_DRAW_POINTS},  // a point-set kind like 9: drawn as points, not left invisible
      {25, NQ_DRAW_TEXTURE}, {26, NQ_DRAW_TEXTURE},       {27, NQ_DRAW_TEXTURE},
      {28, NQ_DRAW_TEXTURE}, {NQ_OBJ_SHAPE, NQ_DRAW_NONE}, {NQ_OBJ_TEXTURE, NQ_DRAW_NONE},
      {NQ_OBJ_LIGHT, NQ_DRAW_NONE}, {29, NQ_DRAW_NONE},   {47, NQ_DRAW_NONE},
  };
  for (const auto& [kind, mode] : table) {
    nq_Shape shape(kind);
    nq_Model m;
    m.setDrawMode(NQ_DRAW_POINTS | NQ_DRAW_LINES | NQ_DRAW_FACES);
    m.setShape(&shape);
    EXPECT_EQ(m.getDrawMode(), mode) << "kind " << kind;
    EXPECT_EQ(m.getShape(), &shape);
  }
}

TEST(ModelTest, SameKindKeepsTheUsersDrawMode) {
  nq_Shape mesh(NQ_OBJ_INDEX_FACE_SET);
  // A second object of the same kind shows that the kind decides, not the shape's address.
  nq_Shape otherMesh(NQ_OBJ_INDEX_FACE_SET);
  nq_Shape line(NQ_OBJ_LINE);
  nq_Light light;
  nq_Model m;
  m.setShape(&mesh);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_FACES);
  m.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_LINES);
  m.setShape(&otherMesh);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_FACES | NQ_DRAW_LINES);
  // A different kind replaces the user's faces and lines with the default for the new kind.
  m.setShape(&line);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_LINES);
  m.setShape(&light);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_NONE);
  // None keeps the mode; the next shape counts as a first one.
  m.setDrawMode(NQ_DRAW_POINTS);
  m.setShape(nullptr);
  EXPECT_EQ(m.getShape(), nullptr);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_POINTS);
  // The light was also the last shape before the null. Had its kind still been remembered, the
  // points mode would survive here; it becomes none because setting null forgets the kind.
  m.setShape(&light);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_NONE);
}

// The previous shape may be gone when the next one is set; its kind was remembered.
TEST(ModelTest, SetShapeAfterThePreviousShapeWasDestroyed) {
  nq_Model m;
  {
    nq_Shape mesh(NQ_OBJ_INDEX_FACE_SET);
    m.setShape(&mesh);
  }
  // The model now holds the address of a destroyed mesh, so the next setShape must not read
  // through it. The lines mode survives because the remembered kind equals that of mesh2; a first
  // shape of this kind would have reset it to faces.
  m.setDrawMode(NQ_DRAW_LINES);
  nq_Shape mesh2(NQ_OBJ_INDEX_FACE_SET);
  m.setShape(&mesh2);
  EXPECT_EQ(m.getDrawMode(), NQ_DRAW_LINES);
}

nq_Material withShininess(double s) {
  nq_Material material;
  material.setShininess(s);
  return material;
}

TEST(ModelTest, EffectiveMaterialClimbsToTheNearestSetOrTheTopMost) {
  nq_Model top;
  nq_Model middle;
  nq_Model child;
  middle.setParent(&top, false);
  child.setParent(&middle, false);
  // Writing through the getter changes the stored material but does not mark it as set. The value
  // 5.0 makes it recognisable when the child falls back to it.
  top.getMaterial()->setShininess(5.0);  // own material of the top, never set

  // Nothing set: the top-most ancestor's own material.
  EXPECT_EQ(child.getEffectiveMaterial(), top.getMaterial());
  middle.setMaterial(withShininess(40.0));
  EXPECT_TRUE(middle.isMaterialSet());
  EXPECT_EQ(child.getEffectiveMaterial(), middle.getMaterial());
  EXPECT_EQ(child.getEffectiveMaterial()->getShininess(), 40.0);
  // Unsetting clears the mark and leaves the stored material alone, so the child looks past the
  // middle model to the top while 40.0 can still be read from the middle one.
  middle.unsetMaterial();
  EXPECT_EQ(child.getEffectiveMaterial(), top.getMaterial());
  EXPECT_EQ(child.getEffectiveMaterial()->getShininess(), 5.0);
  EXPECT_EQ(middle.getMaterial()->getShininess(), 40.0);  // still stored
  child.setMaterial(withShininess(70.0));
  EXPECT_EQ(child.getEffectiveMaterial(), child.getMaterial());
  // The copy is the model's own.
  nq_Material source = withShininess(9.0);
  top.setMaterial(source);
  source.setShininess(1.0);
  EXPECT_EQ(top.getMaterial()->getShininess(), 9.0);
}

TEST(ModelTest, ColourChainsUpThroughTheParents) {
  using Getter = const nq_Color* (nq_Model::*)() const;
  using Setter = bool (nq_Model::*)(double, double, double);
  using Remover = void (nq_Model::*)();
  // Member function pointers let one test body run over both the point and the line colour, which
  // must follow the same rules.
  struct Chain {
    const char* name;
    Getter own;
    Getter effective;
    Setter set;
    Remover remove;
  };
  const Chain chains[] = {
      {"point", &nq_Model::getPointColor, &nq_Model::getEffectivePointColor,
       &nq_Model::setPointColor, &nq_Model::removePointColor},
      {"line", &nq_Model::getLineColor, &nq_Model::getEffectiveLineColor,
       &nq_Model::setLineColor, &nq_Model::removeLineColor},
  };
  for (const Chain& c : chains) {
    SCOPED_TRACE(c.name);
    nq_Model top;
    nq_Model middle;
    nq_Model child;
    middle.setParent(&top, false);
    child.setParent(&middle, false);
    // Colours differ from materials here: when no model in the chain has one, the effective colour
    // is null instead of the top-most model's own.
    EXPECT_EQ((child.*c.effective)(), nullptr);
    ASSERT_TRUE((top.*c.set)(1, 0, 0));
    // Equal addresses show that the child sees the ancestor's colour object itself, not a copy.
    EXPECT_EQ((child.*c.effective)(), (top.*c.own)());
    ASSERT_TRUE((middle.*c.set)(0, 1, 0));
    EXPECT_EQ((child.*c.effective)(), (middle.*c.own)());
    EXPECT_EQ((child.*c.own)(), nullptr);
    ASSERT_TRUE((child.*c.set)(0, 0, 1));
    EXPECT_EQ((child.*c.effective)(), (child.*c.own)());
    EXPECT_EQ(*(child.*c.own)(), nq_Color(0.0, 0.0, 1.0, 1.0));
    (middle.*c.remove)();
    EXPECT_EQ((middle.*c.own)(), nullptr);
    EXPECT_EQ((middle.*c.effective)(), (top.*c.own)());
    (top.*c.remove)();
    // The child still has its own blue at this point, so null also shows that colours pass from
    // parent to child and not upwards.
    EXPECT_EQ((middle.*c.effective)(), nullptr);
  }
}

TEST(ModelTest, ColourObjectFormsIgnoreAlphaAndNone) {
  nq_Model m;
  // The alpha of 0.5 must be dropped: both object forms below store 1.0 instead.
  const nq_Color translucent(0.1, 0.2, 0.3, 0.5);
  EXPECT_FALSE(m.setPointColor(nullptr));
  EXPECT_EQ(m.getPointColor(), nullptr);
  ASSERT_TRUE(m.setPointColor(translucent));
  EXPECT_EQ(*m.getPointColor(), nq_Color(0.1, 0.2, 0.3, 1.0));
  ASSERT_TRUE(m.setLineColor(&translucent));
  EXPECT_EQ(*m.getLineColor(), nq_Color(0.1, 0.2, 0.3, 1.0));
  // A null colour is refused and does not remove the existing one; removal has its own method.
  EXPECT_FALSE(m.setLineColor(nullptr));
  EXPECT_EQ(*m.getLineColor(), nq_Color(0.1, 0.2, 0.3, 1.0));
  // Setting again reuses the colour object.
  const nq_Color* before = m.getPointColor();
  ASSERT_TRUE(m.setPointColor(1, 1, 1));
  EXPECT_EQ(m.getPointColor(), before);
}

TEST(ModelTest, RejectedColourLeavesTheModelAsItWas) {
  ErrorCapture capture;
  nq_Model m;
  // A component of 2.0 is out of range. The failed call must not leave a half-made colour behind,
  // so the getter still gives null.
  EXPECT_FALSE(m.setPointColor(2.0, 0.0, 0.0));
  EXPECT_EQ(capture.count(), 1u);  // the colour's own range report
  EXPECT_EQ(m.getPointColor(), nullptr);
  ASSERT_TRUE(m.setLineColor(0.5, 0.5, 0.5));
  // Empties the capture so that the next count covers just the second rejected call.
  capture.clear();
  EXPECT_FALSE(m.setLineColor(0.0, -1.0, 0.0));
  EXPECT_EQ(capture.count(), 1u);
  EXPECT_EQ(*m.getLineColor(), nq_Color(0.5, 0.5, 0.5, 1.0));
}

TEST(ModelTest, DrawingAttributes) {
  nq_Model m;
  // Zero, a value within rounding of zero and a negative size are each ignored, leaving the
  // default of 1.0.
  m.setPointSize(0.0);
  m.setPointSize(1e-9);
  m.setPointSize(-3.0);
  EXPECT_EQ(m.getPointSize(), 1.0);
  m.setPointSize(4.5);
  EXPECT_EQ(m.getPointSize(), 4.5);
  m.setLineWidth(1e-8);
  EXPECT_EQ(m.getLineWidth(), 1.0);
  m.setLineWidth(2.5);
  EXPECT_EQ(m.getLineWidth(), 2.5);
  m.setDrawMode(NQ_DRAW_FACES | NQ_DRAW_BOTH_FACES);
  // Fixes the numeric value of the combined flags, so renumbering either constant shows up here.
  EXPECT_EQ(m.getDrawMode(), 20);
  m.setMaterialMode(NQ_MATERIAL_PER_ELEMENT);
  EXPECT_EQ(m.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  m.setPickable(true);
  m.setSmoothShading(true);
  m.setReverseOrder(true);
  EXPECT_TRUE(m.isPickable());
  EXPECT_TRUE(m.isSmoothShading());
  EXPECT_TRUE(m.isReverseOrder());
}

// Derived models change drawing state around their shape through the hooks.
class HookedModel : public nq_Model {
 public:
  // The negative markers cannot be confused with the texture name 7, so a single list records both
  // which hook ran and in what order.
  void preDraw() override { calls.push_back(-1); }
  void postDraw() override { calls.push_back(-2); }
  void textureBound(unsigned int name) override { calls.push_back(static_cast<int>(name)); }
  std::vector<int> calls;
};

TEST(ModelTest, HooksDispatchToDerivedModels) {
  HookedModel hooked;
  // The calls go through the base type, so they reach the overrides only if the hooks are virtual.
  nq_Model& asModel = hooked;
  asModel.preDraw();
  asModel.textureBound(7);
  asModel.postDraw();
  EXPECT_EQ(hooked.calls, (std::vector<int>{-1, 7, -2}));
}

TEST(SphereBoundaryTest, RadiusAndPositions) {
  nq_SphereBoundary s;
  EXPECT_EQ(s.getRadius(), 0.0);
  s.setRadius(2.5);
  EXPECT_EQ(s.getRadius(), 2.5);
  // A clearly negative radius becomes 0.0; it neither keeps the earlier 2.5 nor is stored as
  // given.
  s.setRadius(-1.0);
  EXPECT_EQ(s.getRadius(), 0.0);
  s.setRadius(-1e-9);  // inside the tolerance: kept
  EXPECT_EQ(s.getRadius(), -1e-9);
  s.setStartPosition(nq_Vector(1, 2, 3));
  s.setEndPosition(nq_Vector(4, 5, 6));
  EXPECT_TRUE(vecNear(s.getStartPosition(), nq_Vector(1, 2, 3), 0.0));
  EXPECT_TRUE(vecNear(s.getEndPosition(), nq_Vector(4, 5, 6), 0.0));
}

}  // namespace

namespace {

struct RecordingObserver : nq_ModelObserver {
  std::vector<nq_Model*> destroyed;
  void modelDestroyed(nq_Model* model) override { destroyed.push_back(model); }
};

TEST(ModelObserver, AttachesAreCountedAndDestructionIsHeardOnce) {
  RecordingObserver kept;
  RecordingObserver dropped;
  auto model = std::make_unique<nq_Model>();
  nq_Model* const address = model.get();
  model->attachObserver(&kept);
  model->attachObserver(&kept);
  model->attachObserver(&dropped);
  model->attachObserver(nullptr);
  model->detachObserver(&kept);
  EXPECT_TRUE(model->isObservedBy(&kept)) << "one attach is still unmatched";
  model->detachObserver(&dropped);
  model->detachObserver(&dropped);
  EXPECT_FALSE(model->isObservedBy(&dropped));
  model.reset();
  EXPECT_EQ(kept.destroyed, std::vector<nq_Model*>{address});
  EXPECT_TRUE(dropped.destroyed.empty());
}

}  // namespace
