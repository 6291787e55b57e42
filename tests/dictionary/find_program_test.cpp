// The built quiblox-find on the shipped dictionary: its arguments, output
// and exit code arrive as the in-process finder gives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/batch_find.h"
#include "dictionary/dictionary.h"
#include "support/test_program.h"

namespace quiblox::dictionary {
namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& outcome) {
  return os << "exit " << outcome.code << ", error output \"" << outcome.err << "\", output \""
            << outcome.out.substr(0, 300) << (outcome.out.size() > 300 ? "...\"" : "\"");
}

std::string shellQuoted(const std::string& argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted.push_back(c);
  }
  return quoted + "'";
}

Outcome runProgram(const std::vector<std::string>& arguments, const std::string& workDir = ".") {
  testing::TempDir scratch;
  const std::string errFile = (scratch.path() / "err").string();
  std::string command = "cd " + shellQuoted(workDir) + " && " + shellQuoted(QUIBLOX_FIND_PROGRAM);
  for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
  command += " 2>" + shellQuoted(errFile);
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    outcome.out.append(buffer, got);
  const int status = pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.err = scratch.read("err");
  return outcome;
}

Outcome runInProcess(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  Outcome outcome;
  outcome.code = runBatchFind(arguments, defaultBlockDirectory(), out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

const std::string kData = std::string(QUIBLOX_DATA_DIR) + "/";

TEST(FindProgram, GivesTheHitsOfTheSharedSearchOnTheShippedDictionary) {
  const std::vector<std::vector<std::string>> calls = {
      {kData, "?AUS"},
      {"-m", "3", kData, "HAUS"},
      {"-b", "--max", "8", kData, "gr\xC3\xB6\xC3\x9F*"},
      {"-b", "-x", "Haus", kData, "*haus"},
  };
  for (const auto& arguments : calls) {
    const Outcome program = runProgram(arguments);
    EXPECT_EQ(program.code, kFindFound) << arguments.back() << "\n" << program.err;
    EXPECT_NE(program.out, "");
    EXPECT_EQ(program, runInProcess(arguments)) << arguments.back();
  }
}

// The dictionary made from the thesaurus (its licence lies beside it) answers
// a puzzle maker's questions in both directions and holds no slur.
bool madeFromTheThesaurus() { return std::ifstream(kData + "OPENTHESAURUS-LICENSE.txt").good(); }

std::vector<std::string> outputLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FindProgram, TheThesaurusDictionaryAnswersByWordAndByDefinition) {
  if (!madeFromTheThesaurus()) GTEST_SKIP() << "the sample dictionary was built";
  struct Case {
    std::vector<std::string> arguments;
    std::string line;  // definition TAB term
  } cases[] = {
      {{"-b", kData, "Narr"}, "Narr\tESEL"},  // a definition key: key left, answer right
      {{"-b", kData, "Zorn"}, "Zorn\tWUT"},
      {{"-b", kData, "haus*"}, "Gebäude\tHAUS"},  // an answer: clue left, answer right
      {{"-w", kData, "H??S"}, "Gebäude\tHAUS"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = runProgram(c.arguments);
    EXPECT_EQ(outcome.code, kFindFound) << c.arguments.back();
    EXPECT_THAT(outputLines(outcome.out), ::testing::Contains(c.line)) << c.arguments.back();
  }
}

TEST(FindProgram, TheThesaurusDictionaryHoldsNoSlur) {
  if (!madeFromTheThesaurus()) GTEST_SKIP() << "the sample dictionary was built";
  const Outcome pattern = runProgram({"-w", kData, "N?GER"});
  for (const std::string& line : outputLines(pattern.out))
    EXPECT_EQ(line.find("NEGER"), std::string::npos) << line;
  // Every entry of every block, folded, against words the thesaurus marks
  // as slurs and our own list.
  const Outcome all = runProgram({"-b", "-m", "3", kData, "*"});
  ASSERT_EQ(all.code, kFindFound);
  std::string folded;
  for (char c : all.out)
    folded.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  for (const char* slur :
       {"NEGER", "NIGGER", "ZIGEUNER", "KANAKE", "SCHWUCHTEL", "SPASTI", "BIMBO", "FOTZE",
        "KAMELTREIBER", "SCHLITZAUGE", "POLACKE", "KANAKEN", "MOHRENKOPF"}) {
    EXPECT_EQ(folded.find(slur), std::string::npos) << slur;
  }
}

TEST(FindProgram, LooksInTheCurrentDirectoryWithoutDirectories) {
  EXPECT_EQ(runProgram({"?AUS"}, kData), runProgram({kData, "?AUS"}));
}

TEST(FindProgram, ExitCodesReachTheCaller) {
  testing::TempDir empty;
  struct Case {
    std::vector<std::string> arguments;
    int code;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"--help"}, kFindFound, ""},
      {{kData, "QQQQQQQQ"}, kFindNothing, ""},
      {{"-q", kData, "HAUS"}, kFindFailed, "Unbekannter Schalter"},
      {{kData, "H1S"}, kFindFailed, "Falsche Eingabe!"},
      {{empty.prefix(), "HAUS"}, kFindFailed, "QUIBLOX1.DAT nicht gefunden!"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = runProgram(c.arguments);
    EXPECT_EQ(outcome.code, c.code) << c.arguments.back();
    EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace quiblox::dictionary
