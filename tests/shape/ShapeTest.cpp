#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nq/math/Vector.h>
#include <nq/shape/ParserData.h>
#include <nq/shape/Shape.h>
#include "support/ErrorCapture.h"

namespace {

// A concrete shape as subsystems 4, 8 and 11 build them: it owns its palette.
class PaletteShape : public nq_Shape {
 public:
  // The palette is attached in the constructor body because palette_ has been constructed by then,
  // after the base class.
  PaletteShape() : nq_Shape(NQ_OBJ_POINT_SET) { setPaletteData(&palette_); }

 private:
  nq_Palette palette_;
};

nq_Material shiny(double s) {
  nq_Material m;
  m.setShininess(s);
  return m;
}

// Attaching a palette must not change the mode: it stays NQ_MATERIAL_NONE until a material call is
// made, and the ID starts at -1.
TEST(ShapeTest, ConstructionState) {
  nq_Shape base;
  EXPECT_EQ(base.getObjectKind(), NQ_OBJ_SHAPE);
  EXPECT_EQ(base.getMaterialMode(), NQ_MATERIAL_NONE);
  EXPECT_EQ(base.getPaletteData(), nullptr);
  EXPECT_EQ(base.getAttributeData(), nullptr);
  PaletteShape shape;
  EXPECT_EQ(shape.getObjectKind(), NQ_OBJ_POINT_SET);
  EXPECT_NE(shape.getPaletteData(), nullptr);
  EXPECT_EQ(shape.getMaterialMode(), NQ_MATERIAL_NONE);
  EXPECT_EQ(shape.getMaterialID(), -1);
}

// The palette has one entry, yet ID 3 is stored as given and shows up as the palette's color ID
// too. Looking up entry 3 yields the shared DefaultMaterial itself, which is why addresses are
// compared.
TEST(ShapeTest, MaterialIdSwitchesToWholeAndIsUnchecked) {
  PaletteShape shape;
  shape.pushPalette(shiny(5.0));
  shape.setMaterialID(3);
  EXPECT_EQ(shape.getMaterialMode(), NQ_MATERIAL_WHOLE);
  EXPECT_EQ(shape.getMaterialID(), 3);
  EXPECT_EQ(shape.getPaletteData()->getColorID(), 3);
  EXPECT_EQ(&shape.getMaterial(3), &DefaultMaterial);
  EXPECT_EQ(shape.getMaterial(0).getShininess(), 5.0);
}

TEST(ShapeTest, PushAndSetPaletteSwitchToPerElement) {
  PaletteShape shape;
  shape.pushPalette(shiny(1.0));
  EXPECT_EQ(shape.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  EXPECT_EQ(shape.getPaletteSize(), 1);

  // The mode is moved away first, so that the switch back can only come from setPalette. Writing
  // index 2 into a palette of one entry grows it to three, and the skipped entry 1 holds a default
  // material.
  shape.setMaterialMode(NQ_MATERIAL_WHOLE);
  shape.setPalette(shiny(2.0), 2);
  EXPECT_EQ(shape.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  ASSERT_EQ(shape.getPaletteSize(), 3);
  EXPECT_EQ(shape.getMaterial(2).getShininess(), 2.0);
  EXPECT_TRUE(shape.getMaterial(1) == nq_Material());
  ASSERT_EQ(shape.getMaterialVector().size(), 3u);
  // Equal addresses show that the shape hands out the palette's own vector and not a copy.
  EXPECT_EQ(&shape.getMaterialVector(), &shape.getPaletteData()->getMaterialVector());
}

TEST(ShapeTest, ClearMaterialKeepsTheMode) {
  PaletteShape shape;
  shape.pushPalette(shiny(1.0));
  // Selecting an ID sets the mode to WHOLE. Clearing then empties the palette and resets the ID to
  // -1, but the mode must stay.
  shape.setMaterialID(0);
  shape.clearMaterial();
  EXPECT_EQ(shape.getPaletteSize(), 0);
  EXPECT_EQ(shape.getMaterialID(), -1);
  EXPECT_EQ(shape.getMaterialMode(), NQ_MATERIAL_WHOLE);
}

TEST(ShapeTest, MaterialModeIsStored) {
  PaletteShape shape;
  // Each mode differs from the one before it, starting from NONE, so a setter that did nothing
  // would be noticed.
  for (int mode : {NQ_MATERIAL_PER_ELEMENT, NQ_MATERIAL_NONE, NQ_MATERIAL_WHOLE}) {
    shape.setMaterialMode(mode);
    EXPECT_EQ(shape.getMaterialMode(), mode);
  }
}

// Without a palette even the calls that normally switch the mode must leave it at NONE. The
// getters still give usable answers: ID -1, size 0, DefaultMaterial and an empty vector.
TEST(ShapeTest, PaletteOperationsWithoutPaletteChangeNothing) {
  nq_Shape shape;
  shape.setMaterialID(2);
  shape.pushPalette(nq_Material());
  shape.setPalette(nq_Material(), 0);
  shape.clearMaterial();
  EXPECT_EQ(shape.getMaterialMode(), NQ_MATERIAL_NONE);
  EXPECT_EQ(shape.getMaterialID(), -1);
  EXPECT_EQ(shape.getPaletteSize(), 0);
  EXPECT_EQ(&shape.getMaterial(0), &DefaultMaterial);
  EXPECT_TRUE(shape.getMaterialVector().empty());
}

// The palette still belongs to the test; the shape only points to it, so it must outlive its use
// by the shape. After detaching with nullptr the shape reports size 0.
TEST(ShapeTest, SetPaletteDataSwitchesPalettes) {
  nq_Shape shape;
  nq_Palette external;
  external.pushPalette(shiny(9.0));
  shape.setPaletteData(&external);
  EXPECT_EQ(shape.getPaletteData(), &external);
  EXPECT_EQ(shape.getPaletteSize(), 1);
  EXPECT_EQ(shape.getMaterial(0).getShininess(), 9.0);
  shape.setPaletteData(nullptr);
  EXPECT_EQ(shape.getPaletteSize(), 0);
}

TEST(ShapeTest, AttributesAreAvailableOnEveryShape) {
  PaletteShape shape;
  // Reading an unknown attribute returns 0.0 and must not create the attribute data as a side
  // effect.
  EXPECT_EQ(shape.getAttrSD("x"), 0.0);
  EXPECT_EQ(shape.getAttributeData(), nullptr);
  // The false returned here does not mean failure, since the value can be read back on the next
  // line.
  EXPECT_FALSE(shape.setAttrSI("id", 4));
  EXPECT_EQ(shape.getAttrSI("id"), 4);
}

// A minimal builder that records what a reader hands it.
class RecordingParserData : public nq_ParserData {
 public:
  RecordingParserData() : nq_ParserData(NQ_OBJ_INDEX_FACE_SET) { setPaletteData(&palette_); }
  // Stores what arrives and succeeds only if both lists are given. A null face list is recorded as
  // -1, and the material pointer is kept without copying the list.
  bool makeIFSet(const std::vector<nq_Vector>* positions,
                 const std::vector<std::vector<int>>* faces, const std::vector<int>* materials,
                 int closed) override {
    lastFaces = faces ? static_cast<int>(faces->size()) : -1;
    lastMaterials = materials;
    lastClosed = closed;
    return positions != nullptr && faces != nullptr;
  }
  void clearAllCaches() override { ++cacheClears; }

  // The starting values are ones a call would not leave behind: -2 differs from the -1 used for a
  // null list, and the pointer made from 1 differs from nullptr. That pointer is only compared,
  // never dereferenced.
  int lastFaces = -2;
  const std::vector<int>* lastMaterials = reinterpret_cast<const std::vector<int>*>(1);
  int lastClosed = -1;
  int cacheClears = 0;

 private:
  nq_Palette palette_;
};

TEST(ParserDataTest, BuildsThroughTheVirtualInterface) {
  RecordingParserData data;
  // Default arguments come from the static type of the call. The override declares none, so the
  // short call has to go through the base reference.
  nq_ParserData& target = data;
  const std::vector<std::vector<int>> faces{{1, 2, 3}, {3, 2, 4}};
  // The missing positions make the result false, but the two faces are recorded all the same.
  EXPECT_FALSE(target.makeIFSet(nullptr, &faces));
  EXPECT_EQ(data.lastFaces, 2);
  EXPECT_EQ(data.lastMaterials, nullptr);  // default: no material list
  EXPECT_EQ(data.lastClosed, 1);           // default: closed
  const std::vector<int> materials{0, 1};
  target.makeIFSet(nullptr, &faces, &materials, 0);
  EXPECT_EQ(data.lastMaterials, &materials);
  EXPECT_EQ(data.lastClosed, 0);
  target.clearAllCaches();
  EXPECT_EQ(data.cacheClears, 1);
  EXPECT_EQ(target.getObjectKind(), NQ_OBJ_INDEX_FACE_SET);
}

TEST(ParserDataTest, FileOperationsFailCleanlyUntilAShapeProvidesThem) {
  RecordingParserData data;
  const std::vector<double> times{0.0, 1.0};
  const std::vector<nq_Vector> keyPositions(6);
  // Pairs each operation with the function name its error report must carry. writeVRMLFile appears
  // twice because both overloads report the same name.
  struct Case {
    const char* function;
    std::function<bool(nq_ParserData&)> call;
  } cases[] = {
      {"readSMFFile", [](nq_ParserData& t) { return t.readSMFFile("a.smf"); }},
      {"readVRMLFile", [](nq_ParserData& t) { return t.readVRMLFile("a.wrl", true, false); }},
      {"readSTLFile", [](nq_ParserData& t) { return t.readSTLFile("a.stl"); }},
      {"readHRCFile", [](nq_ParserData& t) { return t.readHRCFile("a.hrc"); }},
      {"readRDSFile", [](nq_ParserData& t) { return t.readRDSFile("a.rds", false); }},
      {"readDXFFile", [](nq_ParserData& t) { return t.readDXFFile("a.dxf"); }},
      {"readMQOFile", [](nq_ParserData& t) { return t.readMQOFile("a.mqo", "obj", 2); }},
      {"writeVRMLFile", [](nq_ParserData& t) { return t.writeVRMLFile("b.wrl"); }},
      {"writeVRMLFile",
       [&](nq_ParserData& t) {
         return t.writeVRMLFile("b.wrl", times, keyPositions, &DefaultMaterial, true);
       }},
      {"writeSTLFile", [](nq_ParserData& t) { return t.writeSTLFile("b.stl"); }},
      {"writeDXFFile", [](nq_ParserData& t) { return t.writeDXFFile("b.dxf", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    // A new capture for each case ensures that the single expected report comes from this call.
    ErrorCapture capture;
    EXPECT_FALSE(c.call(data));
    EXPECT_REPORT(capture, "nq_ParserData", c.function, 1, "Format Not Supported.");
  }
  // A failed file operation must not clear the caches on its way out.
  EXPECT_EQ(data.cacheClears, 0);
}

}  // namespace
