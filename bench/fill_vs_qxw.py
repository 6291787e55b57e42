#!/usr/bin/env python3
"""Fills the benchmark frames with quiblox-fill and, where it is installed,
with Debian's qxw in batch mode (qxw -b), on the same frames and the same
words (the dictionary's answers of 3 to 10 letters), and prints both side by
side: fills found over the seeds, median and worst wall time of a whole run
(program start and dictionary load included), quiblox-fill's restarts and
the share of its words that have a printable clue.

    bench/fill_vs_qxw.py --fill build-test/quiblox-fill \
        --source build-test/dictionary_source.txt [--seeds 20] [--time-limit 10]

A frame is a grid file (.KXL) in bench/frames/: blank cells are open, every
other character closes runs; its area is its used extent. qxw gets one line
per slot (the cells it covers) and the word list as a file; it draws its own
random order (".RANDOM 1"), uses each word once (".UNIQUE 1"), and is stopped
at the same time limit.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES = ["KREUZ10", "KREUZ15", "SCHWED13", "KREUZ21"]


def read_frame(path):
    with open(path, "rb") as f:
        rows = f.read().decode("cp437").replace("\r\n", "\n").split("\n")
    while rows and rows[-1] == "":
        rows.pop()
    width = max((len(r.rstrip(" ")) for r in rows), default=0)
    return [r.ljust(width)[:width] for r in rows]


def slots(rows):
    def is_open(c):
        return c == " " or "A" <= c <= "Z"
    height, width = len(rows), len(rows[0]) if rows else 0
    ids = {}
    for r in range(height):
        for c in range(width):
            if is_open(rows[r][c]):
                ids[(r, c)] = len(ids)
    out = []
    for across in (True, False):
        lines, cells = (height, width) if across else (width, height)
        for line in range(lines):
            run = []
            for i in range(cells + 1):
                cell = (line, i) if across else (i, line)
                if i < cells and is_open(rows[cell[0]][cell[1]]):
                    run.append(ids[cell])
                    continue
                if len(run) >= 2:
                    out.append(run)
                run = []
    return out


def answers(source):
    words = set()
    with open(source, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^([A-Z]{3,10})=", line)
            if m:
                words.add(m.group(1))
    return sorted(words)


def run_quiblox(fill, frame, seed, limit, out):
    start = time.monotonic()
    p = subprocess.run([fill, frame, "--seed", str(seed), "--time-limit", str(limit), "-o", out],
                       capture_output=True, text=True)
    wall = time.monotonic() - start
    restarts = int(re.search(r"Neustarts: (\d+)", p.stdout).group(1)) if "Neustarts" in p.stdout else 0
    words = re.search(r"W\u00f6rter: (\d+)", p.stdout)
    clued = re.search(r"Mit Erkl\u00e4rung aus dem W\u00f6rterbuch: (\d+)", p.stdout)
    share = int(clued.group(1)) / int(words.group(1)) if clued and words and int(words.group(1)) else None
    return p.returncode == 0, wall, restarts, share


def run_qxw(qxw, deck, words, limit):
    start = time.monotonic()
    try:
        p = subprocess.run([qxw, "-b", "-d", words, deck], capture_output=True, text=True,
                           timeout=limit)
        ok = p.returncode == 0
    except subprocess.TimeoutExpired:
        ok = False
    return ok, time.monotonic() - start


def summary(oks, walls):
    times = sorted(walls)
    return (f"{sum(oks)}/{len(oks)}", f"{statistics.median(times):.2f} s", f"{times[-1]:.2f} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--fill", required=True)
    parser.add_argument("--source", required=True, help="dictionary_source.txt of the build")
    parser.add_argument("--qxw", default=shutil.which("qxw") or "/usr/games/qxw")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--time-limit", type=float, default=10)
    parser.add_argument("--frames", nargs="*", default=FRAMES)
    args = parser.parse_args()
    have_qxw = os.access(args.qxw, os.X_OK)
    words = answers(args.source)
    print(f"{len(words)} words of 3-10 letters; {args.seeds} seeds; limit {args.time_limit:g} s;"
          f" qxw {'at ' + args.qxw if have_qxw else 'not installed'}")
    header = ("frame", "open", "slots", "quiblox fills", "median", "worst", "restarts (median/max)",
              "printable clue", "qxw fills", "median", "worst")
    print(" | ".join(header))
    with tempfile.TemporaryDirectory() as tmp:
        word_file = os.path.join(tmp, "words.txt")
        with open(word_file, "w") as f:
            f.write("\n".join(words) + "\n")
        for name in args.frames:
            frame = os.path.join(HERE, "frames", name + ".KXL")
            rows = read_frame(frame)
            lights = slots(rows)
            deck = os.path.join(tmp, name + ".qxd")
            with open(deck, "w") as f:
                f.write(".RANDOM 1\n.UNIQUE 1\n")
                for light in lights:
                    f.write(" ".join(str(i) for i in light) + "\n")
            ours = [run_quiblox(args.fill, frame, seed, args.time_limit, os.path.join(tmp, "OUT"))
                    for seed in range(1, args.seeds + 1)]
            oks = [o[0] for o in ours]
            restarts = sorted(o[2] for o in ours)
            shares = [o[3] for o in ours if o[3] is not None]
            row = [name, str(sum(r.count(" ") for r in rows)), str(len(lights)),
                   *summary(oks, [o[1] for o in ours]),
                   f"{statistics.median(restarts):g}/{restarts[-1]}",
                   f"{100 * statistics.mean(shares):.0f} %" if shares else "-"]
            if have_qxw:
                theirs = [run_qxw(args.qxw, deck, word_file, args.time_limit)
                          for _ in range(args.seeds)]
                row += summary([t[0] for t in theirs], [t[1] for t in theirs])
            else:
                row += ["-", "-", "-"]
            print(" | ".join(row))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
