"""Text pasted into the editor (the terminal's bracketed paste) is typed
into the grid: line ends go to the next row, down to row 50 with the view
following, and the control keys inside the paste (^S, ^Y, Esc) run
nothing; nor does a paste answer the question whether to give up the
unsaved puzzle."""

import e2e_support as e2e
from editor_e2e import PAGE_UP, EditorCase, ctrl

PASTE_START, PASTE_END = "\x1b[200~", "\x1b[201~"


def numbered_lines(stem, count):
    return "".join("%s%02d\r\n" % (stem, n) for n in range(1, count + 1))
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

    def test_a_long_paste_goes_down_the_grid_and_stops_at_its_last_row(self):
        bells = self.term.bells()
        self.term.type(PASTE_START + numbered_lines("ZEILE", 30) + PASTE_END)
        self.wait_for_panel("Zeile/Kol.: 31/ 1")
        self.assertEqual(self.panel(3), "Startzeile: 26")
        self.assertEqual([self.grid_row(n).rstrip() for n in range(1, 6)],
                         ["ZEILE%02d" % n for n in range(26, 31)])
        self.assertEqual(self.term.bells(), bells)
        # 25 more lines from row 31: rows 31..50 take 20 of them, the rest
        # is dropped with one beep instead of going over the rows above.
        self.term.type(PASTE_START + numbered_lines("NEU", 25) + PASTE_END)
        self.wait_for_panel("Zeile/Kol.: 50/ 6")
        self.term.settle()
        self.assertEqual(self.term.bells(), bells + 1)
        self.assertEqual(self.grid_row(25).rstrip(), "NEU20")
        self.assertEqual(self.grid_row(1).rstrip(), "ZEILE26")
        self.assertEqual(self.panel(2), "Feld (HxB): 50/ 7")
        self.term.type(PAGE_UP)
        self.wait_for_panel("Startzeile:  1", 3)
        self.assertEqual([self.grid_row(n).rstrip() for n in range(1, 26)],
                         ["ZEILE%02d" % n for n in range(1, 26)])
        self.assert_editor_screen()


if __name__ == "__main__":
    e2e.main()
