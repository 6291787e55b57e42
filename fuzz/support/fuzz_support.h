// What the fuzz targets share: a fresh program on the in-memory console,
// the check that stops a run when a promise is broken, and small helpers to
// cut the fuzzer's bytes into parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "base/reporter.h"
#include "dictionary/block_format.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"

namespace quiblox::fuzzing {

// Reports a broken promise with the input's parts that explain it and
// aborts, which libFuzzer records as a crash with the input saved.
[[noreturn]] void promiseBroken(const char* condition, const std::string& detail, const char* file,
                                int line);

// Checks a promise; `detail` is only evaluated when it is broken.
#define FUZZ_PROMISE(condition, detail)                                                            \
  do {                                                                                             \
    if (!(condition)) ::quiblox::fuzzing::promiseBroken(#condition, (detail), __FILE__, __LINE__); \
  } while (0)

// Bytes shown readably in a report: printable ASCII as it is, the rest as \xNN.
std::string escaped(std::string_view bytes);

// The fuzzer's bytes as a text.
inline std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The parts between separator bytes (an input without one is one part).
std::vector<std::string_view> splitAt(std::string_view bytes, char separator);

// Keeps what the reader under test reports.
class RecordingReporter : public Reporter {
 public:
  void line(std::string_view cp437) override {
    lines += cp437;
    lines += '\n';
  }
  void beep() override { ++beeps; }

  std::string lines;  // CP437, each line ended by '\n'
  int beeps = 0;
};

// A fresh program as the tests make it: in-memory console, fake clock.
struct FuzzProgram {
  explicit FuzzProgram(const dictionary::BlockDirectory& directory = {},
                       size_t heapLimit = platform::HeapBudget::kDefaultLimit)
      : heap(heapLimit), program(console, clock, heap, directory) {}

  platform::MemoryConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program;
};

// A directory of this process under the system's temporary directory,
// made on the first call and removed when the process ends.
const std::filesystem::path& scratchDirectory();

}  // namespace quiblox::fuzzing
