#include "platform/new_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/dos_files.h"
#include "support/test_program.h"

namespace quiblox::platform {
namespace {

namespace fs = std::filesystem;
using quiblox::testing::directoryEntries;
using quiblox::testing::TempDir;

TEST(NewFile, WritesTheBytesExactlyUnderTheName) {
  TempDir dir;
  const std::string bytes = std::string("HAUS\r\n\r\nA\x1a\x00Z", 11);
  ASSERT_EQ(writeNewFile(dir.prefix() + "NOTKOP01.KXL", bytes), 0);
  EXPECT_EQ(dir.read("NOTKOP01.KXL"), bytes);
  EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"NOTKOP01.KXL"});
}

TEST(NewFile, NeverReplacesWhatHasTheName) {
  TempDir dir;
  dir.write("TAKEN.KXL", "user's puzzle");
  fs::create_symlink(dir.path() / "nowhere", dir.path() / "LINK.KXL");
  fs::create_directory(dir.path() / "DIR.KXL");
  for (const char* name : {"TAKEN.KXL", "taken.kxl", "LINK.KXL", "DIR.KXL"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(nameTaken(dir.prefix() + name));
    EXPECT_EQ(writeNewFile(dir.prefix() + name, "emergency"), ioerr::kFileExists);
  }
  EXPECT_EQ(dir.read("TAKEN.KXL"), "user's puzzle");
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
  EXPECT_EQ(directoryEntries(dir.path()),
            (std::vector<std::string>{"DIR.KXL", "LINK.KXL", "TAKEN.KXL"}));
}

TEST(NewFile, MissingDirectoryFailsWithoutLeavingAnything) {
  TempDir dir;
  EXPECT_EQ(writeNewFile(dir.prefix() + "NO/SUCH/X.KXL", "x"), ioerr::kPathNotFound);
  EXPECT_TRUE(directoryEntries(dir.path()).empty());
}

// A file-size limit makes the write fail part way, as a full disk would.
TEST(NewFile, WriteBeyondTheFileSizeLimitLeavesNoFile) {
  TempDir dir;
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = writeNewFile(dir.prefix() + "BIG.KXL", std::string(1000, 'A'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, ioerr::kDiskWriteError);
  EXPECT_TRUE(directoryEntries(dir.path()).empty());
}

}  // namespace
}  // namespace quiblox::platform
