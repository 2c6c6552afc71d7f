#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <nq/platform/ExeFolder.h>

namespace {

std::string currentDir() {
  char buffer[PATH_MAX] = {};
  return getcwd(buffer, sizeof(buffer)) ? buffer : "";
}

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX] = {};
  return realpath(path.c_str(), buffer) ? buffer : "";
}

TEST(ExeFolderTest, FolderOfPath) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {{"/usr/local/bin/game", "/usr/local/bin"},
               {"/game", "/"},
               {"/a/b/", "/a/b"},
               {"game", ""},
               {"", ""},
               {"rel/dir/game", "rel/dir"}};
  for (const auto& c : cases) EXPECT_EQ(nq_FolderOfPath(c.path), c.folder) << c.path;
}

TEST(ExeFolderTest, IsTheFolderHoldingThisTestProgram) {
  const std::string folder = nq_GetExeFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  // The test binary must be built under this name, or the stat below fails.
  const std::string program = folder + "/nq_platform_tests";
  struct stat info {};
  ASSERT_EQ(stat(program.c_str(), &info), 0) << program;
  // Both sides are resolved, so a symbolic link on the way makes no difference. The stat above
  // rules out two failed lookups comparing equal as "".
  EXPECT_EQ(realPath(program), realPath("/proc/self/exe"));
}

TEST(ExeFolderTest, ChangeDirMovesTheWorkingDirectoryThere) {
  const std::string saved = currentDir();
  // Starting from the root makes a call that moves nowhere show up.
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_TRUE(nq_ChangeDirToExeFolder());
  EXPECT_EQ(currentDir(), realPath(nq_GetExeFolder()));
  ASSERT_EQ(chdir(saved.c_str()), 0);
}

}  // namespace
