#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nq/base/AllocationLimit.h>
#include <nq/fileio/BVHMotion.h>
#include <nq/math/Matrix.h>
#include <nq/model/Model.h>

#include "FileTestUtil.h"
#include "support/ErrorCapture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string writeFile(const std::string& name, const std::string& text) {
  static TempFolder folder;
  return folder.write(name, text);
}

// A root with six channels, a chest with three rotations and an end site whose offset must
// not move the chest.
const char* const kArm =
    "HIERARCHY\n"
    "ROOT Hips\n"
    "{\n"
    "  OFFSET 1 2 3\n"
    "  CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
    "  JOINT Chest\n"
    "  {\n"
    "    OFFSET 0 5 0\n"
    "    CHANNELS 3 Zrotation Xrotation Yrotation\n"
    "    End Site\n"
    "    {\n"
    "      OFFSET 0 9 9\n"
    "    }\n"
    "  }\n"
    "}\n"
    "MOTION\n"
    "Frames: 3\n"
    "Frame Time: 0.05\n"
    "10 20 30 0 0 0 0 0 0\n"
    "11 21 31 0 0 90 0 0 0\n"
    "12 22 32 0 0 0 30 40 50\n";

void expectNear(const nq_Vector& a, const nq_Vector& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

class BVHMotionTest : public ::testing::Test {
 protected:
  void readArm() { ASSERT_TRUE(motion.readBVHFile(writeFile("arm.bvh", kArm))); }
  nq_BVHMotion motion;
};

TEST_F(BVHMotionTest, ReadsTheHierarchyAndKeepsEndSiteOffsetsApart) {
  readArm();
  ASSERT_EQ(motion.getJointNum(), 2);
  EXPECT_EQ(motion.getJointName(0), "Hips");
  EXPECT_EQ(motion.getJointName(1), "Chest");
  EXPECT_EQ(motion.getJointParent(1), 0);
  EXPECT_EQ(motion.getJointModel(1)->getParent(), motion.getJointModel(0));
  EXPECT_EQ(motion.getJointModel("Chest"), motion.getJointModel(1));
  EXPECT_EQ(motion.getJointModel("Site"), nullptr);
  expectNear(motion.getJointOffset(1), nq_Vector(0, 5, 0));
  expectNear(motion.getJointModel(1)->getPosition(), nq_Vector(0, 5, 0));
  ASSERT_EQ(motion.getChannelNum(), 9);
  EXPECT_EQ(motion.getChannel(3).type, NQ_BVH_ZROTATION);
  EXPECT_EQ(motion.getChannel(6).joint, 1);
  EXPECT_EQ(motion.getChannel(9).joint, -1);
  EXPECT_EQ(motion.getFrameNum(), 3);
  EXPECT_DOUBLE_EQ(motion.getFrameTime(), 0.05);
  // The end site is kept apart, with the joint it hangs from.
  ASSERT_EQ(motion.getEndSiteNum(), 1);
  EXPECT_EQ(motion.getEndSite(0).joint, 1);
  expectNear(motion.getEndSite(0).offset, nq_Vector(0, 9, 9));
  EXPECT_EQ(motion.getEndSite(1).joint, -1);
  EXPECT_EQ(motion.getEndSite(-1).joint, -1);
}

TEST_F(BVHMotionTest, FramesPlaceJointsAndKeepOffsetsWithoutPositionChannels) {
  readArm();
  motion.setFrame(1);
  expectNear(motion.getJointModel(0)->getPosition(), nq_Vector(11, 21, 31));
  expectNear(motion.getJointModel(1)->getPosition(), nq_Vector(0, 5, 0));
  expectNear(motion.getFramePosition(2, 1), nq_Vector(0, 5, 0));
  // Yrotation 90 turns the viewing direction -Z to -X and keeps +Y up.
  expectNear(motion.getJointModel(0)->getVec(), nq_Vector(-1, 0, 0));
  expectNear(motion.getJointModel(0)->getUpvec(), nq_Vector(0, 1, 0));
  EXPECT_NEAR(motion.getFrameAngle(1, 0).h, motion.getJointModel(0)->getAngle().h, 1e-12);
  EXPECT_NEAR(std::fabs(motion.getFrameAngle(1, 0).h), kPi / 2, 1e-9);
}

TEST_F(BVHMotionTest, RotationsApplyTheLastChannelFirst) {
  readArm();
  motion.setFrame(2);
  // Chest channels Z 30, X 40, Y 50: v' = Rz * Rx * Ry * v.
  nq_OrthoMatrix rz, rx, ry;
  rz.setRotation(30 * kPi / 180, NQ_AXIS_Z);
  rx.setRotation(40 * kPi / 180, NQ_AXIS_X);
  ry.setRotation(50 * kPi / 180, NQ_AXIS_Y);
  const nq_OrthoMatrix r = rz * rx * ry;
  nq_Vector direction(0, 0, -1), up(0, 1, 0);
  direction *= r;
  up *= r;
  expectNear(motion.getJointModel(1)->getVec(), direction);
  expectNear(motion.getJointModel(1)->getUpvec(), up);
}

TEST_F(BVHMotionTest, FrameSelectionClampsWrapsAndFollowsTime) {
  readArm();
  motion.setFrame(-3);
  EXPECT_EQ(motion.getCurrentFrame(), 0);
  expectNear(motion.getJointModel(0)->getPosition(), nq_Vector(10, 20, 30));
  motion.setFrame(99);
  EXPECT_EQ(motion.getCurrentFrame(), 2);
  expectNear(motion.getJointModel(0)->getPosition(), nq_Vector(12, 22, 32));
  EXPECT_EQ(motion.nextFrame(), 0);  // applies the last frame, wraps
  expectNear(motion.getJointModel(0)->getPosition(), nq_Vector(12, 22, 32));
  EXPECT_EQ(motion.nextFrame(), 1);
  expectNear(motion.getJointModel(0)->getPosition(), nq_Vector(10, 20, 30));
  motion.setTime(0.12);
  EXPECT_EQ(motion.getCurrentFrame(), 2);
  motion.setTime(0.099);
  EXPECT_EQ(motion.getCurrentFrame(), 1);
  motion.setTime(-5.0);
  EXPECT_EQ(motion.getCurrentFrame(), 0);
  motion.setTime(1e300);
  EXPECT_EQ(motion.getCurrentFrame(), 2);
}

TEST_F(BVHMotionTest, QueriesOutOfRangeGiveEmptyAnswers) {
  std::string text = "HIERARCHY\nROOT J0\n{\nOFFSET 0 0 0\nCHANNELS 0\n";
  for (int i = 1; i < 10; ++i) text += "JOINT J" + std::to_string(i) + "\n{\nOFFSET 0 1 0\n";
  for (int i = 0; i < 10; ++i) text += "}\n";
  text += "MOTION\nFrames: 1\nFrame Time: 0.1\n\n";
  ASSERT_TRUE(motion.readBVHFile(writeFile("ten.bvh", text)));
  EXPECT_EQ(motion.getJointNum(), 10);
  EXPECT_EQ(motion.getJointName(99), "");
  EXPECT_EQ(motion.getJointName(-1), "");
  EXPECT_EQ(motion.getJointModel(99), nullptr);
  EXPECT_EQ(motion.getJointParent(9), 8);
  expectNear(motion.getFramePosition(5, 0), nq_Vector());
  // A pose built from no channels: each joint at its offset, looking down -Z.
  motion.setFrame(0);
  expectNear(motion.getJointModel(9)->getPosition(), nq_Vector(0, 1, 0));
  expectNear(motion.getJointModel(9)->getGlobalPosition(), nq_Vector(0, 9, 0));
}

TEST_F(BVHMotionTest, ReadsRealFileForms) {
  // "JOINT Site" leaves, CRLF line ends, tabs, unknown channels whose values are skipped.
  const std::string text =
      "HIERARCHY\r\nROOT\tHips\r\n{\r\n\tOFFSET 0 0 0\r\n"
      "\tCHANNELS 4 Xposition Wobble Yposition Zposition\r\n"
      "\tJOINT Site\r\n\t{\r\n\t\tOFFSET 7 7 7\r\n\t}\r\n}\r\n"
      "MOTION\r\nFrames:\t2\r\nFrame Time: 0.1\r\n1 99 2 3\r\n4 99 5 6\r\n";
  ASSERT_TRUE(motion.readBVHFile(writeFile("forms.bvh", text)));
  EXPECT_EQ(motion.getJointNum(), 1);
  ASSERT_EQ(motion.getEndSiteNum(), 1);
  EXPECT_EQ(motion.getEndSite(0).joint, 0);
  expectNear(motion.getEndSite(0).offset, nq_Vector(7, 7, 7));
  EXPECT_EQ(motion.getChannel(1).type, NQ_BVH_IGNORED);
  motion.setFrame(1);
  expectNear(motion.getJointModel(0)->getPosition(), nq_Vector(4, 5, 6));
}

struct BadFile {
  const char* name;
  std::string text;
  int code;
  const char* message;
};

std::string withMotion(const std::string& hierarchy, const std::string& motion) {
  return "HIERARCHY\n" + hierarchy + "MOTION\n" + motion;
}

const std::string kRoot = "ROOT A\n{\nOFFSET 0 0 0\nCHANNELS 3 Xposition Yposition Zposition\n}\n";

TEST_F(BVHMotionTest, BadFilesFailAndLeaveTheMotionAsItWas) {
  readArm();
  const BadFile cases[] = {
      {"empty", "", 3, "Format Error."},
      {"garbage", std::string("\x7f\x45\x4c\x46\x01\x00\xff\xfe", 8), 3, "Format Error."},
      {"no hierarchy", "ROOT A\n{\n}\n", 3, "Format Error."},
      {"no motion", "HIERARCHY\n" + kRoot, 4, "Data Error."},
      {"no joints", withMotion("", "Frames: 0\nFrame Time: 0.1\n"), 4, "Data Error."},
      {"unclosed", withMotion("ROOT A\n{\n", "Frames: 0\nFrame Time: 0.1\n"), 4, "Data Error."},
      {"stray brace", withMotion(kRoot + "}\n", "Frames: 0\nFrame Time: 0.1\n"), 4, "Data Error."},
      {"joint outside", withMotion(kRoot + "JOINT B\n{\n}\n", "Frames: 0\nFrame Time: 0.1\n"), 4,
       "Data Error."},
      {"two roots", withMotion(kRoot + kRoot, "Frames: 0\nFrame Time: 0.1\n"), 4, "Data Error."},
      {"many channels", withMotion("ROOT A\n{\nCHANNELS 7 a b c d e f g\n}\n", "Frames: 0\nFrame Time: 1\n"),
       4, "Data Error."},
      {"four rotations", withMotion("ROOT A\n{\nCHANNELS 4 Xrotation Yrotation Zrotation Xrotation\n}\n",
                                    "Frames: 0\nFrame Time: 1\n"), 4, "Data Error."},
      {"short channels", withMotion("ROOT A\n{\nCHANNELS 3 Xposition\n}\n", "Frames: 0\nFrame Time: 1\n"),
       4, "Data Error."},
      {"bad offset", withMotion("ROOT A\n{\nOFFSET 1 x 2\n}\n", "Frames: 0\nFrame Time: 1\n"), 4,
       "Data Error."},
      {"truncated", withMotion(kRoot, "Frames: 3\nFrame Time: 0.1\n1 2 3\n4 5 6\n"), 4, "Data Error."},
      {"lying count", withMotion(kRoot, "Frames: 2000000000\nFrame Time: 0.1\n1 2 3\n"), 4,
       "Data Error."},
      {"short frame", withMotion(kRoot, "Frames: 1\nFrame Time: 0.1\n1 2\n"), 4, "Data Error."},
      {"long frame", withMotion(kRoot, "Frames: 1\nFrame Time: 0.1\n1 2 3 4\n"), 4, "Data Error."},
      {"bad number", withMotion(kRoot, "Frames: 1\nFrame Time: 0.1\n1 2 3x\n"), 4, "Data Error."},
      {"huge number", withMotion(kRoot, "Frames: 1\nFrame Time: 0.1\n1 2 1e999\n"), 4, "Data Error."},
      {"negative frames", withMotion(kRoot, "Frames: -1\nFrame Time: 0.1\n"), 4, "Data Error."},
      {"zero frame time", withMotion(kRoot, "Frames: 1\nFrame Time: 0\n1 2 3\n"), 4, "Data Error."},
      {"no frames line", withMotion(kRoot, "Frame Time: 0.1\n1 2 3\n"), 4, "Data Error."},
      {"frames line missing", withMotion(kRoot, ""), 4, "Data Error."},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorCapture capture;
    EXPECT_FALSE(motion.readBVHFile(writeFile("bad.bvh", c.text)));
    EXPECT_REPORT(capture, "nq_BVHMotion", "read", c.code, c.message);
    EXPECT_EQ(motion.getJointNum(), 2);
    EXPECT_EQ(motion.getEndSiteNum(), 1);
    EXPECT_EQ(motion.getFrameNum(), 3);
  }
  ErrorCapture capture;
  EXPECT_FALSE(motion.readBVHFile(writeFile("x", "") + ".missing"));
  EXPECT_REPORT(capture, "nq_BVHMotion", "read", 2, "File Open Error.");
}

TEST_F(BVHMotionTest, FramesBeyondTheAllocationLimitFailAsSizeErrors) {
  const std::size_t saved = nq_GetAllocationLimit();
  nq_SetAllocationLimit(1000);
  std::string text = withMotion(kRoot, "Frames: 100\nFrame Time: 0.1\n");
  for (int i = 0; i < 100; ++i) text += "1 2 3\n";
  ErrorCapture capture;
  EXPECT_FALSE(motion.readBVHFile(writeFile("limit.bvh", text)));
  EXPECT_REPORT(capture, "nq_BVHMotion", "read", 5, "Size Error.");
  nq_SetAllocationLimit(saved);
  EXPECT_TRUE(motion.readBVHFile(writeFile("limit.bvh", text)));
  EXPECT_EQ(motion.getFrameNum(), 100);
}

TEST_F(BVHMotionTest, AFileWithoutFrameTimeUsesTheDefault) {
  ASSERT_TRUE(motion.readBVHFile(writeFile("default.bvh", withMotion(kRoot, "Frames: 2\n1 2 3\n4 5 6\n"))));
  EXPECT_DOUBLE_EQ(motion.getFrameTime(), 0.033);
  motion.setTime(0.04);
  expectNear(motion.getJointModel(0)->getPosition(), nq_Vector(4, 5, 6));
}

TEST_F(BVHMotionTest, WithoutFramesPlaybackDoesNothing) {
  EXPECT_EQ(motion.nextFrame(), 0);
  motion.setFrame(3);
  motion.setTime(1.0);
  EXPECT_EQ(motion.getCurrentFrame(), 0);
  EXPECT_EQ(motion.getJointModel(0), nullptr);
}

}  // namespace

namespace {

TEST(BVHDamagedFileTest, CutsAndFlippedBytesFailCleanly) {
  const std::string text = kArm;
  TempFolder folder;
  ErrorCapture capture;
  forEachDamagedCopy(text, 3, 3u, 3, [&](const std::string& damaged, std::size_t cut) {
    nq_BVHMotion motion;
    if (motion.readBVHFile(folder.write("cut.bvh", damaged))) {
      motion.setTime(0.1);
      motion.nextFrame();
    } else {
      EXPECT_EQ(motion.getJointNum(), 0) << cut;
    }
  });
}

}  // namespace
