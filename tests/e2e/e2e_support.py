"""Runs the real quiblox binary in a pseudo-terminal and follows its output
with a terminal emulator, so that a test can type keys and read the screen.

Every test script is started as  python3 test_x.py <quiblox> <data-dir> [Class.test ...];
ctest starts it once for each case.
"""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

import pexpect
import pyte

BINARY = None
DATA_DIR = None

F1 = "\x1bOP"
ESC = "\x1b"

TITLE = "QUIBLOX für PC/MS-DOS"
MENU_PROMPT = "Eingabe (erster Buchstabe): "
KEY_PROMPT = "Taste drücken..."

# Enough for a slow, busy machine; a passing test never waits this long.
TIMEOUT = 10.0


def main():
    """Takes the binary and data directory from the command line and runs
    the script's tests, or only the cases named after them."""
    global BINARY, DATA_DIR
    if len(sys.argv) < 3:
        sys.exit("usage: %s <quiblox> <data-dir> [Class.test ...]" % sys.argv[0])
    BINARY = os.path.abspath(sys.argv[1])
    DATA_DIR = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


class WorkDir:
    """A scratch directory holding links to the data files, so the program
    finds them without arguments and writes nothing into the build."""

    def __init__(self, with_data=True):
        self.path = tempfile.mkdtemp(prefix="quiblox-e2e-")
        if with_data:
            for name in ("QUIBLOX1.DAT", "QUIBLOX2.DAT", "QUIBLOX.HLP"):
                os.symlink(os.path.join(DATA_DIR, name), os.path.join(self.path, name))

    def file(self, name):
        return os.path.join(self.path, name)

    def read(self, name):
        with open(self.file(name)) as f:
            return f.read().strip()

    def cleanup(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Terminal:
    """The program (or a shell command around it) in a pseudo-terminal of
    the given size, its output fed into a pyte screen."""

    def __init__(self, command, args=(), columns=80, rows=25, cwd=None, env=None):
        self.columns = columns
        self.rows = rows
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.raw = bytearray()
        self.ended = False
        environment = dict(os.environ)
        environment["TERM"] = "xterm"
        environment.update(env or {})
        self.child = pexpect.spawn(command, list(args), dimensions=(rows, columns), cwd=cwd,
                                   env=environment)

    # -- output ------------------------------------------------------------

    def _read(self, timeout):
        """Takes in what output there is, waiting up to timeout for some.
        False if nothing came."""
        if self.ended:
            return False
        try:
            data = self.child.read_nonblocking(65536, timeout=timeout)
        except pexpect.TIMEOUT:
            return False
        except pexpect.EOF:
            self.ended = True
            return False
        self.raw.extend(data)
        self.stream.feed(data)
        return True

    def settle(self, quiet=0.15, limit=TIMEOUT):
        """Reads until the output has been quiet for a moment."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline and self._read(quiet):
            pass

    def wait_for(self, condition, what, timeout=TIMEOUT):
        """Reads output until condition() holds; fails the test with the
        screen if it does not within the timeout."""
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                self.settle()
                return
            if time.monotonic() > deadline or (self.ended and not condition()):
                raise AssertionError("waited in vain for %s; screen:\n%s" % (what, self.dump()))
            self._read(0.05)

    def wait_for_text(self, text, timeout=TIMEOUT):
        self.wait_for(lambda: text in self.text(), repr(text), timeout)

    # -- screen ------------------------------------------------------------

    def row(self, n):
        """Row n (1-based) without trailing blanks."""
        return self.screen.display[n - 1].rstrip()

    def text(self):
        return "\n".join(self.row(n) for n in range(1, self.rows + 1))

    def dump(self):
        return "\n".join("%2d|%s" % (n, self.row(n)) for n in range(1, self.rows + 1))

    def bells(self):
        return self.raw.count(b"\x07")

    def after_last(self, marker):
        """The output that came after the last occurrence of marker."""
        position = self.raw.rfind(marker)
        return bytes(self.raw[position + len(marker):]) if position >= 0 else b""

    # -- input and process -------------------------------------------------

    def type(self, keys):
        self.child.send(keys)

    def type_esc(self):
        # Esc alone is told from a key sequence by the pause after it.
        self.child.send(ESC)
        time.sleep(0.2)

    def resize(self, columns, rows):
        self.columns, self.rows = columns, rows
        self.screen.resize(rows, columns)
        self.child.setwinsize(rows, columns)

    def wait_exit(self, timeout=TIMEOUT):
        """Waits for the process to end; returns (exit status, signal)."""
        deadline = time.monotonic() + timeout
        while not self.ended and time.monotonic() < deadline:
            self._read(0.1)
        while self.child.isalive() and time.monotonic() < deadline:
            time.sleep(0.05)
        if self.child.isalive():
            self.child.terminate(force=True)
            raise AssertionError("the program did not end; screen:\n" + self.dump())
        self.child.close()
        return self.child.exitstatus, self.child.signalstatus

    def close(self):
        if self.child.isalive():
            self.child.terminate(force=True)
        self.child.close(force=True)

    def child_pid(self, name):
        """The pid of the process `name` started by the spawned one (the
        program under a shell)."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            for entry in os.listdir("/proc"):
                if not entry.isdigit():
                    continue
                try:
                    with open("/proc/%s/stat" % entry) as f:
                        stat = f.read()
                except OSError:
                    continue
                match = re.match(r"\d+ \((.*)\) \S (\d+)", stat)
                if match and match.group(1) == name and int(match.group(2)) == self.child.pid:
                    return int(entry)
            time.sleep(0.05)
        raise AssertionError("no process %s under the shell" % name)


def process_state(pid):
    """The one-letter state of a process (R, S, T, Z ...)."""
    with open("/proc/%d/stat" % pid) as f:
        return re.match(r"\d+ \(.*\) (\S)", f.read()).group(1)


def wait_for_state(pid, states, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process_state(pid) in states:
            return
        time.sleep(0.02)
    raise AssertionError("process %d never reached state %s" % (pid, states))


# Under sh -c, "$0" is the program. The modes are noted before and after it
# inside the pseudo-terminal, and its exit status (128 + n after signal n).
SHELL_SCRIPT = 'ulimit -c 0; stty -g > before; "$0"; echo $? > status; stty -g > after'


def shell_around_program(workdir, columns=80, rows=25):
    """The program under a shell that notes the terminal modes around it."""
    return Terminal("/bin/sh", ["-c", SHELL_SCRIPT, BINARY], columns=columns, rows=rows,
                    cwd=workdir.path)


def wait_for_menu(term):
    term.wait_for(lambda: term.row(1).startswith(TITLE) and MENU_PROMPT.rstrip() in term.text(),
                  "the main menu")


def wait_for_title_page(term):
    term.wait_for(lambda: term.row(25).startswith(KEY_PROMPT) and TITLE not in term.row(1),
                  "the title page")


def pass_title_page(term):
    """From the start: the title page, a key, the main menu."""
    wait_for_title_page(term)
    term.type(" ")
    wait_for_menu(term)


def leave_program(term):
    """V at the main menu, the title page once more, a key: the program
    ends. Returns its exit status."""
    term.type("v")
    wait_for_title_page(term)
    term.type(" ")
    status, _ = term.wait_exit()
    return status
