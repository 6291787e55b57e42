"""SIGTERM or SIGHUP while the editor holds an unsaved puzzle: the program
writes an emergency copy under a name no file has, beside the puzzle's own
file, and says where on its way out."""

import os
import signal

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl


class EmergencyCopy(EditorCase):
    def start_program(self):
        return e2e.shell_around_program(self.work)

    def test_sigterm_with_an_unsaved_puzzle_leaves_a_copy_and_says_where(self):
        with open(self.work.file("NOTKOP01.KXL"), "wb") as f:
            f.write(b"des Benutzers\r\n")
        self.term.type("haus")
        self.wait_for_panel("Zeile/Kol.:  1/ 5")
        os.kill(self.term.child_pid("quiblox"), signal.SIGTERM)
        self.term.wait_exit()
        self.assertEqual(self.work.read("status"), str(128 + signal.SIGTERM))
        with open(self.work.file("NOTKOP01.KXL"), "rb") as f:
            self.assertEqual(f.read(), b"des Benutzers\r\n", "a user's file is never replaced")
        with open(self.work.file("NOTKOP02.KXL"), "rb") as f:
            self.assertEqual(f.read(), b"HAUS\r\n")
        with open(self.work.file("NOTKOP02.KXD"), "rb") as f:
            self.assertEqual(f.read(), b"Waagrecht\r\nSenkrecht\r\n")
        self.assertIn("NOTKOP02.KXL", self.term.text(), "the way out says where")

    def test_sighup_while_solving_leaves_the_players_grid_beside_the_puzzle(self):
        os.mkdir(self.work.file("RAETSEL"))
        with open(self.work.file("RAETSEL/WOCHE.KXL"), "wb") as f:
            f.write(b"HAUS#\r\n")
        with open(self.work.file("RAETSEL/WOCHE.KXD"), "wb") as f:
            f.write("Waagrecht\r\nHAUS=Gebäude\r\nSenkrecht\r\n".encode("cp437"))
        self.term.type(ctrl("l"))
        self.term.wait_for_text("Dateiname:")
        self.term.type("raetsel/woche\r")
        self.term.wait_for_text("Rätsel am Bildschirm lösen (J/N) ?")
        self.term.type("j")
        self.term.wait_for(lambda: self.term.row(1)[:9] == "        #", "the letters hidden")
        self.term.type("ha")
        self.wait_for_panel("Zeile/Kol.:  1/ 3")
        os.kill(self.term.child_pid("quiblox"), signal.SIGHUP)
        self.term.wait_exit()
        self.assertEqual(self.work.read("status"), str(128 + signal.SIGHUP))
        with open(self.work.file("RAETSEL/NOTKOP01.KXL"), "rb") as f:
            self.assertEqual(f.read(), b"HA  #\r\n", "the player's grid, not the solution")
        self.assertFalse(os.path.exists(self.work.file("RAETSEL/NOTKOP01.KXD")))
        self.assertEqual(sorted(os.listdir(self.work.file("RAETSEL"))),
                         ["NOTKOP01.KXL", "WOCHE.KXD", "WOCHE.KXL"])
        self.assertIn("RAETSEL/NOTKOP01.KXL.", self.term.text(), "the way out says where")

if __name__ == "__main__":
    e2e.main()
