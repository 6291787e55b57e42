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
import resource
import statistics
import subprocess
import time


def median_seconds(command, runs):
    """Median wall time and median processor time (user + system) of a run;
    the processor time is the steadier one on a busy machine."""
    walls = []
    cpus = []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        walls.append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    return statistics.median(walls), statistics.median(cpus)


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
    questions.insert(0, ("(process start: --help)", [args.find, "--help"], ["true"]))
    print(f"{'question':<24} {'quiblox-find wall/cpu':>22} {'grep wall/cpu':>16} {'ratio wall/cpu':>15}")
    for name, find, grep in questions:
        fw, fc = median_seconds(find, args.runs)
        gw, gc = median_seconds(grep, args.runs)
        print(f"{name:<24} {fw * 1000:8.1f} / {fc * 1000:5.1f} ms {gw * 1000:6.1f} / {gc * 1000:4.1f} ms "
              f"{fw / gw:7.2f} / {fc / max(gc, 1e-6):4.2f}")


if __name__ == "__main__":
    main()
