"""Small finished-puzzle streams built by hand with the default control
strings, the way the layouts put them together: enough to check that
quiblox-print draws them where they belong."""

INIT = bytes([17, 27, 51, 30, 27, 37, 48, 48, 27, 80, 27, 54])
END = bytes([17])
PITCH10 = bytes([18, 27, 31, 13])
PITCH12 = bytes([18, 27, 31, 11])
PITCH20 = bytes([27, 15, 27, 31, 12])
LF = bytes([10])
NEG_LF = bytes([27, 10])
HALF = bytes([27, 74, 15])
NEG_HALF = bytes([27, 106, 15])
BS = bytes([8])
FF = bytes([12])
CRLF = b"\r\n"
BLOCK_FILL = bytes([219] * 5 + [8] * 5 + [10] + [219] * 5 + [27, 10])
ARROW_RIGHT = HALF + bytes([196]) + NEG_HALF + b"   "
ARROW_DOWN = NEG_LF + bytes([32, 179, 32, 32]) + LF


def border(left, middle, right, columns, width):
    line = bytes([left])
    for c in range(columns):
        if c:
            line += bytes([middle])
        line += bytes([196]) * width
    return line + bytes([right]) + CRLF


def numbered(title, cells, numbers, across, down):
    """Layout Z. cells: rows of '#' (blocked) or '.' (letter cell);
    numbers: {(row, column): n}; across, down: [(n, text)]."""
    rows, columns = len(cells), len(cells[0])
    out = INIT + PITCH12 + title + CRLF + CRLF
    out += border(218, 194, 191, columns, 5)
    for r, row in enumerate(cells):
        for j in (1, 2):
            out += bytes([179])
            for c, cell in enumerate(row):
                n = numbers.get((r + 1, c + 1))
                if j == 1 and cell == "#":
                    out += BLOCK_FILL
                elif j == 1 and n:
                    out += NEG_HALF + str(n).ljust(5).encode() + HALF
                else:
                    out += b"     "
                out += bytes([179])
            out += CRLF
        if r + 1 < rows:
            out += border(195, 197, 180, columns, 5)
    out += border(192, 193, 217, columns, 5)
    for heading, entries in ((b"Waagrecht:", across), (b"Senkrecht:", down)):
        out += CRLF + CRLF + heading + CRLF + CRLF
        out += b"; ".join(str(n).encode() + b" " + text for n, text in entries) + b"." + CRLF
    return out + END + FF


def clue_cell(lines):
    """A clue cell of one or two lines at 20 cpi, each line padded to 8."""
    padded = [line.center(8)[:8] for line in lines]
    out = PITCH20
    if len(padded) == 1:
        out += HALF + padded[0] + NEG_HALF
    else:
        out += padded[0] + BS * 8 + LF + padded[1] + NEG_LF
    return out + PITCH10


def clues_in_grid(title):
    """Layout S, one row of three cells: a clue cell, then a word of two
    letters whose first cell carries the arrow from the left."""
    out = INIT + PITCH10 + title + CRLF + CRLF
    out += border(218, 194, 191, 3, 4)
    out += bytes([179]) + clue_cell([b"Haupt-", b"stadt"]) + bytes([179]) + ARROW_RIGHT
    out += bytes([179]) + b"    " + bytes([179]) + CRLF
    out += bytes([179]) + (b"    " + bytes([179])) * 3 + CRLF
    out += border(192, 193, 217, 3, 4)
    return out + END + FF
