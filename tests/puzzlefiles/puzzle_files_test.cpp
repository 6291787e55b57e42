// Saving and loading whole puzzles: the bytes from the editor's state, the
// way back, and the files that survive every failed save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "puzzle/grid_fixture.h"
#include "puzzlefiles/puzzle_load.h"
#include "puzzlefiles/puzzle_save.h"
#include "support/test_program.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::gridOf;
using editor::Puzzle;

// HAUS across over HOF down; OTTO twice across.
Puzzle samplePuzzle() {
  Puzzle state;
  state.grid = gridOf({"HAUS#OTTO", "O", "F  #OTTO"});
  EXPECT_TRUE(state.acrossDefinitions.append("OTTO", "zweiter Otto"));
  EXPECT_TRUE(state.acrossDefinitions.append("HAUS", "Geb\x84ude"));
  EXPECT_TRUE(state.acrossDefinitions.append("OTTO", "Vorname"));
  EXPECT_TRUE(state.downDefinitions.append("HOF", "Bauernhof"));
  return state;
}

class RecordingListener : public PuzzleLoadListener {
 public:
  void keyedSolution() override { ++keyedMessages; }
  void malformedLine(int line) override { malformed.push_back(line); }
  bool askToSolve() override {
    ++questions;
    return answer;
  }
  int keyedMessages = 0;
  int questions = 0;
  bool answer = false;
  std::vector<int> malformed;
};

TEST(EncodePuzzle, WritesBothFilesInGridOrder) {
  Puzzle state = samplePuzzle();
  PuzzleFileBytes bytes = encodePuzzle(state, "");
  EXPECT_EQ(bytes.grid, "HAUS#OTTO\r\nO\r\nF  #OTTO\r\n");
  ASSERT_TRUE(bytes.definitions);
  EXPECT_EQ(*bytes.definitions,
            "Waagrecht\r\nHAUS=Geb\x84ude\r\nOTTO=zweiter "
            "Otto\r\nOTTO=Vorname\r\nSenkrecht\r\nHOF=Bauernhof\r\n");
  EXPECT_FALSE(bytes.aligned.removedAny());
}

TEST(EncodePuzzle, InSolveModeWritesOnlyThePlayersGridUnkeyed) {
  Puzzle state = samplePuzzle();
  startSolving(state);
  state.grid.set(1, 1, 'H');
  PuzzleFileBytes bytes = encodePuzzle(state, "key");
  EXPECT_EQ(bytes.grid, "H   #\r\n\r\n   #\r\n");
  EXPECT_FALSE(bytes.definitions);
}

TEST(LoadPuzzle, GivesBackWhatWasSavedAndSavesTheSameBytesAgain) {
  for (const char* key : {"", "Geheim", "z"}) {
    Puzzle saved = samplePuzzle();
    PuzzleFileBytes bytes = encodePuzzle(saved, key);
    Puzzle loaded;
    RecordingListener listener;
    PuzzleLoadResult result = loadPuzzleData(loaded, bytes.grid, *bytes.definitions, listener);
    EXPECT_EQ(result.definitions.definitions, 4);
    EXPECT_EQ(loaded.wordGrid(), saved.grid) << key;
    if (*key != 0) {
      // Keyed: straight into solve mode with the letters hidden.
      EXPECT_EQ(listener.keyedMessages, 1);
      EXPECT_EQ(listener.questions, 0);
      EXPECT_TRUE(loaded.solving);
      EXPECT_EQ(loaded.solutionKey, key);
      EXPECT_EQ(loaded.grid, gridOf({"    #", "", "   #"}));
      finishSolving(loaded);
    } else {
      EXPECT_EQ(listener.questions, 1);
      EXPECT_FALSE(loaded.solving);
    }
    PuzzleFileBytes again = encodePuzzle(loaded, key);
    EXPECT_EQ(again.grid, bytes.grid) << key;
    EXPECT_EQ(*again.definitions, *bytes.definitions) << key;
  }
}

TEST(LoadPuzzle, TheLoadedPuzzleCanBeSolvedOnRequest) {
  Puzzle saved = samplePuzzle();
  PuzzleFileBytes bytes = encodePuzzle(saved, "");
  Puzzle loaded;
  RecordingListener listener;
  listener.answer = true;
  loadPuzzleData(loaded, bytes.grid, *bytes.definitions, listener);
  EXPECT_TRUE(loaded.solving);
  EXPECT_EQ(loaded.solutionKey, "");
  EXPECT_EQ(loaded.solutionGrid, saved.grid);
  EXPECT_EQ(checkSolutionCells(loaded.solutionGrid, loaded.grid).wrong, 14);
}

TEST(LoadPuzzle, WithoutDefinitionsLoadsTheGridAlone) {
  Puzzle state;
  state.grid = gridOf({"OLD"});
  RecordingListener listener;
  PuzzleLoadResult result = loadPuzzleData(state, "AB\r\n\r\n    WIDE\r\n", std::nullopt, listener);
  EXPECT_TRUE(result.definitionsMissing);
  EXPECT_EQ(state.grid, gridOf({"AB", "", "    WIDE"}));
  EXPECT_FALSE(state.solving);
  EXPECT_EQ(listener.questions, 0);
}

TEST(LoadPuzzle, KeyedWithoutDefinitionsIsUnscrambledButNotSolved) {
  Puzzle saved;
  saved.grid = gridOf({"HAUS"});
  PuzzleFileBytes bytes = encodePuzzle(saved, "Geheim");
  Puzzle loaded;
  RecordingListener listener;
  loadPuzzleData(loaded, bytes.grid, *bytes.definitions, listener);
  EXPECT_EQ(loaded.grid, saved.grid);
  EXPECT_FALSE(loaded.solving);
  EXPECT_EQ(listener.questions, 0);
}

TEST(LoadPuzzle, ReportsMalformedLinesAndDropsDefinitionsWithoutWords) {
  Puzzle state;
  RecordingListener listener;
  PuzzleLoadResult result = loadPuzzleData(
      state, "HAUS\r\n", std::string_view("@\r\nWaagrecht\r\nHAUS=x\r\nGONE=y\r\n"), listener);
  EXPECT_EQ(listener.malformed, std::vector<int>{1});
  EXPECT_EQ(result.aligned.removedAcross.size(), 1u);
  EXPECT_EQ(state.acrossDefinitions.size(), 1u);
}

TEST(LoadPuzzle, TooManyDefinitionsEndInOutOfMemoryWithTheGridLoaded) {
  platform::HeapBudget budget(100 * editor::kDefinitionNodeCost);
  Puzzle state(budget);
  std::string definitions = "Waagrecht\r\n";
  for (int i = 0; i < 1000000; ++i) definitions += "HAUS=x\r\n";
  RecordingListener listener;
  PuzzleLoadResult result = loadPuzzleData(state, "HAUS\r\n", definitions, listener);
  EXPECT_TRUE(result.outOfMemory());
  EXPECT_TRUE(state.acrossDefinitions.empty());
  EXPECT_EQ(budget.used(), 0u);
  EXPECT_EQ(state.grid, gridOf({"HAUS"}));
  EXPECT_FALSE(state.solving);
}

class SaveFiles : public ::testing::Test {
 protected:
  std::string name(const char* file) const { return dir.prefix() + file; }
  quiblox::testing::TempDir dir;
};

TEST_F(SaveFiles, WritesThePairAndReplacesAnOldOne) {
  dir.write("P.KXL", "old grid");
  dir.write("P.KXD", "old definitions");
  Puzzle state = samplePuzzle();
  PuzzleFileBytes bytes = encodePuzzle(state, "");
  SaveOutcome outcome = writePuzzleFiles(bytes, name("P.KXL"));
  EXPECT_EQ(outcome.result, SaveResult::saved);
  EXPECT_EQ(dir.read("P.KXL"), bytes.grid);
  EXPECT_EQ(dir.read("P.KXD"), *bytes.definitions);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);  // no temporary file is left behind
}

TEST_F(SaveFiles, ASaveFailingAtAnyByteLeavesTheOldFilesIntact) {
  Puzzle state = samplePuzzle();
  PuzzleFileBytes bytes = encodePuzzle(state, "Geheim");
  const size_t total = bytes.grid.size() + bytes.definitions->size();
  for (size_t failAt : {size_t{0}, size_t{1}, bytes.grid.size() - 1, bytes.grid.size(),
                        bytes.grid.size() + 1, total / 2, total - 1}) {
    dir.write("P.KXL", "old grid");
    dir.write("P.KXD", "old definitions");
    std::deque<platform::LimitedSink> limits;
    int failures = 0;
    auto filter = [&](platform::ByteSink& file, int which) -> platform::ByteSink& {
      const size_t before = which == 0 ? 0 : bytes.grid.size();
      return limits.emplace_back(file, failAt > before ? failAt - before : 0);
    };
    SaveOutcome outcome = writePuzzleFiles(bytes, name("P.KXL"), [&] { ++failures; }, filter);
    EXPECT_EQ(outcome.result, SaveResult::writeError) << failAt;
    EXPECT_EQ(failures, 1) << failAt;
    EXPECT_EQ(dir.read("P.KXL"), "old grid") << failAt;
    EXPECT_EQ(dir.read("P.KXD"), "old definitions") << failAt;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2)
        << failAt;
  }
}

TEST_F(SaveFiles, AFileSizeLimitFailsTheSaveAndKeepsTheOldFiles) {
  dir.write("P.KXL", "old grid");
  dir.write("P.KXD", "old definitions");
  Puzzle state = samplePuzzle();
  PuzzleFileBytes bytes = encodePuzzle(state, "");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 10;
  // The limit makes the write fail (EFBIG) as in the program, whose main()
  // ignores the signal that would end the process.
  ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveOutcome outcome = writePuzzleFiles(bytes, name("P.KXL"));
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(outcome.result, SaveResult::writeError);
  EXPECT_EQ(dir.read("P.KXL"), "old grid");
  EXPECT_EQ(dir.read("P.KXD"), "old definitions");
}

TEST_F(SaveFiles, ADirectoryThatIsMissingGivesNotCreated) {
  Puzzle state = samplePuzzle();
  SaveOutcome outcome = writePuzzleFiles(encodePuzzle(state, ""), name("NO/SUCH/P.KXL"));
  EXPECT_EQ(outcome.result, SaveResult::notCreated);
  EXPECT_NE(outcome.ioStatus, 0);
}

TEST(OutputChannel, DropsEverythingAfterTheFirstFailedByte) {
  platform::MemorySink sink(5);
  int failures = 0;
  OutputChannel channel(sink, [&] { ++failures; });
  channel.emitText("ABC");
  channel.emitNumber(7, 3);
  channel.emitNewline();
  channel.emitByte('Z');
  EXPECT_FALSE(channel.ok());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(sink.bytes(), "ABC  ");
  platform::MemorySink whole;
  OutputChannel numbers(whole);
  numbers.emitNumber(12345, 3);
  numbers.emitNumber(-4, 3);
  numbers.emitNewline();
  EXPECT_EQ(whole.bytes(), "12345 -4\r\n");
  EXPECT_TRUE(numbers.ok());
}

}  // namespace
}  // namespace quiblox::puzzlefiles
