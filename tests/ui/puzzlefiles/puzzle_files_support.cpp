#include "ui/puzzlefiles/puzzle_files_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "dictionary/dictionary.h"

namespace quiblox::testing {

std::string messageBoxText(const platform::MemoryConsole& console) {
  const std::string line = console.row(13);
  constexpr std::string_view kBorder = "\xE2\x95\x91";  // ║
  if (line.rfind(kBorder, 0) != 0) return {};
  const size_t end = line.find(kBorder, kBorder.size());
  std::string text = line.substr(
      kBorder.size() + 1, end == std::string::npos ? std::string::npos : end - kBorder.size() - 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void RecordingConsole::note() {
  std::string text = messageBoxText(*this);
  if (text.empty()) return;
  if (messages_.empty() || messages_.back() != text) {
    messages_.push_back(std::move(text));
    waits_.push_back(0);
  }
  ++waits_.back();
}

void RecordingConsole::present() {
  if (!directOutput()) return;
  std::string text = messageBoxText(*this);
  if (!text.empty()) shownAtOnce_.push_back(std::move(text));
}

bool RecordingConsole::saw(std::string_view message) const {
  return std::find(messages_.begin(), messages_.end(), message) != messages_.end();
}

int RecordingConsole::waitsOn(std::string_view message) const {
  int waits = 0;
  for (size_t i = 0; i < messages_.size(); ++i)
    if (messages_[i] == message) waits += waits_[i];
  return waits;
}

PuzzleFilesRun::PuzzleFilesRun(size_t heapLimit)
    : heap(heapLimit), program(console, clock, heap, dictionary::BlockDirectory{}), state(heap) {
  dir.write("QUIBLOX.HLP", kPuzzleFilesHelp);
  loadHelpFile(program, dir.prefix() + "QUIBLOX.HLP");
  editor::enterEditor(program, state);
}

bool PuzzleFilesRun::run() {
  try {
    while (editor::runEditorTurn(program, state) != editor::CommandResult::leave) {
    }
    return true;
  } catch (const platform::KeysExhausted&) {
    return false;
  }
}

void PuzzleFilesRun::runKeys() {
  if (run()) ADD_FAILURE() << "the editor ended";
}

void PuzzleFilesRun::setGrid(std::initializer_list<std::string_view> rows) {
  int row = 1;
  for (std::string_view text : rows) {
    for (size_t i = 0; i < text.size(); ++i)
      state.puzzle.grid.set(row, static_cast<int>(i) + 1, text[i]);
    ++row;
  }
  state.modified = true;
}

std::string PuzzleFilesRun::panel(int line) const {
  const std::string text = console.row(line);
  size_t column = 1, i = 0;
  while (i < text.size() && column < 63) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++column;
  }
  return i < text.size() ? text.substr(i) : std::string();
}

ScopedPrinter::ScopedPrinter(const std::optional<std::string>& target) {
  if (const char* old = std::getenv("QUIBLOX_PRN")) old_ = old;
  if (target) {
    ::setenv("QUIBLOX_PRN", target->c_str(), 1);
  } else {
    ::unsetenv("QUIBLOX_PRN");
  }
}

ScopedPrinter::~ScopedPrinter() {
  if (old_) {
    ::setenv("QUIBLOX_PRN", old_->c_str(), 1);
  } else {
    ::unsetenv("QUIBLOX_PRN");
  }
}

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  oldSoft_ = limit.rlim_cur;
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = oldSoft_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler_);
}

}  // namespace quiblox::testing
