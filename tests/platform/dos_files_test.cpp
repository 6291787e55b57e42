#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/test_program.h"

namespace quiblox::platform {
namespace {

namespace fs = std::filesystem;
using quiblox::testing::TempDir;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs one test in another working directory.
class ScopedCwd {
 public:
  explicit ScopedCwd(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~ScopedCwd() { fs::current_path(old_); }

 private:
  fs::path old_;
};

class DosFilesTest : public ::testing::Test {
 protected:
  std::string dos(const std::string& rest) const { return dir.prefix() + rest; }
  TempDir dir;
};

TEST_F(DosFilesTest, EveryPartIsFoundRegardlessOfCase) {
  dir.write("Data/Quiblox1.dat", "x");
  dir.write("R\xc3\xa4tsel.kxl", "x");  // "Rätsel.kxl" on the host, in UTF-8
  struct {
    std::string dosName;
    fs::path expected;
  } const cases[] = {
      {dos("DATA/QUIBLOX1.DAT"), dir.path() / "Data" / "Quiblox1.dat"},
      {dos("data\\quiblox1.DAT"), dir.path() / "Data" / "Quiblox1.dat"},
      {dos("Data\\\\Quiblox1.dat"), dir.path() / "Data" / "Quiblox1.dat"},
      {dos("R\x84TSEL.KXL"), dir.path() / "R\xc3\xa4tsel.kxl"},  // ä as the program keeps it
      {dos("R\x8ETSEL.KXL"), dir.path() / "R\xc3\xa4tsel.kxl"},  // Ä
      // A part that does not exist stays as written, and so does all after it.
      {dos("DATA/NEU.KXL"), dir.path() / "Data" / "NEU.KXL"},
      {dos("NEU/ALT.KXL"), dir.path() / "NEU" / "ALT.KXL"},
      // As on DOS, a NUL ends the name.
      {dos(std::string("DATA\0/X", 7)), dir.path() / "Data"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveDosPath(c.dosName), c.expected) << c.dosName;
}

TEST_F(DosFilesTest, ExactMatchComesFirst) {
  dir.write("abc", "lower");
  dir.write("ABC", "upper");
  EXPECT_EQ(resolveDosPath(dos("abc")), dir.path() / "abc");
  EXPECT_EQ(resolveDosPath(dos("ABC")), dir.path() / "ABC");
  // Otherwise the first in sorted order, so the choice is stable.
  EXPECT_EQ(resolveDosPath(dos("Abc")), dir.path() / "ABC");
}

TEST_F(DosFilesTest, MessagesNameFilesAsTheHostSpellsThem) {
  dir.write("Puzzles/r\xc3\xa4tsel.kxl", "x");
  // The program's own spelling: upper case, '\' before the file name.
  std::string upper = dir.prefix();
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  const std::string hostDir = dir.path().string();
  struct {
    std::string dosName;
    std::string shown;
  } const cases[] = {
      {upper + "PUZZLES\\QUIBLOX.CFG", hostDir + "/Puzzles/QUIBLOX.CFG"},
      {upper + "PUZZLES\\R\x8ETSEL.KXL", hostDir + "/Puzzles/r\x84tsel.kxl"},  // CP437 ä
      {upper + "FEHLT\\QUIBLOX.CFG", hostDir + "/FEHLT/QUIBLOX.CFG"},
  };
  for (const auto& c : cases) EXPECT_EQ(hostSpelling(c.dosName), c.shown) << c.dosName;
  EXPECT_TRUE(isDirectory(upper + "PUZZLES"));
  EXPECT_FALSE(isDirectory(upper + "PUZZLES\\R\x84TSEL.KXL"));
  EXPECT_FALSE(isDirectory(upper + "FEHLT"));
}

TEST_F(DosFilesTest, DriveLetters) {
  dir.write("x.txt", "x");
  ScopedCwd inside(dir.path());
  {
    ScopedEnv drive("QUIBLOX_DRIVE_Q", dir.path().string());
    EXPECT_EQ(resolveDosPath("Q:X.TXT"), dir.path() / "x.txt");
    EXPECT_EQ(resolveDosPath("q:\\X.TXT"), dir.path() / "x.txt");
    EXPECT_EQ(resolveDosPath("Q:/X.TXT"), dir.path() / "x.txt");
  }
  ::unsetenv("QUIBLOX_DRIVE_R");
  // Without a mapping, "R:" is the current directory and "R:\" the root.
  EXPECT_EQ(resolveDosPath("R:X.TXT"), fs::path("x.txt"));
  EXPECT_EQ(resolveDosPath("r:X.TXT"), fs::path("x.txt"));
  EXPECT_EQ(resolveDosPath("R:\\"), fs::path("/"));
  EXPECT_EQ(resolveDosPath("R:\\TMP"), fs::path("/tmp"));
  // Not a drive: a digit before the colon.
  EXPECT_EQ(resolveDosPath("1:X"), fs::path("1:X"));
}

TEST_F(DosFilesTest, TextFilesReadWithEitherLineEnd) {
  struct {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
  } const cases[] = {
      {"CR LF", "eins\r\nzwei\r\n", {"eins", "zwei"}},
      {"LF", "eins\nzwei\n", {"eins", "zwei"}},
      {"mixed, last line without end", "eins\r\nzwei\ndrei", {"eins", "zwei", "drei"}},
      {"CR alone stays in the line", "a\rb\r\n", {"a\rb"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"Ctrl+Z after the last line", "eins\r\n\x1a", {"eins"}},
      {"Ctrl+Z ends the text",
       "eins\r\nzw\x1a" "ei\r\ndrei\r\n",
       {"eins", "zw"}},
      {"empty file", "", {}},
      {"binary", std::string("\0\xff\x01\n\x80", 5), {std::string("\0\xff\x01", 3), "\x80"}},
  };
  for (const auto& c : cases) {
    dir.write("T.TXT", c.content);
    for (bool fromBytes : {false, true}) {
      SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
      TextReader reader;
      if (fromBytes)
        reader.openBytes(c.content);
      else
        ASSERT_EQ(reader.open(dos("t.txt")), 0) << c.what;
      std::vector<std::string> lines;
      std::string line;
      while (reader.readLine(line)) lines.push_back(line);
      EXPECT_EQ(lines, c.lines) << c.what;
      EXPECT_TRUE(reader.atEnd()) << c.what;
      EXPECT_FALSE(reader.readLine(line)) << c.what;
    }
  }
}

TEST_F(DosFilesTest, TextFilesWrittenWithCrLf) {
  TextWriter writer;
  ASSERT_EQ(writer.create(dos("OUT.KXD")), 0);
  EXPECT_EQ(writer.writeLine("eins"), 0);
  EXPECT_EQ(writer.write("zw"), 0);
  EXPECT_EQ(writer.writeLine("ei"), 0);
  EXPECT_EQ(writer.writeLine(""), 0);
  EXPECT_EQ(writer.close(), 0);
  EXPECT_EQ(dir.read("OUT.KXD"), "eins\r\nzwei\r\n\r\n");
  EXPECT_EQ(writer.writeLine("zu"), ioerr::kFileNotOpen);
  EXPECT_EQ(writer.close(), ioerr::kFileNotOpen);
}

TEST_F(DosFilesTest, CreateReplacesAnExistingFileFoundRegardlessOfCase) {
  dir.write("puz.kxl", "alt und lang\r\n");
  TextWriter writer;
  ASSERT_EQ(writer.create(dos("PUZ.KXL")), 0);
  EXPECT_EQ(writer.writeLine("neu"), 0);
  EXPECT_EQ(writer.close(), 0);
  EXPECT_EQ(dir.read("puz.kxl"), "neu\r\n");
  // No second file beside it under the program's spelling.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(DosFilesTest, OpenFailuresGiveDosErrors) {
  dir.write("OLD.DAT", "old");
  fs::create_directory(dir.path() / "SUB");
  ASSERT_EQ(::mkfifo((dir.path() / "PIPE").c_str(), 0600), 0);
  struct {
    const char* what;
    std::string name;
    int result;
  } const cases[] = {
      {"missing file", dos("NICHTDA.DAT"), ioerr::kFileNotFound},
      {"missing directory", dos("NICHTDA/X.DAT"), ioerr::kPathNotFound},
      {"a directory", dos("SUB"), ioerr::kAccessDenied},
      // A pipe would block the program until someone writes to it.
      {"a pipe", dos("PIPE"), ioerr::kAccessDenied},
      {"empty name", "", ioerr::kFileNotFound},
  };
  for (const auto& c : cases) {
    BinaryFile binary;
    EXPECT_EQ(binary.open(c.name), c.result) << c.what;
    EXPECT_FALSE(binary.isOpen()) << c.what;
    TextReader reader;
    EXPECT_EQ(reader.open(c.name), c.result) << c.what;
    EXPECT_TRUE(reader.atEnd()) << c.what;
    std::string bytes = "old";
    EXPECT_EQ(readFilePrefix(c.name, 100, bytes), c.result) << c.what;
    EXPECT_EQ(bytes, "") << c.what;
    FileBytes fileBytes;
    ASSERT_EQ(readFilePrefix(dos("OLD.DAT"), 100, fileBytes), 0);
    EXPECT_EQ(readFilePrefix(c.name, 100, fileBytes), c.result) << c.what;
    EXPECT_EQ(fileBytes.view(), "") << c.what;
  }
  TextWriter writer;
  EXPECT_EQ(writer.create(dos("NICHTDA/X.KXL")), ioerr::kPathNotFound);
  EXPECT_EQ(writer.create(dos("SUB")), ioerr::kAccessDenied);
  // No reader on the pipe: refused at once rather than waiting for one.
  EXPECT_EQ(writer.create(dos("PIPE")), ioerr::kAccessDenied);
}

// Readers, writers, the atomic and the new-file writer all report through
// this one mapping; a missing name and an unknown error depend on the step.
TEST(DosErrorMapping, ReadsAndWritesShareOneMapping) {
  struct {
    int errnoValue;
    int read;
    int write;
  } const cases[] = {
      {ENOENT, ioerr::kFileNotFound, ioerr::kPathNotFound},
      {ENOTDIR, ioerr::kPathNotFound, ioerr::kPathNotFound},
      {EMFILE, ioerr::kTooManyOpenFiles, ioerr::kTooManyOpenFiles},
      {EACCES, ioerr::kAccessDenied, ioerr::kAccessDenied},
      {EISDIR, ioerr::kAccessDenied, ioerr::kAccessDenied},
      {EEXIST, ioerr::kFileExists, ioerr::kFileExists},
      {ENOSPC, ioerr::kDiskWriteError, ioerr::kDiskWriteError},
      {EFBIG, ioerr::kDiskWriteError, ioerr::kDiskWriteError},
      {EIO, ioerr::kDiskReadError, ioerr::kDiskWriteError},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dosErrorOf(c.errnoValue, FileAccess::read), c.read) << c.errnoValue;
    EXPECT_EQ(dosErrorOf(c.errnoValue, FileAccess::write), c.write) << c.errnoValue;
  }
}

TEST_F(DosFilesTest, PositionedReads) {
  std::string content;
  for (int i = 0; i < 256; ++i) content.push_back(static_cast<char>(i));
  dir.write("QUIBLOX1.DAT", content);
  for (bool fromBytes : {false, true}) {
    SCOPED_TRACE(fromBytes ? "from bytes" : "from the file");
    BinaryFile file;
    if (fromBytes)
      file.openBytes(content);
    else
      ASSERT_EQ(file.open(dos("quiblox1.dat")), 0);
    EXPECT_TRUE(file.isOpen());
    char buffer[16];
    ASSERT_EQ(file.readAt(100, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), content.substr(100, 4));
    ASSERT_EQ(file.readAt(0, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), content.substr(0, 2));
    // Short at the end, nothing beyond it.
    EXPECT_EQ(file.readAt(250, buffer, 16), 6);
    EXPECT_EQ(file.readAt(1000, buffer, 16), 0);
    EXPECT_EQ(file.readCount(), 4);
    EXPECT_EQ(file.close(), 0);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.readAt(0, buffer, 1), -1);
  }
}

TEST_F(DosFilesTest, WholeFileReadIsCutAtTheLimit) {
  std::string content(200000, 'x');
  content[0] = '\0';
  dir.write("BIG.HLP", content);
  std::string bytes;
  ASSERT_EQ(readFilePrefix(dos("BIG.HLP"), 21000, bytes), 0);
  EXPECT_EQ(bytes, content.substr(0, 21000));
  ASSERT_EQ(readFilePrefix(dos("BIG.HLP"), 1000000, bytes), 0);
  EXPECT_EQ(bytes, content);
}

TEST_F(DosFilesTest, WholeFileReadTakesEveryByteAroundTheLimitAndTheChunkSize) {
  const struct {
    size_t size, limit;
  } cases[] = {
      {0, 100},         {1, 100},         {99, 100},        {100, 100},        {101, 100},
      {65535, 1 << 20}, {65536, 1 << 20}, {65537, 1 << 20}, {200001, 1 << 20}, {300, 0},
  };
  // One FileBytes for all cases: a buffer kept from a longer file must not
  // lengthen a shorter one.
  FileBytes fileBytes;
  for (const auto& c : cases) {
    std::string content;
    for (size_t i = 0; i < c.size; ++i) content.push_back(static_cast<char>('a' + i % 23));
    dir.write("SIZED.DAT", content);
    std::string bytes = "old";
    ASSERT_EQ(readFilePrefix(dos("SIZED.DAT"), c.limit, bytes), 0) << c.size;
    EXPECT_EQ(bytes, content.substr(0, c.limit)) << "size " << c.size << " limit " << c.limit;
    ASSERT_EQ(readFilePrefix(dos("SIZED.DAT"), c.limit, fileBytes), 0) << c.size;
    EXPECT_EQ(fileBytes.view(), content.substr(0, c.limit))
        << "size " << c.size << " limit " << c.limit;
  }
}

TEST_F(DosFilesTest, DirectorySearchGivesUpperCase83Names) {
  for (const char* name : {"puz1.kxd", "PUZ2.KXD", "langername.kxd", "puz1.kxl", "x.kxdd",
                           "r\xc3\xa4tsel.kxd", "\xe2\x82\xacuro.kxd", "a.b.kxd"})
    dir.write(name, "");
  fs::create_directory(dir.path() / "ordner.kxd");
  std::vector<std::string> expected = {"A_B.KXD",  "LANGERNA.KXD",  "ORDNER.KXD", "PUZ1.KXD",
                                       "PUZ2.KXD", "R\x8ETSEL.KXD", "_URO.KXD"};
  EXPECT_EQ(findFiles(dos("*.KXD")), expected);
  EXPECT_EQ(findFiles(dos("*.kxd")), expected);
  EXPECT_EQ(findFiles(dos("PUZ?.KX*")),
            (std::vector<std::string>{"PUZ1.KXD", "PUZ1.KXL", "PUZ2.KXD"}));
  EXPECT_EQ(findFiles(dos("*.EBR")), std::vector<std::string>{});
  EXPECT_EQ(findFiles(dos("NICHTDA/*.KXD")), std::vector<std::string>{});
}

// A '*' in a host file name is a character like any other: the pattern's
// own '*' still stands for any run, also of such characters.
TEST_F(DosFilesTest, DirectorySearchFindsNamesHoldingWildcardCharacters) {
  for (const char* name : {"*x.kxd", "a*b.kxd", "?.kxd", "**.kxd", "x*.kxl"}) dir.write(name, "");
  EXPECT_EQ(findFiles(dos("*.KXD")),
            (std::vector<std::string>{"**.KXD", "*X.KXD", "?.KXD", "A*B.KXD"}));
  EXPECT_EQ(findFiles(dos("*X.KX?")), (std::vector<std::string>{"*X.KXD"}));
  EXPECT_EQ(findFiles(dos("X*")), (std::vector<std::string>{"X*.KXL"}));
}

TEST_F(DosFilesTest, DirectorySearchWithDriveOrWithoutDirectory) {
  dir.write("a.kxf", "");
  ScopedCwd inside(dir.path());
  ::unsetenv("QUIBLOX_DRIVE_C");
  EXPECT_EQ(findFiles("*.KXF"), std::vector<std::string>{"A.KXF"});
  EXPECT_EQ(findFiles("C:*.KXF"), std::vector<std::string>{"A.KXF"});
  ScopedEnv drive("QUIBLOX_DRIVE_D", dir.path().string());
  EXPECT_EQ(findFiles("D:\\*.KXF"), std::vector<std::string>{"A.KXF"});
}

}  // namespace
}  // namespace quiblox::platform
