"""Start-up failures that must stay readable, a program started without a
terminal, and terminals that are too small at start or become so."""

import os
import subprocess
import unittest

import e2e_support as e2e

SYNTAX = "Syntax: QUIBLOX A: B:   (A: = Laufwerk für QUIBLOX1.DAT, B: für QUIBLOX2.DAT)"


class StartupFailures(unittest.TestCase):
    def test_missing_dictionary_message_stays_after_exit(self):
        work = e2e.WorkDir(with_data=False)
        self.addCleanup(work.cleanup)
        term = e2e.shell_around_program(work)
        self.addCleanup(term.close)
        status, _ = term.wait_exit()
        self.assertEqual(status, 0)
        self.assertEqual(work.read("status"), "0")
        self.assertEqual(work.read("after"), work.read("before"))
        # What is written on the normal screen after the alternate one is left.
        kept = term.after_last(b"\x1b[?1049l").decode("utf-8")
        lines = [line.rstrip("\r") for line in kept.split("\n")]
        self.assertIn("QUIBLOX1.DAT nicht gefunden!", lines)
        self.assertIn(SYNTAX, lines)

    def test_without_a_terminal(self):
        work = e2e.WorkDir()
        self.addCleanup(work.cleanup)
        result = subprocess.run([e2e.BINARY], cwd=work.path, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Terminal", result.stderr.decode("utf-8"))
        self.assertEqual(result.stdout, b"")

    def test_output_redirected_from_a_terminal(self):
        work = e2e.WorkDir()
        self.addCleanup(work.cleanup)
        term = e2e.Terminal("/bin/sh", ["-c", '"$0" > out; echo "status=$?"', e2e.BINARY],
                            cwd=work.path)
        self.addCleanup(term.close)
        term.wait_for_text("status=")
        self.assertNotIn("status=0", term.text())
        self.assertIn("Terminal", term.text())
        with open(work.file("out"), "rb") as f:
            self.assertEqual(f.read(), b"")


class SmallTerminal(unittest.TestCase):
    def setUp(self):
        self.work = e2e.WorkDir()
        self.addCleanup(self.work.cleanup)

    def test_too_small_at_start_then_enlarged(self):
        term = e2e.Terminal(e2e.BINARY, columns=70, rows=20, cwd=self.work.path)
        self.addCleanup(term.close)
        term.wait_for_text("zu klein")
        self.assertIn("80 x 25", term.text())
        term.resize(80, 25)
        e2e.pass_title_page(term)
        self.assertEqual(e2e.leave_program(term), 0)

    def test_too_small_for_good(self):
        # The wait for a larger window, shortened from ten seconds to one.
        term = e2e.Terminal(e2e.BINARY, columns=80, rows=24, cwd=self.work.path,
                            env={"QUIBLOX_ENLARGE_WAIT": "1"})
        self.addCleanup(term.close)
        term.wait_for_text("zu klein")
        self.assertIn("ich warte 1 Sekunde...", term.text())
        status, _ = term.wait_exit(timeout=5)
        self.assertNotEqual(status, 0)
        self.assertIn("beendet", term.text())
        # It never took over the screen.
        self.assertNotIn(b"\x1b[?1049h", bytes(term.raw))

    def test_shrinking_during_the_run(self):
        term = e2e.Terminal(e2e.BINARY, cwd=self.work.path)
        self.addCleanup(term.close)
        e2e.pass_title_page(term)
        term.resize(60, 20)
        term.wait_for_text("Fenster zu klein")
        # Keys typed blind are kept and acted on once the window is large
        # enough again: V leaves by the title page.
        term.type("v")
        term.settle()
        self.assertIn("Fenster zu klein", term.text())
        term.resize(80, 25)
        e2e.wait_for_title_page(term)
        term.type(" ")
        status, _ = term.wait_exit()
        self.assertEqual(status, 0)


if __name__ == "__main__":
    e2e.main()
