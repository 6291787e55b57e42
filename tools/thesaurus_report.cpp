// The report of a conversion: what was kept and dropped, per block.
#include <cstdio>

#include "thesaurus_units.h"

namespace quiblox::thesaurus {

std::string formatReport(const ConversionReport& report, const Limits& limits) {
  std::string out;
  char line[300];
  std::snprintf(line, sizeof line,
                "Thesaurus: %zu groups, %zu members (%zu unusable, %zu beyond %zu on a line), %zu "
                "empty " "members\n",
                report.lines, report.members, report.badMembers, report.membersCut,
                limits.maxGroupMembers, report.emptyMembers);
  out += line;
  std::snprintf(line, sizeof line,
                "Offensive members dropped (never answer, clue or definition key): %zu (%zu of "
                "them by our own " "list)\n",
                report.offensiveMembers, report.offensiveByList);
  out += line;
  std::snprintf(line, sizeof line,
                "Clues left out: %zu fragments (\"...\"), %zu symbols or unit signs, %zu longer than %zu "
                "characters, %zu with unknown abbreviations, %zu that give their answer away\n",
                report.ellipsisValues, report.symbolValues, report.longValues, limits.maxClueLength,
                report.unknownAbbreviationValues, report.giveAwayValues);
  out += line;
  std::snprintf(line, sizeof line,
                "Answers left out for their clues: %zu whose clues are only their own variants, %zu without a "
                "clue a puzzle prints as is (regional, old or rare; technical or foreign for a rarely used "
                "word; an abbreviation; the other gender)\n",
                report.answersLeftOut.variants, report.answersLeftOut.unprintable);
  out += line;
  std::snprintf(line, sizeof line,
                "   and %zu that are themselves regional, old or rare wherever they stand\n",
                report.answersLeftOut.remote);
  out += line;
  std::snprintf(line, sizeof line,
                "Our own choices: %zu answers with a clue of the thesaurus put first, %zu with our "
                "own clue, %zu " "left out; %zu choices for answers the thesaurus does not give\n",
                report.choices.thesaurusClues, report.choices.ownClues,
                report.answersLeftOut.byChoice, report.choices.unknownAnswers);
  out += line;
  std::snprintf(line, sizeof line,
                "Other sources: %zu clues from our categories and countries (%zu answers new to the dictionary, "
                "%zu definition keys led by ours), %zu chemical elements from Ding, %zu foreign words (%zu kept "
                "out as offensive)\n",
                report.other.categoryClues, report.other.newAnswers, report.other.categoryKeys, report.other.elements,
                report.other.foreignWords, report.other.offensiveForeign);
  out += line;
  std::snprintf(line, sizeof line,
                "Budget per block: %zu bytes; answer entries first, within %zu %%; definition "
                "entries in the " "rest; then further clues and answers\n",
                limits.blockBudget, limits.answerShare);
  out += line;
  out +=
      "          |          answer entries (HAUS=Gebaeude)          |     definition entries (Narr=ESEL)\n"
      "Block bytes| bytes  answers +clues candidates dropped: answers clues| bytes   keys answers candidates "
      "dropped: keys answers\n";
  BlockReport total;
  for (const BlockReport& b : report.blocks) {
    std::snprintf(line, sizeof line,
                  "  %c  %6zu| %6zu %7zu %6zu %10zu %16zu %5zu| %6zu %6zu %7zu %10zu %13zu %7zu\n",
                  b.letter, b.bytes, b.answerBytes, b.keys, b.continuations, b.candidates,
                  b.keysDropped, b.valuesDropped, b.definitionBytes, b.definitionKeys,
                  b.definitionAnswers, b.definitionCandidates, b.definitionKeysDropped,
                  b.definitionAnswersDropped);
    out += line;
    total.bytes += b.bytes;
    total.answerBytes += b.answerBytes;
    total.keys += b.keys;
    total.continuations += b.continuations;
    total.candidates += b.candidates;
    total.keysDropped += b.keysDropped;
    total.valuesDropped += b.valuesDropped;
    total.definitionBytes += b.definitionBytes;
    total.definitionKeys += b.definitionKeys;
    total.definitionAnswers += b.definitionAnswers;
    total.definitionCandidates += b.definitionCandidates;
    total.definitionKeysDropped += b.definitionKeysDropped;
    total.definitionAnswersDropped += b.definitionAnswersDropped;
  }
  std::snprintf(line, sizeof line,
                "Total%7zu| %6zu %7zu %6zu %10zu %16zu %5zu| %6zu %6zu %7zu %10zu %13zu %7zu\n",
                total.bytes, total.answerBytes, total.keys, total.continuations, total.candidates,
                total.keysDropped, total.valuesDropped, total.definitionBytes, total.definitionKeys,
                total.definitionAnswers, total.definitionCandidates, total.definitionKeysDropped,
                total.definitionAnswersDropped);
  out += line;
  if (report.unknownAbbreviations.empty()) {
    out += "Unknown abbreviations: none\n";
  } else {
    out += "Unknown abbreviations (their clues were left out):\n";
    for (const UnknownAbbreviation& u : report.unknownAbbreviations)
      out += "  " + toUtf8(u.abbreviation) + " x" + std::to_string(u.count) + "   e.g. " +
             toUtf8(u.example) + "\n";
  }
  return out;
}

std::string formatSummary(const ConversionReport& report) {
  size_t largest = 0;
  size_t answers = 0;
  size_t definitions = 0;
  for (const BlockReport& b : report.blocks) {
    largest = std::max(largest, b.bytes);
    answers += b.keys;
    definitions += b.definitionKeys;
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "Thesaurus: %zu answers, %zu definition keys, largest block %zu bytes, %zu "
                "offensive members " "dropped",
                answers, definitions, largest, report.offensiveMembers);
  return line;
}

}  // namespace quiblox::thesaurus
