// What writing the finished puzzle of a full grid (50 x 60 cells, 500
// clues) as a ".KXF" file costs in each layout, against writing the same
// bytes with plain stdio in the same run. Both go through a temporary file
// that is synced and renamed, so "kxf_ratio" shows what numbering, clue
// placement, wrapping and the printer stream add, not what durability
// costs; "kxf_us" is the whole write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/atomic_file.h"
#include "printer/printer_stream.h"
#include "puzzle/puzzle.h"
#include "puzzle/words.h"
#include "puzzlefiles/finished_output.h"
#include "puzzlefiles/output_channel.h"

namespace quiblox {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Letters with a scatter of blocked cells (the clue cells of layout S),
// and clues for the first 250 words of each direction.
void fillPuzzle(editor::Puzzle& state) {
  for (int row = 1; row <= editor::kGridRows; ++row) {
    for (int column = 1; column <= editor::kGridColumns; ++column) {
      const bool blocked = (row * 7 + column * 3) % 5 == 0;
      state.grid.set(row, column, blocked ? '#' : static_cast<char>('A' + (row * column) % 26));
    }
  }
  for (const Direction direction : kDirections) {
    int count = 0;
    for (const editor::WordStart& start : editor::wordStarts(state.grid, direction)) {
      if (count++ == 250) break;
      state.definitions(direction).append(start.word, "Eine De|fi|ni|tion von vierzig Zeichen");
    }
  }
}

class NoMessages final : public Reporter {
 public:
  void line(std::string_view) override {}
  void beep() override {}
};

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

bool writeFinished(const editor::Puzzle& puzzle, puzzlefiles::Layout layout,
                   const printer::PrinterProfile& profile, const std::string& name) {
  platform::AtomicFile file;
  if (file.create(name) != 0) return false;
  puzzlefiles::OutputChannel channel(file);
  printer::PrinterStream stream(profile, channel);
  NoMessages messages;
  const puzzlefiles::FinishedPuzzle finished{puzzle.grid, puzzle.acrossDefinitions,
                                             puzzle.downDefinitions, "BENCH.KXF"};
  puzzlefiles::writeFinishedPuzzle(finished, layout, stream, messages);
  return platform::commitTogether({&file}, channel.ok()) == 0;
}

void FinishedPuzzleAgainstStdio(benchmark::State& state) {
  const auto layout = static_cast<puzzlefiles::Layout>(state.range(0));
  Scratch scratch;
  editor::Puzzle puzzle;
  fillPuzzle(puzzle);
  printer::Settings settings;
  printer::setDefaultSettings(settings);
  const std::string name = (scratch.dir / "BENCH.KXF").string();
  const std::string plain = (scratch.dir / "PLAIN.KXF").string();
  if (!writeFinished(puzzle, layout, settings.profile, name)) {
    state.SkipWithError("write failed");
    return;
  }
  std::string reference;
  {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    char buffer[8192];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      reference.append(buffer, got);
    std::fclose(file);
  }
  Clock::duration stdio{}, kxf{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    writeSynced(plain, reference);
    const auto t1 = Clock::now();
    if (!writeFinished(puzzle, layout, settings.profile, name)) {
      state.SkipWithError("write failed");
      break;
    }
    const auto t2 = Clock::now();
    stdio += t1 - t0;
    kxf += t2 - t1;
  }
  using Us = std::chrono::duration<double, std::micro>;
  const double n = static_cast<double>(state.iterations());
  state.counters["stdio_us"] = Us(stdio).count() / n;
  state.counters["kxf_us"] = Us(kxf).count() / n;
  state.counters["kxf_ratio"] = Us(kxf).count() / Us(stdio).count();
  state.counters["bytes"] = static_cast<double>(reference.size());
}
BENCHMARK(FinishedPuzzleAgainstStdio)
    ->ArgName("layout")
    ->Arg('I')
    ->Arg('S')
    ->Arg('Z')
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quiblox
