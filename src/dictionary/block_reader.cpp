// Placeholder definitions until the block reader is written.
#include "dictionary/dictionary.h"
#include "shell/program.h"

namespace quiblox::dictionary {

void readBlock(Program& program, const BlockDescriptor&) { program.shell.ioStatus = 1; }
ShortText nextEntry(Program&) { return {}; }
void reportBadFile(Program&, int) {}
void loadAbbreviations(Program& program) {
  program.dictionary.abbreviationList.assign(1, AbbreviationRecord{});
}

}  // namespace quiblox::dictionary
