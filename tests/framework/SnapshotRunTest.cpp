#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "ApplicationTestSupport.h"
#include <nq/framework/SnapshotRun.h>
#include <nq/image/Image.h>

namespace {

// Command line "program --snapshot FILE".
struct SnapshotArgs {
  explicit SnapshotArgs(const std::string& file) : file(file) {}
  char** argv() {
    values[0] = program;
    values[1] = option;
    values[2] = &file[0];
    return values;
  }
  std::string file;
  char program[8] = "example";
  char option[11] = "--snapshot";
  char* values[3] = {};
};

TEST_F(ApplicationTest, WithoutTheOptionTheProgramKeepsRunning) {
  createAndOpen();
  char program[] = "example";
  char* argv[] = {program};
  nqut_SnapshotRun snapshot(1, argv, 1);
  EXPECT_FALSE(snapshot.active());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(app_->update());
    EXPECT_TRUE(snapshot.keepRunning(*app_));
  }
  EXPECT_EQ(snapshot.exitCode(), 0);
}

TEST_F(ApplicationTest, TheSnapshotShowsTheStateReachedEvenWhenItsFrameWasDropped) {
  SnapshotArgs args(::testing::TempDir() + "nq_snapshot_run.png");
  std::remove(args.file.c_str());
  createAndOpen();
  nqut_SnapshotRun snapshot(3, args.argv(), 3);
  ASSERT_TRUE(snapshot.active());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(app_->update());
    ASSERT_TRUE(snapshot.keepRunning(*app_)) << i;
  }
  ASSERT_TRUE(app_->getWindow()->isDrawn());

  // The last pass changes the scene but comes late, so the frame controller drops its drawing.
  app_->setBGColor(1.0, 0.0, 0.0);
  clock_.advance(100);
  ASSERT_TRUE(app_->update());
  ASSERT_FALSE(input_.redrawMarks.back()) << "the last frame must be a dropped one";
  EXPECT_FALSE(snapshot.keepRunning(*app_));
  EXPECT_EQ(snapshot.frame(), 3);
  EXPECT_EQ(snapshot.exitCode(), 0);

  nq_Image picture;
  ASSERT_TRUE(picture.readPNG(args.file));
  EXPECT_EQ(picture.getWidth(), 512);
  EXPECT_EQ(picture.getR(0, 0), 255);
  EXPECT_EQ(picture.getG(0, 0), 0);
  EXPECT_EQ(picture.getB(0, 0), 0);
  std::remove(args.file.c_str());
}

TEST(SnapshotRunTest, ARelativeFileNameIsTakenFromWhereTheProgramStarted) {
  SnapshotArgs args("shots/picture.png");
  nqut_SnapshotRun snapshot(3, args.argv());
  std::vector<char> dir(4096);
  ASSERT_NE(getcwd(dir.data(), dir.size()), nullptr);
  EXPECT_EQ(snapshot.fileName(), std::string(dir.data()) + "/shots/picture.png");

  SnapshotArgs absolute("/tmp/picture.png");
  EXPECT_EQ(nqut_SnapshotRun(3, absolute.argv()).fileName(), "/tmp/picture.png");
}

TEST_F(ApplicationTest, TheFirstPassDrawsAWindowThatWasNotDrawnYet) {
  SnapshotArgs args(::testing::TempDir() + "nq_snapshot_first.png");
  std::remove(args.file.c_str());
  create();
  app_->open();  // shown, but not yet drawn: no update has processed its events
  nqut_SnapshotRun snapshot(3, args.argv(), 2);
  EXPECT_TRUE(snapshot.keepRunning(*app_));
  EXPECT_TRUE(app_->getWindow()->isDrawn());
  EXPECT_EQ(snapshot.frame(), 1);
  EXPECT_FALSE(snapshot.keepRunning(*app_));
  EXPECT_EQ(snapshot.exitCode(), 0);
  nq_Image picture;
  EXPECT_TRUE(picture.readPNG(args.file));
  std::remove(args.file.c_str());
}

}  // namespace
