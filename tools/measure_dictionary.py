#!/usr/bin/env python3
"""Measures the built dictionary the way a puzzle maker would use it.

  tools/measure_dictionary.py [--find build/quiblox-find] [--data build/data]
                              [--sample N] [--seed S] [-v]
  tools/measure_dictionary.py --source ENTRY_SOURCE [-v]

W: every answer of tools/measure/common_answers.txt is looked up with the
word search (mode 1: answer entries only); it counts as found when an entry
with that answer shows a sensible clue (one that neither holds the answer
nor is held by it, folded, and has a word of two letters or more).

B: every clue of tools/measure/common_clues.txt is searched by definition;
it gives answers when a definition entry with that key lists one, and the
expected answer counts when one of the listed answers is among those the
list names.

C: every clue of tools/measure/category_clues.txt (categories, places,
people, foreign words) is searched by definition as printed; it gives answers
when a definition entry with that key lists one, and the expected answer
counts when one of the listed answers is among those the list names. A
foreign-word clue "englisch: Ende" is searched as "Ende", and counts only an
answer shown with its language ("END (englisch)"). Every answer the list
names is also looked up as W does.

--sample N also prints N answers of 3 to 8 letters drawn at random from the
dictionary, each with the clue the word search shows first for it (the first
clue of its own entry), for reading.
"""
import argparse
import os
import random
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FOLD = {"ä": "AE", "ö": "OE", "ü": "UE", "Ä": "AE", "Ö": "OE", "Ü": "UE", "ß": "SS"}


def fold(text):
    out = []
    for ch in text:
        if ch in FOLD:
            out.append(FOLD[ch])
        else:
            out.append(ch.upper())
    return "".join(out)


class SourceDictionary:
    """The entry source the dictionary compiler reads, searched as the
    program would for the two questions measured here: quick enough to
    compare many conversions (--source)."""

    def __init__(self, path):
        self.by_key = {}
        inside = False
        key = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith("["):
                    inside = line == "[entries]"
                    continue
                if not inside or not line or line.startswith("#"):
                    continue
                if line.startswith("="):
                    value = line[1:]
                else:
                    key, _, value = line.partition("=")
                self.by_key.setdefault(key, []).append(value)

    def word(self, answer):
        return [(value, answer) for value in self.by_key.get(answer, [])]

    def definition(self, clue):
        wanted = fold(clue)
        hits = []
        for key, values in self.by_key.items():
            if fold(key) != wanted:
                continue
            for value in values:
                hits.append((value, key) if re.fullmatch(r"[A-Z]+", key) else (key, value))
        return hits


def find(args, mode, pattern, extra=()):
    if args.source:
        return args.source.word(pattern) if mode == "-w" else args.source.definition(pattern)
    result = subprocess.run([args.find, mode, *extra, args.data, "--", pattern],
                            capture_output=True, text=True, encoding="utf-8")
    if result.returncode not in (0, 1):
        sys.exit(f"quiblox-find failed for {pattern!r}: {result.stderr.strip()}")
    hits = []
    for line in result.stdout.splitlines():
        left, _, right = line.partition("\t")
        hits.append((left, right))
    return hits


def sensible(clue, answer):
    words = re.findall(r"[A-Z]+", fold(re.sub(r"\([^)]*\)", " ", clue)))
    if not any(len(w) >= 2 for w in words):
        return False
    for w in re.findall(r"[A-Z]+", fold(clue)):
        if answer in w or (len(w) >= 2 and w in answer and len(words) == 1):
            return False
    return True


def read_list(name):
    with open(os.path.join(HERE, "measure", name), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def measure_words(args):
    answers = read_list("common_answers.txt")
    missing = []
    for answer in answers:
        hits = find(args, "-w", answer, ("-m", "1"))
        if not any(term == answer and sensible(clue, answer) for clue, term in hits):
            missing.append(answer)
    found = len(answers) - len(missing)
    print(f"W: {found} of {len(answers)} common answers found with a sensible clue "
          f"({100.0 * found / len(answers):.1f} %)")
    if args.thesaurus:
        held = thesaurus_answers(args.thesaurus)
        reachable = [a for a in answers if a in held]
        found_held = len([a for a in reachable if a not in missing])
        print(f"   of the {len(reachable)} the thesaurus holds as a word: {found_held} "
              f"({100.0 * found_held / len(reachable):.1f} %)")
        missing = [a + ("" if a in held else "(-)") for a in missing]
    if missing:
        print("   not found ((-): not in the thesaurus): " + " ".join(missing))


def thesaurus_answers(path):
    """The words the thesaurus holds as a member of one word, folded."""
    held = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            for member in line.rstrip("\n").split(";"):
                bare = re.sub(r"\([^)]*\)", " ", member).strip()
                if re.fullmatch(r"[^\W\d_]+(-[^\W\d_]+)*", bare):
                    held.add(fold(bare.replace("-", "")))
    return held


def measure_definitions(args):
    clues = read_list("common_clues.txt")
    answered = 0
    expected = 0
    failures = []
    for line in clues:
        clue, _, wanted = line.partition("\t")
        wanted = set(wanted.split())
        hits = find(args, "-b", clue)
        given = [right for left, right in hits if fold(left) == fold(clue) and re.fullmatch(r"[A-Z]+", right)]
        if given:
            answered += 1
        if wanted & set(given):
            expected += 1
        else:
            failures.append(f"{clue}: {' '.join(given[:6]) or '-'}")
    n = len(clues)
    print(f"B: {answered} of {n} common clue words give answers ({100.0 * answered / n:.1f} %); "
          f"the expected answer is among them for {expected} ({100.0 * expected / n:.1f} %)")
    if args.verbose:
        for f in failures:
            print("   without the expected answer: " + f)


LANGUAGES = {"englisch": "ENGL", "französisch": "FRANZ", "lateinisch": "LAT", "italienisch": "ITAL",
             "spanisch": "SPAN"}


def answer_of(value):
    """The answer a definition entry's value names: its capital word, with
    what follows it (a language: "END (englisch)")."""
    m = re.fullmatch(r"([A-Z]+)(.*)", value)
    return (m.group(1), m.group(2)) if m else (None, "")


def measure_categories(args):
    lines = read_list("category_clues.txt")
    answered = 0
    expected = 0
    failures = []
    every = []
    for line in lines:
        clue, _, wanted = line.partition("\t")
        wanted = wanted.split()
        every.extend(w for w in wanted if w not in every)
        language, _, word = clue.partition(": ")
        searched = word if language in LANGUAGES else clue
        hits = find(args, "-b", searched)
        given = []
        for left, right in hits:
            if fold(left) != fold(searched):
                continue
            answer, rest = answer_of(right)
            if answer is None:
                continue
            if language in LANGUAGES and LANGUAGES[language] not in fold(rest):
                continue
            given.append(answer)
        if given:
            answered += 1
        if set(wanted) & set(given):
            expected += 1
        else:
            failures.append(f"{clue}: {' '.join(given[:6]) or '-'}")
    n = len(lines)
    print(f"C: {answered} of {n} category, place, person and foreign-word clues give answers "
          f"({100.0 * answered / n:.1f} %); the expected answer is among them for {expected} "
          f"({100.0 * expected / n:.1f} %)")
    missing = []
    for answer in every:
        hits = find(args, "-w", answer, ("-m", "1"))
        if not any(term == answer and sensible(clue, answer) for clue, term in hits):
            missing.append(answer)
    found = len(every) - len(missing)
    print(f"   their {len(every)} answers found with a sensible clue: {found} ({100.0 * found / len(every):.1f} %)")
    if args.verbose:
        for f in failures:
            print("   without the expected answer: " + f)
        if missing:
            print("   answers not found: " + " ".join(missing))


def sample(args):
    if args.source:
        terms = {key for key in args.source.by_key if re.fullmatch(r"[A-Z]{3,8}", key)}
    else:
        terms = set()
        for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
            for length in range(2, 8):  # the first letter and 2..7 more
                pattern = letter + "?" * length
                for clue, term in find(args, "-w", pattern, ("-m", "1")):
                    # In mode 1 '?' also stands for small letters, so a
                    # definition key such as "Hauch" fits H????, shown with
                    # an answer it lists (STICH): a hit is kept for the
                    # answer only when the answer fits the pattern, and an
                    # answer without an entry of its own is passed over below.
                    if len(term) == len(pattern) and term[0] == letter:
                        terms.add(term)
    rng = random.Random(args.seed)
    shown = []
    for term in rng.sample(sorted(terms), len(terms)):
        if len(shown) == args.sample:
            break
        # The answer alone, all capitals, lists its own entry's clues in
        # their order and no definition key.
        clues = [clue for clue, found in find(args, "-w", term, ("-m", "1")) if found == term]
        if clues:
            shown.append((term, clues[0]))
    print(f"{len(shown)} answers of 3 to 8 letters at random (seed {args.seed}), with their first clue:")
    for term, clue in shown:
        print(f"   {term:<10} {clue}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--find", default="build/quiblox-find")
    parser.add_argument("--data", default="build/data")
    parser.add_argument("--sample", type=int, default=0)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--thesaurus", default="/usr/share/openthesaurus-de/openthesaurus.txt",
                        help="also count the answers the thesaurus holds at all ('' for none)")
    parser.add_argument("--source", help="measure an entry source instead of the built files")
    parser.add_argument("-v", "--verbose", action="store_true")
    args = parser.parse_args()
    if args.source:
        args.source = SourceDictionary(args.source)
    measure_words(args)
    measure_definitions(args)
    measure_categories(args)
    if args.sample:
        sample(args)


if __name__ == "__main__":
    main()
