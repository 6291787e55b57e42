// The word-list reader (.EBR) on any file. The fuzzer's bytes are the file.
//
// Promises: the reader never takes more of the heap budget than it has;
// a file whose first two lines make it a word list gives a list whose
// limits are within their bounds and whose words are 2..30 capitals in
// order; and the file the program writes for that list reads back whole,
// without a message or a beep, to the same bytes.
#include <string>

#include "fillin/fill_in_list.h"
#include "fillin/word_list_format.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;
using fillin::FillInEntry;
using fillin::FillInList;

// Small enough that a long file runs out of room.
constexpr size_t kHeapLimit = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HeapBudget heap(kHeapLimit);
  RecordingReporter reporter;
  FillInList list(&heap);
  const fillin::WordListReading reading = fillin::readWordList(asText(data, size), list, reporter);
  FUZZ_PROMISE(heap.used() <= kHeapLimit, "heap overdrawn");
  if (!reading.headerRead) return 0;

  FUZZ_PROMISE(
      list.maxHeight >= 4 && list.maxHeight <= 50 && list.maxWidth >= 4 && list.maxWidth <= 60,
      "limits " + std::to_string(list.maxHeight) + "x" + std::to_string(list.maxWidth));
  std::string previous;
  int32_t counted = 0;
  list.forEachEntry([&](const FillInEntry& entry) {
    FUZZ_PROMISE(entry.word.size() >= 2 && entry.word.size() <= 30 && previous < entry.word,
                 "word [" + escaped(entry.word) + "] after [" + escaped(previous) + "]");
    for (char c : entry.word) FUZZ_PROMISE(c >= 'A' && c <= 'Z', "word " + escaped(entry.word));
    previous = entry.word;
    ++counted;
  });
  FUZZ_PROMISE(counted == list.wordCount(), "word count");

  const std::string written = fillin::formatWordList(list);
  platform::HeapBudget secondHeap(kHeapLimit);
  RecordingReporter secondReporter;
  FillInList second(&secondHeap);
  const fillin::WordListReading reread = fillin::readWordList(written, second, secondReporter);
  FUZZ_PROMISE(reread.headerRead && reread.complete,
               "written file incomplete:\n" + escaped(written));
  FUZZ_PROMISE(secondReporter.beeps == 0 && secondReporter.lines.empty(),
               "reading the written file complains: " + secondReporter.lines);
  FUZZ_PROMISE(fillin::formatWordList(second) == written,
               "read back differently:\n" + escaped(written));
  return 0;
}
