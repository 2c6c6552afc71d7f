#include <gtest/gtest.h>

#include <nq/image/IFSTexture.h>
#include <nq/image/MeshTexture.h>

#include "support/ErrorCapture.h"

// This program links no file-format layer: the textures' file reads report that.
TEST(TextureFileFormatsTest, WithoutReadersTheFormatsAreNotSupported) {
  ErrorCapture capture;
  nq_MeshTexture triangles;
  EXPECT_FALSE(triangles.readMQOFile("a.mqo", "obj"));
  EXPECT_REPORT(capture, "nq_MeshTexture", "readMQOFile", 1, "Format Not Supported.");
  nq_IFSTexture indexed;
  EXPECT_FALSE(indexed.readMQOFile("a.mqo", "obj"));
  EXPECT_REPORT(capture, "nq_IFSTexture", "readMQOFile", 1, "Format Not Supported.");
  EXPECT_FALSE(indexed.readMQOData("", "obj"));
  EXPECT_REPORT(capture, "nq_IFSTexture", "readMQOData", 1, "Format Not Supported.");
  EXPECT_FALSE(indexed.readD3DXFile("a.x"));
  EXPECT_REPORT(capture, "nq_IFSTexture", "readD3DXFile", 1, "Format Not Supported.");
}
