#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ImageTestUtil.h"
#include <nq/image/IFSTexture.h>
#include <nq/shape/IndexFaceSet.h>
#include "support/ErrorCapture.h"

using namespace image_test;

namespace {

void expectCoord(const nq_TexCoord& c, double s, double t) {
  // The stored members are compared as floats, so the expected doubles are narrowed first; the
  // macro allows a few units of rounding.
  EXPECT_FLOAT_EQ(c.s, static_cast<float>(s));
  EXPECT_FLOAT_EQ(c.t, static_cast<float>(t));
}

void expectVec(const nq_Vector& v, double x, double y, double z) {
  EXPECT_NEAR(v.x, x, 1e-6);
  EXPECT_NEAR(v.y, y, 1e-6);
  EXPECT_NEAR(v.z, z, 1e-6);
}

// A unit square of two triangles sharing the diagonal 0-2: faces (0, 1, 2) and (0, 2, 3).
bool buildSquare(nq_IndexFaceSet* mesh) {
  const std::vector<nq_Vector> positions = {nq_Vector(0, 0, 0), nq_Vector(1, 0, 0),
                                            nq_Vector(1, 1, 0), nq_Vector(0, 1, 0)};
  return mesh->makeIFSet(2, 3, {0, 1, 2, 0, 2, 3}, 4, positions, 0);
}

// Two triangles folded along the x axis that meet only through the split copy: vertex 1 and its
// copy 4 sit at the same place, one in each triangle, with normals +Z and +Y.
bool buildSeam(nq_IndexFaceSet* mesh) {
  const std::vector<nq_Vector> positions = {nq_Vector(0, 0, 0), nq_Vector(1, 0, 0),
                                            nq_Vector(0, 1, 0), nq_Vector(0, 0, 0),
                                            nq_Vector(1, 0, 0), nq_Vector(0, 0, -1)};
  // Face 0 has edges (1, 0, 0) and (0, 1, 0), whose cross product is +Z. Face 1 has (1, 0, 0) and
  // (0, 0, -1), which gives +Y. Changing the corner order would flip these normals.
  return mesh->makeIFSet(2, 3, {0, 1, 2, 3, 4, 5}, 6, positions, 0);
}

}  // namespace

TEST(IFSTextureTest, OwnsAMeshAndStartsConnected) {
  nq_IFSTexture tex;
  ASSERT_NE(tex.getIFS(), nullptr);
  EXPECT_EQ(tex.getIFS()->getFaceType(), NQ_IF_NONE);
  EXPECT_TRUE(tex.getConnectMode());
  tex.setConnectMode(false);
  EXPECT_FALSE(tex.getConnectMode());
  EXPECT_TRUE(tex.getTexCoordArray().empty());
  EXPECT_TRUE(tex.getSplitVertexLists().empty());
}

TEST(IFSTextureTest, CoordinatesAreScaledAndSharedByTheVertexCorners) {
  nq_Image image(100, 30);
  nq_IFSTexture tex(&image);
  ASSERT_TRUE(buildSquare(tex.getIFS()));
  // Face 1 corner 1 is vertex 2, which face 0 uses at corner 2.
  ASSERT_TRUE(tex.setTextureCoord(1, 1, nq_TexCoord(1.0, 1.0)));
  // The 100 by 30 picture lies in a 128 by 64 buffer, so 1.0 becomes 100 / 128 = 0.78125 in s and
  // 30 / 64 = 0.46875 in t.
  expectCoord(tex.getTextureCoord(0, 2), 0.78125, 0.46875);
  expectCoord(tex.getTextureCoord(1, 1), 0.78125, 0.46875);
  // The array reaches only as far as the highest vertex set: vertex 2 makes it 3 long, and vertex
  // 3 later makes it 4.
  EXPECT_EQ(tex.getTexCoordArray().size(), 3u);
  // Vertex 0 is corner 0 of both faces.
  ASSERT_TRUE(tex.setTextureCoord(0, 0, nq_TexCoord(0.5, 0.2)));
  expectCoord(tex.getTextureCoord(1, 0), 0.5 * 0.78125, 0.2 * 0.46875);
  EXPECT_EQ(tex.getTextureCoord(1, 0).s, static_cast<float>(0.5f * (100.0 / 128.0)));
  // Vertex 3 has had none yet.
  expectCoord(tex.getTextureCoord(1, 2), 0, 0);
  // Values are stored as given, without the range check of the other kinds.
  ASSERT_TRUE(tex.setTextureCoord(1, 2, nq_TexCoord(2.0, -1.0)));
  expectCoord(tex.getTextureCoord(1, 2), 1.5625, -0.46875);
  EXPECT_EQ(tex.getTexCoordArray().size(), 4u);
}

TEST(IFSTextureTest, SetTextureCoordNeedsAnImageAndABuiltCorner) {
  ErrorCapture capture;
  nq_IFSTexture noImage;
  ASSERT_TRUE(buildSquare(noImage.getIFS()));
  EXPECT_FALSE(noImage.setTextureCoord(0, 0, nq_TexCoord(0.5, 0.5)));
  EXPECT_TRUE(noImage.getTexCoordArray().empty());

  nq_Image empty;
  nq_IFSTexture emptyImage(&empty);
  ASSERT_TRUE(buildSquare(emptyImage.getIFS()));
  // An image without pixels has no size to scale by, so it is refused like a missing one.
  EXPECT_FALSE(emptyImage.setTextureCoord(0, 0, nq_TexCoord(0.5, 0.5)));

  nq_Image image(64, 64);
  nq_IFSTexture unbuilt(&image);
  EXPECT_FALSE(unbuilt.setTextureCoord(0, 0, nq_TexCoord(0.5, 0.5)));
  EXPECT_TRUE(unbuilt.getTexCoordArray().empty());

  nq_IFSTexture built(&image);
  ASSERT_TRUE(buildSquare(built.getIFS()));
  // The mesh has faces 0 and 1 with corners 0 to 2, so these are just outside. A refused call must
  // not grow the array, and it reports nothing, unlike getTextureCoord.
  EXPECT_FALSE(built.setTextureCoord(2, 0, nq_TexCoord(0.5, 0.5)));
  EXPECT_FALSE(built.setTextureCoord(0, 3, nq_TexCoord(0.5, 0.5)));
  EXPECT_FALSE(built.setTextureCoord(-1, 0, nq_TexCoord(0.5, 0.5)));
  EXPECT_TRUE(built.getTexCoordArray().empty());
  EXPECT_TRUE(capture.empty()) << capture.texts();
}

TEST(IFSTextureTest, GetTextureCoordReportsOnlyForABuiltMesh) {
  ErrorCapture capture;
  nq_IFSTexture unbuilt;
  // Without a built mesh any face and corner give (0, 0) silently; the same result on a built mesh
  // comes with a report.
  expectCoord(unbuilt.getTextureCoord(5, 7), 0, 0);
  EXPECT_TRUE(capture.empty());

  nq_IFSTexture built;
  ASSERT_TRUE(buildSquare(built.getIFS()));
  for (auto [face, corner] : std::vector<std::pair<int, int>>{{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
    SCOPED_TRACE(std::to_string(face) + "," + std::to_string(corner));
    expectCoord(built.getTextureCoord(face, corner), 0, 0);
    EXPECT_REPORT(capture, "nq_IFSTexture", "getTextureCoord", 1, "Face ID Error.");
  }
}

TEST(IFSTextureTest, InitEmptiesCoordinatesAndListsButKeepsTheMesh) {
  nq_Image image(64, 64);
  nq_IFSTexture tex(&image);
  ASSERT_TRUE(buildSquare(tex.getIFS()));
  tex.setTextureCoord(0, 0, nq_TexCoord(0.5, 0.5));
  tex.setSplitVertexLists({{4}, {}, {}, {}});
  tex.init();
  EXPECT_TRUE(tex.getTexCoordArray().empty());
  EXPECT_TRUE(tex.getSplitVertexLists().empty());
  EXPECT_EQ(tex.getIFS()->getFaceSize(), 2);
  // init also lets go of the image, so setTextureCoord needs a new setImage before it can work
  // again.
  EXPECT_EQ(tex.getImage(), nullptr);
  EXPECT_EQ(tex.getMaterialMode(), NQ_MATERIAL_PER_ELEMENT);
}

TEST(IFSTextureTest, MoveWithoutSplitListsMovesNothing) {
  nq_IFSTexture tex;
  ASSERT_TRUE(buildSquare(tex.getIFS()));
  // Vertex 1 exists in the mesh, but a vertex can be moved only if the lists have an entry for it,
  // even an empty one.
  EXPECT_FALSE(tex.moveVPosition(1, nq_Vector(5, 5, 5)));
  EXPECT_FALSE(tex.moveVPosition(1, 5.0, 5.0, 5.0));
  const double p[3] = {5, 5, 5};
  EXPECT_FALSE(tex.moveVPosition(1, p));
  expectVec(tex.getIFS()->getPosVec(1), 1, 0, 0);
}

TEST(IFSTextureTest, MoveTakesTheCopiesAlong) {
  nq_IFSTexture tex;
  ASSERT_TRUE(buildSeam(tex.getIFS()));
  // As a reader leaves them: vertices 0 and 1 were split into 3 and 4.
  tex.setSplitVertexLists({{3}, {4}, {}});
  // The base is subtracted first: 2 - 1 = 1, so vertex 1 moves and its list takes copy 4 along.
  EXPECT_TRUE(tex.moveVPosition(2, nq_Vector(2, 0, 0), 1));  // vertex 1, base 1
  expectVec(tex.getIFS()->getPosVec(1), 2, 0, 0);
  expectVec(tex.getIFS()->getPosVec(4), 2, 0, 0);
  expectVec(tex.getIFS()->getPosVec(0), 0, 0, 0);

  const double p[3] = {0, 0, 3};
  EXPECT_TRUE(tex.moveVPosition(0, p));
  expectVec(tex.getIFS()->getPosVec(3), 0, 0, 3);
  EXPECT_TRUE(tex.moveVPosition(2, 0.0, 4.0, 0.0));  // a vertex that was not split
  expectVec(tex.getIFS()->getPosVec(2), 0, 4, 0);
  // Beyond the lists, or below the base.
  EXPECT_FALSE(tex.moveVPosition(3, 9.0, 9.0, 9.0));
  // With base 1 the index becomes -1. In the call before, vertex 3 is in the mesh but there are
  // only three lists, so both are refused without moving anything.
  EXPECT_FALSE(tex.moveVPosition(0, 9.0, 9.0, 9.0, 1));
  expectVec(tex.getIFS()->getPosVec(3), 0, 0, 3);
}

TEST(IFSTextureTest, MoveStopsAtACopyOutsideTheMesh) {
  nq_IFSTexture tex;
  ASSERT_TRUE(buildSquare(tex.getIFS()));
  tex.setSplitVertexLists({{2, 99, 3}});
  // The vertex and copy 2 move before 99 turns out to be no vertex, and copy 3 is never reached.
  // Nothing is rolled back, so false does not mean the mesh is unchanged.
  EXPECT_FALSE(tex.moveVPosition(0, nq_Vector(7, 7, 7)));
  expectVec(tex.getIFS()->getPosVec(0), 7, 7, 7);
  expectVec(tex.getIFS()->getPosVec(2), 7, 7, 7);
  expectVec(tex.getIFS()->getPosVec(3), 0, 1, 0);
}

TEST(IFSTextureTest, JoinSplitNormalsAveragesVertexAndCopies) {
  nq_IFSTexture tex;
  nq_IndexFaceSet* mesh = tex.getIFS();
  ASSERT_TRUE(buildSeam(mesh));
  // The normals must exist before they can be joined.
  mesh->updateVertexNormals();
  expectVec(mesh->getVNorm(1), 0, 0, 1);
  expectVec(mesh->getVNorm(4), 0, 1, 0);
  tex.setSplitVertexLists({{}, {4}, {}});
  tex.joinSplitNormals();
  const double h = std::sqrt(0.5);
  // The sum of +Z and +Y is (0, 1, 1), and scaled to length 1 it is (0, 0.7071, 0.7071). Both
  // vertices get the same result.
  expectVec(mesh->getVNorm(1), 0, h, h);
  expectVec(mesh->getVNorm(4), 0, h, h);
  // Vertices that were not split keep their own normals.
  expectVec(mesh->getVNorm(0), 0, 0, 1);
  expectVec(mesh->getVNorm(3), 0, 1, 0);
}

TEST(IFSTextureTest, JoinKeepsNormalsThatCancelOut) {
  nq_IFSTexture tex;
  nq_IndexFaceSet* mesh = tex.getIFS();
  ASSERT_TRUE(buildSquare(mesh));
  mesh->setVNorm(0, nq_Vector(0, 0, 1));
  mesh->setVNorm(2, nq_Vector(0, 0, -1));
  // Vertices 0 and 2 lie at different places; the list alone decides what is joined. Their normals
  // add up to zero, which has no direction, so both must stay as they were.
  tex.setSplitVertexLists({{2}});
  tex.joinSplitNormals();
  expectVec(mesh->getVNorm(0), 0, 0, 1);
  expectVec(mesh->getVNorm(2), 0, 0, -1);
}

TEST(IFSTextureTest, CopyTakesAClonedMeshPixelsCoordinatesAndLists) {
  nq_IFSTexture source;
  ASSERT_TRUE(buildSquare(source.getIFS()));
  nq_Image pixels(100, 30);
  fillPattern(pixels);
  *const_cast<nq_Image*>(source.getOwnImage()) = pixels;
  // The image has to be set before the coordinate, which is scaled by its size.
  source.setImage(const_cast<nq_Image*>(source.getOwnImage()));
  source.setTextureCoord(0, 1, nq_TexCoord(1.0, 0.5));
  source.setSplitVertexLists({{}, {3}});

  nq_IFSTexture copy;
  copy.copyTexture(&source);
  // The source showed its own image, so the copy must point at its own one too and not at the
  // source's.
  EXPECT_EQ(copy.getImage(), copy.getOwnImage());
  ASSERT_EQ(copy.getImage()->getWidth(), 100);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {99, 29}, {42, 17}}) {
    expectPixel(*copy.getImage(), x, y, pixels.getR(x, y), pixels.getG(x, y), pixels.getB(x, y),
                pixels.getA(x, y));
  }
  EXPECT_EQ(copy.getIFS()->getFaceSize(), 2);
  EXPECT_EQ(copy.getIFS()->getFaceData(1), source.getIFS()->getFaceData(1));
  expectCoord(copy.getTextureCoord(0, 1), 0.78125, 0.234375);
  EXPECT_EQ(copy.getSplitVertexLists(), source.getSplitVertexLists());
  // The copy's pixels are its own.
  const_cast<nq_Image*>(source.getOwnImage())->setRGBA(0, 0, 1, 2, 3, 4);
  // Red at (0, 0) is 0 in the pattern and now 1 in the source, so shared pixels would be noticed.
  EXPECT_EQ(copy.getImage()->getR(0, 0), pixels.getR(0, 0));
}

TEST(IFSTextureTest, CopySharesAnOutsideImage) {
  nq_Image outside(10, 10);
  nq_IFSTexture source(&outside);
  ASSERT_TRUE(buildSquare(source.getIFS()));
  nq_IFSTexture copy;
  copy.copyTexture(&source);
  // Only the pointer is copied here, so the outside image has to outlive both textures.
  EXPECT_EQ(copy.getImage(), &outside);
  EXPECT_EQ(copy.getOwnImage()->getWidth(), 0);
  EXPECT_EQ(copy.getIFS()->getPosSize(), 4);

  nq_IFSTexture none;
  copy.copyTexture(&none);
  // Copying a texture without an image also drops the one held before. The null and self copies
  // that follow must leave that state alone.
  EXPECT_EQ(copy.getImage(), nullptr);
  copy.copyTexture(nullptr);
  copy.copyTexture(&copy);
  EXPECT_EQ(copy.getImage(), nullptr);
}
