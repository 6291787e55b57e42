// Converts OpenThesaurus into the dictionary entry source, in both
// directions: answer entries for the word search and the editor, definition
// entries for the search by definition.
//
// The thesaurus holds synonym groups, one per line, members separated by
// ';', with usage labels and context in parentheses: "abdüsen (ugs.)",
// "(von etwas) fortfahren". A crossword dictionary wants the opposite
// shape: an answer in capitals with clues for it. The rules:
//
// Answers (keys). A member gives an answer when, with its parenthesised
// parts removed (a part counts only when it stands apart, so
// "Pfeifenwichs(er)" gives none), it is one word of letters, hyphens allowed
// between letters. The answer is that word without its hyphens, folded as
// the program folds search texts (capitals, umlauts written out, accents
// removed): "abdüsen (ugs.)" gives ABDUESEN, "E-Mail" gives EMAIL. It must
// come out as 2 to 30 capitals A..Z, so "Ørsted" or "geht's" give none.
//
// Clues (values). Every other member of the group is a clue for the
// answer, in its own spelling with its labels, so that the search writes
// the labels' abbreviations out when it shows them. A clue is left out when
// it gives the answer away (the answer folded is a word of it or a part of
// one, "Opernhaus" for OPER, or a word of it is a part of the answer, "Öl"
// for ERDOEL), when it is a fragment ("Deputat...", "etwas ... tun"), a
// symbol or unit sign ("' (Einheitenzeichen)", "C17H21NO4"), longer than 49
// characters as shown (abbreviations written out: it would not fit the
// definition column), or when it holds an abbreviation the list does not
// know. The program takes any run of letters directly before a dot for an
// abbreviation, so every such run in a clue must be in the list: a dot that
// ends a phrase ("Das geht dich nichts an.") is removed, and "z.B." becomes
// "z. B." (the program would otherwise read "zumB." after writing out
// "z."). The editorial mark "(Hauptform)" is removed too.
//
// Definition keys. The other direction: a member that is a word or a short
// phrase (up to three words of letters, 24 characters, labels removed, not
// all capitals, which the search would take for an answer) becomes a key
// "Narr" with the answers of its groups as values in capitals, "ESEL",
// "TOELPEL", none that it gives away or that gives it away.
//
// Offensive words. A member the thesaurus marks coarse, vulgar or
// derogatory ("derb", "vulg.", "abwertend", "beleidigend", ...) or that
// holds a word of our own list (data/offensive_words.txt) is dropped before
// anything else: it is never an answer, a clue or a definition key.
//
// Merging and order. An answer that stands in several groups gets one
// entry with the clues of all of them, best first: clues of groups where the
// answer is its main form or plain before those where it carries a usage
// label (a side sense, "Schnee (ugs.)" among the drugs) or a context that
// narrows it ("Fahne (zum Befestigen)", "(jemanden) bringen (zu)"; "(sich)"
// or "(etwas)" do not); then clues a puzzle prints as is before colloquial,
// trade, foreign, regional or old words and before a clue of the other
// grammatical gender ("Anleiter (männl.)" for TUTORIN); then a clue that
// meets the answer in two groups of its main senses before one that meets
// it once; then by the sense; then words of four to 18 letters before very
// short ones (which nearly always have many senses) and huge ones; then
// clues from the answer's main group, the largest where it stands plain,
// before those of its other groups ("immer" before "unbedingt" for STETS);
// then the group's main form ("(Hauptform)") first; then by how the clue
// reads (plain, labelled, colloquial/trade/foreign, regional/old/rare,
// abbreviations); then a clue that shares at least a third of its company
// (the words it stands with in any group) with the answer before one whose
// company lies elsewhere ("Kantine" before "Casino" for MENSA); then the
// commonly used (how many members of the thesaurus use the clue's word, up
// to 4) before the rare; then from the smaller group, the shorter as shown,
// then by their bytes. A clue that is only another spelling of the answer
// ("Panter" for PANTHER; a shared ending such as "-chen" does not count)
// comes after all others, and an answer with nothing better is left out.
// So is an answer of five letters or more whose best clue is regional, old
// or rare, an abbreviation or of the other gender, or technical or foreign
// while fewer than three members of the thesaurus use the answer's word
// ("purulent (fachspr.)" for EITRIG, not "Quercus (fachspr.)" for EICHE), or
// that is itself regional, old or rare wherever it stands ("Erchtag
// (bair.)"): the shorter ones are the common words a grid needs most. The
// report counts them all.
// Our own choices (data/clue_choices.txt), read by hand, come before all of
// this: the clue chosen for an answer goes first (the thesaurus's, or our
// own words where none of its clues will do), or the answer is left out,
// also among the answers of the definition keys.
// Clues that show the same text once folded are kept once; at most 8 per
// answer. The answers of a definition
// key: those of its main or plain sense first, of
// 3 to 12 letters before others, the commonly used first, then shorter,
// then alphabetically; at most 10. Nothing depends on hash order or on the
// order of the lines.
//
// Block budget. All entries of a letter go to one block of at most 65,520
// bytes; we stop at 65,000. Answer entries come first, within half of it
// (answerShare): answers of 3 to 12 letters before others, then answers
// standing in more groups first, then shorter first, then alphabetically,
// each with its best clue (an answer that does not fit is dropped; later
// smaller ones may still fit). Definition keys take the rest: single words
// before phrases, commonly used first, each with up to six answers. What is
// left goes round by round to further clues of the answers (every answer's
// second clue in rank order, then the third, ...), then to further answers
// of the keys. Within the block the entries stand by their folded key, an
// answer before a definition key that folds the same.
//
// Abbreviations. Our list (data/abbreviations.txt) becomes the abbreviation
// section, ordered by the folded first letter (the program stops walking
// the list at the first record past the letter). Every expansion must begin
// with the same folded letter as its abbreviation: the program finds a
// record through the expansion's first letter.
//
// Robustness. Members that are not UTF-8, hold characters outside code page
// 437, control characters or '=' are dropped; empty members are skipped;
// members of a line beyond the 200th are ignored.
#include "thesaurus_converter.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "base/text.h"
#include "platform/cp437.h"
#include "thesaurus_units.h"

namespace quiblox::thesaurus {
namespace {

void writeHeader(std::string& out, const std::vector<std::string_view>& thesaurusHeader) {
  out +=
      "# QUIBLOX dictionary entries, made by the thesaurus converter from OpenThesaurus,\n"
      "# the German thesaurus of www.openthesaurus.de (GNU LGPL 2.1 or later; see\n"
      "# OPENTHESAURUS-LICENSE.txt). Made anew at every build: do not edit.\n";
  if (thesaurusHeader.empty()) return;
  out += "#\n# The thesaurus's own header:\n";
  for (std::string_view line : thesaurusHeader) {
    out += '#';
    if (line.size() > 1) out += "  " + std::string(line.substr(1));
    out += '\n';
  }
}

void writeAbbreviations(std::string& out, const std::vector<Abbreviation>& abbreviations) {
  std::vector<const Abbreviation*> ordered;
  for (const Abbreviation& a : abbreviations) ordered.push_back(&a);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Abbreviation* a, const Abbreviation* b) {
                     return foldChar(byteOf(a->abbreviation.front())) <
                            foldChar(byteOf(b->abbreviation.front()));
                   });
  out += "\n[abbreviations]\n";
  for (const Abbreviation* a : ordered)
    out += toUtf8(a->abbreviation) + "=" + toUtf8(a->expansion) + "\n";
}

}  // namespace

Conversion convertThesaurus(std::string_view thesaurusUtf8,
                            const std::vector<Abbreviation>& abbreviations,
                            const std::vector<OffensiveWord>& offensive, const Limits& limits,
                            const std::vector<ClueChoice>& choices, const OtherSources& other) {
  Conversion result;
  ConversionReport& report = result.report;
  ParsedThesaurus thesaurus =
      readThesaurus(thesaurusUtf8, abbreviations, offensive, limits, report);
  Company company(thesaurus.groups, thesaurus.words);
  std::vector<Answer> answers;
  answers.reserve(thesaurus.groupsOfKey.size());
  LabelledClues labelledClues{{}, longestClueOf(limits)};
  std::map<std::string, Chosen> chosenFor;
  for (const ClueChoice& choice : choices) {
    if (!thesaurus.groupsOfKey.contains(choice.answer)) {
      ++report.choices.unknownAnswers;
      continue;
    }
    chosenFor.emplace(choice.answer, Chosen{&choice, Clue{choice.clueText, choice.clueShown,
                                                          ClueSource::OurChoice}});
  }
  Ranking ranking{thesaurus, company, limits, labelledClues, report};
  for (const auto& [key, groupIndexes] : thesaurus.groupsOfKey) {
    auto chosen = chosenFor.find(key);
    Answer a{key, groupIndexes.size(),
             cluesFor(key, groupIndexes, chosen == chosenFor.end() ? nullptr : &chosen->second,
                      ranking)};
    if (!a.clues.empty()) answers.push_back(std::move(a));
  }
  std::vector<Definition> definitions;
  for (const auto& [key, groupIndexes] : thesaurus.groupsOfDefinition) {
    Definition d{key, groupsOf(thesaurus.wordUses, fold(key)), capitalWords(fold(key)).size(),
                 answersFor(key, groupIndexes, thesaurus, limits, chosenFor)};
    if (!d.answers.empty()) definitions.push_back(std::move(d));
  }

  std::deque<Clue> otherClues;
  addOtherSources(other, thesaurus, limits, offensive, abbreviations, answers, definitions,
                  otherClues, report.other);
  // An answer our choices leave out stays out, whatever list names it.
  std::set<std::string> leftOut;
  for (const ClueChoice& choice : choices)
    if (choice.clueText.empty()) leftOut.insert(choice.answer);
  std::erase_if(answers, [&](const Answer& a) { return leftOut.contains(a.key); });
  for (Definition& d : definitions)
    std::erase_if(d.answers,
                  [&](const std::string& a) { return leftOut.contains(a.substr(0, a.find(' '))); });
  std::erase_if(definitions, [](const Definition& d) { return d.answers.empty(); });

  writeHeader(result.source, thesaurus.header);
  writeAbbreviations(result.source, abbreviations);
  result.source += "\n[entries]\n";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    BlockReport block;
    block.letter = letter;
    std::vector<const Answer*> answersOfLetter;
    for (const Answer& a : answers)
      if (a.key.front() == letter) answersOfLetter.push_back(&a);
    std::vector<const Definition*> definitionsOfLetter;
    for (const Definition& d : definitions)
      if (foldChar(byteOf(d.key.front())) == letter) definitionsOfLetter.push_back(&d);
    block.candidates = answersOfLetter.size();
    block.definitionCandidates = definitionsOfLetter.size();
    for (const Admitted& entry : fillBlock(answersOfLetter, definitionsOfLetter, limits, block)) {
      if (entry.answer) {
        const Answer& a = *entry.answer;
        result.source += a.key + "=" + toUtf8(a.clues[0]->text) + "\n";
        for (size_t i = 1; i < entry.taken; ++i)
          result.source += "=" + toUtf8(a.clues[i]->text) + "\n";
        result.answerListing += a.key;
        for (size_t i = 0; i < a.clues.size(); ++i)
          result.answerListing += (i == 0 ? "\t" : " | ") + toUtf8(a.clues[i]->text) + " [" +
                                  sourceName(a.clues[i]->source) + "]";
        result.answerListing += "\n";
      } else {
        const Definition& d = *entry.definition;
        result.source += toUtf8(d.key) + "=" + d.answers[0] + "\n";
        for (size_t i = 1; i < entry.taken; ++i) result.source += "=" + d.answers[i] + "\n";
      }
    }
    report.blocks.push_back(block);
  }

  for (auto& [text, u] : thesaurus.unknown) report.unknownAbbreviations.push_back(std::move(u));
  std::stable_sort(
      report.unknownAbbreviations.begin(), report.unknownAbbreviations.end(),
      [](const UnknownAbbreviation& a, const UnknownAbbreviation& b) { return a.count > b.count; });
  return result;
}

}  // namespace quiblox::thesaurus
