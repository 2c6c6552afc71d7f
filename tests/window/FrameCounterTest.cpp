#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "WindowTestUtil.h"
#include <nq/window/FrameCounter.h>

using namespace window_test;

namespace {

unsigned long long countInFile(const std::string& path) {
  std::ifstream in(path);
  unsigned long long count = 0;
  in >> count;
  return count;
}

struct EnvGuard {
  ~EnvGuard() { unsetenv("NQ_FRAME_COUNT_FILE"); }
};

TEST(FrameCounter, EveryDrawnFrameCountsAndTheNamedFileHoldsTheCount) {
  EnvGuard guard;
  const std::string path = ::testing::TempDir() + "nq_frame_count";
  setenv("NQ_FRAME_COUNT_FILE", path.c_str(), 1);
  Host<> host(10, 10, 32, 32);
  const unsigned long long before = nq_GetDrawnFrameCount();
  ASSERT_TRUE(host.showAndDraw());
  ASSERT_TRUE(host.redrawAndWait());
  const unsigned long long after = nq_GetDrawnFrameCount();
  EXPECT_GE(after, before + 2);
  EXPECT_EQ(countInFile(path), after);

  // Without the variable frames still count, but the file is left alone.
  unsetenv("NQ_FRAME_COUNT_FILE");
  ASSERT_TRUE(host.redrawAndWait());
  EXPECT_GT(nq_GetDrawnFrameCount(), after);
  EXPECT_EQ(countInFile(path), after);
}

}  // namespace
