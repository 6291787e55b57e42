"""^W inside the editor opens the word search of the dictionary; after the
search the editor comes back, drawn again with the puzzle as it was."""

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl


class EditorDictionary(EditorCase):
    def test_word_search_returns_to_the_editor(self):
        self.term.type("haus")
        self.wait_for_panel("Zeile/Kol.:  1/ 5")
        self.term.type(ctrl("w"))
        self.term.wait_for_text("Wort:")
        self.term.type("H??S\r")
        self.term.wait_for_text("Definition" + " " * 40 + "Begriff")
        self.term.type_esc()
        self.term.wait_for_text("Wort:")
        self.term.type("\r")
        self.wait_for_panel("Befehle: (^=Ctrl)", line=8)
        self.wait_for_panel("Zeile/Kol.:  1/ 5")
        self.assertEqual(self.grid_row(1).rstrip(), "HAUS")
        self.assert_editor_screen()
        self.leave_to_menu_after_question()

    def leave_to_menu_after_question(self):
        self.term.type_esc()
        self.term.wait_for_text("Trotzdem weiter")
        self.term.type("j")
        e2e.wait_for_menu(self.term)


if __name__ == "__main__":
    e2e.main()
