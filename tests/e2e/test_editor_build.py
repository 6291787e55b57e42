"""^Q in a real terminal with a dictionary-sized word list: the list is
taken from the shipped dictionary through main-menu F (20 x 20, every word
of 2 to 20 letters), and Esc while the computer builds stops the build at
once: the message box stands within a few seconds at most (on a quiet
machine well within one), and the grid comes back as it was."""

import sys
import time
import unittest

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

AREA = 20
QUESTION_BOX = "║ "
PRESETS = "Vorgaben oder Werte von vorhin ändern (J/N) ?"
NOTHING_BETTER = "Keine Verbesserung möglich."
BETTER = "Bessere Gesamtpunktzahl: "
TAKE_OVER = "Neues Rätsel übernehmen (J/N) ?"
WORD_LIST_MENU = "Wörterliste für Einbaurätsel"

# From Esc to the message box, standing still. A build looks at the
# keyboard every few milliseconds of work; the bound leaves room for a
# machine busy with other work.
STOP_BOUND = 5.0


class EditorBuild(EditorCase):
    def setUp(self):
        self.work = e2e.WorkDir()
        self.term = e2e.Terminal(e2e.BINARY, cwd=self.work.path)
        self.addCleanup(self.work.cleanup)
        self.addCleanup(self.term.close)
        e2e.wait_for_title_page(self.term)
        self.term.type(" ")
        e2e.wait_for_menu(self.term)
        self.make_word_list()
        self.term.type("e")
        self.wait_for_panel("Zeile/Kol.:  1/ 1")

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

    def stop_with_escape(self, expected_box):
        """Sends Esc and returns the seconds until the box shows the
        expected text and the output has come to rest."""
        sent = time.monotonic()
        self.term.type(e2e.ESC)
        self.term.wait_for(lambda: expected_box(self.box()), "the build stopped", timeout=30)
        stopped = time.monotonic() - sent
        self.term.settle(quiet=0.3)
        return stopped

    def wait_for_words(self):
        """Until the build has laid words into the area, and a moment more."""
        self.term.wait_for(lambda: any(row.strip(" Q") for row in self.area_rows()),
                           "words in the area", timeout=30)
        time.sleep(0.5)
        self.assertIsNone(self.box(), "still building")

    def outside_box(self, rows):
        """The area's rows that the message box (screen rows 12 to 14) leaves
        uncovered."""
        return rows[:11] + rows[14:]

    def test_escape_stops_a_build_that_cannot_beat_the_grid(self):
        # A full area of letters scores more than any build can reach, so
        # without a stop the attempts would go on through the whole list.
        self.term.type(("Q" * AREA + "\r") * AREA)
        self.wait_for_panel("Zeile/Kol.: 21/ 1")
        before = self.area_rows()
        self.start_build()
        self.wait_for_words()
        stopped = self.stop_with_escape(lambda box: box == NOTHING_BETTER)
        sys.stderr.write("Esc to a stopped build (not better): %.2f s\n" % stopped)
        self.assertLess(stopped, STOP_BOUND)
        self.assertEqual(self.term.row(25).split(".Versuch")[0], "1", "one attempt only")
        screen = self.term.text()
        self.term.settle(quiet=0.5)
        self.assertEqual(self.term.text(), screen, "the screen stands still")

        self.term.type("x")
        self.term.wait_for(lambda: self.box() is None, "the box gone")
        self.assertEqual(self.area_rows(), before, "the grid as it was")
        self.assertNotIn("Versuch", self.term.row(25))

    def test_escape_offers_the_puzzle_built_so_far(self):
        self.start_build()
        self.wait_for_words()
        stopped = self.stop_with_escape(lambda box: box is not None)
        sys.stderr.write("Esc to a stopped build (better): %.2f s\n" % stopped)
        self.assertLess(stopped, STOP_BOUND)
        self.assertTrue(self.box().startswith(BETTER), self.box())
        self.assertEqual(self.term.row(25).split(".Versuch")[0], "1", "one attempt only")
        built = self.area_rows()
        screen = self.term.text()
        self.term.settle(quiet=0.5)
        self.assertEqual(self.term.text(), screen, "the screen stands still")

        self.term.type("x")
        self.term.wait_for(lambda: self.box() == TAKE_OVER, "the take-over question")
        self.term.type("j")
        self.term.wait_for(lambda: self.box() is None, "the box gone")
        taken = self.area_rows()
        self.assertEqual(self.outside_box(taken), self.outside_box(built),
                         "the partial puzzle taken over")
        self.assertFalse(any(c in "".join(taken) for c in "║═╔╗╚╝"), "the box is gone")


if __name__ == "__main__":
    e2e.main()
