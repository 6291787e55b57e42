"""The program inside tmux, which speaks its own terminal type to it: keys
sent by name (F1, the cursor keys, Ctrl keys) must reach the program as the
same PC keys as in xterm, and the terminal must be as before afterwards."""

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


if __name__ == "__main__":
    e2e.main()
