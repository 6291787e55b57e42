#include "ui/editor/read_text_command.h"

#include <string>

#include "ui/editor/editor_screen.h"
#include "puzzle/grid_commands.h"
#include "ui/scrolling_line_input.h"
#include "platform/dos_files.h"
#include "puzzlefiles/puzzle_format.h"
#include "ui/file_list.h"
#include "ui/input.h"
#include "ui/program.h"

namespace quiblox::editor {
namespace {

constexpr int16_t kFileNameLength = 60;
// The editor's file list keeps left of the panel.
constexpr int kFileListWidth = 60;
// The bound the program puts on every text file it reads whole.
constexpr size_t kTextFileBytes = 64u << 20;

// Asks for a file name until the file is read; false when the answer is
// empty.
bool readNamedFile(Program& program, EditorState& state, std::string& bytes) {
  for (;;) {
    showHelpPrompt(program, state, 'W');
    // A name of 60 characters is longer than the room behind the question.
    ShortText name = readScrollingLine(program, kFileNameLength, messageAnswerRoom(program));
    if (name.empty()) return false;
    puzzlefiles::setFileExtension(name, 'L');
    const int status = platform::readFilePrefix(name, kTextFileBytes, bytes);
    if (status == 0) return true;
    beep(program);
    hideMessage(program, state);
    listMatchingFiles(program, true, kFileListWidth, name);
    drawGrid(program, state);
  }
}

// The four questions, each checked as soon as it is answered; false at the
// first invalid answer.
bool askRegion(Program& program, EditorState& state, TextRegion& region) {
  region.lines = askNumberOrDefault(program, state, "Zeilen ? ", kGridRows);
  if (!validLineCount(region.lines, region.originRow)) return false;
  region.columns = askNumberOrDefault(program, state, "Kolonnen ? ", kGridColumns);
  if (!validColumnCount(region.columns, region.originColumn)) return false;
  region.firstLine = askNumberOrDefault(program, state, "von Zeile ? ", 1);
  if (!validFirstLine(region.firstLine)) return false;
  region.firstColumn = askNumberOrDefault(program, state, "von Kolonne ? ", 1);
  return validFirstColumn(region.firstColumn);
}

}  // namespace

int16_t askNumberOrDefault(Program& program, EditorState& state, std::string_view question,
                           int16_t defaultValue) {
  if (state.solving) return defaultValue;
  storeCut(state.messageText, question, kMessageTextMax);
  showMessage(program, state, state.messageText);
  return readInteger(program);
}

void readTextIntoGrid(Program& program, EditorState& state) {
  std::string bytes;
  if (readNamedFile(program, state, bytes)) {
    TextRegion region;
    // While solving, the player's saved entries fill the whole grid.
    if (!state.solving) {
      region.originRow = state.cursorRow;
      region.originColumn = state.cursorCol;
    }
    if (askRegion(program, state, region)) {
      EditorScreen screen(program, state);
      const TextReadResult result = readTextIntoGrid(state.grid, bytes, region, state.solving, screen);
      // Blanking the player's letters while solving is a change too.
      if (result.changed) state.modified = true;
    } else {
      beep(program);
    }
  }
  hideMessage(program, state);
}

}  // namespace quiblox::editor
