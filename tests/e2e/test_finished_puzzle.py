"""The finished puzzle in a real terminal: ^F writes NAME.KXF, and with
QUIBLOX_PRN naming a file the same bytes reach that file when PRN is
chosen; a printer command that fails gives "Schreibfehler!" and the
editor goes on."""

import os

import e2e_support as e2e
from editor_e2e import EditorCase, ctrl

READY = "Drucker bereit machen, dann Taste drücken."


class FinishedPuzzle(EditorCase):
    printer = None  # QUIBLOX_PRN for the run, or None

    def setUp(self):
        self.work = e2e.WorkDir()
        self.addCleanup(self.work.cleanup)
        with open(self.work.file("RAETSEL.KXL"), "wb") as f:
            f.write(b"#HAUS\r\n#\r\n#OTTO\r\n")
        with open(self.work.file("RAETSEL.KXD"), "wb") as f:
            f.write("Waagrecht\r\nHAUS=Gebäude\r\nOTTO=Name\r\nSenkrecht\r\nH=Buch|stabe\r\n"
                    .encode("cp437"))
        env = {}
        if self.printer is not None:
            env["QUIBLOX_PRN"] = self.printer.replace("WORK", self.work.path)
        self.term = e2e.Terminal(e2e.BINARY, cwd=self.work.path, env=env)
        self.addCleanup(self.term.close)
        e2e.wait_for_title_page(self.term)
        self.term.type(" ")
        e2e.wait_for_menu(self.term)
        self.term.type("e")
        self.wait_for_panel("Zeile/Kol.:  1/ 1")
        self.term.type(ctrl("l"))
        self.wait_for_message("Dateiname:")
        self.term.type("raetsel\r")
        self.wait_for_message("Rätsel am Bildschirm lösen (J/N) ?")
        self.term.type("n")
        self.wait_for_panel("RAETSEL", line=6)

    def message(self):
        return self.term.row(13)[2:57].rstrip()

    def wait_for_message(self, text):
        self.term.wait_for(lambda: self.message() == text, "the message %r" % text)

    def wait_box_gone(self):
        self.term.wait_for(lambda: self.term.row(13)[:1] != "║", "the message box gone")

    def finished(self, mode, name):
        self.term.type(ctrl("f"))
        self.wait_for_message("Ausgabe: I=Koordinaten, S=Schwedenrätsel, Z=Zahlen ?")
        self.term.type(mode)
        self.wait_for_message("Dateiname:")
        self.term.type(name + "\r")

    def read_bytes(self, name):
        with open(self.work.file(name), "rb") as f:
            return f.read()


class PrinterIsAFile(FinishedPuzzle):
    printer = "WORK/paper"

    def test_prn_gets_the_bytes_of_the_kxf_file(self):
        open(self.work.file("paper"), "wb").close()
        self.finished("Z", "raetsel")
        self.wait_box_gone()
        kxf = self.read_bytes("RAETSEL.KXF")
        self.assertTrue(kxf.startswith(b"\x11\x1b3\x1e"), kxf[:20])
        self.assertIn("1 Gebäude; 2 Name.".encode("cp437"), kxf)
        self.assertIn("1 Buchstabe.".encode("cp437"), kxf)
        self.assertTrue(kxf.endswith(b"\x11\x0c"))

        self.finished("Z", "prn")
        self.wait_for_message(READY)
        self.term.type(" ")
        self.wait_box_gone()
        # The printer's title is the puzzle's name, the file's its own; all
        # after the title line is the same.
        paper = self.read_bytes("paper")
        kxf_title, kxf_rest = kxf.split(b"\r\n", 1)
        paper_title, paper_rest = paper.split(b"\r\n", 1)
        self.assertEqual(paper_rest, kxf_rest)
        self.assertEqual(paper_title[:-len("RAETSEL.KXL")], kxf_title[:-len("RAETSEL.KXF")])
        self.assertTrue(paper_title.endswith(b"RAETSEL.KXD") or paper_title.endswith(b"RAETSEL.KXL"))
        self.assertFalse(os.path.exists(self.work.file("PRN.KXF")))


class PrinterCommandFails(FinishedPuzzle):
    printer = "|echo kaputt; echo kaputt >&2; exit 1"

    def test_write_error_and_the_editor_goes_on(self):
        self.finished("S", "prn")
        self.wait_for_message(READY)
        self.term.type(" ")
        self.wait_for_message("Schreibfehler!")
        self.assertNotIn("kaputt", self.term.text())
        self.term.type(" ")
        self.wait_box_gone()
        self.finished("I", "weiter")
        self.wait_box_gone()
        self.assertIn(b" 1 Geb\x84ude - (1)", self.read_bytes("WEITER.KXF"))
        self.assert_editor_screen()


if __name__ == "__main__":
    e2e.main()
