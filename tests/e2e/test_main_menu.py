"""The title page, the main menu and its page keys, the control keys that
must stay keys, and leaving with V, in a real pseudo-terminal."""

import unittest

import e2e_support as e2e


class MainMenu(unittest.TestCase):
    def setUp(self):
        self.work = e2e.WorkDir()
        self.term = e2e.shell_around_program(self.work)
        self.addCleanup(self.work.cleanup)
        self.addCleanup(self.term.close)

    def to_menu(self):
        e2e.pass_title_page(self.term)

    def leave(self):
        self.assertEqual(e2e.leave_program(self.term), 0)
        self.assertEqual(self.work.read("status"), "0")
        self.assertEqual(self.work.read("after"), self.work.read("before"),
                         "terminal modes not restored")

    def test_title_page_then_menu_then_leave(self):
        self.to_menu()
        self.assertTrue(self.term.row(1).startswith(e2e.TITLE), self.term.row(1))
        self.assertTrue(self.term.row(1).endswith("direkt"), self.term.row(1))
        self.leave()

    def test_page_keys_show_a_page_and_return_to_the_menu(self):
        self.to_menu()
        pages = {}
        for key in ("h", e2e.F1, "u", "c"):
            self.term.type(key)
            self.term.wait_for(
                lambda: self.term.row(25).startswith(e2e.KEY_PROMPT)
                and e2e.MENU_PROMPT.rstrip() not in self.term.text(),
                "a page for %r" % key)
            pages[key] = self.term.text()
            self.term.type(" ")
            e2e.wait_for_menu(self.term)
        self.assertEqual(pages[e2e.F1], pages["h"], "F1 must show what H shows")
        self.assertNotEqual(pages["u"], pages["h"])
        self.leave()

    def test_control_keys_only_beep(self):
        self.to_menu()
        before = self.term.bells()
        # Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z, Ctrl+\, Ctrl+V, Ctrl+O: no signal,
        # no flow control, no line-editing escape.
        keys = ("\x03", "\x13", "\x11", "\x1a", "\x1c", "\x16", "\x0f")
        for key in keys:
            self.term.type(key)
        self.term.wait_for(lambda: self.term.bells() >= before + len(keys), "a beep for each")
        e2e.wait_for_menu(self.term)
        self.assertTrue(self.term.child.isalive())
        # Output still flows after Ctrl+S: the menu answers the next key.
        self.term.type("u")
        self.term.wait_for(lambda: self.term.row(25).startswith(e2e.KEY_PROMPT), "page B")
        self.term.type(" ")
        e2e.wait_for_menu(self.term)
        self.leave()

    def test_esc_at_the_menu_leaves_like_v(self):
        self.to_menu()
        self.term.type_esc()
        e2e.wait_for_title_page(self.term)
        self.term.type("x")
        status, _ = self.term.wait_exit()
        self.assertEqual(status, 0)
        self.assertEqual(self.work.read("after"), self.work.read("before"))


class LargerTerminal(unittest.TestCase):
    def test_frame_stands_at_the_top_left(self):
        work = e2e.WorkDir()
        self.addCleanup(work.cleanup)
        term = e2e.Terminal(e2e.BINARY, columns=100, rows=30, cwd=work.path)
        self.addCleanup(term.close)
        e2e.pass_title_page(term)
        self.assertTrue(term.row(1).startswith(e2e.TITLE))
        for n in range(1, 31):
            self.assertEqual(term.screen.display[n - 1][80:].strip(), "", "right of row %d" % n)
        for n in range(26, 31):
            self.assertEqual(term.row(n), "", "row %d below the frame" % n)
        self.assertEqual(e2e.leave_program(term), 0)


if __name__ == "__main__":
    e2e.main()
