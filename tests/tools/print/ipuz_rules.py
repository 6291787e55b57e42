"""The rules of an ipuz 2 crossword file that the export must keep: the
required fields, known kinds, dimensions that match the grids, and cell
values of the allowed forms."""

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
                if "location" in clue:
                    x, y = clue["location"]
                    assert 0 <= x < dims["width"] and 0 <= y < dims["height"], \
                        f"{direction}: location {clue['location']} outside the grid"
                    assert puzzle[y][x] == "#", f"{direction}: clue at [{x}, {y}] not in a block"
                    assert (x, y) not in locations, f"two clues in the block [{x}, {y}]"
                    locations.add((x, y))
