// The fill-in builder: what a build costs and how well it fills, on fixed
// lists, areas and seeds, so that every figure can be repeated.
//
// Lists: the shipped dictionary's words of 2..10 capitals (as the word-list
// menu imports them) and a sample of 2,000 of them. Areas: 10 x 10, 20 x 20
// and a 12 x 12 frame with black cells that are taken over.
//
// Counters that do not depend on the machine: evaluations, nested
// evaluations (made by a look-ahead), cells drawn, letters placed. Ratios,
// each measured within one run against a baseline of the same run:
//   FastAgainstPlain  the builder against the plain implementation kept in
//                     the tests (the same attempts, checked here too):
//                     `speedup` = plain time / builder time;
//   Screen            a build drawn on the editor's screen (as the ^Q and
//                     ^X commands draw it) through the terminal renderer
//                     into memory, direct and /B, against the same build
//                     with the screen discarded: `ratio`;
//   FillRate          letters placed / open cells of the frame, the best of
//                     k attempts, for ^Q and ^X.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text.h"
#include "dictionary/dictionary.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "fillin/builder_screen.h"
#include "fillin/fill_in_check.h"
#include "fillin/fill_in_list.h"
#include "fillin/puzzle_builder.h"
#include "fillin/reference_builder.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap_budget.h"
#include "platform/memory_console.h"
#include "platform/terminal_renderer.h"
#include "shell/program.h"

namespace quiblox {
namespace {

using Clock = std::chrono::steady_clock;

// The processor time of this thread: the machine may be shared, and the
// ratios compare work, not waiting.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
using editor::Grid;
using fillin::BuildVariant;
using fillin::FillInList;

// --- the lists ---------------------------------------------------------------

// Points as a German word game values the letters.
void setPoints(FillInList& list, int height, int width) {
  static constexpr uint8_t kPoints[26] = {1, 3, 4, 1, 1, 4, 2, 2, 1, 6, 4, 2, 3,
                                          1, 2, 4, 10, 1, 1, 1, 1, 6, 3, 8, 10, 3};
  for (size_t i = 0; i < 26; ++i) list.letterPoints[i] = kPoints[i];
  list.maxHeight = static_cast<int16_t>(height);
  list.maxWidth = static_cast<int16_t>(width);
}

// The words of the shipped dictionary made of 2..10 capitals, keys prepared
// in the default search mode.
const std::vector<std::string>& dictionaryWords() {
  static const std::vector<std::string> words = [] {
    platform::MemoryConsole console;
    platform::FakeClock clock;
    platform::HeapBudget heap;
    Program program(console, clock, heap, dictionary::defaultBlockDirectory());
    const std::string dir = std::string(QUIBLOX_DATA_DIR) + "/";
    if (!dictionary::allocateBlockBuffer(program.dictionary, heap) ||
        dictionary::openDictionaryFiles(program.dictionary, dir, dir) != 0)
      throw std::runtime_error("dictionary files not found in " + dir);
    buildFoldTable();
    FillInList list;
    for (int letter = 1; letter <= 26; ++letter) {
      dictionary::Dictionary& dict = program.dictionary;
      if (!dictionary::readBlock(dict, dict.blockDirectory[static_cast<size_t>(letter)],
                                 program.reporter))
        continue;
      for (ShortText entry = dictionary::nextEntry(dict); !entry.empty();
           entry = dictionary::nextEntry(dict)) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos) continue;
        ShortText word = normalizeKey(std::string_view(entry).substr(0, equals),
                                      static_cast<int>(equals), '4');
        if (word.size() >= 2 && word.size() <= 10 && isCapitalWord(word)) list.add(word);
      }
    }
    std::vector<std::string> all;
    list.forEachEntry([&](const fillin::FillInEntry& entry) { all.push_back(entry.word); });
    return all;
  }();
  return words;
}

enum class ListKind { Dictionary, Sample };

void fillList(FillInList& list, ListKind kind, int height, int width) {
  const std::vector<std::string>& words = dictionaryWords();
  list.clear();
  if (kind == ListKind::Dictionary) {
    for (const std::string& word : words) list.add(word);
  } else {
    const size_t step = words.size() / 2000;
    for (size_t i = 0; i < 2000 && i * step < words.size(); ++i) list.add(words[i * step]);
  }
  setPoints(list, height, width);
}

// --- the areas ----------------------------------------------------------------

struct Area {
  int height;
  int width;
  bool frame;  // black cells taken over
};

constexpr Area kSmall{10, 10, false};
constexpr Area kLarge{20, 20, false};
constexpr Area kFrame{12, 12, true};

// The frame: black cells ('#') in a fixed pattern of short slots.
Grid frameGrid() {
  static const char* const kRows[12] = {
      "     #     ", "# #     #  #", "   #  #    ", "  #     #   ", "     #  #  #", "#   #      ",
      "      #   #", "  #  #     ", "   #     #  ", "    #  #   ", "  #     # # ", "     #      "};
  Grid grid;
  for (int row = 0; row < 12; ++row)
    for (int column = 0; kRows[row][column] != '\0'; ++column)
      grid.set(row + 1, column + 1, kRows[row][column]);
  return grid;
}

int openCells(const Grid& grid, const Area& area) {
  int open = 0;
  for (int row = 1; row <= area.height; ++row)
    for (int column = 1; column <= area.width; ++column)
      if (grid.at(row, column) == ' ') ++open;
  return open;
}

int letters(const Grid& grid, const Area& area) {
  int count = 0;
  for (int row = 1; row <= area.height; ++row)
    for (int column = 1; column <= area.width; ++column)
      if (editor::isGridLetter(grid.at(row, column))) ++count;
  return count;
}

// --- running a build ----------------------------------------------------------

// Ends the build after `attempts` attempts and keeps the best letter count;
// with a screen, lets it draw and look at the keyboard as in the editor.
class AttemptLimit final : public fillin::BuildReporter, public fillin::AbortCheck {
 public:
  AttemptLimit(const Grid& grid, const Area& area, int attempts, fillin::BuilderScreen* screen)
      : grid_(grid), area_(area), attempts_(attempts), screen_(screen) {}
  bool impossibleStart() override { return false; }
  void attemptScored(int32_t attempt, int32_t) override {
    if (screen_ != nullptr) screen_->show();
    done_ = attempt;
    bestLetters = std::max(bestLetters, letters(grid_, area_));
  }
  bool abortRequested() override {
    if (screen_ != nullptr) screen_->abortRequested();
    return done_ >= attempts_;
  }
  int bestLetters = 0;

 private:
  const Grid& grid_;
  Area area_;
  int attempts_;
  fillin::BuilderScreen* screen_;
  int done_ = 0;
};

struct BuildResult {
  double seconds = 0;
  fillin::PlacementCounters counters;
  std::vector<Grid> grids;  // after each attempt
  int bestLetters = 0;
};

class GridRecorder final : public fillin::BuildReporter {
 public:
  GridRecorder(const Grid& grid, AttemptLimit& limit) : grid_(grid), limit_(limit) {}
  bool impossibleStart() override { return false; }
  void attemptScored(int32_t attempt, int32_t score) override {
    grids.push_back(grid_);
    limit_.attemptScored(attempt, score);
  }
  std::vector<Grid> grids;

 private:
  const Grid& grid_;
  AttemptLimit& limit_;
};

constexpr uint32_t kSeed = 20261212;

template <class Builder>
BuildResult build(FillInList& list, const Area& area, BuildVariant variant, int attempts,
                  editor::GridObserver& observer, Grid& grid,
                  fillin::BuilderScreen* screen = nullptr) {
  grid = area.frame ? frameGrid() : Grid();
  fillin::RandomSource random(kSeed);
  AttemptLimit limit(grid, area, attempts, screen);
  GridRecorder recorder(grid, limit);
  Builder builder(grid, list, variant, random, observer, limit, recorder);
  fillin::StartConditions conditions;
  conditions.keepBlackCells = area.frame;
  const double start = cpuSeconds();
  builder.run(conditions, 1 << 30);
  BuildResult result;
  result.seconds = cpuSeconds() - start;
  result.counters = builder.counters();
  result.grids = std::move(recorder.grids);
  result.bestLetters = limit.bestLetters;
  return result;
}

void reportCounters(benchmark::State& state, const fillin::PlacementCounters& counters,
                    const std::string& prefix = "") {
  state.counters[prefix + "evaluations"] = static_cast<double>(counters.evaluations);
  state.counters[prefix + "nested"] = static_cast<double>(counters.nestedEvaluations);
  state.counters[prefix + "cells_drawn"] = static_cast<double>(counters.cellsDrawn);
  state.counters[prefix + "letters"] = static_cast<double>(counters.lettersPlaced);
}

// --- the builder alone ----------------------------------------------------------

void Build(benchmark::State& state, ListKind kind, Area area, BuildVariant variant, int attempts) {
  FillInList list;
  fillList(list, kind, area.height, area.width);
  editor::NoGridObserver none;
  BuildResult result;
  double seconds = 0;
  for (auto _ : state) {
    Grid grid;
    result = build<fillin::PuzzleBuilder>(list, area, variant, attempts, none, grid);
    seconds += result.seconds;
  }
  state.counters["words"] = static_cast<double>(list.wordCount());
  state.counters["ms_per_attempt"] =
      1000 * seconds / static_cast<double>(state.iterations()) / attempts;
  reportCounters(state, result.counters);
}

BENCHMARK_CAPTURE(Build, dictionary_10x10_X, ListKind::Dictionary, kSmall, BuildVariant::Open, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, dictionary_20x20_X, ListKind::Dictionary, kLarge, BuildVariant::Open, 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, dictionary_20x20_Q, ListKind::Dictionary, kLarge, BuildVariant::Dense, 1)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// --- the builder against the plain implementation ----------------------------

void FastAgainstPlain(benchmark::State& state, ListKind kind, Area area, BuildVariant variant,
                      int attempts) {
  FillInList fast;
  FillInList plain;
  fillList(fast, kind, area.height, area.width);
  fillList(plain, kind, area.height, area.width);
  editor::NoGridObserver none;
  double fastSeconds = 0, plainSeconds = 0;
  BuildResult a, b;
  for (auto _ : state) {
    Grid gridA, gridB;
    a = build<fillin::PuzzleBuilder>(fast, area, variant, attempts, none, gridA);
    b = build<fillin::reference::ReferenceBuilder>(plain, area, variant, attempts, none, gridB);
    if (a.grids != b.grids) {
      state.SkipWithError("the builder and the plain builder made different attempts");
      return;
    }
    fastSeconds += a.seconds;
    plainSeconds += b.seconds;
  }
  state.counters["words"] = static_cast<double>(fast.wordCount());
  state.counters["fast_ms"] = 1000 * fastSeconds / static_cast<double>(state.iterations());
  state.counters["plain_ms"] = 1000 * plainSeconds / static_cast<double>(state.iterations());
  state.counters["speedup"] = plainSeconds / fastSeconds;
  reportCounters(state, a.counters);
  state.counters["plain_evaluations"] = static_cast<double>(b.counters.evaluations);
}

BENCHMARK_CAPTURE(FastAgainstPlain, sample_10x10_Q, ListKind::Sample, kSmall, BuildVariant::Dense, 3)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, sample_10x10_X, ListKind::Sample, kSmall, BuildVariant::Open, 20)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, dictionary_10x10_X, ListKind::Dictionary, kSmall,
                  BuildVariant::Open, 5)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, dictionary_20x20_Q, ListKind::Dictionary, kLarge,
                  BuildVariant::Dense, 1)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, dictionary_frame_Q, ListKind::Dictionary, kFrame,
                  BuildVariant::Dense, 3)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// --- the screen -------------------------------------------------------------

// A console that shows its frame as the terminal console does (when the
// program looks at the keyboard, or at every write with /B), into memory.
class RenderingConsole : public platform::Console {
 public:
  platform::Key readKey() override { return {}; }
  bool keyWaiting() override {
    showFrame();
    return false;
  }
  void showFrame() {
    if (screen_.version() == shownVersion_) return;
    renderer_.render(screen_, out_);
    shownVersion_ = screen_.version();
    bytesSent += out_.size();
    out_.clear();
  }
  size_t bytesSent = 0;

 protected:
  void present() override { showFrame(); }

 private:
  platform::TerminalRenderer renderer_;
  std::string out_;
  uint64_t shownVersion_ = ~uint64_t{0};
};

void Screen(benchmark::State& state, ListKind kind, Area area, BuildVariant variant, bool direct,
            int attempts) {
  RenderingConsole console;
  console.setDirectOutput(direct);
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program(console, clock, heap, dictionary::defaultBlockDirectory());
  fillList(program.fillIn, kind, area.height, area.width);
  FillInList bare;
  fillList(bare, kind, area.height, area.width);
  editor::EditorState editorState;
  editorState.fillInView = true;
  editor::drawGrid(program, editorState);
  console.showFrame();
  fillin::BuilderScreen screen(program, editorState);
  editor::NoGridObserver none;
  double shownSeconds = 0, bareSeconds = 0;
  BuildResult shown, plain;
  for (auto _ : state) {
    const double start = cpuSeconds();
    shown = build<fillin::PuzzleBuilder>(program.fillIn, area, variant, attempts, screen,
                                         editorState.grid, &screen);
    console.showFrame();
    shownSeconds += cpuSeconds() - start;
    Grid grid;
    plain = build<fillin::PuzzleBuilder>(bare, area, variant, attempts, none, grid);
    bareSeconds += plain.seconds;
  }
  state.counters["ratio"] = shownSeconds / bareSeconds;
  state.counters["bytes_sent"] = static_cast<double>(console.bytesSent);
  reportCounters(state, shown.counters);
}

BENCHMARK_CAPTURE(Screen, sample_10x10_Q_direct, ListKind::Sample, kSmall, BuildVariant::Dense,
                  true, 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, sample_10x10_Q_bios, ListKind::Sample, kSmall, BuildVariant::Dense,
                  false, 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, dictionary_10x10_X_direct, ListKind::Dictionary, kSmall,
                  BuildVariant::Open, true, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, dictionary_10x10_X_bios, ListKind::Dictionary, kSmall,
                  BuildVariant::Open, false, 20)
    ->Unit(benchmark::kMillisecond);

// --- the fill rate ------------------------------------------------------------

void FillRate(benchmark::State& state, ListKind kind, BuildVariant variant, int attempts) {
  FillInList list;
  fillList(list, kind, kFrame.height, kFrame.width);
  editor::NoGridObserver none;
  BuildResult result;
  for (auto _ : state) {
    Grid grid;
    result = build<fillin::PuzzleBuilder>(list, kFrame, variant, attempts, none, grid);
  }
  state.counters["fill_rate"] =
      static_cast<double>(result.bestLetters) / static_cast<double>(openCells(frameGrid(), kFrame));
  reportCounters(state, result.counters);
}

BENCHMARK_CAPTURE(FillRate, dictionary_frame_Q, ListKind::Dictionary, BuildVariant::Dense, 20)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FillRate, dictionary_frame_X, ListKind::Dictionary, BuildVariant::Open, 20)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FillRate, sample_frame_Q, ListKind::Sample, BuildVariant::Dense, 20)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FillRate, sample_frame_X, ListKind::Sample, BuildVariant::Open, 20)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quiblox
