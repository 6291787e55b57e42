// The definitions file reader (.KXD) on any file. The fuzzer's bytes are
// the file; definitions count against a small heap budget.
//
// Promises: whatever definitions and key a file gives, the file written for
// them (keyed with that key) reads back to the same lists and key without
// a malformed line, and writing that again gives the same bytes. A file
// with more entries than the budget holds stops with out-of-memory and
// every node is given back.
#include <string>

#include "platform/heap_budget.h"
#include "puzzle/definition_list.h"
#include "puzzlefiles/puzzle_format.h"
#include "support/fuzz_support.h"

namespace {

using namespace quiblox;
using namespace quiblox::fuzzing;

constexpr size_t kNodesInBudget = 64;

std::string describe(const editor::DefinitionList& across, const editor::DefinitionList& down) {
  std::string out = "across:\n";
  for (const editor::Definition& node : across)
    out += "  [" + escaped(node.word) + "]=[" + escaped(node.text) + "]\n";
  out += "down:\n";
  for (const editor::Definition& node : down)
    out += "  [" + escaped(node.word) + "]=[" + escaped(node.text) + "]\n";
  return out;
}

bool sameLists(const editor::DefinitionList& a, const editor::DefinitionList& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j) {
    if (i->word != j->word || i->text != j->text || i->used != j->used) return false;
  }
  return i == a.end() && j == b.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HeapBudget budget(kNodesInBudget * editor::kDefinitionNodeCost);
  {
    editor::DefinitionList across(&budget), down(&budget);
    const puzzlefiles::DefinitionsRead read =
        puzzlefiles::decodeDefinitionsFile(asText(data, size), across, down);
    FUZZ_PROMISE(read.definitions == static_cast<int>(across.size() + down.size()),
                 describe(across, down));
    FUZZ_PROMISE(!read.outOfMemory || across.size() + down.size() == kNodesInBudget,
                 describe(across, down));
    FUZZ_PROMISE(!read.keyed || (!read.key.empty() && read.key.size() <= puzzlefiles::kKeyMax),
                 "key: " + escaped(read.key));

    const std::string written = puzzlefiles::encodeDefinitionsFile(across, down, read.key);
    platform::HeapBudget secondBudget(kNodesInBudget * editor::kDefinitionNodeCost);
    editor::DefinitionList acrossAgain(&secondBudget), downAgain(&secondBudget);
    const puzzlefiles::DefinitionsRead again =
        puzzlefiles::decodeDefinitionsFile(written, acrossAgain, downAgain);
    const std::string detail = "written:\n" + escaped(written) + "\nfirst read:\n" +
                               describe(across, down) + "read back:\n" +
                               describe(acrossAgain, downAgain);
    FUZZ_PROMISE(again.malformedLines.empty() && !again.outOfMemory, detail);
    FUZZ_PROMISE(again.keyed == read.keyed && again.key == read.key, detail);
    FUZZ_PROMISE(sameLists(across, acrossAgain) && sameLists(down, downAgain), detail);
    FUZZ_PROMISE(puzzlefiles::encodeDefinitionsFile(acrossAgain, downAgain, again.key) == written,
                 detail);
  }
  FUZZ_PROMISE(budget.used() == 0,
               "budget still holds " + std::to_string(budget.used()) + " bytes");
  return 0;
}
