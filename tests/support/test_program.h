// A fresh program on the in-memory console, for screen-level tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "dictionary/block_format.h"
#include "fakes/fake_clock.h"
#include "fakes/memory_console.h"
#include "platform/heap_budget.h"

namespace quiblox::testing {

// A directory under the system's temporary directory, removed at the end.
// The names in a directory, sorted, so that a test sees a temporary file
// left behind.
std::vector<std::string> directoryEntries(const std::filesystem::path& dir);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The directory as a DOS prefix the program accepts ("/tmp/x/").
  std::string prefix() const { return path_.string() + "/"; }
  std::filesystem::path write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

struct TestProgram {
  explicit TestProgram(const dictionary::BlockDirectory& directory = {},
                       size_t heapLimit = platform::HeapBudget::kDefaultLimit)
      : heap(heapLimit), program(console, clock, heap, directory) {}

  platform::MemoryConsole console;
  platform::FakeClock clock;
  platform::HeapBudget heap;
  Program program;
};

}  // namespace quiblox::testing
