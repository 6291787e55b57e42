#include "platform/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/test_program.h"

namespace quiblox::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;

PrinterSetup targetSetup(const std::string& target) {
  PrinterSetup setup;
  setup.targetGiven = true;
  setup.target = target;
  setup.byteTimeout = 200ms;
  setup.commandTimeout = 5000ms;
  return setup;
}

// Sends the bytes as one job; true when the job ended well. The process
// ignores SIGPIPE as the program's main() has it: a command that stops
// reading fails the job instead of ending the test.
bool printJob(const PrinterSetup& setup, const std::string& bytes) {
  ::signal(SIGPIPE, SIG_IGN);
  std::unique_ptr<PrinterJob> job = openPrinter(setup);
  bool written = true;
  // In pieces, as a layout sends them.
  for (size_t at = 0; at < bytes.size(); at += 1000) {
    written = job->write(std::string_view(bytes).substr(at, 1000)) && written;
  }
  const bool finished = job->finish();
  return written && finished;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PrinterPort, DevicesFilesAndCommandsTakeTheBytes) {
  TempDir dir;
  const fs::path file = dir.write("printer", "old\n");
  const std::string job = std::string("\x1b@Titel\r\n\xDA\xC4\xBF", 13) + std::string(200000, 'x');
  struct Case {
    const char* name;
    std::string target;
    fs::path output;
    std::string expected;
  };
  const Case cases[] = {
      {"a file is appended to", file.string(), file, "old\n" + job},
      {"a command reads them", "|cat > '" + (dir.path() / "piped").string() + "'",
       dir.path() / "piped", job},
      {"a command's own output goes nowhere",
       "|cat > '" + (dir.path() / "quiet").string() + "'; echo noise; echo more noise >&2",
       dir.path() / "quiet", job},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(printJob(targetSetup(c.target), job)) << c.name;
    EXPECT_EQ(readAll(c.output), c.expected) << c.name;
  }
  EXPECT_TRUE(printJob(targetSetup("/dev/null"), job));
}

TEST(PrinterPort, EveryKindOfFailureFailsTheJob) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string job(300000, 'x');
  struct Case {
    const char* name;
    PrinterSetup setup;
  };
  PrinterSetup slow = targetSetup("|sleep 3");
  slow.commandTimeout = 100ms;
  const Case cases[] = {
      {"no such device", targetSetup((dir.path() / "missing").string())},
      {"a directory", targetSetup(dir.path().string())},
      {"a pipe nobody reads", targetSetup(fifo.string())},
      {"a command that fails", targetSetup("|cat > /dev/null; exit 3")},
      {"a command that reads nothing and ends well", targetSetup("|true")},
      {"a command that does not exist", targetSetup("|no-such-command-quiblox")},
      {"a command that takes no byte in time", targetSetup("|sleep 1; cat >/dev/null")},
      {"a command that does not end in time", slow},
  };
  for (const Case& c : cases) EXPECT_FALSE(printJob(c.setup, job)) << c.name;
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));  // never created
}

TEST(PrinterPort, AReaderThatStopsReadingTimesOut) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened for reading and never read: the pipe fills, then nothing moves.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(printJob(targetSetup(fifo.string()), std::string(1 << 20, 'x')));
  ::close(reader);
}

// A command that takes no byte fails the job after the byte time-out, as a
// device does: it is not waited for to its own end.
TEST(PrinterPort, ACommandThatStopsReadingEndsTheJobAtTheByteTimeout) {
  PrinterSetup setup = targetSetup("|sleep 60");
  setup.commandTimeout = 60000ms;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(printJob(setup, std::string(1 << 20, 'x')));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
}

// Without QUIBLOX_PRN the renderer makes a PDF and lp queues it: both are
// stand-ins here, a script that copies the stream and an lp that notes
// what it was given.
class PdfPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    oldPath_ = path ? std::optional<std::string>(path) : std::nullopt;
    setenv("PATH", (dir.path() / "bin").c_str(), 1);
    fs::create_directory(dir.path() / "bin");
    setup.renderer = dir.path() / "quiblox-print";
    setup.settingsText = "INIT:27,64\r\n";
    setup.commandTimeout = 5000ms;
  }
  void TearDown() override {
    if (oldPath_) setenv("PATH", oldPath_->c_str(), 1);
  }
  void script(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  // The renderer copies stream and settings beside the test directory and
  // writes a "PDF"; lp notes its argument and the PDF's content.
  void workingTools() {
    const std::string d = dir.path().string();
    script(setup.renderer, "[ \"$2\" = -o ] && [ \"$4\" = --config ] || exit 2\n/bin/cp \"$1\" '" +
                               d + "/stream'; /bin/cp \"$5\" '" + d +
                               "/settings'; echo PDF > \"$3\"");
    script(dir.path() / "bin" / "lp", "echo \"$@\" > '" + d +
                                          "/lp-arguments'; for f; do :; done; /bin/cat \"$f\" > '" +
                                          d + "/queued'");
  }
  TempDir dir;
  PrinterSetup setup;

 private:
  std::optional<std::string> oldPath_;
};

TEST_F(PdfPrinting, RendersWithTheSettingsInEffectAndQueuesThePdf) {
  workingTools();
  EXPECT_TRUE(printJob(setup, "\x1b@Titel\r\n\x0c"));
  EXPECT_EQ(readAll(dir.path() / "stream"), "\x1b@Titel\r\n\x0c");
  EXPECT_EQ(readAll(dir.path() / "settings"), "INIT:27,64\r\n");
  EXPECT_EQ(readAll(dir.path() / "queued"), "PDF\n");
  EXPECT_TRUE(readAll(dir.path() / "lp-arguments").starts_with("-o fit-to-page "));
}

// A finished puzzle goes to the renderer as its two files, with its layout
// and title on A4, and the PDF to lp fitted to the queue's paper.
TEST_F(PdfPrinting, APuzzleIsDrawnFromItsFilesAndQueuedFitted) {
  const std::string d = dir.path().string();
  script(setup.renderer, "/bin/cp \"$1\" '" + d + "/grid'; /bin/cp \"${1%.KXL}.KXD\" '" + d +
                             "/definitions'; shift; echo \"$@\" > '" + d +
                             "/renderer-arguments'; for f; do :; done; echo PDF > \"$f\"");
  script(dir.path() / "bin" / "lp", "echo \"$@\" > '" + d +
                                        "/lp-arguments'; for f; do :; done; /bin/cat \"$f\" > '" +
                                        d + "/queued'");
  PuzzlePages puzzle;
  puzzle.gridFile = "AB#\r\n";
  puzzle.definitionsFile = "Waagrecht\r\nAB=Anfang\r\nSenkrecht\r\n";
  puzzle.layout = 'S';
  puzzle.titleUtf8 = "R\u00e4tsel 1";
  EXPECT_TRUE(printPuzzlePages(setup, puzzle));
  EXPECT_EQ(readAll(dir.path() / "grid"), puzzle.gridFile);
  EXPECT_EQ(readAll(dir.path() / "definitions"), puzzle.definitionsFile);
  const std::string arguments = readAll(dir.path() / "renderer-arguments");
  EXPECT_TRUE(arguments.starts_with("--layout S --paper a4 --title R\u00e4tsel 1 -o "))
      << arguments;
  EXPECT_TRUE(readAll(dir.path() / "lp-arguments").starts_with("-o fit-to-page "));
  EXPECT_EQ(readAll(dir.path() / "queued"), "PDF\n");
  // Nothing is left behind, and a failing step fails the job.
  const std::string pdf =
      arguments.substr(arguments.rfind(' ') + 1, arguments.size() - arguments.rfind(' ') - 2);
  EXPECT_TRUE(pdf.ends_with("PUZZLE.pdf")) << pdf;
  EXPECT_FALSE(fs::exists(fs::path(pdf).parent_path()));
  script(dir.path() / "bin" / "lp", "exit 1");
  EXPECT_FALSE(printPuzzlePages(setup, puzzle));
  fs::remove(setup.renderer);
  EXPECT_FALSE(printPuzzlePages(setup, puzzle));
}

TEST_F(PdfPrinting, AMissingOrFailingStepFailsTheJob) {
  EXPECT_FALSE(printJob(setup, "x")) << "no renderer";
  workingTools();
  fs::remove(dir.path() / "bin" / "lp");
  EXPECT_FALSE(printJob(setup, "x")) << "no lp";
  script(dir.path() / "bin" / "lp", "exit 1");
  EXPECT_FALSE(printJob(setup, "x")) << "lp fails";
  script(setup.renderer, "exit 1");
  script(dir.path() / "bin" / "lp", "exit 0");
  EXPECT_FALSE(printJob(setup, "x")) << "renderer fails";
}

TEST(PrinterPort, SetupFollowsTheEnvironment) {
  unsetenv(kPrinterVariable);
  EXPECT_FALSE(printerSetupFromEnvironment().targetGiven);
  EXPECT_EQ(printerSetupFromEnvironment().renderer.filename(), kRendererName);
  setenv(kPrinterVariable, "|lp -o raw", 1);
  const PrinterSetup setup = printerSetupFromEnvironment();
  unsetenv(kPrinterVariable);
  EXPECT_TRUE(setup.targetGiven);
  EXPECT_EQ(setup.target, "|lp -o raw");
}

}  // namespace
}  // namespace quiblox::platform
