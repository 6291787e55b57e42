"""The dictionary as a user meets it in a real pseudo-terminal: the word
and term searches with their two coloured columns, line editing with the
cursor keys, the search options saved to the settings file, the
abbreviation listing, and the batch finder giving the same hits."""

import os
import re
import subprocess
import unittest

import e2e_support as e2e

LEFT = "\x1b[D"
RIGHT = "\x1b[C"
HOME = "\x1b[H"
END = "\x1b[F"
DELETE = "\x1b[3~"
BACKSPACE = "\x7f"
HEADING = "Definition" + " " * 40 + "Begriff"
SEARCH_END = "Suche beendet. Taste drücken..."


def prompt(text):
    # Screen rows are read without their trailing blanks.
    return text.rstrip()


class Dictionary(unittest.TestCase):
    def setUp(self):
        self.work = e2e.WorkDir()
        self.term = e2e.Terminal(e2e.BINARY, cwd=self.work.path)
        self.addCleanup(self.work.cleanup)
        self.addCleanup(self.term.close)
        e2e.pass_title_page(self.term)

    def hit_rows(self):
        """(row, text) of each hit on the screen: a term in column 51, below
        the heading (or anywhere once the heading has scrolled away)."""
        rows = self.term.text().split("\n")
        start = rows.index(HEADING) + 1 if HEADING in rows else 0
        return [(n + 1, rows[n]) for n in range(start, len(rows))
                if len(rows[n]) > 50 and rows[n][49] == " " and rows[n][50] != " "]

    def leave_search(self):
        self.term.wait_for_text(prompt("Wort: " if self.word else "Begriff oder Definition: "))
        self.term.type("\r")
        e2e.wait_for_menu(self.term)

    def test_word_search_edits_the_pattern_and_shows_hits_in_two_columns(self):
        self.word = True
        self.term.type("w")
        self.term.wait_for_text(prompt("Wort: "))
        # Typed as HXUS, then mended with the cursor keys: Home, Right, Del
        # removes the X, A is inserted; End and Backspace/retype on the S.
        self.term.type("HXUS" + HOME + RIGHT + DELETE + "A" + END + BACKSPACE + "S" + LEFT
                       + RIGHT + "\r")
        self.term.wait_for_text(HEADING)
        self.assertIn("Wort: HAUS   Länge: 4   Such-Option: 4", self.term.text())
        self.term.wait_for(lambda: self.hit_rows(), "a first hit")
        row, line = self.hit_rows()[0]
        self.assertTrue(line.endswith("HAUS"), line)
        self.assertEqual(line.index("HAUS"), 50, "the term starts in column 51")
        definition_colour = self.term.screen.buffer[row - 1][0].fg
        term_colour = self.term.screen.buffer[row - 1][50].fg
        self.assertEqual(definition_colour, "green")
        self.assertNotEqual(term_colour, "green")
        # Esc at a hit ends the search at once, without the closing line.
        self.term.type_esc()
        self.term.wait_for_text(prompt("Wort: "))
        self.assertNotIn(SEARCH_END, self.term.text())
        self.leave_search()

    def test_term_search_runs_to_its_end(self):
        self.word = False
        self.term.type("b")
        self.term.wait_for_text(prompt("Begriff oder Definition: "))
        self.term.type("esel\r")
        while SEARCH_END not in self.term.text():
            self.term.wait_for(lambda: self.hit_rows() or SEARCH_END in self.term.text(),
                               "hits or the end")
            if SEARCH_END in self.term.text():
                break
            # An answer entry ends with its key ESEL; a definition entry
            # starts with its key Esel and ends with an answer for it.
            self.assertTrue(all(line.endswith("ESEL") or line.startswith("Esel ")
                                for _, line in self.hit_rows()),
                            self.term.dump())
            self.term.type(" ")
            self.term.settle()
        self.term.type(" ")
        self.leave_search()

    def test_pasted_text_and_composed_umlauts_are_typed_into_the_line(self):
        bells = self.term.bells()  # the title page's
        self.term.type("b")
        self.term.wait_for_text(prompt("Begriff oder Definition: "))
        # An umlaut typed as a letter and a combining mark, then a paste
        # whose control bytes (Ctrl+A, the Esc of a cursor key) are left out.
        self.term.type("Gro\u0308")
        self.term.type("\x1b[200~\u00dfe\x01\x1b[A Ha\u0308user\x1b[201~")
        line = "Begriff oder Definition: Größe[A Häuser"
        self.term.wait_for_text(line)
        self.assertEqual(self.term.bells(), bells)
        # A character the program cannot show beeps and goes no further.
        self.term.type("€")
        self.term.wait_for(lambda: self.term.bells() == bells + 1, "a beep")
        self.assertIn(line + "\n", self.term.text() + "\n")
        # Esc empties the field; a pasted line end is Enter, which with an
        # empty field leaves the search.
        self.term.type_esc()
        self.term.type("\x1b[200~\r\n\x1b[201~")
        e2e.wait_for_menu(self.term)

    def test_options_are_saved_to_the_settings_file(self):
        self.term.type("o")
        self.term.wait_for_text("Such-Option 4, erlaubte Länge des Begriffs: 1-30")
        self.term.type("2")
        self.term.wait_for_text("Such-Option 2, erlaubte Länge des Begriffs: 1-30")
        self.term.type("m")
        self.term.wait_for_text(prompt("Minimale Länge (1-30): "))
        self.term.type("3\r")
        self.term.wait_for_text(prompt("Maximale Länge (3-30): "))
        self.term.type("12\r")
        self.term.wait_for_text("Such-Option 2, erlaubte Länge des Begriffs: 3-12")
        self.term.type("s")
        self.term.settle()
        with open(self.work.file("QUIBLOX.CFG"), "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertIn(b"OPTIONS: 23<", lines)
        self.term.type("v")
        e2e.wait_for_menu(self.term)

    def test_abbreviations_of_a_letter(self):
        self.term.type("a")
        self.term.wait_for_text(prompt("Welcher Anfangsbuchstabe ? "))
        self.term.type("u")
        self.term.wait_for_text("   fertig")
        self.assertIn("ugs.", self.term.text())
        self.assertIn(" - umgangssprachlich", self.term.text())
        self.term.type(" ")
        e2e.wait_for_menu(self.term)


class BatchFinder(unittest.TestCase):
    def test_same_hits_as_the_screen_search(self):
        finder = os.path.join(os.path.dirname(e2e.BINARY), "quiblox-find")
        found = subprocess.run([finder, e2e.DATA_DIR, "H??S"], capture_output=True, text=True,
                               timeout=30)
        self.assertEqual(found.returncode, 0, found.stderr)
        lines = found.stdout.splitlines()
        self.assertTrue(lines)
        pairs = [line.split("\t") for line in lines]
        self.assertIn("HAUS", {term for _, term in pairs})
        # The key that fits is the term of an answer entry (HAUS) or the
        # definition of a definition entry (Haus, shown left of its answer).
        fits = re.compile(r"H..S")
        folded = str.maketrans({"ä": "AE", "ö": "OE", "ü": "UE", "ß": "SS"})
        self.assertTrue(all(fits.fullmatch(term) or fits.fullmatch(definition.translate(folded).upper())
                            for definition, term in pairs), pairs)
        missing = subprocess.run([finder, e2e.DATA_DIR, "QXQXQ"], capture_output=True,
                                 timeout=30)
        self.assertEqual(missing.returncode, 1)
        bad = subprocess.run([finder, e2e.DATA_DIR, "H1S"], capture_output=True, timeout=30)
        self.assertEqual(bad.returncode, 2)


if __name__ == "__main__":
    e2e.main()
