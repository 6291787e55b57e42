"""Signals from outside: the terminal must come back in the modes it had,
whichever way the program goes, and a suspended program must take the
terminal back when it continues."""

import os
import signal
import termios
import unittest

import e2e_support as e2e


class Signals(unittest.TestCase):
    def start(self):
        work = e2e.WorkDir()
        self.addCleanup(work.cleanup)
        term = e2e.shell_around_program(work)
        self.addCleanup(term.close)
        e2e.pass_title_page(term)
        return work, term, term.child_pid("quiblox")

    def test_ending_signals_restore_the_terminal(self):
        # SIGTERM and SIGHUP end the program through its normal way out; a
        # crash (SIGSEGV, SIGABRT) gives the terminal back on its way down.
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGSEGV, signal.SIGABRT):
            with self.subTest(signal=sig.name):
                work, term, pid = self.start()
                os.kill(pid, sig)
                status, _ = term.wait_exit()
                self.assertEqual(status, 0, "the shell around it ends normally")
                self.assertEqual(work.read("status"), str(128 + sig),
                                 "the program ends by the signal")
                self.assertEqual(work.read("after"), work.read("before"),
                                 "terminal modes not restored")
                self.assertIn(b"\x1b[?1049l", term.after_last(b"\x1b[?1049h"),
                              "alternate screen not left")

    def test_suspend_in_a_shell_with_job_control(self):
        # A stop only works when a shell with job control waits for the
        # program; its "fg" continues it.
        work = e2e.WorkDir()
        self.addCleanup(work.cleanup)
        term = e2e.Terminal("/bin/bash", ["--norc", "--noprofile", "--noediting", "-i"],
                            cwd=work.path, env={"PS1": "$ ", "HISTFILE": "/dev/null"})
        self.addCleanup(term.close)
        term.wait_for(lambda: "$" in term.text(), "the shell prompt")
        term.type("stty -g > before; '%s'\r" % e2e.BINARY)
        e2e.pass_title_page(term)
        pid = term.child_pid("quiblox")
        fd = term.child.child_fd
        self.assertFalse(termios.tcgetattr(fd)[3] & termios.ICANON, "raw mode while running")

        os.kill(pid, signal.SIGTSTP)
        e2e.wait_for_state(pid, "T")
        term.wait_for(lambda: b"\x1b[?1049l" in term.after_last(b"\x1b[?1049h"),
                      "the alternate screen left")
        lflag = termios.tcgetattr(fd)[3]
        self.assertTrue(lflag & termios.ICANON and lflag & termios.ECHO,
                        "line mode and echo while stopped")

        marker = len(term.raw)
        term.type("fg\r")
        term.wait_for(lambda: b"\x1b[?1049h" in term.raw[marker:], "the alternate screen again")
        e2e.wait_for_menu(term)
        self.assertFalse(termios.tcgetattr(fd)[3] & termios.ICANON, "raw mode again")
        # The whole frame came again, not just what changed.
        self.assertIn(e2e.TITLE.encode(), bytes(term.raw[marker:]))

        term.type("v")
        e2e.wait_for_title_page(term)
        term.type(" ")
        term.wait_for(lambda: b"\x1b[?1049l" in term.after_last(b"\x1b[?1049h"), "the end")
        term.type("echo $? > status; stty -g > after; exit\r")
        term.wait_exit()
        self.assertEqual(work.read("status"), "0")
        self.assertEqual(work.read("after"), work.read("before"))

    def test_suspend_without_job_control_keeps_running(self):
        # Under a shell without job control the system does not stop the
        # program; it must not be left without its terminal modes.
        work, term, pid = self.start()
        os.kill(pid, signal.SIGTSTP)
        term.settle(quiet=0.3)
        self.assertFalse(termios.tcgetattr(term.child.child_fd)[3] & termios.ICANON)
        term.type("u")
        term.wait_for(lambda: term.row(25).startswith(e2e.KEY_PROMPT), "page B")
        term.type(" ")
        e2e.wait_for_menu(term)
        term.type("v")
        e2e.wait_for_title_page(term)
        term.type(" ")
        term.wait_exit()
        self.assertEqual(work.read("status"), "0")
        self.assertEqual(work.read("after"), work.read("before"))


if __name__ == "__main__":
    e2e.main()
