// What typing into the editor's grid costs on the terminal: the bytes the
// renderer sends for one typed letter in direct output (counter
// "bytes_per_letter", the average, and "most_bytes", the largest; the
// budget is 40), and the time of one turn with its render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/editor_loop.h"
#include "app/program.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"
#include "platform/terminal_renderer.h"
#include "ui/editor/editor_operations.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/editor_state.h"

namespace quiblox {
namespace {

void TypeOneLetter(benchmark::State& bench) {
  platform::MemoryConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program{console, clock, heap, {}};
  console.setDirectOutput(true);
  editor::EditorState state(heap);
  editor::enterEditor(program, state);
  platform::TerminalRenderer renderer;
  std::string out;
  editor::showTurnState(program, state);
  renderer.render(console.screen(), out);

  size_t letters = 0, bytes = 0, most = 0;
  for (auto _ : bench) {
    // A row full of letters and black cells, then Enter to the next row.
    const bool rowEnd = state.cursorCol == state.columnLimit;
    console.typeByte(rowEnd ? uint8_t{13} : letters % 7 == 6 ? uint8_t{'#'} : uint8_t{'A'});
    editor::runEditorTurn(program, state);
    // What the next turn shows before it waits for a key belongs to this
    // letter: the terminal gets it all at that wait.
    editor::showTurnState(program, state);
    out.clear();
    renderer.render(console.screen(), out);
    if (!rowEnd) {
      ++letters;
      bytes += out.size();
      most = std::max(most, out.size());
    } else if (state.cursorRow == 1) {
      // The view is full: start again on an empty grid, so that letters
      // never fall on equal letters (which would cost nothing).
      bench.PauseTiming();
      editor::resetPuzzle(program, state);
      editor::redrawEditorScreen(program, state);
      editor::showTurnState(program, state);
      out.clear();
      renderer.render(console.screen(), out);
      bench.ResumeTiming();
    }
  }
  bench.counters["bytes_per_letter"] =
      letters == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(letters);
  bench.counters["most_bytes"] = static_cast<double>(most);
}
BENCHMARK(TypeOneLetter);

}  // namespace
}  // namespace quiblox
