"""The rules of an ipuz 2 crossword file that the export must keep: the
required fields, known kinds, dimensions that match the grids, cell values
of the allowed forms, one shape in both grids (a block is a block in both,
an omitted cell null in both, every open cell has its letter), and clues
that name a number or label and, where they give cells, a straight run of
open cells starting at their number. `read_words` reads the file back as a
player does: every clue with the word its cells spell in the solution."""

CROSSWORD = "http://ipuz.org/crossword#1"
ARROWWORD = "http://ipuz.org/crossword/arrowword#1"
KNOWN_KINDS = {CROSSWORD, ARROWWORD}
HTML_SPECIALS = "<>"


def _grid(doc, name, cell_ok):
    grid = doc[name]
    width, height = doc["dimensions"]["width"], doc["dimensions"]["height"]
    assert isinstance(grid, list) and len(grid) == height, f"{name}: {height} rows expected"
    for y, row in enumerate(grid):
        assert isinstance(row, list) and len(row) == width, f"{name} row {y}: {width} cells expected"
        for x, cell in enumerate(row):
            assert cell_ok(cell), f"{name} [{x}, {y}]: bad cell value {cell!r}"
    return grid


def _puzzle_cell(cell):
    if isinstance(cell, dict):
        return "cell" in cell and _puzzle_cell(cell["cell"])
    if isinstance(cell, bool):
        return False
    return cell is None or cell == "#" or (isinstance(cell, int) and cell >= 0)


def _solution_cell(cell):
    return cell is None or cell == "#" or (isinstance(cell, str) and len(cell) >= 1)


def _text(value, where):
    assert isinstance(value, str), f"{where}: text expected"
    for ch in HTML_SPECIALS:
        assert ch not in value, f"{where}: {ch!r} must be an HTML entity"
    assert "|" not in value, f"{where}: break mark left in"


def validate(doc):
    """Raises AssertionError naming the first broken rule."""
    for field in ("version", "kind"):
        assert field in doc, f"required field {field} missing"
    assert doc["version"] == "http://ipuz.org/v2", "version must be ipuz 2"
    kinds = doc["kind"]
    assert isinstance(kinds, list) and kinds, "kind must be a non-empty list"
    assert set(kinds) <= KNOWN_KINDS, f"unknown kind in {kinds}"
    assert kinds[0] == CROSSWORD, "the least specific kind comes first"
    for field in ("dimensions", "puzzle"):
        assert field in doc, f"crossword field {field} missing"
    dims = doc["dimensions"]
    for key in ("width", "height"):
        assert isinstance(dims.get(key), int) and dims[key] >= 1, f"dimensions.{key} must be >= 1"
    puzzle = _grid(doc, "puzzle", _puzzle_cell)
    if "solution" in doc:
        solution = _grid(doc, "solution", _solution_cell)
        for y, row in enumerate(puzzle):
            for x, cell in enumerate(row):
                assert (cell == "#") == (solution[y][x] == "#"), f"[{x}, {y}]: block in one grid only"
                assert (cell is None) == (solution[y][x] is None), \
                    f"[{x}, {y}]: an open cell without its letter, or a letter outside the shape"
    if "clueplacement" in doc:
        assert doc["clueplacement"] in (None, "before", "after", "blocks"), "bad clueplacement"
    assert (ARROWWORD in kinds) == (doc.get("clueplacement") == "blocks"), \
        "arrow words and only they place clues in blocks"
    if "title" in doc:
        _text(doc["title"], "title")
    numbers = {c for row in puzzle for c in row if isinstance(c, int) and c > 0}
    locations = set()
    for direction, clues in doc.get("clues", {}).items():
        assert direction in ("Across", "Down"), f"unknown clue direction {direction}"
        for clue in clues:
            if isinstance(clue, list):
                assert len(clue) == 2 and isinstance(clue[0], int), f"{direction}: bad clue {clue}"
                assert clue[0] in numbers, f"{direction}: clue {clue[0]} has no numbered cell"
                _text(clue[1], f"{direction} {clue[0]}")
            else:
                assert isinstance(clue, dict) and "clue" in clue, f"{direction}: bad clue {clue}"
                _text(clue["clue"], direction)
                assert "number" in clue or "label" in clue, f"{direction}: clue without number or label"
                if "cells" in clue:
                    _word_cells(puzzle, direction, clue)
                if "location" in clue:
                    x, y = clue["location"]
                    assert 0 <= x < dims["width"] and 0 <= y < dims["height"], \
                        f"{direction}: location {clue['location']} outside the grid"
                    assert puzzle[y][x] == "#", f"{direction}: clue at [{x}, {y}] not in a block"
                    assert (x, y) not in locations, f"two clues in the block [{x}, {y}]"
                    locations.add((x, y))


def _word_cells(puzzle, direction, clue):
    cells = clue["cells"]
    assert isinstance(cells, list) and cells, f"{direction}: empty cells of {clue['clue']}"
    for i, (x, y) in enumerate(cells):
        assert 0 <= y < len(puzzle) and 0 <= x < len(puzzle[0]), f"{direction}: cell outside"
        assert puzzle[y][x] not in ("#", None), f"{direction}: cell [{x}, {y}] is not open"
        if i > 0:
            px, py = cells[i - 1]
            step = (x - px, y - py)
            assert step == ((1, 0) if direction == "Across" else (0, 1)), \
                f"{direction}: cells of {clue['clue']} do not run {direction.lower()}"
    if "number" in clue:
        x, y = cells[0]
        assert puzzle[y][x] == clue["number"], f"{direction}: clue {clue['number']} starts elsewhere"


def _words_from_numbers(doc):
    """For clues given as [number, text]: the word from the numbered cell on,
    across or down over the open cells."""
    puzzle = doc["puzzle"]
    starts = {cell: (x, y) for y, row in enumerate(puzzle) for x, cell in enumerate(row)
              if isinstance(cell, int) and cell > 0}

    def cells(number, direction):
        x, y = starts[number]
        dx, dy = (1, 0) if direction == "Across" else (0, 1)
        run = []
        while 0 <= y < len(puzzle) and 0 <= x < len(puzzle[0]) and puzzle[y][x] not in ("#", None):
            run.append((x, y))
            x, y = x + dx, y + dy
        return run
    return cells


def read_words(doc):
    """[(direction, number or label, clue text, word)] as a player sees the
    puzzle: each clue's word read from the solution over its cells."""
    solution = doc["solution"]
    numbered = _words_from_numbers(doc)
    words = []
    for direction, clues in doc["clues"].items():
        for clue in clues:
            if isinstance(clue, list):
                key, text, cells = clue[0], clue[1], numbered(clue[0], direction)
            else:
                key = clue.get("number", clue.get("label"))
                text, cells = clue["clue"], clue["cells"]
            words.append((direction, key, text, "".join(solution[y][x] for x, y in cells)))
    return words
