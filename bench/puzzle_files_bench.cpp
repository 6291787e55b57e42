// What saving and loading a full puzzle (50 x 60 cells, 500 definitions)
// costs, against writing and reading the same bytes with plain stdio in the
// same run.
//
// The save goes through temporary files that are synced and renamed, so
// its baseline does the same with stdio (fwrite, fflush, fsync, rename):
// the ratio shows what encoding, alignment and the output channel add, not
// what durability costs. The load reads both files and builds the puzzle;
// its baseline reads both files with fread. Counters "save_ratio" and
// "load_ratio" must stay below 2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/dos_files.h"
#include "puzzle/puzzle.h"
#include "puzzle/words.h"
#include "puzzlefiles/puzzle_load.h"
#include "puzzlefiles/puzzle_save.h"

namespace quiblox {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Every cell used: letters with a scatter of black cells, and definitions
// for the first 250 words of each direction.
void fillPuzzle(editor::Puzzle& state) {
  for (int row = 1; row <= editor::kGridRows; ++row) {
    for (int column = 1; column <= editor::kGridColumns; ++column) {
      const bool black = (row * 7 + column * 3) % 5 == 0;
      state.grid.set(row, column, black ? '#' : static_cast<char>('A' + (row * column) % 26));
    }
  }
  for (const Direction direction : kDirections) {
    int count = 0;
    for (const editor::WordStart& start : editor::wordStarts(state.grid, direction)) {
      if (count++ == 250) break;
      if (!state.definitions(direction).append(start.word,
                                               "Eine Definition von vierzig Zeichen Text")) {
        throw std::runtime_error("definitions did not fit");
      }
    }
  }
}

struct Scratch {
  fs::path dir;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "quiblox-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string name(const char* file) const { return (dir / file).string(); }
};

void writeSynced(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + temporary);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
  ::fsync(::fileno(file));
  std::fclose(file);
  std::rename(temporary.c_str(), path.c_str());
}

std::string readWhole(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot read " + path);
  char buffer[8192];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

class NoQuestions : public puzzlefiles::PuzzleLoadListener {};

// The program's load: both files read as the editor reads them, then the
// puzzle built from their bytes into `loaded`.
void loadPuzzleFiles(editor::Puzzle& loaded, const std::string& gridName,
                     const std::string& definitionsName) {
  platform::FileBytes gridBytes, definitionBytes;
  platform::readFilePrefix(gridName, 1 << 20, gridBytes);
  platform::readFilePrefix(definitionsName, 1 << 20, definitionBytes);
  NoQuestions listener;
  puzzlefiles::loadPuzzleData(loaded, gridBytes.view(), definitionBytes.view(), listener);
}

void PuzzleSaveLoadAgainstStdio(benchmark::State& state) {
  Scratch scratch;
  editor::Puzzle puzzle;
  fillPuzzle(puzzle);
  const puzzlefiles::PuzzleFileBytes reference = puzzlefiles::encodePuzzle(puzzle, "");
  Clock::duration stdioSave{}, save{}, stdioLoad{}, load{};
  const std::string gridName = scratch.name("P.KXL");
  const std::string definitionsName = scratch.name("P.KXD");
  const std::string plainGrid = scratch.name("S.KXL");
  const std::string plainDefinitions = scratch.name("S.KXD");
  for (auto _ : state) {
    const auto t0 = Clock::now();
    writeSynced(plainGrid, reference.grid);
    writeSynced(plainDefinitions, *reference.definitions);
    const auto t1 = Clock::now();
    const puzzlefiles::PuzzleFileBytes bytes = puzzlefiles::encodePuzzle(puzzle, "");
    if (puzzlefiles::writePuzzleFiles(bytes, gridName).result != puzzlefiles::SaveResult::saved) {
      state.SkipWithError("save failed");
      break;
    }
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(readWhole(plainGrid).size() + readWhole(plainDefinitions).size());
    const auto t3 = Clock::now();
    editor::Puzzle loaded;  // freed after the clock stops: no part of a load
    loadPuzzleFiles(loaded, gridName, definitionsName);
    benchmark::DoNotOptimize(loaded.acrossDefinitions.size());
    const auto t4 = Clock::now();
    stdioSave += t1 - t0;
    save += t2 - t1;
    stdioLoad += t3 - t2;
    load += t4 - t3;
  }
  using Us = std::chrono::duration<double, std::micro>;
  const double n = static_cast<double>(state.iterations());
  state.counters["stdio_save_us"] = Us(stdioSave).count() / n;
  state.counters["save_us"] = Us(save).count() / n;
  state.counters["stdio_load_us"] = Us(stdioLoad).count() / n;
  state.counters["load_us"] = Us(load).count() / n;
  state.counters["save_ratio"] = Us(save).count() / Us(stdioSave).count();
  state.counters["load_ratio"] = Us(load).count() / Us(stdioLoad).count();
  state.counters["bytes"] =
      static_cast<double>(reference.grid.size() + reference.definitions->size());
}
BENCHMARK(PuzzleSaveLoadAgainstStdio)->Unit(benchmark::kMicrosecond);

// The load alone, from files written once: without the synced saves in
// between, a second runs thousands of loads, so that the ratio settles in
// a short run. Same files on both sides, read the same way as above.
void PuzzleLoadAgainstStdio(benchmark::State& state) {
  Scratch scratch;
  editor::Puzzle puzzle;
  fillPuzzle(puzzle);
  const std::string gridName = scratch.name("P.KXL");
  const std::string definitionsName = scratch.name("P.KXD");
  if (puzzlefiles::writePuzzleFiles(puzzlefiles::encodePuzzle(puzzle, ""), gridName).result !=
      puzzlefiles::SaveResult::saved) {
    state.SkipWithError("save failed");
    return;
  }
  Clock::duration stdioLoad{}, load{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(readWhole(gridName).size() + readWhole(definitionsName).size());
    const auto t1 = Clock::now();
    editor::Puzzle loaded;  // freed after the clock stops: no part of a load
    loadPuzzleFiles(loaded, gridName, definitionsName);
    benchmark::DoNotOptimize(loaded.acrossDefinitions.size());
    const auto t2 = Clock::now();
    stdioLoad += t1 - t0;
    load += t2 - t1;
  }
  using Us = std::chrono::duration<double, std::micro>;
  const double n = static_cast<double>(state.iterations());
  state.counters["stdio_load_us"] = Us(stdioLoad).count() / n;
  state.counters["load_us"] = Us(load).count() / n;
  state.counters["load_ratio"] = Us(load).count() / Us(stdioLoad).count();
}
BENCHMARK(PuzzleLoadAgainstStdio)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quiblox
