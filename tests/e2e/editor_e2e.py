"""Shared steps of the editor's end-to-end tests: the program started in a
scratch directory, E at the main menu, and the editor's screen read back."""

import unittest

import e2e_support as e2e

UP, DOWN, RIGHT, LEFT = "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D"
PAGE_DOWN, PAGE_UP = "\x1b[6~", "\x1b[5~"
SEPARATOR = "│"


def ctrl(letter):
    return chr(ord(letter.upper()) - 64)


class EditorCase(unittest.TestCase):
    """Starts the program and opens the editor with E."""

    columns, rows = 80, 25

    def setUp(self):
        self.work = e2e.WorkDir()
        self.addCleanup(self.work.cleanup)
        self.prepare_work()
        self.term = self.start_program()
        self.addCleanup(self.term.close)
        e2e.pass_title_page(self.term)
        self.at_main_menu()
        self.term.type("e")
        self.wait_for_panel("Zeile/Kol.:  1/ 1")

    def prepare_work(self):
        """Files the case needs in the scratch directory before the start."""

    def start_program(self):
        return e2e.Terminal(e2e.BINARY, cwd=self.work.path, columns=self.columns,
                            rows=self.rows)

    def at_main_menu(self):
        """Steps at the main menu before E opens the editor."""

    def panel(self, n):
        """Panel line n: the screen row from column 63."""
        return self.term.row(n)[62:]

    def grid_row(self, n):
        return self.term.row(n)[:60]

    def wait_for_panel(self, text, line=1):
        self.term.wait_for(lambda: self.panel(line) == text,
                           "panel line %d %r" % (line, text))

    def assert_editor_screen(self):
        for n in range(1, 26):
            self.assertEqual(self.term.row(n)[60:61], SEPARATOR, "line %d" % n)
        self.assertEqual(self.panel(8), "Befehle: (^=Ctrl)")
        self.assertTrue(self.panel(2).startswith("Feld (HxB): "), self.panel(2))
        self.assertTrue(self.panel(3).startswith("Startzeile: "), self.panel(3))
        self.assertTrue(self.panel(4).startswith("Speicher: "), self.panel(4))

    def leave_to_menu(self):
        self.term.type_esc()
        e2e.wait_for_menu(self.term)
