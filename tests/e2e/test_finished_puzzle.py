"""The finished puzzle in a real terminal: a puzzle typed in the editor
goes out by ^F as NAME.KXF in each layout, framed by the printer's init
and end strings, and quiblox-print draws each file to a PDF holding its
title, numbers and clues and to a PNG with dark blocked cells and empty
letter cells; with QUIBLOX_PRN naming a file the same bytes reach that
file when PRN is chosen; a printer command that fails gives
"Schreibfehler!" and the editor goes on."""

import json
import os
import subprocess
import sys

import e2e_support as e2e
from editor_e2e import DOWN, RIGHT, EditorCase, ctrl

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "print"))
import ipuz_rules  # noqa: E402
import png_pixels  # noqa: E402

READY = "Drucker bereit machen, dann Taste drücken."
HOME = "\x1b[H"
LAYOUT_QUESTION = "Ausgabe: I=Koordinaten, S=Schwedenrätsel, Z=Zahlen ?"

# The default control strings the files start and end with.
INIT = bytes([17, 27, 51, 30, 27, 37, 48, 48, 27, 80, 27, 54])
PITCH10 = bytes([18, 27, 31, 13])
PITCH12 = bytes([18, 27, 31, 11])
END = bytes([17])
FORM_FEED = bytes([12])


class FinishedRuns:
    """^F typed into the editor, and its message box read back."""

    def message(self):
        return self.term.row(13)[2:57].rstrip()

    def wait_for_message(self, text):
        self.term.wait_for(lambda: self.message() == text, "the message %r" % text)

    def wait_box_gone(self):
        self.term.wait_for(lambda: self.term.row(13)[:1] != "║", "the message box gone")

    def finished(self, mode, name):
        self.term.type(ctrl("f"))
        self.wait_for_message(LAYOUT_QUESTION)
        self.term.type(mode)
        self.wait_for_message("Dateiname:")
        self.term.type(name + "\r")

    def read_bytes(self, name):
        with open(self.work.file(name), "rb") as f:
            return f.read()


class FinishedPuzzle(FinishedRuns, EditorCase):
    printer = None  # QUIBLOX_PRN for the run, or None

    def prepare_work(self):
        with open(self.work.file("RAETSEL.KXL"), "wb") as f:
            f.write(b"#HAUS\r\n#\r\n#OTTO\r\n")
        with open(self.work.file("RAETSEL.KXD"), "wb") as f:
            f.write("Waagrecht\r\nHAUS=Gebäude\r\nOTTO=Name\r\nSenkrecht\r\nH=Buch|stabe\r\n"
                    .encode("cp437"))

    def start_program(self):
        env = {}
        if self.printer is not None:
            env["QUIBLOX_PRN"] = self.printer.replace("WORK", self.work.path)
        return e2e.Terminal(e2e.BINARY, cwd=self.work.path, env=env)

    def setUp(self):
        super().setUp()
        self.term.type(ctrl("l"))
        self.wait_for_message("Dateiname:")
        self.term.type("raetsel\r")
        self.wait_for_message("Rätsel am Bildschirm lösen (J/N) ?")
        self.term.type("n")
        self.wait_for_panel("RAETSEL", line=6)


class MadeInTheEditor(FinishedRuns, EditorCase):
    """A puzzle typed into the editor, with clues entered by ^E:

        ####
        #HUT      across: HUT Mütze, SEE Gewässer
        #A#O      down:   HAS Langohr, TOE Zeh
        #SEE
    """

    CLUES = ["Mütze", "Gewässer", "Langohr", "Zeh"]
    # PNG at 72 dots per inch: a print line 12 points, a column 6 points at
    # 12 cpi; the sheet's margin 36. Mode Z: title, empty line, top border,
    # then three lines a row; cell c's five columns start at column
    # 1 + 6 (c - 1).
    MARGIN, LINE, COLUMN = 36, 12, 6

    def setUp(self):
        super().setUp()
        self.term.type("####\r#hut\r#a#o\r#see" + HOME + DOWN + RIGHT)
        self.wait_for_panel("Zeile/Kol.:  2/ 2")
        self.clue("HUT", "Mütze", ask="w")
        self.clue("HAS", "Langohr", ask="s")
        self.term.type(RIGHT * 2)
        self.wait_for_panel("Zeile/Kol.:  2/ 4")
        self.clue("TOE", "Zeh")
        self.term.type(HOME + DOWN * 3 + RIGHT)
        self.wait_for_panel("Zeile/Kol.:  4/ 2")
        self.clue("SEE", "Gewässer")
        self.renderer = os.path.join(os.path.dirname(e2e.BINARY), "quiblox-print")

    def clue(self, word, text, ask=None):
        self.term.type(ctrl("e"))
        if ask:
            self.wait_for_message("Senkrecht oder Waagrecht ?")
            self.term.type(ask)
        self.wait_for_message(word + " =")
        self.term.type(text + "\r")
        self.wait_box_gone()

    def write_all_layouts(self):
        files = {}
        for mode in "ISZ":
            self.finished(mode.lower(), "fertig" + mode)
            self.wait_box_gone()
            files[mode] = self.read_bytes("FERTIG%s.KXF" % mode)
        return files

    def render(self, mode, suffix, *options):
        output = self.work.file("fertig%s.%s" % (mode, suffix))
        result = subprocess.run([self.renderer, self.work.file("FERTIG%s.KXF" % mode), "-o", output,
                                 *options], capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"", "every figure moves as the layout expects")
        return output

    def pdf_text(self, mode):
        pdf = self.render(mode, "pdf")
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                              check=True).stdout.decode()
        return " ".join(text.split())

    def test_each_layout_is_framed_by_init_and_end_and_holds_no_solution(self):
        files = self.write_all_layouts()
        for mode, pitch in (("I", PITCH12), ("S", PITCH10), ("Z", PITCH12)):
            data = files[mode]
            self.assertTrue(data.startswith(INIT + pitch + b"FERTIG" + mode.encode() + b".KXF\r\n\r\n"),
                            (mode, data[:40]))
            self.assertTrue(data.endswith(END + FORM_FEED), (mode, data[-10:]))
            for word in (b"HUT", b"SEE", b"HAS", b"TOE"):
                self.assertNotIn(word, data, mode)
        self.assertIn(" 2 Mütze - (1)".encode("cp437"), files["I"])
        self.assertIn(" B Langohr - (1)".encode("cp437"), files["I"])
        self.assertIn("1 Mütze; 3 Gewässer.".encode("cp437"), files["Z"])
        self.assertIn("1 Langohr; 2 Zeh.".encode("cp437"), files["Z"])

    def test_rendered_pdf_holds_title_numbers_and_clues(self):
        self.write_all_layouts()
        expected = {
            "I": ["FERTIGI.KXF", "Waagrecht:", "Senkrecht:", "2 Mütze - (1)",
                  "4 Gewässer - (1)", "B Langohr - (1)", "D Zeh - (1)"],
            "S": ["FERTIGS.KXF"] + self.CLUES,
            "Z": ["FERTIGZ.KXF", "Waagrecht:", "Senkrecht:", "1 Mütze; 3 Gewässer.",
                  "1 Langohr; 2 Zeh."],
        }
        for mode, texts in expected.items():
            text = self.pdf_text(mode)
            for piece in texts:
                self.assertIn(piece, text, mode)
            for word in ("HUT", "SEE", "HAS", "TOE"):
                self.assertNotIn(word, text, mode)
        grid = self.pdf_text("Z").split("Waagrecht:")[0].replace("FERTIGZ.KXF", "")
        self.assertEqual(sorted(grid.split()), ["1", "2", "3"], "only the cell numbers")

    def cell_box(self, row, column):
        left = self.MARGIN + (1 + 6 * (column - 1)) * self.COLUMN
        top = self.MARGIN + (3 + 3 * (row - 1)) * self.LINE
        return left, top, left + 5 * self.COLUMN, top + 2 * self.LINE

    @staticmethod
    def darkness(rows, box, inset=2):
        left, top, right, bottom = box
        values = [sum(rows[y][x]) / 3 for y in range(top + inset, bottom - inset)
                  for x in range(left + inset, right - inset)]
        return sum(1 for v in values if v < 100) / len(values)

    def test_rendered_png_has_dark_blocks_and_empty_letter_cells(self):
        self.write_all_layouts()
        with open(self.render("Z", "png", "--dpi", "72"), "rb") as f:
            _, _, rows = png_pixels.read_png(f.read())
        grid = ["####", "#HUT", "#A#O", "#SEE"]
        for r, line in enumerate(grid, 1):
            for c, cell in enumerate(line, 1):
                left, top, right, bottom = self.cell_box(r, c)
                if cell == "#":
                    self.assertGreater(self.darkness(rows, (left, top, right, bottom)), 0.95,
                                       (r, c))
                else:
                    # Below the raised number: nothing, above all no letter.
                    lower = (left, top + self.LINE, right, bottom)
                    self.assertEqual(self.darkness(rows, lower), 0, (r, c))

    def test_saved_puzzle_exports_as_ipuz_in_both_kinds(self):
        self.term.type(ctrl("s"))
        self.wait_for_message("Dateiname:")
        self.term.type("fertig\r")
        self.wait_for_message("Lösung verschlüsseln (J/N) ?")
        self.term.type("n")
        self.wait_box_gone()
        docs = {}
        for layout in "ZS":
            output = self.work.file("fertig%s.ipuz" % layout)
            result = subprocess.run([self.renderer, "--ipuz", self.work.file("FERTIG.KXL"), "-o",
                                     output, "--layout", layout], capture_output=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            with open(output, encoding="utf-8") as f:
                docs[layout] = json.load(f)
            ipuz_rules.validate(docs[layout])
        numbered, arrows = docs["Z"], docs["S"]
        self.assertEqual(numbered["kind"], [ipuz_rules.CROSSWORD])
        self.assertEqual(numbered["dimensions"], {"width": 4, "height": 4})
        self.assertEqual(numbered["puzzle"], [["#", "#", "#", "#"], ["#", 1, 0, 2],
                                              ["#", 0, "#", 0], ["#", 3, 0, 0]])
        self.assertEqual(numbered["solution"][3], ["#", "S", "E", "E"])
        self.assertEqual(numbered["clues"], {"Across": [[1, "Mütze"], [3, "Gewässer"]],
                                             "Down": [[1, "Langohr"], [2, "Zeh"]]})
        self.assertEqual(arrows["kind"], [ipuz_rules.CROSSWORD, ipuz_rules.ARROWWORD])
        places = {clue["clue"]: clue["location"]
                  for clues in arrows["clues"].values() for clue in clues}
        # [column, row] from 0: each clue in the blocked cell before its word.
        self.assertEqual(places, {"Mütze": [0, 1], "Gewässer": [0, 3], "Langohr": [1, 0],
                                  "Zeh": [3, 0]})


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
        # The printer's title is the editor's file name, which after a load
        # names the definitions file; the file's title is its own name. All
        # after the title line is the same.
        paper = self.read_bytes("paper")
        kxf_title, kxf_rest = kxf.split(b"\r\n", 1)
        paper_title, paper_rest = paper.split(b"\r\n", 1)
        self.assertEqual(paper_rest, kxf_rest)
        self.assertTrue(kxf_title.endswith(b"RAETSEL.KXF"), kxf_title)
        self.assertEqual(paper_title, kxf_title.replace(b"RAETSEL.KXF", b"RAETSEL.KXD"))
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


class PrintedOnTheDefaultQueue(FinishedPuzzle):
    """Without QUIBLOX_PRN, PRN draws the puzzle itself as A4 pages with
    quiblox-print (beside quiblox) and queues the PDF with lp, fitted to
    the queue's paper; lp here is a stand-in that keeps what it is given."""

    def start_program(self):
        bin_dir = self.work.file("bin")
        os.makedirs(bin_dir, exist_ok=True)
        with open(os.path.join(bin_dir, "lp"), "w") as f:
            f.write('#!/bin/sh\necho "$@" > "%s"\nfor f; do :; done\ncp "$f" "%s"\n'
                    % (self.work.file("lp-arguments"), self.work.file("queued.pdf")))
        os.chmod(os.path.join(bin_dir, "lp"), 0o755)
        return e2e.Terminal(e2e.BINARY, cwd=self.work.path,
                            env={"PATH": bin_dir + ":" + os.environ.get("PATH", "")})

    def test_pages_of_the_puzzle_reach_the_queue(self):
        if "QUIBLOX_PRN" in os.environ:
            self.skipTest("QUIBLOX_PRN is set for the tests")
        self.finished("Z", "prn")
        self.wait_for_message(READY)
        self.term.type(" ")
        self.wait_box_gone()
        self.assertFalse(os.path.exists(self.work.file("PRN.KXF")))
        with open(self.work.file("lp-arguments")) as f:
            self.assertTrue(f.read().startswith("-o fit-to-page "))
        pdf = self.work.file("queued.pdf")
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
        self.assertIn("(A4)", info)
        text = " ".join(subprocess.run(["pdftotext", pdf, "-"], capture_output=True,
                                       check=True).stdout.decode().split())
        for piece in ("RAETSEL", "Waagrecht", "1 Gebäude", "2 Name", "Senkrecht", "1 Buchstabe"):
            self.assertIn(piece, text)
        for word in ("HAUS", "OTTO", ".KX"):
            self.assertNotIn(word, text)


if __name__ == "__main__":
    e2e.main()
