#include "ui/editor/read_text_command.h"

#include <string>

#include "platform/dos_files.h"
#include "puzzle/grid_commands.h"
#include "puzzlefiles/puzzle_format.h"
#include "ui/editor/editor_screen.h"
#include "ui/file_list.h"
#include "ui/input.h"
#include "ui/scrolling_line_input.h"
#include "ui/ui.h"

namespace quiblox::editor {
namespace {

constexpr int16_t kFileNameLength = 60;
// The editor's file list keeps left of the panel.
constexpr int kFileListWidth = 60;
// The bound the program puts on every text file it reads whole.
constexpr size_t kTextFileBytes = 64u << 20;

// Asks for a file name until the file is read; false when the answer is
// empty.
bool readNamedFile(Ui& ui, EditorState& state, std::string& bytes) {
  for (;;) {
    showHelpPrompt(ui, state, 'W');
    // A name of 60 characters is longer than the room behind the question.
    ShortText name = readScrollingLine(ui, kFileNameLength, messageAnswerRoom(ui));
    if (name.empty()) return false;
    puzzlefiles::setFileExtension(name, 'L');
    const int status = platform::readFilePrefix(name, kTextFileBytes, bytes);
    if (status == 0) return true;
    beep(ui);
    hideMessage(ui, state);
    listMatchingFiles(ui, true, kFileListWidth, name);
    drawGrid(ui, state);
  }
}

// The four questions, each checked as soon as it is answered; false at the
// first invalid answer.
bool askRegion(Ui& ui, EditorState& state, TextRegion& region) {
  region.lines = askNumberOrDefault(ui, state, "Zeilen ? ", kGridRows);
  if (!validLineCount(region.lines, region.originRow)) return false;
  region.columns = askNumberOrDefault(ui, state, "Kolonnen ? ", kGridColumns);
  if (!validColumnCount(region.columns, region.originColumn)) return false;
  region.firstLine = askNumberOrDefault(ui, state, "von Zeile ? ", 1);
  if (!validFirstLine(region.firstLine)) return false;
  region.firstColumn = askNumberOrDefault(ui, state, "von Kolonne ? ", 1);
  return validFirstColumn(region.firstColumn);
}

}  // namespace

int16_t askNumberOrDefault(Ui& ui, EditorState& state, std::string_view question,
                           int16_t defaultValue) {
  if (state.puzzle.solving) return defaultValue;
  storeCut(state.messageText, question, kMessageTextMax);
  showMessage(ui, state, state.messageText);
  return readInteger(ui);
}

void readTextIntoGrid(Ui& ui, EditorState& state) {
  std::string bytes;
  if (readNamedFile(ui, state, bytes)) {
    TextRegion region;
    // While solving, the player's saved entries fill the whole grid.
    if (!state.puzzle.solving) {
      region.originRow = state.cursorRow;
      region.originColumn = state.cursorCol;
    }
    if (askRegion(ui, state, region)) {
      EditorScreen screen(ui, state);
      const TextReadResult result =
          readTextIntoGrid(state.puzzle.grid, bytes, region, state.puzzle.solving, screen);
      // Blanking the player's letters while solving is a change too.
      if (result.changed) state.modified = true;
    } else {
      beep(ui);
    }
  }
  hideMessage(ui, state);
}

}  // namespace quiblox::editor
