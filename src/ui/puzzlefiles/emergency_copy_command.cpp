#include "ui/puzzlefiles/emergency_copy_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/new_file.h"
#include "puzzlefiles/puzzle_format.h"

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

// The folders tried in turn: the puzzle's own (the current one when it has
// no file yet), then the current folder and the home folder, named in full
// so that the note says where the copy went.
std::vector<ShortText> copyFolders(const EditorState& state) {
  std::vector<ShortText> folders{directoryOf(state.fileName)};
  auto add = [&folders](const std::filesystem::path& path) {
    if (path.empty()) return;
    ShortText folder = platform::dosNameOfHostPath(path);
    if (folder.back() != '/') folder += '/';
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  };
  std::error_code noCurrentFolder;
  if (!folders.front().empty()) add(std::filesystem::current_path(noCurrentFolder));
  if (const char* home = std::getenv("HOME")) add(home);
  return folders;
}

// The copy in one folder; nothing when no free number is left there or a
// write failed (what it had written of the pair is removed again).
std::optional<EmergencyCopy> writeCopyIn(const ShortText& directory, const EditorState& state,
                                         const std::string& gridBytes,
                                         const std::string& definitionsBytes) {
  const bool withDefinitions = !state.puzzle.solving;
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

}  // namespace

std::optional<EmergencyCopy> writeEmergencyCopy(const EditorState& state) {
  const std::string gridBytes = encodeGridFile(state.puzzle.grid);
  // While solving, the definitions are those of the puzzle's own files,
  // which stay as they are; only the player's grid is new.
  const bool withDefinitions = !state.puzzle.solving;
  const std::string definitionsBytes =
      withDefinitions
          ? encodeDefinitionsFile(state.puzzle.acrossDefinitions, state.puzzle.downDefinitions)
          : std::string();
  for (const ShortText& folder : copyFolders(state))
    if (auto copy = writeCopyIn(folder, state, gridBytes, definitionsBytes)) return copy;
  return std::nullopt;
}

ShortText saveEmergencyCopy(const EditorState& state) {
  if (!state.modified) return {};
  const std::optional<EmergencyCopy> copy = writeEmergencyCopy(state);
  ShortText note;
  if (!copy) {
    note = "Das ungespeicherte R\x84tsel konnte nicht gesichert werden!";
  } else {
    note = "Das ungespeicherte R\x84tsel steht in " + copy->gridName;
    if (!copy->definitionsName.empty()) note += " und " + copy->definitionsName;
    note += ".";
  }
  return note;
}

}  // namespace quiblox::puzzlefiles
