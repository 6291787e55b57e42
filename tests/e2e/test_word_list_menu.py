"""The fill-in word-list menu (main-menu F) in a real pseudo-terminal:
limits, words, points, saving to an .EBR file, loading it back and the
fill-in data display."""

import os
import unittest

import e2e_support as e2e

MENU_TITLE = "Wörterliste für Einbaurätsel"


class WordListMenu(unittest.TestCase):
    def setUp(self):
        self.work = e2e.WorkDir()
        self.term = e2e.shell_around_program(self.work)
        self.addCleanup(self.work.cleanup)
        self.addCleanup(self.term.close)

    def wait_for_word_list_menu(self):
        """The menu drawn anew and waiting for its key: the key question is
        the last line and nothing has been answered yet."""
        def waiting():
            rows = [self.term.row(n).rstrip() for n in range(1, 26)]
            filled = [row for row in rows if row]
            return (MENU_TITLE in self.term.text() and filled
                    and filled[-1] == e2e.MENU_PROMPT.rstrip())
        self.term.wait_for(waiting, "the word-list menu")

    def command(self, keys, pauses=False):
        """Types a menu key and its answers, and waits until the menu stands
        again. A command that ends in a pause has shown the free memory
        twice by then; the others are done once the output rests. Either
        way the menu still on the screen from before is not taken for the
        new one."""
        self.term.type(keys)
        if pauses:
            self.term.wait_for(lambda: self.term.text().count("Freier Speicher: ") >= 2,
                               "the end of %r" % keys)
        else:
            self.term.settle()
        self.wait_for_word_list_menu()

    def test_limits_words_points_save_load_and_show(self):
        e2e.pass_title_page(self.term)
        self.term.type("f")
        self.wait_for_word_list_menu()

        self.command("b12\r8\rn")
        self.term.type("w")
        self.term.wait_for_text("Wortlänge: 2-12 Zeichen.")
        self.command("tor\rrot\rhut\rhaus\r-h*\r\r", pauses=True)
        self.term.type("pn")
        self.term.wait_for_text("(J/N) ? N")
        self.term.type("a-c=26\rz-a=1\r")
        self.term.wait_for_text("Fehler: z-a=1")
        self.command("\r")

        self.command("sliste\r")
        self.term.wait_for(lambda: os.path.exists(self.work.file("liste.EBR")), "the saved list")
        with open(self.work.file("liste.EBR"), "rb") as f:
            saved = f.read()
        points = b"".join(b"%c=%d\r\n" % (c, 26 if c <= ord("C") else 1)
                          for c in range(ord("A"), ord("Z") + 1))
        self.assertEqual(saved, b" 8x12\r\nmehrmals\r\n" + points + b"\r\nROT\r\nTOR\r\n\r\n")

        # Loaded back over a list typed anew, then shown.
        self.command("wjohr\r\r", pauses=True)
        self.command("lliste\r", pauses=True)
        self.term.type("z")
        self.term.wait_for(lambda: self.term.row(25).startswith(e2e.KEY_PROMPT), "the data")
        text = self.term.text()
        self.assertIn("Höhe x Breite: 8x12", text)
        self.assertIn("Jedes Wort darf mehrmals", text)
        self.assertIn("Wörterliste (2):", text)
        self.assertIn("ROT", text)
        self.assertNotIn("OHR", text)
        self.command(" ")
        self.term.type("v")
        e2e.wait_for_menu(self.term)
        self.assertEqual(e2e.leave_program(self.term), 0)


if __name__ == "__main__":
    e2e.main()
