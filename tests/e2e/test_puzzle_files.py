"""Puzzle files in a real terminal: ^S writes the grid and definitions
files byte for byte, ^L loads them back and a second save gives the same
bytes; an existing name is asked about; a keyed save hides the letters and
loading it goes straight into solve mode, which ^G ends with the right key
only."""

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

OVERWRITE = " überschreiben (J/N) ?"


def cp437(text):
    return text.encode("cp437")


class PuzzleFiles(EditorCase):
    def message(self):
        """The text line of the message box, without its borders."""
        return self.term.row(13)[2:57].rstrip()

    def wait_for_message(self, text):
        self.term.wait_for(lambda: self.message() == text, "the message %r" % text)

    def read_bytes(self, name):
        with open(self.work.file(name), "rb") as f:
            return f.read()

    def save(self, name, answers):
        self.term.type(ctrl("s"))
        self.wait_for_message("Dateiname:")
        self.term.type(name + "\r")
        for answer in answers:
            self.term.settle()
            self.term.type(answer)
        self.term.wait_for(lambda: self.term.row(13)[:1] != "║", "the message box gone")

    def test_save_load_and_save_again_give_the_same_bytes(self):
        with open(self.work.file("RAETSEL.KXD"), "wb") as f:
            f.write(cp437("Waagrecht\r\nHAUS=Gebäude\r\nSenkrecht\r\nU=Vokal\r\n"))
        with open(self.work.file("RAETSEL.KXL"), "wb") as f:
            f.write(b"HAUS\r\n\r\nO  OTTO\r\n")
        self.term.type(ctrl("l"))
        self.wait_for_message("Dateiname:")
        self.term.type("raetsel\r")
        self.wait_for_message("Rätsel am Bildschirm lösen (J/N) ?")
        self.term.type("n")
        self.wait_for_panel("RAETSEL", line=6)
        self.assertEqual(self.grid_row(1).rstrip(), "H A U S", "seven columns: double width")
        self.assertEqual(self.panel(20), "w Gebäude")

        self.term.type(ctrl("s"))
        self.wait_for_message("RAETSEL.KXL" + OVERWRITE)
        self.term.type("j")
        self.wait_for_message("Lösung verschlüsseln (J/N) ?")
        self.term.type("n")
        self.term.wait_for(lambda: self.term.row(13)[:1] != "║", "the message box gone")
        self.assertEqual(self.read_bytes("RAETSEL.KXL"), b"HAUS\r\n\r\nO  OTTO\r\n")
        self.assertEqual(self.read_bytes("RAETSEL.KXD"),
                         cp437("Waagrecht\r\nHAUS=Gebäude\r\nSenkrecht\r\nU=Vokal\r\n"))

    def test_keyed_puzzle_is_solved_and_checked_on_screen(self):
        with open(self.work.file("OFFEN.KXD"), "wb") as f:
            f.write(cp437("Waagrecht\r\nHAUS=Gebäude\r\nSenkrecht\r\n"))
        with open(self.work.file("OFFEN.KXL"), "wb") as f:
            f.write(b"HAUS#\r\n")
        self.term.type(ctrl("l"))
        self.wait_for_message("Dateiname:")
        self.term.type("offen\r")
        self.wait_for_message("Rätsel am Bildschirm lösen (J/N) ?")
        self.term.type("n")
        self.wait_for_panel("OFFEN", line=6)

        self.term.type(ctrl("s"))
        self.wait_for_message("OFFEN.KXL" + OVERWRITE)
        self.term.type("n")
        self.wait_for_message("Dateiname:")
        self.term.type("geheim\r")
        self.wait_for_message("Lösung verschlüsseln (J/N) ?")
        self.term.type("j")
        self.wait_for_message("Schlüssel (max. 26 Zeichen):")
        self.term.type("Tresor\r")
        self.wait_for_panel("GEHEIM", line=6)
        grid = self.read_bytes("GEHEIM.KXL")
        self.assertNotEqual(grid, b"HAUS#\r\n")
        self.assertEqual(grid[4:], b"#\r\n", "only letters are scrambled")
        definitions = self.read_bytes("GEHEIM.KXD")
        self.assertTrue(definitions.startswith(b"@"), definitions)
        self.assertIn(cp437("=Gebäude\r\n"), definitions)
        self.assertNotIn(b"HAUS=", definitions)

        self.term.type(ctrl("l"))
        self.wait_for_message("Dateiname:")
        self.term.type("geheim\r")
        self.wait_for_message("Lösung ist verschlüsselt! Sie müssen das Rätsel lösen!")
        self.term.type(" ")
        self.term.wait_for(lambda: self.term.row(13)[:1] != "║", "the message box gone")
        self.assertEqual(self.grid_row(1).rstrip(), "        #", "letters hidden, # kept")

        self.term.type("hxus")
        self.wait_for_panel("Zeile/Kol.:  1/ 5")
        bells = self.term.bells()
        self.term.type(ctrl("g"))
        self.wait_for_message("Schlüssel:")
        self.term.type("tresor\r")
        self.term.wait_for(lambda: self.term.bells() > bells, "a beep for the wrong key")
        self.term.settle()
        self.assertEqual(self.grid_row(1).rstrip(), "H X U S #", "still solving")

        self.term.type(ctrl("g"))
        self.wait_for_message("Schlüssel:")
        self.term.type("Tresor\r")
        self.wait_for_message("1 von 4 Zeichen sind falsch!")
        self.assertEqual(self.grid_row(1).rstrip(), "H a U S #")
        self.term.type(" ")
        self.term.wait_for(lambda: self.grid_row(1).rstrip() == "H A U S #", "the solution")

if __name__ == "__main__":
    e2e.main()
