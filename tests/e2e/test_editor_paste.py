"""Text pasted into the editor (the terminal's bracketed paste) is typed
into the grid: line ends go to the next row, and the control keys inside
the paste (^S, ^Y, Esc) run nothing; nor does a paste answer the question
whether to give up the unsaved puzzle."""

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

PASTE_START, PASTE_END = "\x1b[200~", "\x1b[201~"
UNSAVED = "Rätsel nicht gespeichert! Trotzdem weiter (J/N) ?"


class EditorPaste(EditorCase):
    def test_pasted_lines_are_typed(self):
        self.term.type(PASTE_START + "haus" + ctrl("s") + "\r\nmaus" + ctrl("y") + "\x1b"
                       + "#" + PASTE_END)
        self.wait_for_panel("Zeile/Kol.:  2/ 6")
        self.assertEqual(self.grid_row(1).rstrip(), "HAUS")
        self.assertEqual(self.grid_row(2).rstrip(), "MAUS#")
        self.assertEqual(self.panel(2), "Feld (HxB):  2/ 5")
        self.assertNotIn("Dateiname", self.term.text())
        self.assert_editor_screen()
        # Typed, not pasted, ^Y still switches double width.
        self.term.type(ctrl("y"))
        self.term.wait_for(lambda: self.grid_row(1).rstrip() == "H A U S", "double width")

        self.term.type_esc()
        self.term.wait_for_text(UNSAVED)
        self.term.type(PASTE_START + "Ja\r\nj" + PASTE_END)
        self.term.settle()
        self.assertIn(UNSAVED, self.term.text(), "a pasted J answered the question")
        self.term.type("n")
        self.term.wait_for(lambda: UNSAVED not in self.term.text(), "the question gone")
        self.assertEqual(self.grid_row(1).rstrip(), "H A U S", "the puzzle kept")
        self.assert_editor_screen()


if __name__ == "__main__":
    e2e.main()
