#include <nq/appearance/Palette.h>
#include <nq/math/Vector.h>
#include <nq/shape/ParserData.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

// A shape that only records what the readers hand it, as a solid would receive it.
class RecordingShape : public nq_ParserData {
 public:
  RecordingShape() { setPaletteData(&palette); }
  bool makeIFSet(const std::vector<nq_Vector>* p, const std::vector<std::vector<int>>* f,
                 const std::vector<int>* m, int closedFlag) override {
    positions = *p;
    faces = *f;
    materials = m ? *m : std::vector<int>();
    closed = closedFlag;
    return accept;
  }
  void clearAllCaches() override { ++cacheClears; }

  nq_Palette palette;
  std::vector<nq_Vector> positions;
  std::vector<std::vector<int>> faces;
  std::vector<int> materials;
  int closed = -1;
  int cacheClears = 0;
  bool accept = true;
};

const char* kMixed =
    "#VRML V2.0 utf8\nShape{appearance Appearance{material Material{}}geometry IndexedFaceSet{"
    "coord Coordinate{point[0 0 0 1 0 0 1 1 0 0 1 0 2 0 0]}coordIndex[0 1 2 3 -1 1 4 2 -1]}}\n";

TEST(ReaderTargets, OtherShapesGetThePolygonsAsTheyStandWithTheMergeAsClosedFlag) {
  TempFolder dir;
  RecordingShape shape;
  ASSERT_TRUE(shape.readVRMLFile(dir.write("m.wrl", kMixed), true, false));
  EXPECT_EQ(shape.cacheClears, 1);
  EXPECT_EQ(shape.faces, (std::vector<std::vector<int>>{{1, 2, 3, 4}, {2, 5, 3}}));
  EXPECT_EQ(shape.materials, (std::vector<int>{0, 0}));
  EXPECT_EQ(shape.closed, 0);
  EXPECT_EQ(shape.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
  ASSERT_TRUE(shape.readSMFFile(dir.write("a.smf", "#$vertices 3\n#$faces 1\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")));
  EXPECT_EQ(shape.closed, 1);  // the readers without a merge switch close the surface
}

TEST(ReaderTargets, ARejectedBuildIsReportedAndTakesBackThePalette) {
  TempFolder dir;
  RecordingShape shape;
  shape.accept = false;
  ErrorCapture capture;
  EXPECT_FALSE(shape.readVRMLFile(dir.write("m.wrl", kMixed), true, true));
  EXPECT_REPORT(capture, "nq_VRMLParser", "read", 6, "Build Error.");
  EXPECT_EQ(shape.getPaletteSize(), 0);
  EXPECT_EQ(shape.cacheClears, 1);
}

TEST(ReaderTargets, WritersOfThisLayerServeMeshesOnly) {
  TempFolder dir;
  RecordingShape shape;
  ErrorCapture capture;
  EXPECT_FALSE(shape.writeSTLFile(dir.file("a.stl")));
  EXPECT_REPORT(capture, "nq_ParserData", "writeSTLFile", 1, "Format Not Supported.");
  EXPECT_FALSE(shape.writeDXFFile(dir.file("a.dxf")));
  EXPECT_REPORT(capture, "nq_ParserData", "writeDXFFile", 1, "Format Not Supported.");
  EXPECT_FALSE(shape.writeVRMLFile(dir.file("a.wrl")));
  EXPECT_REPORT(capture, "nq_ParserData", "writeVRMLFile", 1, "Format Not Supported.");
}

}  // namespace
