"""Resizing the terminal while the editor runs: the whole editor screen is
drawn again, grid, separator and panel, in the larger window."""

import e2e_support as e2e
from editor_e2e import EditorCase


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


if __name__ == "__main__":
    e2e.main()
