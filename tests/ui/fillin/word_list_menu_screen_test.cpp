#include "ui/fillin/word_list_menu_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fillin/word_list_format.h"
#include "support/fixture_dictionary.h"
#include "ui/fillin/fill_in_data_screen.h"
#include "ui/fillin/fill_in_screen_support.h"

namespace quiblox::fillin {
namespace {

std::vector<std::string> wordsOf(const FillInList& list) {
  std::vector<std::string> words;
  list.forEachEntry([&](const FillInEntry& entry) { words.push_back(entry.word); });
  return words;
}

class WordListMenu : public ::testing::Test {
 protected:
  // Runs the menu on the keys; it must end by itself (with V).
  void run(const std::string& keys) {
    r.console.type(keys);
    runWordListMenu(r.program, r.program.fillIn, r.program.lookup());
    EXPECT_EQ(r.console.pendingKeys(), 0u);
  }
  // Runs the menu until the keys are used up, to look at the screen.
  void runUntilWaiting(const std::string& keys) {
    r.console.type(keys);
    EXPECT_THROW(runWordListMenu(r.program, r.program.fillIn, r.program.lookup()),
                 platform::KeysExhausted);
  }
  bool onScreen(std::string_view utf8) const { return r.console.everShown(utf8); }
  FillInList& list() { return r.program.fillIn; }
  void useWords(std::initializer_list<const char*> words) {
    for (const char* word : words) list().add(word);
  }
  std::string path(const std::string& name) const { return r.dir.prefix() + name; }

  testing::FillInRun r;
};

TEST_F(WordListMenu, BSetsTheLimitsAndTheOnceOnlyRule) {
  run("B3\r12\r8\rNV");
  EXPECT_EQ(list().maxWidth, 12);
  EXPECT_EQ(list().maxHeight, 8);
  EXPECT_FALSE(list().eachWordOnce);
  run("B60\r51\r50\rJV");
  EXPECT_EQ(list().maxWidth, 60);
  EXPECT_EQ(list().maxHeight, 50);
  EXPECT_TRUE(list().eachWordOnce);
}

TEST_F(WordListMenu, PTakesPointLinesAndRefusesFaultyOnes) {
  // (A typed line loses its trailing blanks; "A=5 " is refused in a file.)
  run("PNa-c=26\rz-a=1\rA=65541\rb=\r\rV");
  EXPECT_TRUE(onScreen("Fehler: z-a=1"));
  EXPECT_TRUE(onScreen("Fehler: A=65541"));
  EXPECT_TRUE(onScreen("Fehler: b="));
  EXPECT_EQ(r.console.bells(), 3);
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    EXPECT_EQ(list().points(letter), letter <= 'C' ? 26 : 1) << letter;
}

TEST_F(WordListMenu, PCanSetEveryLetterToZeroFirst) {
  run("PJq=10\r\rV");
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    EXPECT_EQ(list().points(letter), letter == 'Q' ? 10 : 0) << letter;
}

TEST_F(WordListMenu, WTypesWordsAndDeletesByPattern) {
  run("Whaus\rmaus\rtor\rhaus\rhut\r-H*\r-a\r\rV");
  EXPECT_TRUE(onScreen(
      "Bitte geben Sie alle erlaubten W\xC3\xB6rter ein. Wortl\xC3\xA4nge: 2-10 Zeichen."));
  EXPECT_TRUE(onScreen("Bereits eingegeben: HAUS"));
  EXPECT_TRUE(onScreen("Fehler: -A"));
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"MAUS", "TOR"}));
}

TEST_F(WordListMenu, WAsksBeforeItClearsTheList) {
  useWords({"HAUS"});
  run("WNmaus\r\rV");
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"HAUS", "MAUS"}));
  run("WJtor\r\rV");
  EXPECT_EQ(wordsOf(list()), std::vector<std::string>{"TOR"});
}

TEST_F(WordListMenu, WHoldsWordsToTheGridAndTheSearchOptions) {
  list().maxWidth = 4;
  list().maxHeight = 6;
  r.program.options.minLength = 3;
  r.program.options.maxLength = 5;
  runUntilWaiting("Wab\rabc\rabcdef\rabcde\r");
  EXPECT_TRUE(onScreen("Wortl\xC3\xA4nge: 3-5 Zeichen."));
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"ABC", "ABCDE"}));
}

TEST_F(WordListMenu, DeletingAndTypingWordsOfTheSameLengthsKeepsTheFreeMemory) {
  useWords({"HAUS", "MAUS", "TOR"});
  const size_t before = r.heap.freeBytes();
  run("WN-*aus\r-tor\rbaum\rzaun\rohr\r\rV");
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"BAUM", "OHR", "ZAUN"}));
  EXPECT_EQ(r.heap.freeBytes(), before);
}

TEST_F(WordListMenu, SavedListLoadsBackTheSame) {
  useWords({"HAUS", "TOR", "AB"});
  list().maxHeight = 8;
  list().letterPoints['Q' - 'A'] = 10;
  run("S" + path("liste.txt") + "\rV");
  EXPECT_EQ(list().listFileName, path("liste.EBR"));
  const std::string saved = r.dir.read("liste.EBR");
  EXPECT_EQ(saved, formatWordList(list()));

  list().clear();
  list().maxHeight = 20;
  list().letterPoints.fill(3);
  run("L" + path("liste") + "\rV");
  EXPECT_EQ(list().maxHeight, 8);
  EXPECT_EQ(list().points('Q'), 10);
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"AB", "HAUS", "TOR"}));
  EXPECT_EQ(formatWordList(list()), saved);
}

TEST_F(WordListMenu, SaveAsksBeforeOverwritingAndANoAsksForAnotherName) {
  useWords({"HAUS"});
  r.dir.write("ALT.EBR", "old");
  list().listFileName = path("ALT.EBR");
  run("SN" + path("NEU") + "\rV");
  EXPECT_EQ(r.dir.read("ALT.EBR"), "old");
  EXPECT_EQ(r.dir.read("NEU.EBR"), formatWordList(list()));
  EXPECT_EQ(list().listFileName, path("NEU.EBR"));
  run("SJV");
  EXPECT_EQ(r.dir.read("NEU.EBR"), formatWordList(list()));
}

TEST_F(WordListMenu, AFailedSaveKeepsTheOldNameAndSaysSo) {
  useWords({"HAUS"});
  runUntilWaiting("S" + path("fehlt/LISTE") + "\r");
  EXPECT_TRUE(onScreen("Schreibfehler!"));
  EXPECT_TRUE(list().listFileName.empty());
  EXPECT_EQ(wordsOf(list()), std::vector<std::string>{"HAUS"});
}

TEST_F(WordListMenu, SaveAndShowAnswerWithTheReasonWhenTheListIsNotReady) {
  runUntilWaiting("S");
  EXPECT_TRUE(onScreen("Keine Wortliste vorhanden!"));
  EXPECT_EQ(r.console.bells(), 1);
  useWords({"HAUS"});
  list().maxHeight = 3;
  runUntilWaiting("xZ");
  EXPECT_TRUE(onScreen("Maximale H\xC3\xB6he kleiner als 4!"));
}

TEST_F(WordListMenu, AFileThatIsNoWordListLeavesTheListAsItWas) {
  useWords({"HAUS"});
  list().listFileName = "ALT.EBR";
  r.dir.write("B.EBR", "8x12\r\neinmal\r\n\r\nTOR\r\n\r\n");
  runUntilWaiting("L" + path("B") + "\r");
  EXPECT_TRUE(onScreen("8x12"));
  EXPECT_TRUE(onScreen("Fehler in Datei!"));
  EXPECT_EQ(wordsOf(list()), std::vector<std::string>{"HAUS"});
  EXPECT_EQ(list().maxHeight, 10);
  EXPECT_EQ(list().listFileName, "ALT.EBR");
}

TEST_F(WordListMenu, AFaultAfterTheHeaderKeepsWhatWasRead) {
  useWords({"HAUS"});
  r.dir.write(
      "C.EBR",
      " 6x12\r\nmehrmals\r\n\r\nAB\r\nTOR\r\nABCDEFGHIJKLMNOPQRSTUVWXYZABCDE\r\nZZ\r\n\r\n");
  run("L" + path("C") + "\rxV");
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"AB", "TOR"}));
  EXPECT_EQ(list().maxHeight, 6);
  EXPECT_EQ(list().points('A'), 0);
  EXPECT_EQ(list().listFileName, path("C.EBR"));
}

TEST_F(WordListMenu, LoadOfAMissingFileListsTheWordListsThere) {
  r.dir.write("EINS.EBR", "");
  runUntilWaiting("L" + path("fehlt") + "\r");
  EXPECT_TRUE(onScreen("fehlt.EBR nicht gefunden."));
  EXPECT_TRUE(onScreen("EINS.EBR"));
}

TEST_F(WordListMenu, ZShowsTheDataInColumnsByLength) {
  useWords({"HAUS", "TOR", "OHR", "BAUM", "AB", "HUT"});
  list().letterPoints['E' - 'A'] = 3;
  runUntilWaiting("Z");
  EXPECT_EQ(r.console.row(1), "H\xC3\xB6he x Breite: 10x10");
  EXPECT_EQ(r.console.row(2), "Jedes Wort darf einmal im R\xC3\xA4tsel vorkommen.");
  EXPECT_EQ(r.console.row(3), "Punkte der Buchstaben:");
  EXPECT_EQ(r.console.row(4),
            "A= 1  B= 1  C= 1  D= 1  E= 3  F= 1  G= 1  H= 1  I= 1  J= 1  K= 1  L= 1  M= 1");
  EXPECT_EQ(r.console.row(6),
            " 3=E   1=A   1=B   1=C   1=D   1=F   1=G   1=H   1=I   1=J   1=K   1=L   1=M");
  EXPECT_EQ(r.console.row(7),
            " 1=N   1=O   1=P   1=Q   1=R   1=S   1=T   1=U   1=V   1=W   1=X   1=Y   1=Z");
  EXPECT_EQ(r.console.row(8), "W\xC3\xB6rterliste (6):");
  EXPECT_EQ(r.console.row(9), "AB HUT BAUM");
  EXPECT_EQ(r.console.row(10), "   OHR HAUS");
  EXPECT_EQ(r.console.row(11), "   TOR");
  EXPECT_EQ(r.console.row(25), "Taste dr\xC3\xBC" "cken...");
}

TEST(WordLengthBands, TakeLengthsWhileTheyFitIn79Columns) {
  struct Case {
    std::vector<const char*> words;
    std::vector<std::vector<int>> bands;
  };
  const std::string l30(30, 'A'), l25(25, 'B'), l22(22, 'C'), l21(21, 'D');
  const std::vector<Case> cases = {
      {{"ABC", "ABCDE"}, {{3, 5}}},
      {{l30.c_str(), l25.c_str(), l22.c_str()}, {{22, 25}, {30}}},  // 23 + 26 + 31 = 80
      {{l30.c_str(), l25.c_str(), l21.c_str()}, {{21, 25, 30}}},    // 22 + 26 + 31 = 79
      {{l30.c_str(), l25.c_str(), l22.c_str(), "AB"}, {{2, 22, 25}, {30}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    FillInList list;
    for (const char* word : c.words) list.add(word);
    EXPECT_EQ(wordLengthBands(list), c.bands) << c.words.size() << " words";
  }
}

constexpr std::string_view kImportSource =
    "[abbreviations]\n"
    "ugs.=umgangssprachlich\n"
    "[entries]\n"
    "AAL=Fisch\n"
    "AAL=noch ein Fisch\n"
    "Abend=Tageszeit\n"
    "AST=Teil eines Baumes\n"
    "BAUM=Pflanze\n"
    "Hausschluessel=zu lang\n"
    "TOR=Eingang\n"
    "Tor-Wart=Spieler\n"
    "X=zu kurz\n";

TEST_F(WordListMenu, ATakesTheDictionaryWordsWithinTheLengths) {
  testing::openFixtureDictionary(r.program, r.dir, kImportSource);
  useWords({"AST"});
  run("ANV");
  EXPECT_TRUE(onScreen("Wortl\xC3\xA4nge: 2-10 Zeichen.   Such-Option: 4"));
  EXPECT_TRUE(onScreen("Bereits eingegeben: AST"));
  EXPECT_FALSE(onScreen("Bereits eingegeben: AAL"));
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"AAL", "ABEND", "AST", "BAUM", "TOR"}));
}

TEST_F(WordListMenu, ALeavesOutEntriesWithAnException) {
  testing::openFixtureDictionary(r.program, r.dir, kImportSource);
  r.program.options.exceptions = {"Fisch"};
  run("AxV");
  EXPECT_EQ(wordsOf(list()), (std::vector<std::string>{"ABEND", "AST", "BAUM", "TOR"}));
}

}  // namespace
}  // namespace quiblox::fillin
