"""Resizing the terminal while the editor runs: the whole editor screen is
drawn again, grid, separator and panel, in the larger window; a window made
too small shows a notice, keeps the keys typed meanwhile, and once large
enough again shows the editor with its open question where it was."""

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl


class EditorResize(EditorCase):
    def test_resize_redraws_the_editor(self):
        self.term.type("quiz")
        self.wait_for_panel("Zeile/Kol.:  1/ 5")
        before = [self.term.row(n) for n in range(1, 26)]
        self.term.resize(100, 30)
        self.term.wait_for(lambda: [self.term.row(n) for n in range(1, 26)] == before,
                           "the editor drawn again after the resize")
        self.term.resize(80, 25)
        self.term.wait_for(lambda: [self.term.row(n) for n in range(1, 26)] == before,
                           "the editor drawn again at 80 x 25")
        self.term.type("!")
        self.wait_for_panel("Zeile/Kol.:  1/ 6")
        self.assertEqual(self.grid_row(1).rstrip(), "QUIZ!")
        self.assert_editor_screen()

    def test_too_small_during_a_question_and_back(self):
        self.term.type("quiz" + ctrl("s"))
        self.term.wait_for(lambda: self.term.row(13)[2:12] == "Dateiname:", "the name question")
        before = [self.term.row(n) for n in range(1, 26)]
        self.term.resize(70, 20)
        self.term.wait_for_text("Fenster zu klein")
        self.term.type("raetsel")  # typed blind
        self.term.settle()
        self.assertIn("Fenster zu klein", self.term.text())
        self.term.resize(80, 25)
        self.term.wait_for(lambda: "raetsel" in self.term.row(13).lower(), "the name typed")
        after = [self.term.row(n) for n in range(1, 26)]
        self.assertEqual(after[:12] + after[13:], before[:12] + before[13:])
        self.assertEqual(after[12][:12], before[12][:12])
        self.assertEqual((self.term.screen.cursor.y, self.term.screen.cursor.x), (12, 2 + 11 + 7),
                         "the cursor behind the name")
        self.term.type("\r")
        self.term.wait_for(lambda: "verschlüsseln" in self.term.row(13), "the key question")
        self.term.type("n")
        self.wait_for_panel("RAETSEL", line=6)
        with open(self.work.file("RAETSEL.KXL"), "rb") as f:
            self.assertEqual(f.read(), b"QUIZ\r\n")


if __name__ == "__main__":
    e2e.main()
