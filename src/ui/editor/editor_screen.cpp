#include "ui/editor/editor_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "puzzle/definition_pairing.h"
#include "puzzle/definition_wrap.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/ui.h"

namespace quiblox::editor {
namespace {

constexpr uint8_t kSeparator = 179;  // │
constexpr uint8_t kBoxTopLeft = 201, kBoxHorizontal = 205, kBoxTopRight = 187;
constexpr uint8_t kBoxVertical = 186, kBoxBottomLeft = 200, kBoxBottomRight = 188;
constexpr int kBoxInnerWidth = 56;
constexpr size_t kFileNameShown = 18;
constexpr int kAcrossBlockLine = 20;
constexpr int kDownBlockLine = 23;
constexpr int kClueWidth = 16;

// Right-aligned in a field of `width`, wider when the number needs it.
std::string field(long long value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// The command pages, lines 1..9 each.
constexpr std::array<std::array<std::string_view, 9>, 5> kCommandPages = {{
    {"Kursortasten zum", "  Herumfahren", "<F1>  Hinweise", "<Esc> Verlassen", "^Abk\x81rzungen",
     "^B: Suchen 1", "^Laden R\x84tsel", "^Speichern R\x84tsel", "^W: Suchen 2"},
    {"^Datei einlesen", "^Eingabe Definit.", "^Fertiges R\x84tsel", "^Invers: W <-> S",
     "^R\x84tsel l\x94schen", "^Text kopieren/", " verschieben", "^Zeile/Kolonne",
     " einf\x81gen/l\x94schen"},
    {"^C: Zeichen in", " Feld ersetzen", "^Gel\x94stes R\x84tsel",
     " pr\x81" "fen", "^Neue Startzeile", "^Undefinierte", " Zellen zeigen", "^Y: Breite x 2",
     " (ein/aus)"},
    {"^K: R\x84tsel verbes-", " sern (mit W\x94rtern", " von QUIBLOX*.DAT)", "^Q: R\x84tsel bauen",
     " (mit W\x94rtern von", " Einbaur\x84tsel)", "<F5> Gitter f\x81llen", "<F6> Definitionen",
     "      erg\x84nzen"},
    {"^O: Einbaur\x84tsel-", " daten zeigen",
     "^Pr\x81" "fen: Einbau-", " r\x84tsel, auch", " berechnen", "^Verbessern:", " Einbaur\x84tsel",
     "^X: Computer baut", " Einbaur\x84tsel"},
}};

// A panel text: one beginning with '^' shows its key (the first two
// characters) in light blue.
void writeCommandText(platform::Console& console, std::string_view text) {
  if (!text.empty() && text[0] == '^') {
    console.setTextColor(kCommandKeyColor);
    console.write(text.substr(0, 2));
    console.setTextColor(kNormalColor);
    text.remove_prefix(std::min<size_t>(2, text.size()));
  }
  console.write(text);
}

void writeRepeated(platform::Console& console, uint8_t byte, int count) {
  console.write(std::string(static_cast<size_t>(count), static_cast<char>(byte)));
}

// One block of the clue field: the mark line and up to two more.
void showClueBlock(Ui& ui, const EditorState& state, Direction direction) {
  auto& console = ui.console;
  const bool across = direction == Direction::Across;
  const int first = across ? kAcrossBlockLine : kDownBlockLine;
  for (int line = first; line < first + 3; ++line) clearPanelLine(ui, line);
  const Definition* node = definitionAt(state.puzzle, state.cursorCol, state.cursorRow, direction);
  if (node == nullptr) return;
  WrappedLines lines = wrapDefinition(node->text, kClueWidth, 4, false);
  console.gotoXY(kPanelColumn, first);
  console.write(across ? 'w' : 's');
  console.write(' ');
  console.writeGlyphs(lines[0]);
  if (!lines[1].empty()) {
    console.gotoXY(kPanelColumn, first + 1);
    console.write("  ");
    console.writeGlyphs(lines[1]);
  }
  if (!lines[2].empty()) {
    // The last cell of the screen (column 80 of line 25) stays unwritten.
    std::string_view third = lines[2];
    if (!across && third.size() == kClueWidth) third.remove_suffix(1);
    console.gotoXY(kPanelColumn, first + 2);
    console.write("  ");
    console.writeGlyphs(third);
  }
}

}  // namespace

// --- grid ---------------------------------------------------------------

void placeGridCursor(Ui& ui, const EditorState& state, int column, int screenLine) {
  ui.console.gotoXY(state.doubleWidth ? 2 * column - 1 : column, screenLine);
}

void putScreenCell(Ui& ui, const EditorState& state, int column, int row, char c) {
  const int line = row - state.viewTop;
  if (line < 1 || line > kViewRows || column < 1 || column > state.columnLimit) return;
  placeGridCursor(ui, state, column, line);
  ui.console.writeGlyph(byteOf(c));
}

void drawGridRow(Ui& ui, const EditorState& state, int screenLine) {
  drawGridRow(ui, state, screenLine, state.fillInArea);
}

void drawGridRow(Ui& ui, const EditorState& state, int screenLine, const fillin::FillInArea& area) {
  auto& console = ui.console;
  console.gotoXY(1, screenLine);
  const int row = state.viewTop + screenLine;
  bool startsWithArea = false;
  if (state.fillInView) {
    if (row > area.maxHeight)
      console.setTextColor(kOutsideFillInColor);
    else
      startsWithArea = true;
  }
  std::string line;
  line.reserve(kGridColumns);
  for (int column = 1; column <= state.columnLimit; ++column) {
    line.push_back(state.puzzle.grid.at(row, column));
    if (state.doubleWidth) line.push_back(' ');
  }
  std::string_view rest = line;
  if (startsWithArea) {
    const size_t n = static_cast<size_t>(std::max(0, area.maxWidth) * (state.doubleWidth ? 2 : 1));
    console.writeGlyphs(rest.substr(0, n));
    rest.remove_prefix(std::min(n, rest.size()));
    console.setTextColor(kOutsideFillInColor);
  }
  console.writeGlyphs(rest);
  if (state.fillInView) console.setTextColor(kNormalColor);
}

void drawGrid(Ui& ui, EditorState& state) {
  for (int line = 1; line <= kViewRows; ++line) {
    drawGridRow(ui, state, line);
    ui.console.write(kSeparator);
  }
  state.messageBoxShown = false;
}

// --- message box --------------------------------------------------------

void showMessage(Ui& ui, EditorState& state, std::string_view text) {
  auto& console = ui.console;
  std::string shown(text.substr(0, kMessageTextMax));
  if (shown.size() > kMessageWidth) {
    shown.resize(kMessageWidth);
    shown.back() = '-';
  }
  if (!state.messageBoxShown) {
    console.gotoXY(1, kMessageTopLine);
    console.write(kBoxTopLeft);
    writeRepeated(console, kBoxHorizontal, kBoxInnerWidth);
    console.write(kBoxTopRight);
  }
  console.gotoXY(1, kMessageTextLine);
  console.write(kBoxVertical);
  console.write(' ');
  console.writeGlyphs(shown);
  writeRepeated(console, ' ',
                kMessageLastColumn - (kMessageTextColumn - 1) - static_cast<int>(shown.size()));
  console.write(kBoxVertical);
  if (!state.messageBoxShown) {
    console.gotoXY(1, kMessageBottomLine);
    console.write(kBoxBottomLeft);
    writeRepeated(console, kBoxHorizontal, kBoxInnerWidth);
    console.write(kBoxBottomRight);
  }
  console.gotoXY(static_cast<int>(shown.size()) + kMessageTextColumn, kMessageTextLine);
  state.messageBoxShown = true;
}

void showHelpPrompt(Ui& ui, EditorState& state, uint8_t page) {
  showMessage(ui, state, takeHelpPrompt(ui, page));
}

void hideMessage(Ui& ui, EditorState& state) {
  if (state.messageBoxShown) {
    for (int line = kMessageTopLine; line <= kMessageBottomLine; ++line)
      drawGridRow(ui, state, line);
  }
  state.messageBoxShown = false;
}

int messageAnswerRoom(const Ui& ui) {
  return std::max(0, kMessageLastColumn + 1 - ui.console.whereX());
}

ShortText readMessageLine(Ui& ui, int16_t maxLength) {
  const int room = messageAnswerRoom(ui);
  return readLine(ui, static_cast<int16_t>(std::min<int>(maxLength, room)));
}

ShortText fitQuestion(std::string_view variable, std::string_view tail, size_t answerLength,
                      bool keepEnd) {
  constexpr std::string_view kMark = "..";
  const size_t room =
      kMessageWidth > answerLength + tail.size() ? kMessageWidth - answerLength - tail.size() : 0;
  ShortText out;
  if (variable.size() <= room) {
    out = variable;
  } else if (room > kMark.size()) {
    const size_t kept = room - kMark.size();
    if (keepEnd)
      out = std::string(kMark) + std::string(variable.substr(variable.size() - kept));
    else
      out = std::string(variable.substr(0, kept)) + std::string(kMark);
  } else {
    out = variable.substr(keepEnd ? variable.size() - room : 0, room);
  }
  out += tail;
  return out;
}

// --- panel --------------------------------------------------------------

void clearPanelLine(Ui& ui, int line) {
  ui.console.gotoXY(kPanelColumn, line);
  ui.console.clearToEndOfLine();
}

void showCursorPosition(Ui& ui, const EditorState& state) {
  auto& console = ui.console;
  console.gotoXY(kPanelColumn, 1);
  console.write("Zeile/Kol.: " + field(state.cursorRow, 2) + "/" + field(state.cursorCol, 2));
}

void showUsedExtent(Ui& ui, const EditorState& state) {
  auto& console = ui.console;
  console.gotoXY(kPanelColumn, 2);
  console.write("Feld (HxB): " + field(state.usedHeight, 2) + "/" + field(state.usedWidth, 2));
}

void showStartRow(Ui& ui, const EditorState& state) {
  auto& console = ui.console;
  console.gotoXY(kPanelColumn, 3);
  console.write("Startzeile: " + field(state.viewTop + 1, 2));
}

void showFreeMemory(Ui& ui) {
  auto& console = ui.console;
  console.gotoXY(kPanelColumn, 4);
  console.write("Speicher: " + field(static_cast<long long>(ui.heap.freeBytes()), 7));
}

void showFileName(Ui& ui, const EditorState& state) {
  clearPanelLine(ui, 6);
  std::string_view name = state.fileName;
  // The extension of the file's own name, not a dot in a directory.
  const size_t separator = name.find_last_of("\\/:");
  const size_t fileStart = separator == std::string_view::npos ? 0 : separator + 1;
  const size_t dot = name.find('.', fileStart);
  if (dot != std::string_view::npos && dot > fileStart) name = name.substr(0, dot);
  ui.console.gotoXY(kPanelColumn, 6);
  ui.console.writeGlyphs(name.substr(0, kFileNameShown));
}

std::string_view commandPageLine(char page, int line) {
  if (page < '1' || page > '5' || line < 1 || line > 9) return {};
  return kCommandPages[static_cast<size_t>(page - '1')][static_cast<size_t>(line - 1)];
}

void drawCommandPanel(Ui& ui, const EditorState& state) {
  auto& console = ui.console;
  showFileName(ui, state);
  showFreeMemory(ui);
  showUsedExtent(ui, state);
  clearPanelLine(ui, 8);
  console.write("Befehle: (^=Ctrl)");
  clearPanelLine(ui, 9);
  writeCommandText(console, std::string("^Hilfsmen\x81 ") + state.menuPage);
  for (int i = 1; i <= 9; ++i) {
    clearPanelLine(ui, 9 + i);
    writeCommandText(console, commandPageLine(state.menuPage, i));
  }
}

void showCursorDefinitions(Ui& ui, const EditorState& state) {
  showClueBlock(ui, state, Direction::Across);
  showClueBlock(ui, state, Direction::Down);
}

// --- the whole screen ---------------------------------------------------

void redrawEditorScreen(Ui& ui, EditorState& state) {
  ui.console.clearScreen();
  drawCommandPanel(ui, state);
  drawGrid(ui, state);
  showStartRow(ui, state);
}

void EditorScreen::cellChanged(int row, int column) {
  putScreenCell(ui_, state_, column, row, state_.puzzle.grid.at(row, column));
}

void EditorScreen::gridChanged() { drawGrid(ui_, state_); }

}  // namespace quiblox::editor
