// Loading the help file: one read into the block reserved at the first load,
// then a scan for the page marks.
#include "help/help_file.h"

#include "base/short_text.h"
#include "help/help_format.h"
#include "platform/dos_files.h"

namespace quiblox {
namespace {

using helpformat::kPageMark;
// DOS "insufficient memory", for a heap that cannot hold the help block.
constexpr int16_t kOutOfMemory = 8;

void forgetPages(HelpText& help) {
  help.text.clear();
  help.pageStart.fill(0);
}

}  // namespace

int16_t loadHelpFile(HelpText& help, platform::HeapBudget& heap, Reporter& reporter,
                     std::string_view path) {
  // A second load must never leave page starts pointing into the old text.
  forgetPages(help);

  platform::BinaryFile file;
  int openResult = file.open(path);
  if (openResult != 0) {
    reporter.line(platform::hostSpelling(path) + " nicht gefunden.");
    return static_cast<int16_t>(openResult);
  }
  // One byte more than the block holds tells a file that fills it from one
  // that goes on beyond it.
  std::string bytes(HelpText::kCapacity, '\0');
  long got = file.readAt(0, bytes.data(), bytes.size());
  file.close();
  // A failed read is treated like an empty file: there is nothing to show.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return loadHelpBytes(help, heap, reporter, path, bytes);
}

int16_t loadHelpBytes(HelpText& help, platform::HeapBudget& heap, Reporter& reporter,
                      std::string_view path, std::string_view bytes) {
  forgetPages(help);

  // The block is taken from the heap once and kept for the whole run.
  if (!help.allocated) {
    if (!heap.tryReserve(HelpText::kCapacity)) {
      reporter.line("Zuwenig Speicher!");
      return kOutOfMemory;
    }
    help.allocated = true;
  }

  // An empty file has nothing to show; a full block means the file may go
  // on beyond it, so it is refused too.
  if (bytes.empty() || bytes.size() >= HelpText::kCapacity) {
    reporter.line("Lesefehler mit " + platform::hostSpelling(path));
    return 2;
  }
  help.text.assign(bytes);
  help.text.push_back(static_cast<char>(kPageMark));

  int16_t result = 0;
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    if (byteOf(help.text[i]) != kPageMark) continue;
    uint8_t letter = byteOf(help.text[i + 1]);  // at most the added mark
    if (letter >= 'A' && letter <= 'Z') {
      // 1-based position of the byte after the letter; a later page of the
      // same letter replaces an earlier one.
      help.pageStart[letter - 'A'] = static_cast<int16_t>(i + 3);
    } else {
      reporter.line("Fehler in " + platform::hostSpelling(path));
      result = 1;
    }
  }
  return result;
}

}  // namespace quiblox
