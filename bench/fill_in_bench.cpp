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
//                     ^X commands draw it) through the program's terminal
//                     console on a pseudo-terminal, direct and /B, against
//                     the same build with the screen discarded: `ratio`;
//   FillRate          letters placed / open cells of the frame, the best of
//                     k attempts, for ^Q and ^X.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "base/text.h"
#include "dictionary/dictionary.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "fillin/fill_in_check.h"
#include "fillin/fill_in_list.h"
#include "fillin/puzzle_builder.h"
#include "fillin/reference_builder.h"
#include "platform/console.h"
#include "platform/heap_budget.h"
#include "platform/terminal_console.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/editor_state.h"
#include "ui/fillin/builder_screen.h"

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
  // clang-format off
  static constexpr uint8_t kPoints[26] = {1, 3, 4, 1, 1, 4, 2, 2, 1, 6, 4, 2, 3,
                                          1, 2, 4, 10, 1, 1, 1, 1, 6, 3, 8, 10, 3};
  // clang-format on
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
        ShortText word =
            normalizeKey(std::string_view(entry).substr(0, equals), static_cast<int>(equals), '4');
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
  // clang-format off
  static const char* const kRows[12] = {
      "     #     ", "# #     #  #", "   #  #    ", "  #     #   ", "     #  #  #", "#   #      ",
      "      #   #", "  #  #     ", "   #     #  ", "    #  #   ", "  #     # # ", "     #      "};
  // clang-format on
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
// with a letter limit, stops it (as Esc does) once that many letters have
// been laid, which cuts a long attempt at the same grid in every builder;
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
    if (letterLimit > 0 && counters != nullptr && counters->lettersPlaced >= letterLimit)
      return true;
    return done_ >= attempts_;
  }
  int bestLetters = 0;
  uint64_t letterLimit = 0;
  const fillin::PlacementCounters* counters = nullptr;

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
                  fillin::BuilderScreen* screen = nullptr, uint64_t letterLimit = 0) {
  grid = area.frame ? frameGrid() : Grid();
  fillin::RandomSource random(kSeed);
  AttemptLimit limit(grid, area, attempts, screen);
  GridRecorder recorder(grid, limit);
  Builder builder(grid, list, variant, random, observer, limit, recorder);
  limit.letterLimit = letterLimit;
  limit.counters = &builder.counters();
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

// The share of the attempts' grids that the fill-in check takes, of those
// that hold letters (an empty attempt scores nothing and is never offered).
class SilentCheck final : public fillin::CheckReporter {
 public:
  void listNotReady(int16_t) override {}
  bool wordFault(std::string_view) override { return false; }
  void gridFault(std::string_view) override {}
};

double validShare(const std::vector<Grid>& grids, FillInList& list) {
  int valid = 0;
  int withLetters = 0;
  for (const Grid& grid : grids) {
    if (grid.cells().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos)
      continue;
    ++withLetters;
    SilentCheck check;
    if (fillin::checkFillInGrid(grid, list, check)) ++valid;
  }
  return withLetters == 0 ? 0 : static_cast<double>(valid) / static_cast<double>(withLetters);
}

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
  state.counters["valid_share"] = validShare(result.grids, list);
  state.counters["ms_per_attempt"] =
      1000 * seconds / static_cast<double>(state.iterations()) / attempts;
  reportCounters(state, result.counters);
}

BENCHMARK_CAPTURE(Build, dictionary_10x10_X, ListKind::Dictionary, kSmall, BuildVariant::Open, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, dictionary_20x20_X, ListKind::Dictionary, kLarge, BuildVariant::Open, 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, dictionary_20x20_Q, ListKind::Dictionary, kLarge, BuildVariant::Dense, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Build, dictionary_20x20_Q_11_attempts, ListKind::Dictionary, kLarge,
                  BuildVariant::Dense, 11)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// --- the builder against the plain implementation ----------------------------

void FastAgainstPlain(benchmark::State& state, ListKind kind, Area area, BuildVariant variant,
                      int attempts, uint64_t letterLimit = 0) {
  FillInList fast;
  FillInList plain;
  fillList(fast, kind, area.height, area.width);
  fillList(plain, kind, area.height, area.width);
  editor::NoGridObserver none;
  double fastSeconds = 0, plainSeconds = 0;
  BuildResult a, b;
  for (auto _ : state) {
    Grid gridA, gridB;
    a = build<fillin::PuzzleBuilder>(fast, area, variant, attempts, none, gridA, nullptr,
                                     letterLimit);
    b = build<fillin::reference::ReferenceBuilder>(plain, area, variant, attempts, none, gridB,
                                                   nullptr, letterLimit);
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

BENCHMARK_CAPTURE(FastAgainstPlain, sample_10x10_Q, ListKind::Sample, kSmall, BuildVariant::Dense,
                  3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, sample_10x10_X, ListKind::Sample, kSmall, BuildVariant::Open,
                  20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, dictionary_10x10_X, ListKind::Dictionary, kSmall,
                  BuildVariant::Open, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The plain builder needs hours for a whole attempt of ^Q on 20 x 20 with
// the dictionary: after about 50 letters its look-ahead walks the list some
// million times. Both builders are measured on the first 45 letters.
BENCHMARK_CAPTURE(FastAgainstPlain, dictionary_20x20_Q_45_letters, ListKind::Dictionary, kLarge,
                  BuildVariant::Dense, 1, 45)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, dictionary_20x20_X, ListKind::Dictionary, kLarge,
                  BuildVariant::Open, 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FastAgainstPlain, dictionary_frame_Q, ListKind::Dictionary, kFrame,
                  BuildVariant::Dense, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// --- the screen -------------------------------------------------------------

// A pseudo-terminal standing in for the user's terminal: for as long as it
// lives, stdin and stdout are its slave side, so that the program's own
// terminal console takes it over as it takes over a real one, and a thread
// reads the master side as a terminal emulator would, counting the bytes.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pseudo-terminal");
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(slave_, TIOCSWINSZ, &size);
    std::fflush(stdout);
    savedIn_ = ::dup(STDIN_FILENO);
    savedOut_ = ::dup(STDOUT_FILENO);
    ::dup2(slave_, STDIN_FILENO);
    ::dup2(slave_, STDOUT_FILENO);
    reader_ = std::thread([this] {
      char buffer[65536];
      for (;;) {
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes += static_cast<size_t>(got);
      }
    });
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal() {
    ::dup2(savedIn_, STDIN_FILENO);
    ::dup2(savedOut_, STDOUT_FILENO);
    ::close(savedIn_);
    ::close(savedOut_);
    ::close(slave_);  // the reader then sees the end
    reader_.join();
    ::close(master_);
  }
  std::atomic<size_t> bytes{0};

 private:
  int master_ = -1;
  int slave_ = -1;
  int savedIn_ = -1;
  int savedOut_ = -1;
  std::thread reader_;
};

// The same build twice: drawn on the editor's screen through the program's
// terminal console on a pseudo-terminal (as ^Q and ^X draw it, with direct
// output or with /B), and with the screen discarded. `ratio` is the
// processor time of the first over the second; the write and poll calls
// count, the terminal's side (the reading thread) does not.
void Screen(benchmark::State& state, ListKind kind, Area area, BuildVariant variant, bool direct,
            int attempts, uint64_t letterLimit = 0) {
  FillInList bare;
  fillList(bare, kind, area.height, area.width);
  double shownSeconds = 0, bareSeconds = 0, shownWall = 0;
  size_t bytes = 0;
  BuildResult shown, plain;
  {
    PseudoTerminal terminal;
    std::unique_ptr<platform::TerminalConsole> console = platform::TerminalConsole::start();
    if (!console) {
      state.SkipWithError("the terminal console did not start on the pseudo-terminal");
      return;
    }
    console->setDirectOutput(direct);
    platform::FakeClock clock;
    platform::HeapBudget heap;
    Program program(*console, clock, heap, dictionary::defaultBlockDirectory());
    fillList(program.fillIn, kind, area.height, area.width);
    editor::EditorState editorState;
    editorState.fillInView = true;
    editorState.fillInArea = fillin::areaOf(program.fillIn);
    editor::drawGrid(program, editorState);
    console->keyWaiting();
    fillin::BuilderScreen screen(program, editorState);
    editor::NoGridObserver none;
    for (auto _ : state) {
      const size_t bytesBefore = terminal.bytes;
      const auto wallStart = Clock::now();
      shown = build<fillin::PuzzleBuilder>(program.fillIn, area, variant, attempts, screen,
                                           editorState.puzzle.grid, &screen, letterLimit);
      // The build itself (without setting up its index, as on the other
      // side), then what is left to send.
      const double start = cpuSeconds();
      screen.show();
      console->keyWaiting();
      shownSeconds += shown.seconds + cpuSeconds() - start;
      shownWall += std::chrono::duration<double>(Clock::now() - wallStart).count();
      Grid grid;
      plain = build<fillin::PuzzleBuilder>(bare, area, variant, attempts, none, grid, nullptr,
                                           letterLimit);
      bareSeconds += plain.seconds;
      if (shown.grids != plain.grids) {
        state.SkipWithError("the build on the screen made other attempts");
        break;
      }
      bytes += terminal.bytes - bytesBefore;
    }
    console->restore();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["ratio"] = shownSeconds / bareSeconds;
  state.counters["shown_ms"] = 1000 * shownSeconds / iterations;
  state.counters["bare_ms"] = 1000 * bareSeconds / iterations;
  state.counters["shown_wall_ms"] = 1000 * shownWall / iterations;
  state.counters["bytes_sent"] = static_cast<double>(bytes) / iterations;
  reportCounters(state, shown.counters);
}

BENCHMARK_CAPTURE(Screen, sample_10x10_Q_direct, ListKind::Sample, kSmall, BuildVariant::Dense,
                  true, 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, sample_10x10_Q_bios, ListKind::Sample, kSmall, BuildVariant::Dense, false,
                  5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, dictionary_10x10_X_direct, ListKind::Dictionary, kSmall,
                  BuildVariant::Open, true, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, dictionary_10x10_X_bios, ListKind::Dictionary, kSmall, BuildVariant::Open,
                  false, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, dictionary_20x20_Q_60_letters_direct, ListKind::Dictionary, kLarge,
                  BuildVariant::Dense, true, 1, 60)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Screen, dictionary_20x20_Q_60_letters_bios, ListKind::Dictionary, kLarge,
                  BuildVariant::Dense, false, 1, 60)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Screen, dictionary_frame_Q_direct, ListKind::Dictionary, kFrame,
                  BuildVariant::Dense, true, 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Screen, dictionary_frame_Q_bios, ListKind::Dictionary, kFrame,
                  BuildVariant::Dense, false, 5)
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
  state.counters["valid_share"] = validShare(result.grids, list);
  state.counters["words"] = static_cast<double>(list.wordCount());
  reportCounters(state, result.counters);
}

BENCHMARK_CAPTURE(FillRate, dictionary_frame_Q, ListKind::Dictionary, BuildVariant::Dense, 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FillRate, dictionary_frame_X, ListKind::Dictionary, BuildVariant::Open, 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FillRate, sample_frame_Q, ListKind::Sample, BuildVariant::Dense, 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FillRate, sample_frame_X, ListKind::Sample, BuildVariant::Open, 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace quiblox
