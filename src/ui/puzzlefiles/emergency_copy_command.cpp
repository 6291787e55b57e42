#include "ui/puzzlefiles/emergency_copy_command.h"

#include <cstdio>
#include <string>

#include "platform/new_file.h"
#include "puzzlefiles/puzzle_format.h"
#include "ui/program.h"

namespace quiblox::puzzlefiles {
namespace {

using editor::EditorState;

// The directory part of a DOS name, up to its last "\", "/" or ":".
ShortText directoryOf(const ShortText& name) {
  const size_t separator = name.find_last_of("\\/:");
  return separator == ShortText::npos ? ShortText{} : name.substr(0, separator + 1);
}

ShortText copyName(const ShortText& directory, int number, std::string_view extension) {
  char base[16];
  std::snprintf(base, sizeof base, "NOTKOP%02d", number);
  return directory + base + std::string(extension);
}

}  // namespace

std::optional<EmergencyCopy> writeEmergencyCopy(const EditorState& state) {
  const ShortText directory = directoryOf(state.fileName);
  const std::string gridBytes = encodeGridFile(state.grid);
  // While solving, the definitions are those of the puzzle's own files,
  // which stay as they are; only the player's grid is new.
  const bool withDefinitions = !state.solving;
  const std::string definitionsBytes =
      withDefinitions ? encodeDefinitionsFile(state.acrossDefinitions, state.downDefinitions)
                      : std::string();
  for (int number = 1; number <= kEmergencyCopyNumbers; ++number) {
    EmergencyCopy copy{copyName(directory, number, ".KXL"),
                       withDefinitions ? copyName(directory, number, ".KXD") : ShortText{}};
    if (platform::nameTaken(copy.gridName) ||
        (withDefinitions && platform::nameTaken(copy.definitionsName)))
      continue;
    if (withDefinitions) {
      const int written = platform::writeNewFile(copy.definitionsName, definitionsBytes);
      if (written == platform::ioerr::kFileExists) continue;
      if (written != 0) return std::nullopt;
    }
    const int written = platform::writeNewFile(copy.gridName, gridBytes);
    if (written == 0) return copy;
    // The pair is made whole or not at all; the definitions file is our own.
    if (withDefinitions) platform::removeFile(copy.definitionsName);
    if (written != platform::ioerr::kFileExists) return std::nullopt;
  }
  return std::nullopt;
}

void saveEmergencyCopy(Program& program, const EditorState& state) {
  if (!state.modified) return;
  const std::optional<EmergencyCopy> copy = writeEmergencyCopy(state);
  ShortText note;
  if (!copy) {
    note = "Das ungespeicherte R\x84tsel konnte nicht gesichert werden!";
  } else {
    note = "Das ungespeicherte R\x84tsel steht in " + copy->gridName;
    if (!copy->definitionsName.empty()) note += " und " + copy->definitionsName;
    note += ".";
  }
  storeCut(program.shell.exitNote, note);
}

}  // namespace quiblox::puzzlefiles
