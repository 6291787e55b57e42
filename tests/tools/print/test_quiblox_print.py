"""quiblox-print as a user runs it: finished-puzzle streams drawn to PDF
(its text read back with pdftotext) and PNG (its pixels read back), and
puzzles written as ipuz checked against the format's rules.

Run: python3 test_quiblox_print.py QUIBLOX_PRINT [Class.test_name]"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ipuz_rules  # noqa: E402
import png_pixels  # noqa: E402
import streams  # noqa: E402

PROGRAM = None

# A 2 x 3 numbered puzzle: row 1 "..#", row 2 ".#.".
Z_CELLS = ["..#", ".#."]
Z_NUMBERS = {(1, 1): 1, (1, 2): 2, (2, 3): 3}
Z_ACROSS = [(1, b"Fahrzeug")]
Z_DOWN = [(1, b"Sch\x84del"), (2, b"Zeitraum")]  # CP437 a-umlaut


class Workspace(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quiblox-print-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def run_print(self, *args, stdin=None):
        return subprocess.run([PROGRAM, *args], input=stdin, capture_output=True, timeout=60)


class PdfText(Workspace):
    def pdf_text(self, stream, name):
        kxf = self.write(name + ".KXF", stream)
        result = self.run_print(kxf, "-o", self.path(name + ".pdf"))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"", "no figure may break its movement")
        text = subprocess.run(["pdftotext", "-layout", self.path(name + ".pdf"), "-"],
                              capture_output=True, check=True).stdout.decode()
        return text

    def test_numbered_layout_holds_title_numbers_and_clues(self):
        stream = streams.numbered(b"RAETSEL1.KXF", Z_CELLS, Z_NUMBERS, Z_ACROSS, Z_DOWN)
        text = self.pdf_text(stream, "RAETSEL1")
        for expected in ("RAETSEL1.KXF", "Waagrecht:", "Senkrecht:", "1 Fahrzeug.",
                         "1 Schädel; 2 Zeitraum."):
            self.assertIn(expected, text)
        # The raised cell numbers are on the page too.
        grid_part = text.split("Waagrecht:")[0]
        for number in ("1", "2", "3"):
            self.assertIn(number, grid_part.replace("RAETSEL1.KXF", ""))

    def test_clues_in_grid_keep_their_clue_text(self):
        text = self.pdf_text(streams.clues_in_grid(b"PFEILE.KXF"), "PFEILE")
        for expected in ("PFEILE.KXF", "Haupt-", "stadt"):
            self.assertIn(expected, text)

    def test_standard_input_and_output(self):
        stream = streams.numbered(b"STDIN", Z_CELLS, Z_NUMBERS, Z_ACROSS, Z_DOWN)
        result = self.run_print("-", "-o", "-", "--format", "pdf", stdin=stream)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertTrue(result.stdout.startswith(b"%PDF-"))


class PngPixels(Workspace):
    # At 72 dots per inch a pixel is a point: the sheet's margin is 36,
    # a print line 12 high, a column at 12 cpi 6 wide. The grid's lines:
    # title 0, blank 1, top border 2, row 1 on lines 3-4, border 5, row 2
    # on lines 6-7. Cell c's five columns start at column 1 + 6 (c - 1).
    MARGIN, LINE, COLUMN = 36, 12, 6

    def cell_box(self, row, column):
        left = self.MARGIN + (1 + 6 * (column - 1)) * self.COLUMN
        top = self.MARGIN + (3 + 3 * (row - 1)) * self.LINE
        return left, top, left + 5 * self.COLUMN, top + 2 * self.LINE

    def darkness(self, rows, box, inset):
        left, top, right, bottom = box
        values = [sum(rows[y][x]) / 3 for y in range(top + inset, bottom - inset)
                  for x in range(left + inset, right - inset)]
        return sum(1 for v in values if v < 100) / len(values)

    def test_blocked_cells_are_dark_and_letter_cells_empty(self):
        stream = streams.numbered(b"PIXEL", Z_CELLS, Z_NUMBERS, Z_ACROSS, Z_DOWN)
        kxf = self.write("PIXEL.KXF", stream)
        result = self.run_print(kxf, "-o", self.path("pixel.png"), "--dpi", "72")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(self.path("pixel.png"), "rb") as f:
            width, height, rows = png_pixels.read_png(f.read())
        self.assertGreaterEqual((width, height), (612, 792))
        cases = [  # (row, column, blocked)
            (1, 3, True), (2, 2, True), (1, 1, False), (1, 2, False), (2, 1, False), (2, 3, False)]
        for row, column, blocked in cases:
            box = self.cell_box(row, column)
            if blocked:
                self.assertGreater(self.darkness(rows, box, 2), 0.95, (row, column))
            else:
                # The lower half of a letter cell: below the raised number,
                # inside the cell's borders: no letter of the solution.
                left, top, right, bottom = box
                lower = (left, top + self.LINE, right, bottom)
                self.assertEqual(self.darkness(rows, lower, 2), 0, (row, column))


class CommandLine(Workspace):
    def test_failures_and_usage(self):
        kxf = self.write("OK.KXF", b"text\r\n")
        cases = [  # (arguments, exit code, words in the message)
            ([], 2, "name one input file"),
            ([kxf], 2, "-o"),
            ([kxf, "-o", self.path("out.txt")], 2, ".pdf, .png or .svg"),
            ([kxf, "-o", self.path("out.pdf"), "--bogus"], 2, "unknown option"),
            ([self.path("missing.KXF"), "-o", self.path("out.pdf")], 1, "cannot be read"),
            ([kxf, "-o", self.path("no/such/dir/out.pdf")], 1, "cannot be written"),
            ([kxf, "-o", self.path("out.pdf"), "--config", self.path("NONE.CFG")], 1,
             "no such settings file"),
        ]
        for arguments, code, words in cases:
            result = self.run_print(*arguments)
            self.assertEqual(result.returncode, code, (arguments, result.stderr))
            self.assertIn(words, result.stderr.decode(), arguments)
        self.assertFalse(os.path.exists(self.path("out.pdf")))

    def test_a_failed_run_keeps_the_old_output(self):
        old = self.write("keep.svg", b"old drawing")
        result = self.run_print(self.path("missing.KXF"), "-o", old)
        self.assertEqual(result.returncode, 1)
        with open(old, "rb") as f:
            self.assertEqual(f.read(), b"old drawing")
        self.assertEqual(sorted(os.listdir(self.dir)), ["keep.svg"], "no temporary file left")

    def test_settings_file_decides_the_control_strings(self):
        # Form feed moved to byte 7: the 12 of the stream is text, 7 makes
        # a second page.
        cfg = self.write("QUIBLOX.CFG", b"FF:7\r\n")
        kxf = self.write("TWO.KXF", b"one\x07two\x0c\r\n")
        result = self.run_print(kxf, "-o", self.path("two.pdf"), "--config", cfg)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        pages = subprocess.run(["pdfinfo", self.path("two.pdf")], capture_output=True,
                               check=True).stdout.decode()
        self.assertIn("Pages:           2", pages)

    def test_broken_figure_is_reported(self):
        cfg = self.write("QUIBLOX.CFG", b"RIGHT:27,74,15,196,32,32,32\r\n")
        kxf = self.write("BAD.KXF", bytes([27, 74, 15, 196, 32, 32, 32]) + b"x")
        result = self.run_print(kxf, "-o", self.path("bad.svg"), "--config", cfg)
        self.assertEqual(result.returncode, 0)
        self.assertIn("RIGHT moves the head 24/60 inch across, 2/4 line down", result.stderr.decode())


# A 3 x 4 puzzle:  HUT#  /  A#OB  /  SEE#
GRID = b"HUT#\r\nA#OB\r\nSEE#\r\n"
DEFINITIONS = (b"Waagrecht\r\nHUT=Kopfbedeckung\r\nOB=Fluss in Sibirien & <Asien>\r\n"
               b"SEE=Gew\x84sser \"gro\xe1\"\r\nSenkrecht\r\nHAS=Hase|tier\r\nTOE=Zeh (engl.)\r\n")


class Ipuz(Workspace):
    def export(self, *extra):
        self.write("PUZZLE.KXL", GRID)
        self.write("PUZZLE.KXD", DEFINITIONS)
        result = self.run_print("--ipuz", self.path("PUZZLE.KXL"), "-o", self.path("p.ipuz"), *extra)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(self.path("p.ipuz"), encoding="utf-8") as f:
            doc = json.load(f)
        ipuz_rules.validate(doc)
        return doc, result.stderr.decode()

    def test_numbered_crossword(self):
        doc, _ = self.export()
        self.assertEqual(doc["kind"], [ipuz_rules.CROSSWORD])
        self.assertEqual(doc["dimensions"], {"width": 4, "height": 3})
        self.assertEqual(doc["puzzle"], [[1, 0, 2, "#"], [0, "#", 3, 0], [4, 0, 0, "#"]])
        self.assertEqual(doc["solution"][1], ["A", "#", "O", "B"])
        self.assertEqual(doc["clues"]["Across"], [
            [1, "Kopfbedeckung"], [3, "Fluss in Sibirien &amp; &lt;Asien&gt;"],
            [4, "Gewässer \"groß\""]])
        self.assertEqual(doc["clues"]["Down"], [[1, "Hasetier"], [2, "Zeh (engl.)"]])
        self.assertEqual(doc["title"], "PUZZLE")

    def test_clues_in_blocks(self):
        doc, errors = self.export("--layout", "S")
        self.assertEqual(doc["kind"], [ipuz_rules.CROSSWORD, ipuz_rules.ARROWWORD])
        self.assertEqual(doc["clueplacement"], "blocks")
        across = {c["clue"]: c.get("location") for c in doc["clues"]["Across"]}
        down = {c["clue"]: c.get("location") for c in doc["clues"]["Down"]}
        self.assertEqual(across["Fluss in Sibirien &amp; &lt;Asien&gt;"], [1, 1])
        self.assertEqual(down["Zeh (engl.)"], [3, 0])
        self.assertIsNone(across["Kopfbedeckung"])
        self.assertIn("3 clues have no blocked cell", errors)

    def test_rules_catch_broken_files(self):
        doc, _ = self.export()
        broken = [
            ("kind", lambda d: d.pop("kind")),
            ("rows", lambda d: d["puzzle"].pop()),
            ("bad cell", lambda d: d["puzzle"][0].__setitem__(0, "X")),
            ("entity", lambda d: d["clues"]["Across"].__setitem__(0, [1, "a<b"])),
            ("unknown number", lambda d: d["clues"]["Down"].append([9, "x"])),
            ("open cell without its letter", lambda d: d["solution"][0].__setitem__(0, None)),
            ("cells off their run", lambda d: d["clues"]["Down"].append(
                {"number": 1, "clue": "x", "cells": [[0, 0], [1, 0]]})),
            ("clue without number or label", lambda d: d["clues"]["Down"].append({"clue": "x"})),
        ]
        for name, spoil in broken:
            spoilt = json.loads(json.dumps(doc))
            spoil(spoilt)
            with self.assertRaises((AssertionError, KeyError), msg=name):
                ipuz_rules.validate(spoilt)


SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "puzzles")


def sample_definitions(name):
    """{(direction, clue text): word} of a sample's definitions file."""
    with open(os.path.join(SAMPLES, name + ".KXD"), "rb") as f:
        lines = f.read().decode("cp437").split("\r\n")
    entries, direction = {}, None
    for line in lines:
        if line in ("Waagrecht", "Senkrecht"):
            direction = "Across" if line == "Waagrecht" else "Down"
        elif "=" in line:
            word, text = line.split("=", 1)
            entries[(direction, text)] = word
    return entries


class IpuzSamples(Workspace):
    """The sample puzzles in every layout: each file keeps the rules, and a
    player reading it back finds every clue with its own word."""

    def test_every_layout_gives_every_clue_its_word(self):
        for name in ("KREUZ15", "KOORD15", "SCHWEDEN12", "LANG39"):
            expected = sample_definitions(name)
            for layout in "ZIS":
                output = self.path("%s-%s.ipuz" % (name, layout))
                result = self.run_print("--ipuz", os.path.join(SAMPLES, name + ".KXL"), "-o", output,
                                        "--layout", layout)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                with open(output, encoding="utf-8") as f:
                    doc = json.load(f)
                ipuz_rules.validate(doc)
                words = ipuz_rules.read_words(doc)
                self.assertEqual(len(words), len(expected), (name, layout))
                for direction, key, text, word in words:
                    self.assertEqual(expected.get((direction, text)), word,
                                     (name, layout, direction, key, text))
                    if layout != "Z":
                        self.assertIsNotNone(key, (name, layout, text))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=1)
