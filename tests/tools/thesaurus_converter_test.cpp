// The thesaurus converter: answer keys, clues, merging of groups, the block
// budget, the abbreviation list and its report, and hostile input.
#include "thesaurus_converter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/abbreviations.h"
#include "dictionary_builder.h"
#include "platform/cp437.h"
#include "support/test_program.h"

namespace quiblox::thesaurus {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kTestList =
    "# register\n"
    "ugs.=umgangssprachlich\n"
    "geh.=gehoben\n"
    "österr.=österreichisch\n"
    "engl.=englisch\n"
    "Abk.=Abkürzung\n"
    "z.=zum\n"
    "B.=Beispiel\n"
    "Bd.=Band\n";

std::string cp437(const std::string& utf8) { return cp437::fromUtf8(utf8).value(); }
std::string utf8(const std::string& cp437Text) { return cp437::toUtf8(cp437Text); }

// One of the lists the build uses, from data/; empty (and a failure) when
// it cannot be read.
std::string shippedData(const std::string& name) {
  std::ifstream in(std::string(QUIBLOX_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<Abbreviation> testList() {
  AbbreviationList list = parseAbbreviationList(kTestList);
  EXPECT_THAT(list.errors, IsEmpty());
  return list.entries;
}

Conversion convert(const std::string& thesaurus, const Limits& limits = {}) {
  return convertThesaurus(thesaurus, testList(), {}, limits);
}

std::vector<std::string> sourceLines(const std::string& source) {
  std::vector<std::string> lines;
  std::istringstream in(source);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The entry lines of the answer KEY: its own line and its continuations.
std::vector<std::string> entryOf(const std::string& source, const std::string& key) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : sourceLines(source)) {
    if (line.rfind(key + "=", 0) == 0)
      inside = true;
    else if (line.empty() || line[0] != '=')
      inside = false;
    if (inside) lines.push_back(line);
  }
  return lines;
}

// Every entry line of one letter block, in order.
std::vector<std::string> blockOf(const std::string& source, char letter) {
  std::vector<std::string> lines;
  bool inEntries = false;
  bool inside = false;
  for (const std::string& line : sourceLines(source)) {
    if (line == "[entries]") {
      inEntries = true;
      continue;
    }
    if (!inEntries || line.empty()) continue;
    if (line[0] != '=') inside = line[0] == letter;
    if (inside) lines.push_back(line);
  }
  return lines;
}

const BlockReport& blockReport(const Conversion& c, char letter) {
  return c.report.blocks.at(letter - 'A');
}

// --- single members ------------------------------------------------------

TEST(ThesaurusAnswerKey, MembersThatAreOneWordBecomeCapitalAnswers) {
  struct Case {
    const char* member;
    const char* key;  // nullptr: no answer
  } cases[] = {
      {"Haus", "HAUS"},
      {"abdüsen (ugs.)", "ABDUESEN"},
      {"(sich) ärgern", "AERGERN"},
      {"(jemandem) (etwas) übelnehmen (geh.)", "UEBELNEHMEN"},
      {"Straße", "STRASSE"},
      {"Café", "CAFE"},
      {"E-Mail", "EMAIL"},
      {"Trans-Europ-Express", "TRANSEUROPEXPRESS"},
      {"Ab", "AB"},
      {"fahrbarer Untersatz", nullptr},
      {"Pfeifenwichs(er)", nullptr},
      {"(ugs.)", nullptr},
      {"geht's", nullptr},
      {"Deputat...", nullptr},
      {"A", nullptr},
      {"-los", nullptr},
      {"Auto-", nullptr},
      {"Ad--hoc", nullptr},
      {"Nummer5", nullptr},
      {"Ωmega", nullptr},
      {"Haus (ugs.", nullptr},
      {"Haus (ugs.)(geh.)", nullptr},
      {"Abcdefghijabcdefghijabcdefghij", "ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"},
      {"Abcdefghijabcdefghijabcdefghijk", nullptr},
      {"Abcdefghijabcdefghijabcdefghiä", nullptr},  // 31 once the umlaut is written out
  };
  for (const Case& c : cases) {
    std::optional<std::string> key = answerKey(cp437(c.member));
    if (c.key)
      EXPECT_EQ(key, std::optional<std::string>(c.key)) << c.member;
    else
      EXPECT_EQ(key, std::nullopt) << c.member;
  }
}

struct ClueCase {
  const char* member;
  const char* text;   // as stored, nullptr if rejected
  const char* shown;  // abbreviations written out
  ClueRejection rejection;
  const char* unknown;
};

const ClueCase kClueCases[] = {
    {"Heim", "Heim", "Heim", ClueRejection::None, ""},
    {"abdüsen (ugs.)", "abdüsen (ugs.)", "abdüsen (umgangssprachlich)", ClueRejection::None, ""},
    {"Spengler (geh., österr.)", "Spengler (geh., österr.)", "Spengler (gehoben, österreichisch)",
     ClueRejection::None, ""},
    {"Auto (Hauptform)", "Auto", "Auto", ClueRejection::None, ""},
    {"  weit   weg  ", "weit weg", "weit weg", ClueRejection::None, ""},
    {"Gebäude (z.B. Haus)", "Gebäude (z. B. Haus)", "Gebäude (zum Beispiel Haus)",
     ClueRejection::None, ""},
    {"Buch (Bd.)", "Buch (Bd.)", "Buch (Band)", ClueRejection::None, ""},
    {"Das geht dich nichts an. (ugs.)", "Das geht dich nichts an (ugs.)",
     "Das geht dich nichts an (umgangssprachlich)", ClueRejection::None, ""},
    {"Schluss, aus, vorbei.", "Schluss, aus, vorbei", "Schluss, aus, vorbei", ClueRejection::None,
     ""},
    {"etwas ... tun", nullptr, nullptr, ClueRejection::Ellipsis, ""},
    {"Gerät Nr. 5", nullptr, nullptr, ClueRejection::UnknownAbbreviation, "Nr."},
    {"ab 17. Jahrhundert", "ab 17. Jahrhundert", "ab 17. Jahrhundert", ClueRejection::None, ""},
    {"1000", nullptr, nullptr, ClueRejection::Symbol, ""},
    {"' (Einheitenzeichen)", nullptr, nullptr, ClueRejection::Symbol, ""},
    {"km/h (Einheitenzeichen)", nullptr, nullptr, ClueRejection::Symbol, ""},
    {"C17H21NO4", nullptr, nullptr, ClueRejection::Symbol, ""},
    {"Cr (Symbol)", nullptr, nullptr, ClueRejection::Symbol, ""},
    // Brackets around optional small words are editorial notation; other
    // brackets stay.
    {"(sich) stützen (auf)", "sich stützen auf", "sich stützen auf", ClueRejection::None, ""},
    {"(ein) Geschäft (ugs.)", "ein Geschäft (ugs.)", "ein Geschäft (umgangssprachlich)",
     ClueRejection::None, ""},
    {"(jemandes) erste Lebensjahre", "jemandes erste Lebensjahre", "jemandes erste Lebensjahre",
     ClueRejection::None, ""},
    {"(wertloses) Zeug", "(wertloses) Zeug", "(wertloses) Zeug", ClueRejection::None, ""},
    {"begleichen (Rechnung)", "begleichen (Rechnung)", "begleichen (Rechnung)", ClueRejection::None,
     ""},
    {"Anzeichen", "Anzeichen", "Anzeichen", ClueRejection::None, ""},
    {"Einheit", "Einheit", "Einheit", ClueRejection::None, ""},
    {"%", nullptr, nullptr, ClueRejection::Empty, ""},
    {"PKW", "PKW", "PKW", ClueRejection::None, ""},
    {"Deputat...", nullptr, nullptr, ClueRejection::Ellipsis, ""},
    {"(etwas) nimmt Formen an...", nullptr, nullptr, ClueRejection::Ellipsis, ""},
    {"Abs.", nullptr, nullptr, ClueRejection::UnknownAbbreviation, "Abs."},
    {"Vergantung (schweiz. od. veraltet)", nullptr, nullptr, ClueRejection::UnknownAbbreviation,
     "schweiz."},
    {"L.A.-Smog", nullptr, nullptr, ClueRejection::UnknownAbbreviation, "L."},
    {"Ugs.", nullptr, nullptr, ClueRejection::UnknownAbbreviation, "Ugs."},  // case counts
    {"x", nullptr, nullptr, ClueRejection::Empty, ""},
    {"--", nullptr, nullptr, ClueRejection::Empty, ""},
    {"(Hauptform)", nullptr, nullptr, ClueRejection::Empty, ""},
};

TEST(ThesaurusClue, MembersAreTidiedAndTheirAbbreviationsChecked) {
  std::vector<Abbreviation> list = testList();
  for (const ClueCase& c : kClueCases) {
    ClueResult result = makeClue(cp437(c.member), list);
    if (c.text) {
      ASSERT_TRUE(result.clue.has_value()) << c.member;
      EXPECT_EQ(utf8(result.clue->text), c.text) << c.member;
      EXPECT_EQ(utf8(result.clue->shown), c.shown) << c.member;
    } else {
      EXPECT_FALSE(result.clue.has_value()) << c.member;
      EXPECT_EQ(result.rejection, c.rejection) << c.member;
      EXPECT_EQ(utf8(result.unknownAbbreviation), c.unknown) << c.member;
    }
  }
}

// The program writes abbreviations out with its own walk over the list; a
// clue must come out of it exactly as the converter measured it.
TEST(ThesaurusClue, TheProgramWritesKeptCluesOutAsTheConverterShowsThem) {
  std::vector<Abbreviation> list = testList();
  Conversion c = convertThesaurus("", list);  // for the list's stored order
  testing::TestProgram t;
  auto& records = t.program.dictionary.abbreviationList;
  bool inSection = false;
  for (const std::string& line : sourceLines(c.source)) {
    if (line == "[abbreviations]") {
      inSection = true;
    } else if (line.empty() || line[0] == '[') {
      inSection = false;
    } else if (inSection) {
      size_t equals = line.find('=');
      records.push_back({cp437(line.substr(0, equals)), cp437(line.substr(equals + 1))});
    }
  }
  records.push_back({});  // sentinel
  ASSERT_EQ(records.size(), list.size() + 1);

  for (const ClueCase& kase : kClueCases) {
    ClueResult result = makeClue(cp437(kase.member), list);
    if (!result.clue) continue;
    ShortText entry = "KEY=" + result.clue->text;
    dictionary::expandAbbreviations(t.program.dictionary, entry);
    EXPECT_EQ(utf8(entry), "KEY=" + utf8(result.clue->shown)) << kase.member;
  }
}

// --- groups and entries ----------------------------------------------------

TEST(ThesaurusConversion, EveryOneWordMemberGetsTheOthersOfItsGroupsAsClues) {
  Conversion c = convert(
      "# OpenThesaurus test\n"
      "abfliegen;abreisen;abdüsen (ugs.);(von etwas) fortfahren\n"
      "Haus (Hauptform);Heim;Gebäude\n"
      "Eigenheim;Heim;Haus;Hütte (ugs.)\n"
      "Ruhe;Stille;Ruhe und Frieden\n"
      "PKW;Pkw;Auto;Wagen\n"
      "Band;Bd.;Buch\n"
      "Katze;Hauskatze;Katzenvieh;Mieze (ugs.)\n"
      "Ei;Eizelle\n"
      "Gefängnis;JVA;Knast (ugs.)\n");
  const std::string& s = c.source;

  // Labels stay with the member; the key is the folded word. Plain clues
  // first, then labelled ones, then slang; among equals the shorter. The
  // brackets of optional words go; an answer's own labels go with the clues
  // of its group that have none.
  EXPECT_THAT(entryOf(s, "ABREISEN"),
              ElementsAre("ABREISEN=abfliegen", "=von etwas fortfahren", "=abdüsen (ugs.)"));
  EXPECT_THAT(entryOf(s, "ABDUESEN"), ElementsAre("ABDUESEN=abreisen (ugs.)", "=abfliegen (ugs.)",
                                                  "=von etwas fortfahren (ugs.)"));
  // Two groups, one entry: "Heim" only once.
  EXPECT_THAT(entryOf(s, "HAUS"),
              ElementsAre("HAUS=Heim", "=Gebäude", "=Eigenheim", "=Hütte (ugs.)"));
  // No clue gives its answer away, neither as written nor as shown.
  EXPECT_THAT(entryOf(s, "RUHE"), ElementsAre("RUHE=Stille"));
  EXPECT_THAT(entryOf(s, "PKW"), ElementsAre("PKW=Auto", "=Wagen"));
  // "PKW" folds the same as "Pkw" and comes after it; a word of three letters
  // comes after longer ones.
  EXPECT_THAT(entryOf(s, "AUTO"), ElementsAre("AUTO=Wagen", "=Pkw"));
  EXPECT_THAT(entryOf(s, "GEFAENGNIS"), ElementsAre("GEFAENGNIS=Knast (ugs.)", "=JVA"));
  // A compound that holds the answer is never its clue, nor is a word the
  // answer holds.
  EXPECT_THAT(entryOf(s, "KATZE"), ElementsAre("KATZE=Mieze (ugs.)"));
  EXPECT_THAT(entryOf(s, "HEIM"), ElementsAre("HEIM=Haus", "=Gebäude", "=Hütte (ugs.)"));
  EXPECT_THAT(entryOf(s, "EIGENHEIM"), ElementsAre("EIGENHEIM=Haus", "=Hütte (ugs.)"));
  EXPECT_THAT(entryOf(s, "EI"), ElementsAre("EI=Eizelle"));  // too short to tell a compound
  EXPECT_THAT(entryOf(s, "BAND"), ElementsAre("BAND=Buch"));
  EXPECT_THAT(entryOf(s, "BUCH"), ElementsAre("BUCH=Band"));  // "Bd." shows the same
  EXPECT_THAT(entryOf(s, "FRIEDEN"), IsEmpty());
  EXPECT_THAT(entryOf(s, "ABFLIEGEN"), ::testing::SizeIs(3));
}

// The other direction: a clue word or short phrase as the key, the answers
// it stands for in capitals, so that the search shows the key left and the
// answer right.
TEST(ThesaurusConversion, ClueWordsBecomeDefinitionKeysWithTheirAnswers) {
  Conversion c = convert(
      "Narr;Tor;Esel (ugs.);Hofnarr;Tölpel\n"
      "Narr;Jeck\n"
      "Schnee (ugs.);Kokain;Koks (ugs.)\n"
      "Schnee;weiße Pracht;Flocken\n"
      "PKW;Auto\n"
      "Öl;Erdöl\n");
  const std::string& s = c.source;
  // Not NARR itself, nor HOFNARR, which holds it. Answers of the groups where
  // the key stands in its plain sense come first.
  EXPECT_THAT(entryOf(s, "Narr"), ElementsAre("Narr=TOR", "=ESEL", "=JECK", "=TOELPEL"));
  // The commoner answers first: "Narr" stands in two groups.
  EXPECT_THAT(entryOf(s, "Tölpel"), ElementsAre("Tölpel=NARR", "=TOR", "=ESEL", "=HOFNARR"));
  // A multi-word phrase that gives no answer of its own still gets the others.
  EXPECT_THAT(entryOf(s, "weiße Pracht"), ElementsAre("weiße Pracht=SCHNEE", "=FLOCKEN"));
  // "Schnee (ugs.)" means the drug only in a side sense: its answers come
  // after those of the plain sense.
  EXPECT_THAT(entryOf(s, "Schnee"), ElementsAre("Schnee=FLOCKEN", "=KOKS", "=KOKAIN"));
  // A key of capitals alone would be taken for an answer: "PKW" is one only.
  EXPECT_THAT(entryOf(s, "PKW"), ElementsAre("PKW=Auto"));
  EXPECT_THAT(entryOf(s, "Auto"), ElementsAre("Auto=PKW"));
  // ÖL and ERDÖL give each other away.
  EXPECT_THAT(entryOf(s, "Öl"), IsEmpty());
  EXPECT_THAT(entryOf(s, "OEL"), IsEmpty());
  EXPECT_THAT(entryOf(s, "ERDOEL"), IsEmpty());
}

// A clue from the word's main sense, not from a side sense the thesaurus
// labels, and not a trade, slang or foreign word when a plain one is at hand.
TEST(ThesaurusConversion, CluesComeFromTheCommonSenseFirst) {
  Conversion c = convert(
      "Schnee (ugs.);Heroin;Snow (engl.)\n"
      "Schnee;Schneedecke;weiße Pracht (ugs.);Flocken\n"
      "Fuß;' (Einheitenzeichen)\n"
      "Fuß;Standfuß;Sockel\n"
      "Oper;Musikdrama;Singspiel\n"
      "Opernbühne;Opernhaus;Oper\n"
      "Schule (Hauptform);Lehranstalt\n"
      "Schule;Schwarm;Herde\n");
  const std::string& s = c.source;
  EXPECT_THAT(entryOf(s, "SCHNEE"), ElementsAre("SCHNEE=Flocken", "=weiße Pracht (ugs.)",
                                                "=Heroin (ugs.)", "=Snow (engl.)"));
  EXPECT_THAT(entryOf(s, "FUSS"), ElementsAre("FUSS=Sockel"));
  EXPECT_THAT(entryOf(s, "OPER"), ElementsAre("OPER=Singspiel", "=Musikdrama"));
  EXPECT_THAT(entryOf(s, "SCHULE"), ElementsAre("SCHULE=Lehranstalt", "=Herde", "=Schwarm"));
  EXPECT_EQ(c.report.symbolValues, 1u);
}

// A clue that meets the answer in two groups shares its main sense; one that
// is only another spelling of the answer comes last, and an answer with no
// other clue is itself a variant and is left out.
TEST(ThesaurusConversion, CluesThatShareTheMainSenseComeFirstAndVariantsLast) {
  Conversion c = convert(
      "Haus;Gebäude;Bau\n"
      "Haus;Gebäude\n"
      "Panther;Panter;Raubkatze\n"
      "Klathrat;Clathrat\n"
      "Veme;Feme\n");
  const std::string& s = c.source;
  EXPECT_THAT(entryOf(s, "HAUS"), ElementsAre("HAUS=Gebäude", "=Bau"));
  EXPECT_THAT(entryOf(s, "PANTHER"), ElementsAre("PANTHER=Raubkatze", "=Panter"));
  for (const char* variant : {"KLATHRAT", "CLATHRAT", "VEME", "FEME"})
    EXPECT_THAT(entryOf(s, variant), IsEmpty());
}

// The first clue is the one the search shows first: it must be one a puzzle
// maker prints as is. Each case is a small thesaurus and the clue its answer
// must get first.
TEST(ThesaurusConversion, TheFirstClueIsOneAPuzzleWouldPrint) {
  const std::vector<Abbreviation> list =
      parseAbbreviationList("ugs.=umgangssprachlich\ngeh.=gehoben\nlat.=lateinisch\nösterr.=österreichisch\n"
                            "bair.=bairisch\nmännl.=männlich\nweibl.=weiblich\nfachspr.=fachsprachlich\n")
          .entries;
  struct Case {
    const char* thesaurus;
    const char* firstLine;
  };
  const Case cases[] = {
      // A plain clue before a colloquial one, even one that meets the
      // answer in both its groups.
      {"Kiki (ugs.);Unsinn;Pipifax (ugs.)\nKiki (ugs.);Kleinigkeit;Pipifax (ugs.)\n",
       "KIKI=Unsinn (ugs.)"},
      // Meeting the answer twice counts in its main senses only: "Kampf"
      // meets TREFFEN among the matches and, labelled old, among the battles.
      {"Schlacht;Treffen (geh., "
       "veraltet);Kampf\nSpiel;Treffen;Kampf;Begegnung\nZusammenkunft;Treffen;Begegnung\n",
       "TREFFEN=Begegnung"},
      // A foreign or trade word before a regional or old one.
      {"Karner (österr.);Ossarium (lat.);Beinhaus\n", "BEINHAUS=Ossarium (lat.)"},
      {"Beinhaus;Gerner (bair.);Ossarium (lat.)\n", "BEINHAUS=Ossarium (lat.)"},
      // A colloquial word before a technical one, even one whose company
      // lies elsewhere.
      {"Schnee (ugs.);Heroin;Diamorphin (fachspr.)\nSchnee;Niederschlag;Flocken;Pulver\n",
       "HEROIN=Schnee (ugs.)"},
      // A clue of the answer's own grammatical gender.
      {"Anleiter (männl.);Anleiterin (weibl.);Tutorin (weibl.);Tutor (männl.)\n",
       "TUTORIN=Anleiterin (weibl.)"},
      {"Anleiter (männl.);Anleiterin (weibl.);Tutorin (weibl.);Tutor (männl.)\n",
       "TUTOR=Anleiter (männl.)"},
      // The group's main form, though a shorter word is at hand.
      {"Knauf;Henkel;Griff (Hauptform);Halt\n", "KNAUF=Griff"},
      // A word of three letters is nearly always one of many senses.
      {"Gebaren;Tun;Handeln\n", "GEBAREN=Handeln"},
      // A huge word reads as a formula, though it is the commoner one here.
      {"Ecstasy;Methylendioxymethylamphetamin;Partydroge\nMethylendioxymethylamphetamin;MDMA\n",
       "ECSTASY=Partydroge"},
      // The answer's main sense is the one the thesaurus gathers most words
      // for: a clue of its largest group before a more common word of a
      // small one.
      {
          "stets;unbedingt;ausnahmslos\nimmer "
          "(Hauptform);stets;ständig;fortwährend;allzeit;konstant\n" "unbedingt;"
                                                                     "zwingend\nunbedingt;"
                                                                     "absolut\n",
          "STETS=immer"},
      // Groups of equal size are alike main groups: the clue that meets the
      // answer twice still comes first.
      {"Knauf;Griff;Halt\nKnauf;Knopf;Griff\n", "KNAUF=Griff"},
      // A context that narrows the answer to one of its senses makes a side
      // group, even a larger one; grammatical hints do not.
      {"Nase;Öse;Fahne (zum Befestigen);Lasche\nFahne;Flagge\n", "FAHNE=Flagge"},
      {"(sich) abmühen;plagen;quälen;schinden;placken\nabmühen;rackern\n", "ABMUEHEN=plagen"},
      {"(jemanden) bringen (zu);anregen;ermuntern;anspornen\nbringen;befördern;transportieren\n",
       "BRINGEN=befördern"},
      // A clue whose company (the words it stands with in any group) lies
      // mostly outside the answer's stands with it in a side sense of its
      // own, though it is the commoner word.
      {"Mensa;Casino;Kantine\nCasino;Spielbank;Spielhölle;Spielsaal\n", "MENSA=Kantine"},
      // A shared ending ("-chen") does not make another spelling.
      {"Hütchen;Männchen (Spielfigur)\nHütchen;Dach (ugs.)\n", "HUETCHEN=Männchen (Spielfigur)"},
  };
  // The order alone: answers are kept whatever their best clue.
  Limits everyAnswer;
  everyAnswer.printableAnswersOnly = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thesaurus);
    const std::string source = convertThesaurus(c.thesaurus, list, {}, everyAnswer).source;
    const std::string line = c.firstLine;
    const std::vector<std::string> entry = entryOf(source, line.substr(0, line.find('=')));
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(entry.front(), line);
  }
}

// An answer of five letters or more whose best clue a puzzle would not print
// as is (regional, old, an abbreviation, the other gender; technical or
// foreign when the thesaurus seldom uses the answer's word), or that is
// itself regional or old wherever it stands, is left out, and the report
// counts it; colloquial words still make a clue, and short answers stay
// whatever their clue.
TEST(ThesaurusConversion, AnswersWithoutAPrintableClueAreLeftOut) {
  const std::vector<Abbreviation> list =
      parseAbbreviationList(
          "ugs.=umgangssprachlich\nösterr.=österreichisch\nbair.=bairisch\nmännl.=männlich\nweibl.="
          "weiblich\n" "fachspr.=fachsprachlich\n")
          .entries;
  const char* thesaurus =
      "Beinhaus;Karner (österr.)\n"
      "Erchtag (ugs., bair.);Dienstag;zweiter Tag der Woche\n"
      "Tutorin (weibl.);Anleiter (männl.)\n"
      "Hausflur;HF\n"
      "Elefant;Dickhäuter (ugs.)\n"
      "eitrig;purulent (fachspr.)\n"
      "Eiche;Quercus (fachspr.)\nEichenholz;Eiche\nEiche;Stieleiche (fachspr.)\n"
      "Sold;Traktament (veraltet)\n"
      "Panther;Panter\n"
      "Zwist;Zerwürfnis\n";
  Conversion c = convertThesaurus(thesaurus, list);
  const std::string& s = c.source;
  for (const char* gone : {"BEINHAUS", "KARNER", "ERCHTAG", "TUTORIN", "ANLEITER", "HAUSFLUR",
                           "PANTHER", "PANTER", "TRAKTAMENT", "EITRIG"})
    EXPECT_THAT(entryOf(s, gone), IsEmpty()) << gone;
  EXPECT_THAT(entryOf(s, "DIENSTAG"),
              ElementsAre("DIENSTAG=zweiter Tag der Woche", "=Erchtag (ugs., bair.)"));
  EXPECT_THAT(entryOf(s, "ELEFANT"), ElementsAre("ELEFANT=Dickhäuter (ugs.)"));
  EXPECT_THAT(entryOf(s, "EICHE"), ElementsAre("EICHE=Quercus (fachspr.)"));  // a word used often
  EXPECT_THAT(entryOf(s, "PURULENT"), ElementsAre("PURULENT=eitrig (fachspr.)"));
  EXPECT_THAT(entryOf(s, "SOLD"), ElementsAre("SOLD=Traktament (veraltet)"));
  // A word the thesaurus holds once, with a plain clue it meets once, is no
  // rare word for that: most answers stand in a single group.
  EXPECT_THAT(entryOf(s, "ZWIST"), ElementsAre("ZWIST=Zerwürfnis"));
  EXPECT_EQ(c.report.answersLeftOut.unprintable, 5u);
  EXPECT_EQ(c.report.answersLeftOut.variants, 2u);
  EXPECT_EQ(c.report.answersLeftOut.remote, 3u);  // KARNER, ERCHTAG, TRAKTAMENT
  EXPECT_THAT(
      formatReport(c.report), HasSubstr(
                                  "Answers left out for their clues: 2 whose clues are only their "
                                  "own " "variants, 5 without a clue a puzzle prints as is"));

  Limits everyAnswer;
  everyAnswer.printableAnswersOnly = false;
  const std::string all = convertThesaurus(thesaurus, list, {}, everyAnswer).source;
  EXPECT_THAT(entryOf(all, "BEINHAUS"), ElementsAre("BEINHAUS=Karner (österr.)"));
  EXPECT_THAT(entryOf(all, "HAUSFLUR"), ElementsAre("HAUSFLUR=HF"));
  EXPECT_THAT(entryOf(all, "ERCHTAG"),
              ElementsAre("ERCHTAG=Dienstag (ugs., bair.)", "=zweiter Tag der Woche"));
  EXPECT_THAT(entryOf(all, "KARNER"), ElementsAre("KARNER=Beinhaus (österr.)"));
  EXPECT_THAT(entryOf(all, "EITRIG"), ElementsAre("EITRIG=purulent (fachspr.)"));
}

// Coarse, vulgar and derogatory words, marked so by the thesaurus or on our
// own list, are never answer, clue or definition key, in any group.
TEST(ThesaurusConversion, OffensiveWordsAreDroppedEverywhere) {
  OffensiveList own = parseOffensiveList("# slurs\nKanake\nSchimpf*\n*wort\n");
  ASSERT_THAT(own.errors, IsEmpty());
  Conversion c = convertThesaurus(
      "Mensch;Person;Kerl (derb);Typ (vulg.);Subjekt (abwertend);Wicht (ugs., stark abwertend)\n"
      "Kanake;Mann;Schimpfname;Kennwort;Wortlaut\n"
      "Mann;Herr\n",
      testList(), own.entries);
  const std::string& s = c.source;
  for (const char* word :
       {"KERL", "Kerl", "TYP", "Typ", "SUBJEKT", "Subjekt", "WICHT", "Wicht", "KANAKE", "Kanake",
        "Schimpfname", "SCHIMPFNAME", "Kennwort", "KENNWORT"}) {
    EXPECT_THAT(s, ::testing::Not(HasSubstr(word))) << word;
  }
  EXPECT_THAT(entryOf(s, "MENSCH"), ElementsAre("MENSCH=Person"));
  EXPECT_THAT(entryOf(s, "MANN"), ElementsAre("MANN=Herr", "=Wortlaut"));
  EXPECT_EQ(c.report.offensiveMembers, 7u);
  EXPECT_EQ(c.report.offensiveByList, 3u);
}

TEST(ThesaurusConversion, TheOffensiveListRefusesWhatItCannotMatch) {
  struct Case {
    const char* line;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"Kanake", nullptr},           {"*neger*", nullptr},
      {"Kümmeltürke", nullptr},      {"zwei Wörter", "one word of letters"},
      {"**", "one word of letters"}, {"Ka\tnake", "control character"},
      {"Kanake\xff", "not UTF-8"},
  };
  for (const Case& c : cases) {
    OffensiveList list = parseOffensiveList(std::string("# comment\n\n") + c.line + "\n");
    if (c.error) {
      ASSERT_EQ(list.errors.size(), 1u) << c.line;
      EXPECT_THAT(list.errors[0], HasSubstr("line 3: ")) << c.line;
      EXPECT_THAT(list.errors[0], HasSubstr(c.error)) << c.line;
    } else {
      EXPECT_THAT(list.errors, IsEmpty()) << c.line;
      EXPECT_EQ(list.entries.size(), 1u) << c.line;
    }
  }
}

TEST(ThesaurusConversion, TheShippedOffensiveListIsAccepted) {
  OffensiveList list = parseOffensiveList(shippedData("offensive_words.txt"));
  EXPECT_THAT(list.errors, IsEmpty());
  EXPECT_GT(list.entries.size(), 10u);
}

TEST(ThesaurusConversion, AnAnswersOwnLabelsGoWithItsClues) {
  ClueChoices choices =
      parseClueChoices("ZASTER=Zahlungsmittel\nMOOS=Bargeld (ugs.)\nMONETEN=Geld\n", testList());
  ASSERT_THAT(choices.errors, IsEmpty());
  const Conversion c = convertThesaurus(
      "Angst;Furcht;Bammel (ugs.)\n"
      "Geld;Kohle (ugs.);Penunze (ugs.);Zaster (ugs.)\n"
      "Zaster (ugs.);Moneten (ugs.)\n"
      "Moneten (ugs.);Geld\n"
      "Moos (ugs.);Bares (ugs.)\n"
      "Moos;Flechte\n"
      "Kümmerling (ugs.);ein überaus schwächlicher und kränklicher Mensch\n",
      testList(), {}, {}, choices.entries);
  const std::string& s = c.source;
  // A plain clue takes the answer's labels; the answer's plain partners do not.
  EXPECT_THAT(entryOf(s, "BAMMEL"), ElementsAre("BAMMEL=Angst (ugs.)", "=Furcht (ugs.)"));
  EXPECT_THAT(entryOf(s, "ANGST"), ElementsAre("ANGST=Furcht", "=Bammel (ugs.)"));
  // A clue with labels of its own keeps just those.
  EXPECT_THAT(entryOf(s, "PENUNZE"),
              ElementsAre("PENUNZE=Geld (ugs.)", "=Zaster (ugs.)", "=Kohle (ugs.)"));
  // Our own words stand as written, labels included; a clue of the thesaurus
  // we chose takes the answer's labels like any other.
  EXPECT_EQ(entryOf(s, "ZASTER").front(), "ZASTER=Zahlungsmittel");
  EXPECT_EQ(entryOf(s, "MOOS").front(), "MOOS=Bargeld (ugs.)");
  EXPECT_EQ(entryOf(s, "MONETEN").front(), "MONETEN=Geld (ugs.)");
  // Not when the clue would no longer fit the definition column.
  EXPECT_THAT(entryOf(s, "KUEMMERLING"),
              ElementsAre("KUEMMERLING=ein überaus schwächlicher und kränklicher Mensch"));
}

TEST(ThesaurusChoices, OurOwnChoicesComeBeforeTheRules) {
  const std::string thesaurus =
      "Fluss;Strang;Strom\n"
      "Otter;Kobra;Viper\n"
      "Knust;Brotende;Kanten\n"
      "Ufer;Gestade\n";
  ClueChoices choices =
      parseClueChoices("FLUSS=Strom\nOTTER=Marderart\n-KNUST\nZWERG=Wicht\n", testList());
  ASSERT_THAT(choices.errors, IsEmpty());
  const Conversion plain = convert(thesaurus);
  const Conversion c = convertThesaurus(thesaurus, testList(), {}, {}, choices.entries);
  // The chosen clue first, whatever the rules say; the others after it.
  EXPECT_THAT(entryOf(c.source, "FLUSS"), ElementsAre("FLUSS=Strom", "=Strang"));
  // Our own words when no clue of the thesaurus will do.
  EXPECT_THAT(entryOf(c.source, "OTTER"), ElementsAre("OTTER=Marderart", "=Kobra", "=Viper"));
  // An answer left out is no answer of a definition key either; the word
  // still serves as a clue and as a definition key.
  EXPECT_THAT(plain.source, HasSubstr("KNUST="));
  EXPECT_THAT(plain.source, HasSubstr("=KNUST\n"));
  EXPECT_THAT(c.source, ::testing::Not(HasSubstr("KNUST")));
  EXPECT_THAT(entryOf(c.source, "KANTEN"), ElementsAre("KANTEN=Knust", "=Brotende"));
  // Answers without a choice are untouched.
  EXPECT_EQ(entryOf(c.source, "UFER"), entryOf(plain.source, "UFER"));
  EXPECT_EQ(c.report.choices.thesaurusClues, 1u);
  EXPECT_EQ(c.report.choices.ownClues, 1u);
  EXPECT_EQ(c.report.answersLeftOut.byChoice, 1u);
  EXPECT_EQ(c.report.choices.unknownAnswers, 1u);
  EXPECT_THAT(
      formatReport(c.report),
      HasSubstr("Our own choices: 1 answers with a clue of the thesaurus put first, 1 with our own "
                "clue, 1 " "left out; 1 choices for answers the thesaurus does not give"));
}

TEST(ThesaurusChoices, TheChoiceListRefusesWhatTheDictionaryCannotHold) {
  struct Case {
    const char* line;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"FLUSS=Strom", nullptr},
      {"FLUSS = Fließgewässer", nullptr},
      {"-KNUST", nullptr},
      {"TOR=Eingang (ugs.)", nullptr},
      {"Fluss=Strom", "expected ANSWER=clue or -ANSWER"},
      {"FLÜSSE=Ströme", "expected ANSWER=clue or -ANSWER"},
      {"FLUSS", "expected ANSWER=clue or -ANSWER"},
      {"-", "expected ANSWER=clue or -ANSWER"},
      {"FLUSS=", "not a clue"},
      {"FLUSS=Deputat...", "not a clue"},
      {"FLUSS=groß (xyz.)", "not a clue"},
      {"FLUSS=Strom=Fluss", "cannot hold '='"},
      {"FLUSS=Flussbett", "gives its answer away"},
      {"OEL=Erdöl", "gives its answer away"},
      {"ERDOEL=Öl", "gives its answer away"},
      {"FLUSS=Str\tom", "control character"},
      {"FLUSS=Strom\xff", "not UTF-8"},
  };
  for (const Case& c : cases) {
    ClueChoices list = parseClueChoices(std::string("# comment\n\n") + c.line + "\n", testList());
    if (c.error) {
      ASSERT_EQ(list.errors.size(), 1u) << c.line;
      EXPECT_THAT(list.errors[0], HasSubstr("line 3: ")) << c.line;
      EXPECT_THAT(list.errors[0], HasSubstr(c.error)) << c.line;
    } else {
      EXPECT_THAT(list.errors, IsEmpty()) << c.line;
      EXPECT_EQ(list.entries.size(), 1u) << c.line;
    }
  }
  ClueChoices twice = parseClueChoices("FLUSS=Strom\n-FLUSS\n", testList());
  EXPECT_THAT(twice.errors,
              ElementsAre(HasSubstr("line 2: a second choice for FLUSS (the first on line 1)")));
}

TEST(ThesaurusChoices, TheShippedChoicesAreAccepted) {
  AbbreviationList list = parseAbbreviationList(shippedData("abbreviations.txt"));
  ASSERT_THAT(list.errors, IsEmpty());
  ClueChoices choices = parseClueChoices(shippedData("clue_choices.txt"), list.entries);
  EXPECT_THAT(choices.errors, IsEmpty());
  EXPECT_GT(choices.entries.size(), 1000u);
}

TEST(ThesaurusConversion, AnAnswerTakesAtMostTheAllowedNumberOfClues) {
  Limits limits;
  limits.maxValuesPerKey = 3;
  Conversion c = convert("Tor;Pforte;Portal;Einfahrt;Durchgang;Eingang\n", limits);
  EXPECT_THAT(entryOf(c.source, "TOR"), ElementsAre("TOR=Pforte", "=Portal", "=Eingang"));
  EXPECT_EQ(blockReport(c, 'T').valuesDropped, 0u);  // never candidates
}

TEST(ThesaurusConversion, CluesTooLongForTheDefinitionColumnAreLeftOut) {
  // "Hetze (ugs.)" has 12 characters as stored and 25 as shown.
  struct Case {
    size_t maxClueLength;
    std::vector<std::string> entry;
    size_t longValues;
  } cases[] = {
      {12, {"EILE=Hast"}, 2},
      {24, {"EILE=Hast", "=Schnelligkeit"}, 1},
      {25, {"EILE=Hast", "=Schnelligkeit", "=Hetze (ugs.)"}, 0},
  };
  for (const Case& c : cases) {
    Limits limits;
    limits.maxClueLength = c.maxClueLength;
    Conversion result = convert("Eile;Hast;Schnelligkeit;Hetze (ugs.)\n", limits);
    EXPECT_EQ(entryOf(result.source, "EILE"), c.entry) << c.maxClueLength;
    EXPECT_EQ(result.report.longValues, c.longValues) << c.maxClueLength;
  }
}

TEST(ThesaurusConversion, OutputDependsOnlyOnTheContentNotOnTheLineOrder) {
  const std::string lines[] = {
      "Haus;Heim;Gebäude\n",   "Eigenheim;Heim;Haus;Hütte (ugs.)\n",
      "Tor;Pforte;Narr\n",     "Narr;Tor;Dummkopf (ugs.)\n",
      "Heim;Zuhause;Daheim\n",
  };
  std::string forward;
  std::string backward;
  for (const std::string& line : lines) forward += line;
  for (auto it = std::rbegin(lines); it != std::rend(lines); ++it) backward += *it;
  Conversion first = convert(forward);
  EXPECT_EQ(first.source, convert(forward).source);
  EXPECT_EQ(first.source, convert(backward).source);
}

TEST(ThesaurusConversion, TheSourceCompilesIntoDictionaryFiles) {
  Conversion c = convert(
      "Haus;Heim;Gebäude (z.B. Wohnhaus)\n"
      "abdüsen (ugs.);abreisen\n"
      "Ørsted;Physiker\n");  // Ø has no code page 437 code
  dictbuild::BuildResult built = dictbuild::buildDictionary(c.source);
  EXPECT_GT(built.directory[1].length, 0u);  // A
  EXPECT_GT(built.directory[8].length, 0u);  // H
}

TEST(ThesaurusConversion, AbbreviationsAreWrittenInTheOrderOfTheirFoldedFirstLetter) {
  Conversion c = convert("");
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : sourceLines(c.source)) {
    if (line.rfind('[', 0) == 0)
      inside = line == "[abbreviations]";
    else if (inside && !line.empty())
      section.push_back(line);
  }
  EXPECT_THAT(section, ElementsAre("Abk.=Abkürzung", "B.=Beispiel", "Bd.=Band", "engl.=englisch",
                                   "geh.=gehoben", "österr.=österreichisch",
                                   "ugs.=umgangssprachlich", "z.=zum"));
}

// --- the block budget --------------------------------------------------------

// Answers: TOR stands in three groups, TAL and TANZ in one; the long
// TANZVERANSTALTUNG comes after all answers of 3 to 12 letters. Definition
// keys: "Tor" is used three times, "Tanzveranstaltung" twice, "Tal" and
// "Tanz" once. Costs: "TOR=Goal" 9, "=Narr" 6, "TAL=Senke" 10,
// "TANZ=Reigen" 12, "TANZVERANSTALTUNG=Ball" 23; "Tor=GOAL" 9, "=NARR" 6,
// "=PFORTE" 8, "Tanzveranstaltung=BALL" 23, "=DISCO" 7, "Tal=SENKE" 10,
// "Tanz=REIGEN" 12.
constexpr const char* kTeeBlock =
    "Tor;Pforte\nTor;Narr\nTor;Goal\nTal;Senke\nTanz;Reigen\n"
    "Tanzveranstaltung;Ball\nTanzveranstaltung;Disco\n";

struct BudgetCase {
  size_t budget;
  size_t answerShare;
  std::vector<std::string> block;
  size_t answerBytes;
  size_t keysDropped;
  size_t definitionKeysDropped;
};

const BudgetCase kBudgetCases[] = {
    // Answers with one clue each within 30 bytes (TANZ would make 31); the
    // definition keys with up to six answers in the 81 left; the last 6 bytes
    // give TOR a second clue.
    {100,
     30,
     {"TAL=Senke", "Tal=SENKE", "Tanz=REIGEN", "Tanzveranstaltung=BALL", "=DISCO", "TOR=Goal",
      "=Narr", "Tor=GOAL", "=NARR", "=PFORTE"},
     25,
     2,
     0},
    // All the budget for answers: the 9 bytes they leave take one definition
    // key with its first answer only.
    {40, 100, {"TAL=Senke", "TANZ=Reigen", "TOR=Goal", "Tor=GOAL"}, 31, 1, 3},
    // Nothing for answers first, and none comes in later.
    {30, 0, {"Tor=GOAL", "=NARR", "=PFORTE"}, 0, 4, 3},
};

TEST(ThesaurusBudget, ABlockSplitsItsBudgetBetweenAnswersAndDefinitionKeys) {
  for (const BudgetCase& c : kBudgetCases) {
    Limits limits;
    limits.blockBudget = c.budget;
    limits.answerShare = c.answerShare;
    Conversion result = convert(kTeeBlock, limits);
    const std::string which =
        "budget " + std::to_string(c.budget) + ", share " + std::to_string(c.answerShare);
    EXPECT_EQ(blockOf(result.source, 'T'), c.block) << which;
    const BlockReport& t = blockReport(result, 'T');
    size_t bytes = 0;
    for (const std::string& line : c.block) bytes += 1 + cp437(line).size();
    EXPECT_EQ(t.bytes, bytes) << which;
    EXPECT_LE(t.bytes, c.budget) << which;
    EXPECT_EQ(t.answerBytes, c.answerBytes) << which;
    EXPECT_EQ(t.answerBytes + t.definitionBytes, t.bytes) << which;
    EXPECT_EQ(t.keysDropped, c.keysDropped) << which;
    EXPECT_EQ(t.definitionKeysDropped, c.definitionKeysDropped) << which;
    EXPECT_EQ(t.candidates, 4u);
    EXPECT_EQ(t.definitionCandidates, 4u);
  }
}

TEST(ThesaurusBudget, TheReportCountsWhatEachBlockKeptAndDropped) {
  Limits limits;
  limits.blockBudget = 100;
  limits.answerShare = 30;
  Conversion c = convert(kTeeBlock, limits);
  const BlockReport& t = blockReport(c, 'T');
  EXPECT_EQ(t.keys, 2u);
  EXPECT_EQ(t.continuations, 1u);
  EXPECT_EQ(t.valuesDropped, 1u);  // TOR's "Pforte"
  EXPECT_EQ(t.longestKey, 3u);
  EXPECT_EQ(t.definitionKeys, 4u);
  EXPECT_EQ(t.definitionAnswers, 7u);
  std::string text = formatReport(c.report, limits);
  EXPECT_THAT(text, HasSubstr("  T     100|     25       2      1          4                2     "
                              "1|     75      4  " "     7          4             0       0\n"));
  EXPECT_THAT(text, HasSubstr("within 30 %"));
  EXPECT_THAT(formatSummary(c.report), HasSubstr("largest block 100 bytes"));
}

// --- abbreviations ---------------------------------------------------------

TEST(ThesaurusAbbreviations, UnknownAbbreviationsInUsableCluesAreReported) {
  Conversion c = convert(
      "Haus;Bude (ugs.);Gebäude (xyz.);Heim (xyz., ugs.);Kate (veraltet, abc.)\n"
      "schnell laufen;flott gehen (qqq.)\n");  // no answer here, so no clue is lost
  EXPECT_THAT(entryOf(c.source, "HAUS"), ElementsAre("HAUS=Bude (ugs.)"));
  ASSERT_EQ(c.report.unknownAbbreviations.size(), 2u);
  EXPECT_EQ(c.report.unknownAbbreviations[0].abbreviation, "xyz.");
  EXPECT_EQ(c.report.unknownAbbreviations[0].count, 2u);
  EXPECT_EQ(c.report.unknownAbbreviations[1].abbreviation, "abc.");
  EXPECT_EQ(c.report.unknownAbbreviationValues, 3u);
  std::string text = formatReport(c.report);
  EXPECT_THAT(text, HasSubstr("xyz. x2   e.g. Gebäude (xyz.)"));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("qqq.")));
  EXPECT_THAT(formatReport(convert("Haus;Heim (ugs.)\n").report),
              HasSubstr("Unknown abbreviations: none"));
}

TEST(ThesaurusAbbreviations, TheListRefusesRecordsTheProgramCouldNotUse) {
  struct Case {
    const char* line;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"usw.=und so weiter", nullptr},
      {"  ä.=ähnlich  ", nullptr},
      {"Übers.=Übersetzung", nullptr},
      {"österr.=Österreich", nullptr},
      {"usw", "expected abbreviation=expansion"},
      {"usw=und so weiter", "letters followed by one dot"},
      {"u.s.w.=und so weiter", "letters followed by one dot"},
      {".=Punkt", "letters followed by one dot"},
      {"z.=Beispiel", "begin with different letters"},
      {"ugs.=", "expansion of 1 to 40"},
      {"ugs.=umgangs.sprachlich", "dot or '='"},
      {"abcdefghijklmnopqrst.=abc", "longer than 20"},
      {"abc.=abcdefghijabcdefghijabcdefghijabcdefghijk", "expansion of 1 to 40"},
      {"ugs.=umgangssprachlich\xff", "not UTF-8"},
      // The dictionary compiler would refuse these in the generated source.
      {"ugs.=umgangs\tsprachlich", "control character (U+0009, a tab) in column 13"},
      {"ugs.\t=umgangssprachlich", "control character (U+0009, a tab) in column 5"},
      {"ugs.=umgangssprachlich\t", "control character (U+0009, a tab) in column 23"},
      {"ugs.=umgangs\x1bsprachlich", "control character (U+001B) in column 13"},
      {"ugs.=umgangs\x7fsprachlich", "control character (U+007F) in column 13"},
  };
  for (const Case& c : cases) {
    AbbreviationList list = parseAbbreviationList(std::string("# a comment\n\n") + c.line + "\r\n");
    if (c.error) {
      ASSERT_EQ(list.errors.size(), 1u) << c.line;
      EXPECT_THAT(list.errors[0], HasSubstr("line 3: ")) << c.line;
      EXPECT_THAT(list.errors[0], HasSubstr(c.error)) << c.line;
      EXPECT_THAT(list.entries, IsEmpty());
    } else {
      EXPECT_THAT(list.errors, IsEmpty()) << c.line;
      EXPECT_EQ(list.entries.size(), 1u) << c.line;
    }
  }
  AbbreviationList twice = parseAbbreviationList("ugs.=umgangssprachlich\nugs.=ungehobelt\n");
  EXPECT_THAT(twice.errors,
              ElementsAre(HasSubstr("line 2: \"ugs.\" is already defined in line 1")));
}

TEST(ThesaurusAbbreviations, TheShippedListIsAccepted) {
  AbbreviationList list = parseAbbreviationList(shippedData("abbreviations.txt"));
  EXPECT_THAT(list.errors, IsEmpty());
  EXPECT_GT(list.entries.size(), 100u);
}

// --- hostile input ---------------------------------------------------------

TEST(ThesaurusRobustness, MalformedMembersAreDroppedAndTheRestKept) {
  std::string text =
      ";;Haus;;Heim;\n"
      "Haus;Gebäude\xff\xfe;Bau\r\n"              // not UTF-8
      "Haus;\xc5\x81\xc3\xb3""d\xc5\xba;Hütte\n"  // Łódź: not in code page 437
      "Haus;Ha\tus;Obdach;a=b\n"                  // control character, '='
      "   \n"
      ";\n";
  Conversion c = convert(text);
  EXPECT_THAT(entryOf(c.source, "HAUS"), ElementsAre("HAUS=Heim", "=Hütte", "=Obdach", "=Bau"));
  EXPECT_EQ(c.report.lines, 5u);
  EXPECT_EQ(c.report.emptyMembers, 6u);
  EXPECT_EQ(c.report.badMembers, 4u);
  EXPECT_NO_THROW(dictbuild::buildDictionary(c.source));
}

TEST(ThesaurusRobustness, HugeLinesAndMembersAreBounded) {
  std::string line = "Ruhe";
  for (int i = 0; i < 300; ++i) line += ";Stille";
  line += "\nEile;" + std::string(100000, 'a') + ";Hast\n";
  Limits limits;
  Conversion c = convert(line, limits);
  EXPECT_EQ(c.report.membersCut, 301u - limits.maxGroupMembers);
  EXPECT_THAT(entryOf(c.source, "RUHE"), ElementsAre("RUHE=Stille"));
  EXPECT_THAT(entryOf(c.source, "EILE"), ElementsAre("EILE=Hast"));
  EXPECT_EQ(c.report.longValues, 1u);
}

TEST(ThesaurusRobustness, OnlyCleanHeaderLinesAreCopied) {
  Conversion c = convert(
      "# OpenThesaurus - German Thesaurus in text format\n"
      "# bad \xff byte\n"
      "Haus;Heim\n"
      "# a later comment\n");
  EXPECT_THAT(c.source, HasSubstr("#   OpenThesaurus - German Thesaurus in text format\n"));
  EXPECT_THAT(c.source, ::testing::Not(HasSubstr("bad")));
  EXPECT_THAT(c.source, ::testing::Not(HasSubstr("a later comment")));
}

}  // namespace
}  // namespace quiblox::thesaurus
