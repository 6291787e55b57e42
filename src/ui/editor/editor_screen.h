// The editor's screen: the visible 25 rows of the grid (columns 1..60),
// the separator in column 61, the message box over grid lines 12..14 in
// which every editor command asks and reports, and the panel from column
// 63 with the status fields, the five command pages and the clues of the
// words that start at the cursor.
//
// Everything here only draws: the one field of EditorState it changes is
// `messageBoxShown`. Cell contents and clue texts are drawn as glyphs, so a
// control character in a cell or a clue never moves the cursor, scrolls or
// rings.
//
// How a command talks in the message box:
//   showMessage(program, state, "Text")      // the box appears, or its text
//                                            // line is replaced
//   ... read the answer (the screen cursor stands behind the text) ...
//   hideMessage(program, state)              // the grid lines come back
// A question whose text holds a clue or a file name is first shortened with
// fitQuestion, and a typed answer is read with readMessageLine, so that the
// answer never runs out of the box onto the panel.
#pragma once

#include "ui/layer.h"

#include <cstdint>
#include <string_view>

#include "base/short_text.h"
#include "puzzle/grid_observer.h"
#include "ui/editor/editor_state.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::editor {

// Screen places.
inline constexpr int kSeparatorColumn = 61;
inline constexpr int kPanelColumn = 63;
inline constexpr int kMessageTopLine = 12;
inline constexpr int kMessageTextLine = 13;
inline constexpr int kMessageBottomLine = 14;
// The text line of the box: a text starts at column 3 and may reach
// column 57; the right border stands in column 58.
inline constexpr int kMessageTextColumn = 3;
inline constexpr int kMessageLastColumn = 57;
inline constexpr size_t kMessageWidth = 55;

// Colours of the editor screen.
inline constexpr uint8_t kNormalColor = 15;
inline constexpr uint8_t kCommandKeyColor = 9;
inline constexpr uint8_t kOutsideFillInColor = 7;

// --- grid ---------------------------------------------------------------

// Screen cursor onto the cell at grid column `column` on screen line
// `screenLine` (column 2*column-1 in double width).
void placeGridCursor(Ui& ui, const EditorState& state, int column, int screenLine);
// Draws `c` at the cell's place if its row is on screen (and, in double
// width, its column too: columns 31..60 have no place then). The grid is
// not changed.
void putScreenCell(Ui& ui, const EditorState& state, int column, int row, char c);
// One line (1..25) of the grid, without the separator.
void drawGridRow(Ui& ui, const EditorState& state, int screenLine);
void drawGridRow(Ui& ui, const EditorState& state, int screenLine, const fillin::FillInArea& area);
// All 25 lines with the separator; the message box is gone afterwards.
void drawGrid(Ui& ui, EditorState& state);

// --- message box --------------------------------------------------------

// Writes `text` into the box (drawing its frame first if it is not shown).
// A text over 55 characters is cut to 55 with a '-' as the last. The
// screen cursor is left right behind the text, for an answer.
void showMessage(Ui& ui, EditorState& state, std::string_view text);
// The first line of help page `page` as the message.
void showHelpPrompt(Ui& ui, EditorState& state, uint8_t page);
// Removes the box (redraws grid lines 12..14); nothing when none is shown.
void hideMessage(Ui& ui, EditorState& state);

// Columns left in the box's text line from the screen cursor on.
int messageAnswerRoom(const Ui& ui);
// readLine for an answer typed behind a question in the box: at most
// `maxLength` characters and never more than the box has room for.
ShortText readMessageLine(Ui& ui, int16_t maxLength);

// A question made of a variable part (a clue, a file name) and a fixed
// tail, shortened so that question and an answer of `answerLength`
// characters fit in the box. The fixed tail is never cut; the variable
// part loses its end (a clue) or, with keepEnd, its start (a path, whose
// end is the file's name), marked by "..".
ShortText fitQuestion(std::string_view variable, std::string_view tail, size_t answerLength,
                      bool keepEnd = false);

// --- panel --------------------------------------------------------------

void clearPanelLine(Ui& ui, int line);
void showCursorPosition(Ui& ui, const EditorState& state);  // line 1
void showUsedExtent(Ui& ui, const EditorState& state);      // line 2
void showStartRow(Ui& ui, const EditorState& state);        // line 3
void showFreeMemory(Ui& ui);                                // line 4
void showFileName(Ui& ui, const EditorState& state);        // line 6
// Lines 2, 4, 6 and the command page on lines 8..18.
void drawCommandPanel(Ui& ui, const EditorState& state);
// Lines 20..25: the clues of the across and the down word that start at
// the cursor, as the occurrence rule pairs them.
void showCursorDefinitions(Ui& ui, const EditorState& state);

// Line i (1..9) of command page `page` ('1'..'5'); empty where the page
// has no text.
std::string_view commandPageLine(char page, int line);

// --- the whole screen ---------------------------------------------------

// Clears the screen and draws panel, grid and start row.
void redrawEditorScreen(Ui& ui, EditorState& state);

// The screen as observer of grid changes: a changed cell is drawn at its
// place, a changed grid redrawn whole.
class EditorScreen final : public GridObserver {
 public:
  EditorScreen(Ui& ui, EditorState& state) : ui_(ui), state_(state) {}
  void cellChanged(int row, int column) override;
  void gridChanged() override;

 private:
  Ui& ui_;
  EditorState& state_;
};

}  // namespace quiblox::editor
