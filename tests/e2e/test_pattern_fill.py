"""From a drawn frame to a printed crossword in a real terminal: a 7 x 7
frame of black cells typed into the editor, filled with dictionary words by
F5, clued by F6, saved with ^S and written as a finished puzzle with ^F.
The files are then read back: every slot of the grid a word, each word
once, every word with its definition."""

import os
import sys

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

F5, F6 = "\x1b[15~", "\x1b[17~"
FRAME = ["   #   ", "       ", "   #   ", "##   ##", "   #   ", "       ", "   #   "]
TAKE = "Füllung übernehmen (J/N) ?"
LAYOUT_QUESTION = "Ausgabe: I=Koordinaten, S=Schwedenrätsel, Z=Zahlen ?"


def runs(rows):
    """The runs of two or more letters, across then down."""
    found = []
    for lines in (rows, ["".join(r[c] for r in rows) for c in range(len(rows[0]))]):
        for line in lines:
            for part in "".join(ch if "A" <= ch <= "Z" else " " for ch in line).split():
                if len(part) >= 2:
                    found.append(part)
    return found


class PatternFill(EditorCase):
    def message(self):
        return self.term.row(13)[2:57].rstrip()

    def wait_for_message(self, text, timeout=30):
        self.term.wait_for(lambda: self.message().startswith(text), "the message %r" % text,
                           timeout=timeout)

    def wait_box_gone(self):
        self.term.wait_for(lambda: self.term.row(13)[:1] != "║", "the message box gone")

    def test_draw_fill_clue_save_and_print(self):
        self.term.type("\r".join(FRAME))
        self.wait_for_panel("Feld (HxB):  7/ 7", line=2)
        self.term.type(F5)
        self.wait_for_message(TAKE)
        grid = [self.grid_row(n)[:7] for n in range(1, 8)]
        words = runs(grid)
        self.assertEqual(len(words), 21, grid)
        self.assertEqual(len(set(words)), len(words), grid)
        for row, frame in zip(grid, FRAME):
            for cell, drawn in zip(row, frame):
                self.assertEqual(cell == "#", drawn == "#", grid)
        self.term.type("j")
        self.wait_box_gone()
        self.term.type(F6)
        self.wait_for_message("21 Definitionen ergänzt.")
        self.wait_box_gone()
        self.term.type(ctrl("s"))
        self.wait_for_message("Dateiname:")
        self.term.type("gefuellt\r")
        self.wait_for_message("Lösung verschlüsseln (J/N) ?")
        self.term.type("n")
        self.wait_box_gone()
        self.wait_for_panel("GEFUELLT", line=6)
        with open(self.work.file("GEFUELLT.KXL"), "rb") as f:
            saved = f.read().decode("cp437").split("\r\n")
        self.assertEqual([r.ljust(7) for r in saved[:7]], grid)
        with open(self.work.file("GEFUELLT.KXD"), "rb") as f:
            clues = [line for line in f.read().decode("cp437").split("\r\n") if "=" in line]
        self.assertEqual(sorted(c.split("=")[0] for c in clues), sorted(words))
        self.assertTrue(all(c.split("=")[1] for c in clues), clues)
        self.term.type(ctrl("f"))
        self.wait_for_message(LAYOUT_QUESTION)
        self.term.type("z")
        self.wait_for_message("Dateiname:")
        self.term.type("gefuellt\r")
        self.term.wait_for(lambda: os.path.exists(self.work.file("GEFUELLT.KXF")),
                           "the finished puzzle")
        self.wait_box_gone()
        with open(self.work.file("GEFUELLT.KXF"), "rb") as f:
            finished = f.read().decode("cp437")
        self.assertIn("Waagrecht:", finished)
        self.assertIn("Senkrecht:", finished)
        first_clue = clues[0].split("=")[1]
        self.assertIn(first_clue[:10], finished)
        for word in words:  # the solution is not printed
            self.assertNotIn(word + " ", finished.split("Waagrecht:")[0])


if __name__ == "__main__":
    e2e.main()
