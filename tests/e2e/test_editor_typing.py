"""Typing into the grid in a real terminal: letters go up-cased into the
cells, the arrows wrap inside the view, PgDn moves the view, ^Y switches
double width; Esc then asks about the unsaved puzzle, N stays and J
returns to the main menu."""

import e2e_support as e2e
from editor_e2e import DOWN, LEFT, PAGE_DOWN, PAGE_UP, UP, EditorCase, ctrl

QUESTION = "Rätsel nicht gespeichert! Trotzdem weiter (J/N) ?"


class EditorTyping(EditorCase):
    def test_type_move_and_leave_after_asking(self):
        self.term.type("haus")
        self.wait_for_panel("Zeile/Kol.:  1/ 5")
        self.assertEqual(self.grid_row(1).rstrip(), "HAUS")
        self.assertEqual(self.panel(2), "Feld (HxB):  1/ 4")

        # Left from column 1 wraps to column 60 of the same row; Up from the
        # first row to the last row of the view.
        self.term.type("\r" + LEFT)
        self.wait_for_panel("Zeile/Kol.:  2/60")
        self.term.type(UP + UP)
        self.wait_for_panel("Zeile/Kol.: 25/60")
        self.term.type("#")
        self.wait_for_panel("Feld (HxB): 25/60", line=2)
        self.assertEqual(self.term.row(25)[59], "#")

        self.term.type(PAGE_DOWN)
        self.wait_for_panel("Startzeile: 26", line=3)
        self.assertEqual(self.panel(1), "Zeile/Kol.: 26/60")
        self.assertEqual(self.grid_row(1).strip(), "")
        self.term.type(PAGE_UP)
        self.wait_for_panel("Startzeile:  1", line=3)
        self.assertEqual(self.grid_row(1).rstrip(), "HAUS")

        self.assertEqual(self.panel(1), "Zeile/Kol.: 25/60", "row 26 clamped into the view")
        self.term.type(ctrl("y"))
        self.wait_for_panel("Zeile/Kol.: 25/30")
        self.assertEqual(self.grid_row(1).rstrip(), "H A U S")
        self.term.type(ctrl("y"))
        self.term.wait_for(lambda: self.grid_row(1).rstrip() == "HAUS", "single width")

        self.term.type_esc()
        self.term.wait_for_text(QUESTION)
        self.term.type("n")
        self.term.wait_for(lambda: QUESTION not in self.term.text(), "the question gone")
        self.assert_editor_screen()
        self.term.type_esc()
        self.term.wait_for_text(QUESTION)
        self.term.type("j")
        e2e.wait_for_menu(self.term)
        self.assertEqual(e2e.leave_program(self.term), 0)


if __name__ == "__main__":
    e2e.main()
