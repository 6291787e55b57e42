"""^K in a real terminal on the shipped dictionary: after the number of
steps, a dictionary word goes in across a letter of the puzzle with the
progress in the panel; every letter typed before is still there and the
new cells hold only capitals or the end marker."""

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

HOME = "\x1b[H"
QUESTION_BOX = "║ "
ADDED = "Hinzugefügtes Wort: "
AREA = 10  # the word list's fill-in area to begin with


class EditorImprove(EditorCase):
    def box(self):
        line = self.term.row(13)
        return line[2:57].rstrip() if line.startswith(QUESTION_BOX) else None

    def area_rows(self):
        return [self.grid_row(n)[:AREA] for n in range(1, AREA + 1)]

    def test_one_step_adds_a_dictionary_word_through_the_puzzle(self):
        self.term.type("haus" + HOME)
        self.wait_for_panel("Zeile/Kol.:  1/ 1")
        before = self.area_rows()
        self.term.type(ctrl("k"))
        self.term.wait_for(lambda: self.box() == "Wie oft verbessern (0 = unendlich) ?",
                           "the question")
        self.term.type("1\r")
        self.term.wait_for(lambda: (self.box() or "").startswith(ADDED), "a word added")
        word = self.box()[len(ADDED):]
        self.assertRegex(word, "^[A-Z]{2,}$")
        self.assertEqual(self.panel(20), "1. Verbesserung")
        self.assertEqual(self.panel(22), "bestes / probiere:")
        # Rows 12 to 14 hold the box; the area's rows 1 to 10 are free of it.
        after = self.area_rows()
        changed = 0
        for old, new in zip(before, after):
            for a, b in zip(old, new):
                if a.isalpha():
                    self.assertEqual(b, a)
                elif a != b:
                    changed += 1
                    self.assertTrue(b == "+" or "A" <= b <= "Z", repr(b))
        self.assertGreater(changed, 0)
        self.assertIn(word, ["".join(r[c] for r in after).strip(" +")
                             for c in range(AREA)] + [r.strip(" +") for r in after])

        self.term.type("x")
        self.term.wait_for(lambda: self.box() is None, "the box gone")
        self.wait_for_panel("", line=20)
        self.assertEqual(self.area_rows(), after, "the key was not typed")


if __name__ == "__main__":
    e2e.main()
