"""The printer settings of main-menu D in a real terminal: A lists every
setting as its file line, F edits the printer's name and the twenty control
strings in turn ("=" keeps a value, Enter alone empties it), S writes
QUIBLOX.CFG, D goes back to the defaults without touching the file, F1 and
other keys beep; and what S saved is in effect at the next start."""

import unittest

import e2e_support as e2e
from editor_e2e import ctrl

MENU_TITLE = "Druckereinstellungen"
CONTROL_KEYS = ("INIT", "END", "10CPI", "12CPI", "20CPI", "LF", "NEG_LF", "HALF_LF",
                "NEG_HALF_LF", "QUARTER_LF", "NEG_QUARTER_LF", "BS", "FF", "EMPTYZR", "RIGHT",
                "DOWNRIGHT", "UPRIGHT", "RIGHTDOWN", "DOWN", "LEFTDOWN")
DEFAULT_LINES = [
    "SCREEN: DIREKT",
    "OPTIONS: 41N",
    "PRINTER: DL2400",
    "INIT: 17,27,51,30,27,37,48,48,27,80,27,54",
    "END: 17",
    "10CPI: 18,27,31,13",
    "12CPI: 18,27,31,11",
    "20CPI: 27,15,27,31,12",
    "LF: 10",
    "NEG_LF: 27,10",
    "HALF_LF: 27,74,15",
    "NEG_HALF_LF: 27,106,15",
    "QUARTER_LF: 27,74,8",
    "NEG_QUARTER_LF: 27,106,8",
    "BS: 8",
    "FF: 12",
    "EMPTYZR: 219,219,219,219,219,8,8,8,8,8,10,219,219,219,219,219,27,10",
    "RIGHT: 27,74,15,196,27,106,15,32,32,32",
    "DOWNRIGHT: 27,106,15,179,8,10,192,32,32,32,27,106,15",
    "UPRIGHT: 27,74,15,218,8,10,179,32,32,32,27,106,15,27,10",
    "RIGHTDOWN: 27,106,15,196,191,27,74,15,32,32",
    "DOWN: 27,10,32,179,32,32,10",
    "LEFTDOWN: 32,32,27,106,15,218,196,27,74,15",
]


def question(key):
    return 'Daten für %s ("=" übernimmt alte Daten):' % key


class PrinterSettings(unittest.TestCase):
    def setUp(self):
        self.work = e2e.WorkDir()
        self.addCleanup(self.work.cleanup)
        self.start()

    def start(self):
        self.term = e2e.Terminal(e2e.BINARY, cwd=self.work.path)
        self.addCleanup(self.term.close)
        e2e.pass_title_page(self.term)

    def wait_for_settings_menu(self):
        self.term.wait_for(lambda: self.term.row(1) == MENU_TITLE
                           and e2e.MENU_PROMPT.rstrip() in self.term.text(),
                           "the printer settings menu")

    def listing(self):
        """A: the lines shown, then the key that ends the wait."""
        self.term.type("a")
        self.term.wait_for(lambda: self.term.row(25) == e2e.KEY_PROMPT.rstrip(), "the list")
        lines = [self.term.row(n) for n in range(1, 24)]
        self.term.type(" ")
        self.wait_for_settings_menu()
        return lines

    def answer(self, key, old, typed):
        """One setting of F: its question and old value, then the answer."""
        self.term.wait_for(lambda: question(key) in self.term.text(), "the question for " + key)
        rows = [self.term.row(n) for n in range(1, 26)]
        at = rows.index(question(key))
        self.assertEqual(rows[at + 1], "alt: " + old, key)
        self.assertEqual(rows[at + 2], "neu:", key)
        self.term.type(typed + "\r")

    def config_lines(self):
        with open(self.work.file("QUIBLOX.CFG"), "rb") as f:
            data = f.read()
        self.assertTrue(data.endswith(b"\r\n"))
        return data.decode("cp437").split("\r\n")[:-1]

    def test_list_edit_save_and_reset(self):
        self.term.type("d")
        self.wait_for_settings_menu()
        bells = self.term.bells()
        self.term.type(e2e.F1 + "q")
        self.term.wait_for(lambda: self.term.bells() == bells + 2, "F1 and Q beep")
        self.wait_for_settings_menu()
        self.assertEqual(self.listing(), DEFAULT_LINES)

        # F: a new name, INIT kept, END emptied, 10CPI with blanks between
        # its numbers, the rest kept.
        self.term.type("f")
        self.answer("PRINTER", "DL2400", "Nadel 24")
        self.answer("INIT", "17,27,51,30,27,37,48,48,27,80,27,54", "=")
        self.answer("END", "17", "")
        self.answer("10CPI", "18,27,31,13", "1 2  3")
        for key, line in zip(CONTROL_KEYS[3:], DEFAULT_LINES[6:]):
            self.answer(key, line.split(": ", 1)[1], "=")
        self.term.wait_for(lambda: self.term.row(25) == e2e.KEY_PROMPT.rstrip(), "the wait")
        self.term.type(" ")
        self.wait_for_settings_menu()
        changed = list(DEFAULT_LINES)
        changed[2] = "PRINTER: Nadel 24"
        changed[4] = "END: "
        changed[5] = "10CPI: 1,2,3"
        self.assertEqual([line.rstrip() for line in self.listing()],
                         [line.rstrip() for line in changed])

        self.term.type("s")
        self.wait_for_settings_menu()
        self.assertEqual(self.config_lines(), changed)

        # D: the defaults in effect, the file as saved.
        self.term.type("d")
        self.wait_for_settings_menu()
        self.assertEqual(self.listing(), DEFAULT_LINES)
        self.assertEqual(self.config_lines(), changed)
        self.term.type("v")
        e2e.wait_for_menu(self.term)

    def test_saved_empty_control_strings_give_plain_text_after_a_restart(self):
        self.term.type("d")
        self.wait_for_settings_menu()
        self.term.type("f" + "=\r" + "\r" * len(CONTROL_KEYS))
        self.term.wait_for(lambda: self.term.row(25) == e2e.KEY_PROMPT.rstrip(), "the wait")
        self.term.type(" ")
        self.wait_for_settings_menu()
        self.term.type("s")
        self.wait_for_settings_menu()
        self.term.type("v")
        e2e.wait_for_menu(self.term)
        self.assertEqual(e2e.leave_program(self.term), 0)

        self.start()
        self.term.type("e")
        self.term.wait_for(lambda: self.term.row(1)[62:] == "Zeile/Kol.:  1/ 1", "the editor")
        self.term.type("#ab")
        self.term.type(ctrl("f"))
        self.term.wait_for_text("Ausgabe: I=Koordinaten")
        self.term.type("z")
        self.term.wait_for_text("Dateiname:")
        self.term.type("plain\r")
        self.term.wait_for(lambda: self.term.row(13)[:1] != "║", "the run over")
        with open(self.work.file("PLAIN.KXF"), "rb") as f:
            data = f.read()
        lines = data.decode("cp437").split("\r\n")
        self.assertEqual(lines[:7], [
            "PLAIN.KXF", "", "┌─────┬─────┬─────┐", "│     │     │     │",
            "│     │     │     │", "└─────┴─────┴─────┘", ""])
        self.assertTrue(all(b >= 32 for b in data.replace(b"\r\n", b"")), data)


if __name__ == "__main__":
    e2e.main()
