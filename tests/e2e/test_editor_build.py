"""^Q in a real terminal with a dictionary-sized word list: the list is
taken from the shipped dictionary through main-menu F (20 x 20, every word
of 2 to 20 letters), and Esc while the computer builds stops the build at
once: the message box stands within a few seconds at most (on a quiet
machine well within one), and the grid comes back as it was.

An attempt on this area may end within a second or take minutes,
depending on its first words; the grid the build starts from scores more
than any attempt can, so that the build is still at work whenever Esc
comes."""

import sys
import time

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

AREA = 20
QUESTION_BOX = "║ "
PRESETS = "Vorgaben oder Werte von vorhin ändern (J/N) ?"
NOTHING_BETTER = "Keine Verbesserung möglich."
WORD_LIST_MENU = "Wörterliste für Einbaurätsel"

# From Esc to the message box, standing still. A build looks at the
# keyboard every few milliseconds of work; the bound leaves room for a
# machine busy with other work.
STOP_BOUND = 5.0


class EditorBuild(EditorCase):
    def at_main_menu(self):
        self.make_word_list()

    def make_word_list(self):
        """Main-menu F: a 20 x 20 area, then every dictionary word."""
        self.term.type("f")
        self.wait_for_word_list_menu()
        self.term.type("b20\r20\rj")
        self.term.wait_for(lambda: "Maximale" not in self.term.text(), "the limits set")
        self.wait_for_word_list_menu()
        self.term.type("a")
        self.term.wait_for(lambda: self.term.text().count("Freier Speicher: ") >= 2,
                           "the end of the import", timeout=60)
        self.wait_for_word_list_menu()
        self.term.type("z")
        self.term.wait_for(lambda: self.term.row(25).startswith(e2e.KEY_PROMPT), "the data")
        counted = [line for line in self.term.text().splitlines() if "Wörterliste (" in line]
        self.assertTrue(counted, self.term.dump())
        words = int(counted[0].split("Wörterliste (")[1].split(")")[0])
        self.assertGreater(words, 10000, "a dictionary-sized list")
        self.term.type("a")  # no further pages
        self.wait_for_word_list_menu()
        self.term.type("v")
        e2e.wait_for_menu(self.term)

    def wait_for_word_list_menu(self):
        """The menu drawn and waiting for its key: the key question is the
        last line on the screen."""
        def waiting():
            filled = [row for row in (self.term.row(n) for n in range(1, 26)) if row]
            return (WORD_LIST_MENU in self.term.text() and filled
                    and filled[-1] == e2e.MENU_PROMPT.rstrip())
        self.term.wait_for(waiting, "the word-list menu")

    def box(self):
        line = self.term.row(13)
        return line[2:57].rstrip() if line.startswith(QUESTION_BOX) else None

    def area_rows(self):
        return [self.grid_row(n)[:AREA] for n in range(1, AREA + 1)]

    def start_build(self):
        self.term.type(ctrl("q"))
        self.term.wait_for(lambda: self.box() == PRESETS, "the first question")
        self.term.type("n")  # the presets: start at 1,1, any direction
        # The question's box lies over the area: words can be looked for
        # only once it is gone.
        self.term.wait_for(lambda: self.box() != PRESETS, "the build started", timeout=30)

    def stop_with_escape(self, expected_box):
        """Sends Esc and returns the seconds until the box shows the
        expected text and the output has come to rest."""
        sent = time.monotonic()
        self.term.type(e2e.ESC)
        self.term.wait_for(lambda: expected_box(self.box()), "the build stopped", timeout=30)
        stopped = time.monotonic() - sent
        self.term.settle(quiet=0.3)
        return stopped

    def test_escape_stops_a_build_that_cannot_beat_the_grid(self):
        # A full area of letters scores more than any build can reach, so
        # without a stop the attempts would go on through the whole list.
        self.term.type(("Q" * AREA + "\r") * AREA)
        self.wait_for_panel("Zeile/Kol.: 21/ 1")
        before = self.area_rows()
        # Stopped at different moments: early in the first attempt, and
        # further on.
        for wait in (0.3, 2.0):
            self.start_build()
            self.term.wait_for(lambda: any(row.strip(" Q") for row in self.area_rows()),
                               "words in the area", timeout=30)
            time.sleep(wait)
            self.assertIsNone(self.box(), "still building")
            stopped = self.stop_with_escape(lambda box: box == NOTHING_BETTER)
            sys.stderr.write("Esc %.1f s into the build: stopped after %.2f s\n" % (wait, stopped))
            self.assertLess(stopped, STOP_BOUND)
            self.assertRegex(self.grid_row(25), r"^\d+\.Versuch: \d+ *$")
            screen = self.term.text()
            self.term.settle(quiet=0.5)
            self.assertEqual(self.term.text(), screen, "the screen stands still")

            self.term.type("x")
            self.term.wait_for(lambda: self.box() is None, "the box gone")
            self.assertEqual(self.area_rows(), before, "the grid as it was")
            self.assertNotIn("Versuch", self.term.row(25))


if __name__ == "__main__":
    e2e.main()
