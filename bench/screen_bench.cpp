// What one cell write costs on the terminal: the bytes sent and the time,
// in both output modes, against a whole-frame comparison in the same run.
//
// Direct output draws into the frame and shows it when the program waits
// for a key; bios output (/B) shows every write at once. In both, a write
// of one cell must cost what changed, not a comparison of all 2,000 cells:
// the baseline renders the same one-cell change the way a renderer without
// change tracking must, by comparing every cell of the frame. The counter
// `ratio` is write time / baseline time; `bytes` the bytes sent per write.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/console.h"
#include "platform/terminal_renderer.h"

namespace quiblox {
namespace {

using Clock = std::chrono::steady_clock;
using platform::TextScreen;

constexpr int kWritesPerRound = 1000;

// A console that shows its frame as the terminal console does, into a
// byte count instead of a terminal.
class RenderingConsole : public platform::Console {
 public:
  platform::Key readKey() override { return {}; }
  bool keyWaiting() override { return false; }
  // What the terminal console does when the program waits for a key.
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

// A full screen of text, as the editor's grid and panel fill it.
void fillScreen(platform::Console& console) {
  console.clearScreen();
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    console.gotoXY(1, row);
    for (int column = 1; column < TextScreen::kColumns; ++column)
      console.write(static_cast<uint8_t>('A' + (row + column) % 26));
  }
}

// The cell of write i: spread over the grid, so that rows and colours vary.
int columnOf(int i) { return 2 + (i * 7) % 60; }
int rowOf(int i) { return 2 + (i * 3) % 20; }
uint8_t letterOf(int i) { return static_cast<uint8_t>('a' + i % 26); }

// The baseline: the same writes into two identical frames, rendered in turn,
// so that the renderer compares every cell each time (it only trusts the
// change marks of the frame it drew last), as before change tracking.
class WholeFrameComparison {
 public:
  WholeFrameComparison() {
    for (TextScreen& frame : frames_) {
      for (int row = 1; row <= TextScreen::kRows; ++row) {
        frame.gotoXY(1, row);
        for (int column = 1; column < TextScreen::kColumns; ++column)
          frame.put(static_cast<uint8_t>('A' + (row + column) % 26));
      }
    }
    renderer_.render(frames_[0], out_);
  }
  void write(int i) {
    for (TextScreen& frame : frames_) {
      frame.gotoXY(columnOf(i), rowOf(i));
      frame.put(letterOf(i));
    }
    out_.clear();
    renderer_.render(frames_[(i + 1) % 2], out_);
    benchmark::DoNotOptimize(out_.data());
  }

 private:
  TextScreen frames_[2];
  platform::TerminalRenderer renderer_;
  std::string out_;
};

void runSingleCellWrites(benchmark::State& state, bool direct) {
  RenderingConsole console;
  console.setDirectOutput(direct);
  fillScreen(console);
  console.showFrame();
  WholeFrameComparison baseline;
  Clock::duration writeTime{}, baselineTime{};
  size_t bytes = 0;
  int64_t writes = 0;
  int i = 0;
  for (auto _ : state) {
    const size_t before = console.bytesSent;
    auto start = Clock::now();
    for (int n = 0; n < kWritesPerRound; ++n, ++i) {
      console.gotoXY(columnOf(i), rowOf(i));
      console.write(letterOf(i));
      console.gotoXY(columnOf(i) + 1, rowOf(i));  // the cursor to the next cell
      console.showFrame();                        // the key wait; in bios mode all is shown already
    }
    auto middle = Clock::now();
    for (int n = 0; n < kWritesPerRound; ++n) baseline.write(i - kWritesPerRound + n);
    auto end = Clock::now();
    writeTime += middle - start;
    baselineTime += end - middle;
    bytes += console.bytesSent - before;
    writes += kWritesPerRound;
  }
  const double writeNs =
      std::chrono::duration<double, std::nano>(writeTime).count() / static_cast<double>(writes);
  const double baselineNs =
      std::chrono::duration<double, std::nano>(baselineTime).count() / static_cast<double>(writes);
  state.counters["write_ns"] = writeNs;
  state.counters["baseline_ns"] = baselineNs;
  state.counters["ratio"] = writeNs / baselineNs;
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(writes);
}

void SingleCellWriteDirect(benchmark::State& state) { runSingleCellWrites(state, true); }
void SingleCellWriteBios(benchmark::State& state) { runSingleCellWrites(state, false); }
BENCHMARK(SingleCellWriteDirect);
BENCHMARK(SingleCellWriteBios);

// A builder drawing a whole 60 x 20 grid cell by cell, then showing it: the
// bytes and time per cell, in both modes.
void runGridDraw(benchmark::State& state, bool direct) {
  RenderingConsole console;
  console.setDirectOutput(direct);
  fillScreen(console);
  console.showFrame();
  int64_t cells = 0;
  size_t bytes = 0;
  int round = 0;
  for (auto _ : state) {
    const size_t before = console.bytesSent;
    for (int row = 2; row < 22; ++row) {
      console.gotoXY(2, row);
      for (int column = 0; column < 60; ++column)
        console.write(static_cast<uint8_t>('A' + (row + column + round) % 26));
    }
    console.showFrame();
    bytes += console.bytesSent - before;
    cells += 60 * 20;
    ++round;
  }
  state.counters["bytes_per_cell"] = static_cast<double>(bytes) / static_cast<double>(cells);
  state.counters["cells"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
}

void GridDrawDirect(benchmark::State& state) { runGridDraw(state, true); }
void GridDrawBios(benchmark::State& state) { runGridDraw(state, false); }
BENCHMARK(GridDrawDirect);
BENCHMARK(GridDrawBios);

}  // namespace
}  // namespace quiblox
