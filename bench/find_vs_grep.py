#!/usr/bin/env python3
"""quiblox-find against grep over the plain thesaurus, end to end, for the
same questions: each command runs RUNS times, the median wall time counts.

  bench/find_vs_grep.py [--find build/quiblox-find] [--data build/data]
                        [--thesaurus /usr/share/openthesaurus-de/openthesaurus.txt] [--runs 30]

The grep side answers the question as closely as a plain text allows: the
synonym groups that hold a member of that form (a word pattern H??S, a
clue word Zorn, a term beginning with haus). It finds the groups only; the
finder also writes out abbreviations, folds umlauts and splits entries.
"""
import argparse
import statistics
import subprocess
import time


def median_seconds(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--find", default="build/quiblox-find")
    parser.add_argument("--data", default="build/data")
    parser.add_argument("--thesaurus", default="/usr/share/openthesaurus-de/openthesaurus.txt")
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()
    member_end = r"( \([^;]*\))?(;|$)"
    questions = [
        ("word H??S", [args.find, "-w", args.data, "H??S"],
         ["grep", "-E", "-i", r"(^|;)H..S" + member_end, args.thesaurus]),
        ("word ?AUS (all blocks)", [args.find, "-w", args.data, "?AUS"],
         ["grep", "-E", "-i", r"(^|;).AUS" + member_end, args.thesaurus]),
        ("definition Zorn", [args.find, "-b", args.data, "Zorn"],
         ["grep", "-E", r"(^|;)Zorn" + member_end, args.thesaurus]),
        ("term haus*", [args.find, "-b", args.data, "haus*"],
         ["grep", "-E", "-i", r"(^|;)haus", args.thesaurus]),
    ]
    print(f"{'question':<24} {'quiblox-find':>13} {'grep':>10} {'ratio':>6}")
    for name, find, grep in questions:
        f = median_seconds(find, args.runs)
        g = median_seconds(grep, args.runs)
        print(f"{name:<24} {f * 1000:10.1f} ms {g * 1000:7.1f} ms {f / g:6.2f}")


if __name__ == "__main__":
    main()
