#!/usr/bin/env python3
"""Cross-checks our own lists (data/countries.txt, data/categories.txt)
against the packages that hold the same facts: every country and currency
against iso-codes, every capital against Ding's "(Hauptstadt von ...)"
entries, every river, island and mountain against Ding's geography entries
where Ding holds the word, and every member of a category of common nouns
against the words Ding or OpenThesaurus hold (a misspelt word has neither).

  tests/tools/curated_facts_test.py DATA_DIR

Sources that are not installed are skipped with a note; the lists are then
checked against the others."""
import gettext
import gzip
import json
import os
import re
import sys
import unicodedata
import unittest

DATA = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data")
ISO_JSON = "/usr/share/iso-codes/json"
ISO_MO = "/usr/share/locale/de/LC_MESSAGES"
DING = "/usr/share/dictd/german-english.dict.dz"
THESAURUS = "/usr/share/openthesaurus-de/openthesaurus.txt"

# Categories whose members are names rather than common nouns: a dictionary
# of the language need not hold them.
PROPER = re.compile(r"^(Fluss|Nebenfluss|See |Stadt|Hauptstadt|Berg|Vulkan|Gebirge|.*[Ii]nsel|Hawaii|Landeshauptstadt|Bundesland|"
                    r"österreichisches Bundesland|Schweizer Kanton|US-Bundesstaat|Wüste|Stern|Mond|Planet|Zwergplanet|"
                    r".*Gott|.*Göttin|Muse|Titan|Nymphe|Gestalt|germanischer Held|Ungeheuer|Märchenfigur|Zwerg|"
                    r"Erzengel|Prophet|biblische|Apostel|Evangelist|Erzvater|Maler|Bildhauer|deutscher Dichter|"
                    r"ausländischer Dichter|Philosoph|Erfinder|Physiker|Komponist|Männername|Frauenname|Oper|Operette|"
                    r"Meer|Ozean|Erdteil|Steppe|hebräischer|griechischer Buchstabe|Hunderasse|Pferderasse|Katzenrasse|"
                    r"Rinderrasse|Schafrasse|Rebsorte|Weinsorte|Käse|Biersorte|Likör|Kartenspiel|Brettspiel|Würfelspiel|"
                    r"Tanz|Volkstanz|Gesellschaftstanz|Tonsilbe|römische Zahl)")


def fold(text):
    text = text.replace("ß", "ss").replace("ł", "l").replace("Ł", "L")
    for a, b in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("Ä", "AE"), ("Ö", "OE"), ("Ü", "UE")):
        text = text.replace(a, b)
    text = unicodedata.normalize("NFKD", text)
    return "".join(c for c in text if not unicodedata.combining(c)).upper()


def read_lines(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return [(n, line.rstrip("\n")) for n, line in enumerate(f, 1)
                if line.strip() and not line.startswith("#")]


def countries():
    for n, line in read_lines("countries.txt"):
        code, name, genitive, capital, currency, continent = [p.strip() for p in line.split("|")]
        shown, _, official = name.partition("=")
        capital, _, older = capital.partition("=")
        currency_code, _, currency_word = currency.partition(" ")
        yield n, code, shown, official or shown, older or capital, currency_code, currency_word


def categories():
    for n, line in read_lines("categories.txt"):
        forms, _, members = line.partition(":")
        yield n, [f.strip() for f in forms.split("|")], [m.strip() for m in members.split(",")]


def iso(standard, key):
    path = os.path.join(ISO_JSON, f"iso_{standard}.json")
    mo = os.path.join(ISO_MO, f"iso_{standard}.mo")
    if not (os.path.exists(path) and os.path.exists(mo)):
        return None
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)[standard]
    with open(mo, "rb") as f:
        german = gettext.GNUTranslations(f)
    table = {}
    for e in entries:
        names = {german.gettext(e[k]) for k in ("name", "common_name", "official_name") if k in e}
        names |= {n.split(",")[0] for n in names}
        table[e[key]] = names
    return table


def ding_entries():
    """(headword, label line, translation) of every Ding entry."""
    if not os.path.exists(DING):
        return None
    entries = []
    head = None
    label = ""
    with gzip.open(DING, "rt", encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            if not line.startswith(" "):
                head, label = line, ""
            elif line.startswith("   "):
                if head is not None:
                    entries.append((head, label, line.strip()))
            else:
                label = line
    return entries


def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        diagonal, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            diagonal, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, diagonal + (ca != cb))
    return row[-1]


def same_place(ours, theirs):
    """Whether two spellings name the same place: Ding writes some capitals
    in another transliteration ("Sofija", "Rijad") or with a suffix
    ("Washington, D.C.")."""
    a = re.sub(r"[^A-Z]", "", ours)
    b = re.sub(r"[^A-Z]", "", theirs)
    return distance(a, b) <= 2 or theirs.startswith(ours + ",") or theirs.startswith(ours + " ")


class CuratedFacts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ding = ding_entries()
        cls.ding_words = set()
        for head, _, _ in cls.ding or []:
            cls.ding_words.add(fold(head))
            cls.ding_words.update(fold(w) for w in head.split())
        cls.thesaurus_words = set()
        if os.path.exists(THESAURUS):
            with open(THESAURUS, encoding="utf-8") as f:
                for line in f:
                    for member in line.split(";"):
                        cls.thesaurus_words.add(fold(re.sub(r"\([^)]*\)", "", member).strip()))

    def test_countries_and_currencies_agree_with_iso_codes(self):
        names = iso("3166-1", "alpha_2")
        money = iso("4217", "alpha_3")
        if names is None or money is None:
            self.skipTest("iso-codes is not installed")
        for n, code, shown, official, capital, currency_code, word in countries():
            with self.subTest(line=n, country=shown):
                self.assertIn(code, names, "no such ISO 3166 code")
                self.assertIn(official, names[code], f"ISO 3166 calls {code} {sorted(names[code])}")
                self.assertIn(currency_code, money, "no such ISO 4217 code")
                words = {w for name in money[currency_code] for w in re.split(r"[\s\-()]+", fold(name)) if w}
                self.assertIn(fold(word), words, f"ISO 4217 calls {currency_code} {sorted(money[currency_code])}")

    def test_capitals_agree_with_ding(self):
        if self.ding is None:
            self.skipTest("dict-de-en is not installed")
        capitals = {}
        known_capitals = {fold(h) for h, l, _ in self.ding if "[geogr.]" in l and "Hauptstadt" in l}
        for head, label, _ in self.ding:
            m = re.search(r"\(Hauptstadt (?:von |der |des )?([^)]*)\)", label)
            if m:
                capitals.setdefault(fold(m.group(1)), set()).add(fold(head))
        checked = 0
        for n, code, shown, official, capital, *_ in countries():
            if not capital or fold(shown) not in capitals:
                continue
            checked += 1
            with self.subTest(line=n, country=shown):
                ours = fold(capital)
                # Where Ding gives another name (an older one: "Urga"), it
                # must know ours as a capital too.
                known_capital = ours in known_capitals
                self.assertTrue(any(same_place(ours, theirs) for theirs in capitals[fold(shown)]) or known_capital,
                                f"Ding names {sorted(capitals[fold(shown)])}")
        self.assertGreater(checked, 50, "Ding's capitals were not found")

    def test_places_agree_with_ding_where_it_holds_them(self):
        """A river, mountain or island of our lists that Ding labels as a
        place of some kind must be of our kind: no river among the
        mountains."""
        if self.ding is None:
            self.skipTest("dict-de-en is not installed")
        kinds = {"Fluss": "Fluss", "Nebenfluss": "Fluss", "Berg": "Berg", "Vulkan": "Berg", "Gebirge": "Gebirge",
                 "See": "See"}
        labelled = {}
        for head, label, _ in self.ding:
            m = re.search(r"\((Fluss|Berg|Gebirge|Insel|See|Stadt|Vulkan)\)", label)
            if m and "[geogr.]" in label:
                labelled.setdefault(fold(head), set()).add("Berg" if m.group(1) == "Vulkan" else m.group(1))
        ours = {}  # a name of several kinds (Ural: river and mountains) is checked against all of them
        for n, forms, members in categories():
            kind = kinds.get(forms[0].split(" ")[0])
            for member in members if kind else []:
                ours.setdefault(fold(member), set()).add(kind)
        checked = 0
        for n, forms, members in categories():
            kind = kinds.get(forms[0].split(" ")[0])
            if kind is None:
                continue
            for member in members:
                said = labelled.get(fold(member))
                if not said:
                    continue
                checked += 1
                with self.subTest(line=n, member=member):
                    self.assertTrue(ours[fold(member)] & said, f"Ding labels {member} {sorted(said)}")
        self.assertGreater(checked, 20, "Ding's places were not found")

    def test_common_nouns_are_words_of_the_language(self):
        if self.ding is None and not self.thesaurus_words:
            self.skipTest("neither dict-de-en nor openthesaurus-de-text is installed")
        known = self.ding_words | self.thesaurus_words
        for n, forms, members in categories():
            if PROPER.match(forms[0]):
                continue
            for member in members:
                with self.subTest(line=n, member=member):
                    # Ding holds some nouns only in the plural ("Fichten").
                    forms = {fold(member) + ending for ending in ("", "N", "EN", "E", "S", "ER", "NEN")}
                    self.assertTrue(forms & known,
                                    "neither Ding nor the thesaurus holds this word")


if __name__ == "__main__":
    unittest.main()
