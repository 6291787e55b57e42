"""The program inside tmux, which speaks its own terminal type to it: keys
sent by name (F1, the cursor keys, Ctrl keys) must reach the program as the
same PC keys as in xterm, in the main menu and in the editor, and the
terminal must be as before afterwards."""

import os
import shutil
import subprocess
import time
import unittest

import e2e_support as e2e


class InsideTmux(unittest.TestCase):
    def setUp(self):
        if not shutil.which("tmux"):
            self.skipTest("tmux is not installed")
        self.work = e2e.WorkDir()
        self.addCleanup(self.work.cleanup)
        self.socket = "quiblox-e2e-%d" % os.getpid()
        script = e2e.SHELL_SCRIPT + "; echo ended > ended; sleep 30"
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-c", self.work.path,
                  "sh", "-c", script, e2e.BINARY)
        self.addCleanup(self.tmux, "kill-server", check=False)

    def tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              capture_output=True, text=True, timeout=30, check=check).stdout

    def screen(self):
        return self.tmux("capture-pane", "-p")

    def keys(self, *names):
        self.tmux("send-keys", *names)

    def wait_for(self, text):
        deadline = time.monotonic() + e2e.TIMEOUT
        while time.monotonic() < deadline:
            if text in self.screen():
                return
            time.sleep(0.05)
        self.fail("waited in vain for %r; screen:\n%s" % (text, self.screen()))

    def test_keys_by_name_reach_the_program(self):
        self.wait_for(e2e.KEY_PROMPT)
        self.keys("Space")
        self.wait_for(e2e.MENU_PROMPT.rstrip())
        # F1 acts as H: the help page for the main menu.
        self.keys("F1")
        self.wait_for("Hilfe zum Hauptmen")
        self.keys("Space")
        self.wait_for(e2e.MENU_PROMPT.rstrip())
        # Control keys stay keys: the program beeps and keeps running.
        self.keys("C-c", "C-s", "C-q", "C-z")
        self.keys("w")
        self.wait_for("Wort:")
        # Line editing with the cursor keys as tmux sends them.
        self.keys("H", "X", "U", "S", "Home", "Right", "Delete", "A", "End", "BSpace", "S",
                  "Enter")
        self.wait_for("Wort: HAUS   Länge: 4")
        self.keys("Escape")
        time.sleep(0.2)
        self.wait_for("Wort:")
        self.keys("Enter")
        self.wait_for(e2e.MENU_PROMPT.rstrip())
        self.keys("v")
        self.wait_for(e2e.KEY_PROMPT)
        self.keys("Space")
        deadline = time.monotonic() + e2e.TIMEOUT
        while not os.path.exists(self.work.file("ended")) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(self.work.read("status"), "0")
        self.assertEqual(self.work.read("after"), self.work.read("before"),
                         "terminal modes not restored")

    def panel(self, line):
        return self.screen().split("\n")[line - 1][62:]

    def wait_for_panel(self, text, line=1):
        deadline = time.monotonic() + e2e.TIMEOUT
        while time.monotonic() < deadline:
            if self.panel(line).rstrip() == text:
                return
            time.sleep(0.05)
        self.fail("waited in vain for panel line %d %r; screen:\n%s"
                  % (line, text, self.screen()))

    def test_editor_keys_by_name_in_a_larger_window(self):
        self.tmux("resize-window", "-x", "100", "-y", "30")
        self.wait_for(e2e.KEY_PROMPT)
        self.keys("Space")
        self.wait_for(e2e.MENU_PROMPT.rstrip())
        self.keys("e")
        self.wait_for_panel("Zeile/Kol.:  1/ 1")
        # Each key as tmux sends it, and the cursor or view it must give.
        steps = [
            (("h", "a", "u", "s"), 1, "Zeile/Kol.:  1/ 5"),
            (("End",), 1, "Zeile/Kol.: 25/60"),
            (("Right",), 1, "Zeile/Kol.: 25/ 1"),
            (("Down",), 1, "Zeile/Kol.:  1/ 1"),
            (("Left",), 1, "Zeile/Kol.:  1/60"),
            (("Up",), 1, "Zeile/Kol.: 25/60"),
            (("PageDown",), 3, "Startzeile: 26"),
            (("Home",), 1, "Zeile/Kol.: 26/ 1"),
            (("PageUp",), 3, "Startzeile:  1"),
            (("C-y",), 1, "Zeile/Kol.: 25/ 1"),
            (("End",), 1, "Zeile/Kol.: 25/30"),
            (("C-h",), 9, "^Hilfsmenü 2"),
            (("C-n", "2", "6", "Enter"), 3, "Startzeile: 26"),
            (("Enter",), 1, "Zeile/Kol.: 27/ 1"),
        ]
        for keys, line, want in steps:
            self.keys(*keys)
            self.wait_for_panel(want, line)
        self.keys("PageUp")
        self.wait_for_panel("Startzeile:  1", 3)
        self.assertTrue(self.screen().startswith("H A U S "), self.screen())
        self.keys("F1")
        self.wait_for("Hilfe zum Editor")
        while "Befehle: (^=Ctrl)" not in self.screen():
            self.wait_for(e2e.KEY_PROMPT)
            self.keys("Space")
            time.sleep(0.2)
        self.keys("Escape")
        self.wait_for("Trotzdem weiter (J/N) ?")
        self.keys("j")
        self.wait_for(e2e.MENU_PROMPT.rstrip())


if __name__ == "__main__":
    e2e.main()
