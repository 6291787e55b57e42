"""E at the main menu opens the editor: grid, separator, panel fields and
command page 1 with its keys in light blue; ^H pages through all five
pages; F1 shows the editor's help; Esc on an untouched puzzle returns to
the menu at once."""

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl


class EditorScreen(EditorCase):
    def test_panel_pages_help_and_leaving(self):
        self.assert_editor_screen()
        self.assertEqual(self.panel(1), "Zeile/Kol.:  1/ 1")
        self.assertEqual(self.panel(2), "Feld (HxB):  0/ 0")
        self.assertEqual(self.panel(3), "Startzeile:  1")
        self.assertEqual(self.panel(9), "^Hilfsmenü 1")
        self.assertEqual(self.panel(14), "^Abkürzungen")
        buffer = self.term.screen.buffer
        self.assertEqual(buffer[13][62].fg, "blue", "the ^ of ^A")
        self.assertEqual(buffer[13][63].fg, "blue", "the A of ^A")
        self.assertNotEqual(buffer[13][64].fg, "blue")

        firsts = []
        for page in "23451":
            self.term.type(ctrl("h"))
            self.wait_for_panel("^Hilfsmenü " + page, line=9)
            firsts.append(self.panel(10))
        self.assertEqual(firsts, ["^Datei einlesen", "^C: Zeichen in", "^K: Rätsel verbes-",
                                  "^O: Einbaurätsel-", "Kursortasten zum"])

        self.term.type(e2e.F1)
        self.term.wait_for(lambda: "Hilfe zum Editor" in self.term.text(), "help page D")
        # The page holds page breaks: a key at each "Taste drücken..."
        # until the editor is back.
        back = lambda: self.panel(8) == "Befehle: (^=Ctrl)"
        while not back():
            self.term.wait_for(lambda: back() or self.term.row(25).startswith(e2e.KEY_PROMPT),
                               "a key wait or the editor")
            if back():
                break
            shown = self.term.row(1)
            self.term.type(" ")
            self.term.wait_for(lambda: back() or self.term.row(1) != shown, "the next page")
        self.wait_for_panel("Befehle: (^=Ctrl)", line=8)
        self.assert_editor_screen()

        self.leave_to_menu()
        self.assertEqual(e2e.leave_program(self.term), 0)


if __name__ == "__main__":
    e2e.main()
