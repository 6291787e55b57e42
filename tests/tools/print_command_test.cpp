#include "print_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "puzzle/definition_list.h"
#include "puzzle/grid_fixture.h"
#include "puzzlefiles/puzzle_format.h"
#include "puzzlefiles/solution_key.h"
#include "support/test_program.h"

namespace quiblox::printtool {
namespace {

struct Outcome {
  int code;
  std::string out, err;
};

Outcome run(const std::vector<std::string>& arguments, const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = runPrintCommand(arguments, in, out, err);
  return {code, out.str(), err.str()};
}

class IpuzCommandTest : public ::testing::Test {
 protected:
  void writePuzzle(const std::string& key) {
    const editor::Grid grid = editor::gridOf({"HUT#", "A#OB"});
    editor::DefinitionList across, down;
    across.append("HUT", "Kopfbedeckung");
    across.append("OB", "Fluss");
    down.append("HA", "Lachen");
    if (key.empty()) {
      dir.write("P.KXL", puzzlefiles::encodeGridFile(grid));
    } else {
      const puzzlefiles::KeyAlphabet alphabet = puzzlefiles::buildKeyAlphabet(key);
      dir.write("P.KXL", puzzlefiles::encodeGridFile(grid, &alphabet));
    }
    dir.write("P.KXD", puzzlefiles::encodeDefinitionsFile(across, down, key));
  }
  Outcome exportIt() {
    return run({"--ipuz", (dir.path() / "P.KXL").string(), "-o", (dir.path() / "p.ipuz").string()});
  }
  testing::TempDir dir;
};

TEST_F(IpuzCommandTest, SolutionOnlyWhenThePuzzleIsNotKeyed) {
  struct Case {
    const char* name;
    std::string key;
    bool solution;
  };
  const Case cases[] = {{"plain", "", true}, {"keyed", "Geheim", false}};
  for (const Case& c : cases) {
    writePuzzle(c.key);
    const Outcome r = exportIt();
    ASSERT_EQ(r.code, kPrintDone) << c.name << r.err;
    const std::string json = dir.read("p.ipuz");
    EXPECT_EQ(json.find("\"solution\"") != std::string::npos, c.solution) << c.name;
    // The clues are there either way, the words only with the solution.
    EXPECT_NE(json.find("[1, \"Kopfbedeckung\"]"), std::string::npos) << c.name << json;
    EXPECT_EQ(json.find("\"H\"") != std::string::npos, c.solution) << c.name;
    EXPECT_EQ(r.err.find("keyed") != std::string::npos, !c.solution) << c.name << r.err;
  }
}

TEST_F(IpuzCommandTest, MissingDefinitionsGiveAGridWithoutClues) {
  dir.write("P.KXL", "AB#\r\n");
  const Outcome r = exportIt();
  ASSERT_EQ(r.code, kPrintDone) << r.err;
  EXPECT_NE(r.err.find("missing"), std::string::npos);
  EXPECT_NE(dir.read("p.ipuz").find("\"Across\": []"), std::string::npos);
}

TEST_F(IpuzCommandTest, EmptyGridIsAFailureAndWritesNothing) {
  dir.write("P.KXL", "\r\n   \r\n");
  dir.write("P.KXD", "Waagrecht\r\nSenkrecht\r\n");
  const Outcome r = exportIt();
  EXPECT_EQ(r.code, kPrintFailed);
  EXPECT_NE(r.err.find("empty"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "p.ipuz"));
}

TEST(PrintCommand, UsageMistakesExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--ipuz", "-", "-o", "x.ipuz"},
      {"a.KXF", "b.KXF", "-o", "x.pdf"},
      {"a.KXF", "-o", "x.pdf", "--dpi", "0"},
      {"a.KXF", "-o", "x.pdf", "--format", "gif"},
      {"--ipuz", "P.KXL", "-o", "x.ipuz", "--layout", "Q"},
      {"a.KXF", "-o"},
      {"P.KXL", "-o", "x.pdf"},                   // a puzzle needs its layout
      {"a.KXF", "-o", "x.pdf", "--layout", "Z"},  // a stream has its own
      {"P", "-o", "x.pdf", "--layout", "Z", "--paper", "a3"},
      {"a.kxf", "-o", "x.pdf", "--solution"},
  };
  for (const auto& arguments : cases) {
    const Outcome r = run(arguments);
    EXPECT_EQ(r.code, kPrintUsage) << arguments.front() << " " << arguments.back();
    EXPECT_NE(r.err.find("usage: quiblox-print"), std::string::npos);
  }
  EXPECT_EQ(run({"--help"}).code, kPrintDone);
}

TEST(PrintCommand, StandardInputToStandardOutputInEachFormat) {
  const struct {
    const char* format;
    std::string start;
  } cases[] = {{"pdf", "%PDF-"}, {"png", "\x89PNG"}, {"svg", "<?xml"}};
  for (const auto& c : cases) {
    const Outcome r = run({"-", "-o", "-", "--format", c.format}, "Titel\r\n\xda\xc4\xbf\r\n\f");
    ASSERT_EQ(r.code, kPrintDone) << c.format << r.err;
    EXPECT_EQ(r.out.substr(0, c.start.size()), c.start) << c.format;
  }
}

TEST(PrintCommand, InputLargerThanTheLimitIsRefused) {
  const Outcome r = run({"-", "-o", "-", "--format", "svg"}, std::string(kMaxInputBytes + 1, 'x'));
  EXPECT_EQ(r.code, kPrintFailed);
  EXPECT_NE(r.err.find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace quiblox::printtool
