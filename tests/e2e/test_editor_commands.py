"""The editor's grid and clue commands in a real terminal: a clue entered
with ^E at the second of two equal words shows at the first, ^U blanks the
defined word until a key; ^T refuses an overlapping copy and carries out
the same block as a move; ^C, ^Z and ^I change the grid as a whole; ^D
reads a text file into the grid."""

import e2e_support as e2e
from editor_e2e import DOWN, EditorCase, ctrl

HOME = "\x1b[H"
QUESTION_BOX = "║ "


class EditorCommands(EditorCase):
    def box(self):
        """The message box's text line, or None."""
        line = self.term.row(13)
        return line[2:57].rstrip() if line.startswith(QUESTION_BOX) else None

    def wait_for_box(self, text):
        self.term.wait_for(lambda: self.box() == text, "message box %r" % text)

    def wait_for_no_box(self):
        self.term.wait_for(lambda: self.box() is None, "message box gone")

    def test_clue_at_the_second_occurrence_shows_at_the_first(self):
        # OTTO in rows 2 and 5.
        self.term.type("\rotto\r\r\rotto" + HOME + DOWN * 4)
        self.wait_for_panel("Zeile/Kol.:  5/ 1")
        self.term.type(ctrl("e"))
        # The O is also a one-letter word down.
        self.wait_for_box("Senkrecht oder Waagrecht ?")
        self.term.type("w")
        self.wait_for_box("OTTO =")
        self.term.type("Vorname\r")
        self.wait_for_no_box()
        self.assertEqual(self.panel(20), "", "nothing at the second OTTO")
        self.term.type(HOME + DOWN)
        self.wait_for_panel("Zeile/Kol.:  2/ 1")
        self.wait_for_panel("w Vorname", line=20)

        bells = self.term.bells()
        self.term.type(ctrl("u"))
        self.term.wait_for(lambda: self.grid_row(2).strip() == "", "defined word blanked")
        self.assertEqual(self.grid_row(5).rstrip(), "OTTO")
        self.assertEqual(self.term.bells(), bells + 1)
        self.term.type("x")
        self.term.wait_for(lambda: self.grid_row(2).rstrip() == "OTTO", "grid restored")
        self.assertEqual(self.panel(1), "Zeile/Kol.:  2/ 1", "the key was not typed")

    def test_block_copy_refused_when_overlapping_and_move_carried_out(self):
        self.term.type("ab\rcd" + HOME)
        self.wait_for_panel("Zeile/Kol.:  1/ 1")
        bells = self.term.bells()
        self.term.type(ctrl("t") + "k")
        self.wait_for_box("Text darf sich nicht überlappen!")
        self.term.type(" ")  # ends the pause
        self.wait_for_box("Zeilen ?")
        self.term.type("2\r2\r2\r2\r")
        self.wait_for_no_box()
        self.assertEqual(self.term.bells(), bells + 2)
        self.assertEqual([self.grid_row(n).rstrip() for n in (1, 2, 3)], ["AB", "CD", ""])

        self.term.type(ctrl("t") + "v2\r2\r2\r2\r")
        self.term.wait_for(lambda: self.grid_row(3).rstrip() == " CD", "block moved")
        self.assertEqual([self.grid_row(n).rstrip() for n in (1, 2)], ["", " AB"])
        self.wait_for_panel("Feld (HxB):  3/ 3", line=2)

    def test_replace_insert_and_exchange(self):
        self.term.type("abc" + HOME)
        self.wait_for_panel("Zeile/Kol.:  1/ 1")
        self.term.type(ctrl("c") + "b#")
        self.term.wait_for(lambda: self.grid_row(1).rstrip() == "A#C", "B replaced")
        self.term.type(ctrl("z") + "ze")
        self.term.wait_for(lambda: self.grid_row(2).rstrip() == "A#C", "row inserted")
        self.term.type(ctrl("i"))
        self.wait_for_box("Waagrecht und Senkrecht austauschen (J/N) ?")
        self.term.type("j")
        self.term.wait_for(lambda: [self.grid_row(n).rstrip() for n in (1, 2, 3)]
                           == [" A", " #", " C"], "across and down exchanged")
        self.wait_for_panel("Feld (HxB):  3/ 2", line=2)

    def test_read_text_file_into_the_grid(self):
        with open(self.work.file("BRIEF.KXL"), "wb") as f:
            f.write(b"HALLO\r\nWELT\r\n")
        self.term.type(ctrl("d"))
        self.wait_for_box("Dateiname:")
        self.term.type("brief.txt\r")
        self.wait_for_box("Zeilen ?")
        self.term.type("2\r4\r1\r2\r")
        self.term.wait_for(lambda: self.grid_row(2).rstrip() == "ELT", "file read")
        self.assertEqual(self.grid_row(1).rstrip(), "ALLO")
        self.wait_for_no_box()


if __name__ == "__main__":
    e2e.main()
