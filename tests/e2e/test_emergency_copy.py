"""SIGTERM or SIGHUP while the editor holds an unsaved puzzle: the program
writes an emergency copy under a name no file has, beside the puzzle's own
file (or in the current folder when that one is read-only), and says where
on its way out."""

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

class EmergencyCopyBesideAReadOnlyFolder(EditorCase):
    """The puzzle comes from a folder nobody may write into (the program runs
    as nobody when the tests run as root, whom a folder's mode does not
    stop): the copy goes to the current folder, named in full."""

    def prepare_work(self):
        self.puzzles = self.work.file("RAETSEL")
        os.mkdir(self.puzzles)
        with open(os.path.join(self.puzzles, "WOCHE.KXL"), "wb") as f:
            f.write(b"HAUS\r\n")
        with open(os.path.join(self.puzzles, "WOCHE.KXD"), "wb") as f:
            f.write("Waagrecht\r\nHAUS=Gebäude\r\nSenkrecht\r\n".encode("cp437"))
        os.chmod(self.puzzles, 0o555)
        os.chmod(self.work.path, 0o777)
        self.addCleanup(os.chmod, self.puzzles, 0o755)

    def start_program(self):
        script = [e2e.BINARY]
        if os.geteuid() == 0:
            script = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"] + script
        return e2e.Terminal("/bin/sh", ["-c", e2e.SHELL_SCRIPT.replace('"$0"', '"$@"'), "sh"]
                            + script, cwd=self.work.path, env={"HOME": self.puzzles})

    def test_sigterm_puts_the_copy_in_the_current_folder_and_says_where(self):
        self.term.type(ctrl("l"))
        self.term.wait_for_text("Dateiname:")
        self.term.type("raetsel/woche\r")
        self.term.wait_for_text("Rätsel am Bildschirm lösen (J/N) ?")
        self.term.type("n")
        self.term.wait_for(lambda: self.grid_row(1).rstrip() == "H A U S", "the puzzle loaded")
        self.term.type("\x1b[B" + "x")
        self.wait_for_panel("Zeile/Kol.:  2/ 2")
        os.kill(self.term.child_pid("quiblox"), signal.SIGTERM)
        self.term.wait_exit()
        self.assertEqual(self.work.read("status"), str(128 + signal.SIGTERM))
        self.assertEqual(sorted(os.listdir(self.puzzles)), ["WOCHE.KXD", "WOCHE.KXL"])
        with open(self.work.file("NOTKOP01.KXL"), "rb") as f:
            self.assertEqual(f.read(), b"HAUS\r\nX\r\n")
        with open(self.work.file("NOTKOP01.KXD"), "rb") as f:
            self.assertEqual(f.read(), "Waagrecht\r\nHAUS=Gebäude\r\nSenkrecht\r\n"
                             .encode("cp437"))
        said = " ".join(self.term.text().split())
        self.assertIn(os.path.join(self.work.path, "NOTKOP01.KXL"), said.replace(" ", ""),
                      "the way out says where")


if __name__ == "__main__":
    e2e.main()
