// What a search through the whole dictionary costs, against the least any
// search must pay: reading, unscrambling and splitting the same 26 blocks.
//
// WordSearchAgainstFloor runs both in every iteration, one after the other,
// and reports their ratio (counter "ratio"); the word search must stay
// within twice the floor. TermSearchAgainstFloor does the same for a
// search by term, whose pattern begins with '*'. The floor takes each entry
// as nextEntry hands it out, a copy; a second floor steps through the
// entries in place, as the search does, and copies nothing (counter
// "inplace_ratio": search time over that floor's). The other benchmarks
// time each part on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "base/text.h"
#include "dictionary/dictionary.h"
#include "dictionary/search_engine.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"
#include "printer/settings.h"
#include "ui/dictionary/search_options_screen.h"
#include "ui/dictionary/search_screen.h"

namespace quiblox {
namespace {

// The phases are timed in processor time of this thread: on a busy machine
// wall time also counts the other programs that run meanwhile.
struct Clock {
  using duration = std::chrono::nanoseconds;
  static duration now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  }
};

// A user who never types while the search runs.
class SilentConsole : public platform::MemoryConsole {
 public:
  bool keyWaiting() override { return false; }
};

// The shipped dictionary, opened as the program opens it.
struct Dictionary {
  SilentConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program{console, clock, heap, dictionary::defaultBlockDirectory()};

  Dictionary() {
    printer::setDefaultSettings(program.settings);
    dictionary::validateSearchOptions(program.settings.optionsSetting, program.options);
    const std::string dir = std::string(QUIBLOX_DATA_DIR) + "/";
    if (!dictionary::allocateBlockBuffer(program.dictionary, heap) ||
        dictionary::openDictionaryFiles(program.dictionary, dir, dir) != 0)
      throw std::runtime_error("dictionary files not found in " + dir);
    if (!dictionary::loadAbbreviations(program.dictionary, heap, program.reporter))
      throw std::runtime_error("abbreviations did not load");
  }
};

Dictionary& shippedDictionary() {
  static Dictionary dictionary;
  return dictionary;
}

// The floor: every entry of every letter block read and split, nothing else.
size_t readAndSplitAll(Program& program) {
  size_t bytes = 0;
  for (int letter = 1; letter <= 26; ++letter) {
    dictionary::Dictionary& dict = program.dictionary;
    dictionary::readBlock(dict, dict.blockDirectory[static_cast<size_t>(letter)], program.reporter);
    for (ShortText entry = dictionary::nextEntry(dict); !entry.empty();
         entry = dictionary::nextEntry(dict))
      bytes += entry.size();
  }
  return bytes;
}

// The lower floor: the same blocks read and unscrambled, their entries
// stepped through in place.
size_t readAndWalkAll(Program& program) {
  size_t bytes = 0;
  dictionary::RawEntry entry;
  for (int letter = 1; letter <= 26; ++letter) {
    dictionary::Dictionary& dict = program.dictionary;
    dictionary::readBlock(dict, dict.blockDirectory[static_cast<size_t>(letter)], program.reporter);
    while (dictionary::nextRawEntry(dict, entry) && !entry.text.empty())
      bytes += entry.borrowedKey.size() + entry.text.size();
  }
  return bytes;
}

class CountingListener : public dictionary::SearchListener {
 public:
  bool hit(std::string_view, const ShortText&) override {
    ++hits;
    return true;
  }
  size_t hits = 0;
};

size_t hitsOf(Program& program, const dictionary::SearchQuery& query) {
  CountingListener listener;
  dictionary::searchDictionary(program.dictionary, program.options, program.reporter, query,
                               listener);
  return listener.hits;
}

// The word search for ?AUS: the leading '?' takes it through all 26 blocks.
size_t searchAllBlocks(Program& program) {
  bool valid = false;
  return hitsOf(program, dictionary::makeWordQuery(program.options, "?AUS", valid));
}

// The term search for *haus: every key that fits the lengths is folded.
size_t searchTermsInAllBlocks(Program& program) {
  return hitsOf(program, dictionary::makeTermQuery(program.options, "*haus",
                                                   dictionary::LastAbbreviation::none));
}

template <size_t (*runSearchOf)(Program&)>
void SearchAgainstFloor(benchmark::State& state) {
  Program& program = shippedDictionary().program;
  Clock::duration floor{}, inPlace{}, search{};
  size_t hits = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(readAndSplitAll(program));
    const auto walked = Clock::now();
    benchmark::DoNotOptimize(readAndWalkAll(program));
    const auto middle = Clock::now();
    hits = runSearchOf(program);
    benchmark::DoNotOptimize(hits);
    const auto end = Clock::now();
    floor += walked - start;
    inPlace += middle - walked;
    search += end - middle;
  }
  using Ms = std::chrono::duration<double, std::milli>;
  const auto perIteration = [&](Clock::duration total) {
    return Ms(total).count() / static_cast<double>(state.iterations());
  };
  const double floorMs = perIteration(floor);
  const double inPlaceMs = perIteration(inPlace);
  const double searchMs = perIteration(search);
  state.counters["floor_ms"] = floorMs;
  state.counters["inplace_ms"] = inPlaceMs;
  state.counters["search_ms"] = searchMs;
  state.counters["ratio"] = searchMs / floorMs;
  state.counters["inplace_ratio"] = searchMs / inPlaceMs;
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(SearchAgainstFloor<searchAllBlocks>)
    ->Name("WordSearchAgainstFloor")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchAgainstFloor<searchTermsInAllBlocks>)
    ->Name("TermSearchAgainstFloor")
    ->Unit(benchmark::kMillisecond);

void ReadAndSplitFloor(benchmark::State& state) {
  Program& program = shippedDictionary().program;
  for (auto _ : state) benchmark::DoNotOptimize(readAndSplitAll(program));
}
BENCHMARK(ReadAndSplitFloor)->Unit(benchmark::kMillisecond);

void WordSearchAllBlocks(benchmark::State& state) {
  Program& program = shippedDictionary().program;
  for (auto _ : state) benchmark::DoNotOptimize(searchAllBlocks(program));
}
BENCHMARK(WordSearchAllBlocks)->Unit(benchmark::kMillisecond);

// The same search on the search screen, hits shown and answered, for the
// cost of the screen around the walk.
void WordSearchScreen(benchmark::State& state) {
  Dictionary& dictionary = shippedDictionary();
  Program& program = dictionary.program;
  const size_t hits = searchAllBlocks(program);
  for (auto _ : state) {
    dictionary.console.type("?AUS\r");
    dictionary.console.type(std::string(hits + 1, ' '));  // each hit, then the end message
    dictionary.console.type("\r");                        // no further search
    dictionary::runSearch(program, program.lookup(), false);
  }
}
BENCHMARK(WordSearchScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quiblox
