// The viewer's small pieces: formats by extension, command line, framing, status and progress
// texts.
#include <gtest/gtest.h>

#include <cmath>

#include <nq/base/BaseObject.h>
#include <nq/shape/IndexFaceSet.h>

#include "viewer/Formats.h"
#include "viewer/Framing.h"
#include "viewer/Options.h"
#include "viewer/Progress.h"
#include "viewer/Status.h"

namespace {

using nqview::Format;

TEST(ViewerFormats, ChosenByExtensionInAnyCase) {
  const struct {
    const char* path;
    Format format;
  } cases[] = {
      {"a.stl", Format::STL},         {"dir.x/B.STL", Format::STL},
      {"scene.wrl", Format::VRML},    {"scene.vrml", Format::VRML},
      {"a.dxf", Format::DXF},         {"a.smf", Format::SMF},
      {"a.hrc", Format::HRC},         {"a.rds", Format::RDS},
      {"a.srf", Format::SRF},         {"a.mqo", Format::MQO},
      {"arm.X", Format::DIRECTX},     {"walk.bvh", Format::BVH},
      {"store.nqd", Format::NATIVE_TEXT}, {"store.nqb", Format::NATIVE_BINARY},
      {"a.obj", Format::UNKNOWN},     {"stl", Format::UNKNOWN},
      {"folder.stl/file", Format::UNKNOWN}, {"", Format::UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(nqview::formatFromPath(c.path), c.format) << c.path;
}

TEST(ViewerFormats, WritableAreTheMeshWritersAndAllAreReadable) {
  for (Format f : {Format::NATIVE_TEXT, Format::NATIVE_BINARY, Format::STL, Format::DXF,
                   Format::VRML, Format::MQO}) {
    EXPECT_TRUE(nqview::canWrite(f));
  }
  for (Format f : {Format::SMF, Format::HRC, Format::RDS, Format::SRF, Format::DIRECTX,
                   Format::BVH, Format::UNKNOWN}) {
    EXPECT_FALSE(nqview::canWrite(f));
  }
  for (const nqview::FormatInfo& info : nqview::formatTable()) EXPECT_TRUE(info.readable);
  EXPECT_FALSE(nqview::canRead(Format::UNKNOWN));
  EXPECT_EQ(nqview::formatList(true).find("STL (.stl), DXF (.dxf), VRML (.wrl .vrml)"),
            nqview::formatList(true).find("STL"));
  EXPECT_EQ(nqview::formatList(true).find("BVH"), std::string::npos);
  EXPECT_NE(nqview::formatList(false).find("BVH (.bvh)"), std::string::npos);
}

TEST(ViewerOptions, ViewConvertSnapshotAndMistakes) {
  nqview::Options o = nqview::parseOptions({"a.stl"});
  EXPECT_EQ(o.mode, nqview::Options::VIEW);
  EXPECT_EQ(o.input, "a.stl");
  o = nqview::parseOptions({"a.stl", "--snapshot", "p.png"});
  EXPECT_EQ(o.mode, nqview::Options::VIEW);
  EXPECT_EQ(o.snapshot, "p.png");
  o = nqview::parseOptions({"--convert", "a.stl", "b.dxf", "--progress"});
  EXPECT_EQ(o.mode, nqview::Options::CONVERT);
  EXPECT_EQ(o.input, "a.stl");
  EXPECT_EQ(o.output, "b.dxf");
  EXPECT_TRUE(o.progress);
  EXPECT_EQ(nqview::parseOptions({"--help"}).mode, nqview::Options::HELP);

  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } bad[] = {
      {{}, "no file given"},
      {{"a.stl", "b.stl"}, "one file at a time"},
      {{"--convert", "a.stl"}, "--convert needs an input and an output file"},
      {{"--convert", "a.stl", "b.stl", "--snapshot", "c.png"},
       "--snapshot does not go with --convert"},
      {{"a.stl", "--snapshot"}, "--snapshot needs a PNG file name"},
      {{"-x", "a.stl"}, "unknown option -x"},
  };
  for (const auto& c : bad) {
    o = nqview::parseOptions(c.arguments);
    EXPECT_EQ(o.mode, nqview::Options::INVALID);
    EXPECT_EQ(o.error, c.error);
  }
}

TEST(ViewerFraming, BoundingSphereOfBoxCentre) {
  const nqview::Sphere s = nqview::boundingSphere(
      {nq_Vector(0, 0, 0), nq_Vector(4, 0, 0), nq_Vector(4, 2, 0), nq_Vector(1, 1, 1)});
  EXPECT_DOUBLE_EQ(s.centre.x, 2.0);
  EXPECT_DOUBLE_EQ(s.centre.y, 1.0);
  EXPECT_DOUBLE_EQ(s.centre.z, 0.5);
  EXPECT_DOUBLE_EQ(s.radius, std::sqrt(5.25));
  EXPECT_DOUBLE_EQ(nqview::boundingSphere(std::vector<nq_Vector>{}).radius, 0.0);

  nq_IndexFaceSet block;
  ASSERT_TRUE(block.makeBlock(2, 4, 6));
  const nqview::Sphere b = nqview::boundingSphere(block);
  EXPECT_NEAR(b.radius, std::sqrt(1.0 + 4.0 + 9.0), 1e-6);
}

TEST(ViewerFraming, JoinedSphereHoldsBoth) {
  nqview::Sphere a{nq_Vector(0, 0, 0), 1.0};
  nqview::Sphere b{nq_Vector(10, 0, 0), 1.0};
  nqview::Sphere j = nqview::joinSpheres(a, b);
  EXPECT_DOUBLE_EQ(j.radius, 6.0);
  EXPECT_DOUBLE_EQ(j.centre.x, 5.0);
  nqview::Sphere inner{nq_Vector(0.5, 0, 0), 0.1};
  EXPECT_DOUBLE_EQ(nqview::joinSpheres(a, inner).radius, 1.0);
  EXPECT_DOUBLE_EQ(nqview::joinSpheres(inner, a).radius, 1.0);
}

TEST(ViewerFraming, StageScalesToTheViewRadiusAndKeepsTheOriginUnlessFar) {
  nqview::StageFit fit = nqview::fitStage({nq_Vector(1, 0, 0), 0.5}, 50.0);
  EXPECT_DOUBLE_EQ(fit.scale, 100.0);
  EXPECT_DOUBLE_EQ(fit.offset.length(), 0.0);
  // A part far from its origin: scaled 10x, its centre would lie 10000 away, so it is moved.
  fit = nqview::fitStage({nq_Vector(1000, 0, 0), 5.0}, 50.0);
  EXPECT_DOUBLE_EQ(fit.scale, 10.0);
  EXPECT_DOUBLE_EQ(fit.offset.x, -10000.0);
  // A single point keeps its size.
  EXPECT_DOUBLE_EQ(nqview::fitStage({nq_Vector(), 0.0}).scale, 1.0);
}

TEST(ViewerFraming, CameraSeesTheWholeSphereInTheNarrowerField) {
  const double fovy = 40.0 * M_PI / 180.0;
  const nqview::Sphere s{nq_Vector(1, 2, 3), 10.0};
  for (double aspect : {0.5, 1.0, 4.0 / 3.0, 2.0}) {
    const nqview::CameraFrame f = nqview::frameSphere(s, fovy, aspect, nq_Vector(0, 0, 2));
    EXPECT_DOUBLE_EQ(f.target.x, 1.0);
    EXPECT_NEAR(f.position.z - 3.0, f.distance, 1e-9);
    EXPECT_NEAR(f.position.x, 1.0, 1e-9);
    // The sphere's angular radius fits into half of each field of view.
    const double seen = std::asin(s.radius / f.distance);
    EXPECT_LT(seen, fovy / 2);
    EXPECT_LT(seen, std::atan(std::tan(fovy / 2) * aspect));
    // ... and fills most of the narrower one.
    EXPECT_GT(seen, 0.8 * std::min(fovy / 2, std::atan(std::tan(fovy / 2) * aspect)));
    EXPECT_LT(f.nearDistance, f.distance - s.radius);
    EXPECT_GT(f.farDistance, f.distance + s.radius);
  }
}

TEST(ViewerStatus, CountsPickedElementsAndLine) {
  EXPECT_EQ(nqview::countsText(8, 12, 1), "8 vertices, 12 faces, 1 material");
  EXPECT_EQ(nqview::countsText(1, 1, 0), "1 vertex, 1 face, 0 materials");
  EXPECT_EQ(nqview::motionText(6, 1), "6 joints, 1 frame");
  EXPECT_EQ(nqview::elementText(NQ_OBJ_LOOP, 17), "face 17");
  EXPECT_EQ(nqview::elementText(NQ_OBJ_EDGE, 5), "edge 5");
  EXPECT_EQ(nqview::elementText(NQ_OBJ_VERTEX, 3, 2), "mesh 2 vertex 3");
  EXPECT_EQ(nqview::elementText(0, 3), "");
  EXPECT_EQ(nqview::statusLine("a.stl", "x", ""), "a.stl: x");
  EXPECT_EQ(nqview::statusLine("a.stl", "x", "face 2"), "a.stl: x | face 2");
  EXPECT_EQ(nqview::baseName("/tmp/dir/a.stl"), "a.stl");
  EXPECT_EQ(nqview::baseName("a.stl"), "a.stl");
}

TEST(ViewerProgress, PercentOfAKnownTotalOrMegabytes) {
  EXPECT_EQ(nqview::progressText("reading", "a.stl", 45, 100), "reading a.stl: 45%");
  EXPECT_EQ(nqview::progressText("reading", "a.stl", 200, 100), "reading a.stl: 100%");
  EXPECT_EQ(nqview::progressText("reading", "a.stl", 0, 3), "reading a.stl: 0%");
  EXPECT_EQ(nqview::progressText("writing", "b.dxf", 12345678, 0), "writing b.dxf: 12.3 MB");
}

}  // namespace
