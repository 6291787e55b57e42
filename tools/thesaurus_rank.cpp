// Ranking: the order of an answer's clues, by one comparator, and of a
// definition key's answers.
#include <algorithm>
#include <tuple>

#include "base/text.h"
#include "thesaurus_units.h"

namespace quiblox::thesaurus {

Company::Company(const std::vector<Group>& groups, size_t words)
    : groups_(groups),
      groupsOfWord_(words),
      companions_(words),
      known_(words, false),
      mark_(words, 0),
      own_(words, 0) {
  for (size_t g = 0; g < groups.size(); ++g)
    for (const Member& m : groups[g].members)
      if (groupsOfWord_[m.word].empty() || groupsOfWord_[m.word].back() != g)
        groupsOfWord_[m.word].push_back(g);
}

void Company::markAnswer(const std::string& key, const std::vector<size_t>& groupIndexes) {
  ++epoch_;
  for (size_t g : groupIndexes)
    for (const Member& m : groups_[g].members) (m.key == key ? own_ : mark_)[m.word] = epoch_;
}

bool Company::distant(size_t word) {
  size_t common = 0;
  size_t others = 0;
  for (size_t w : companionsOf(word)) {
    if (own_[w] == epoch_) continue;
    ++others;
    if (mark_[w] == epoch_) ++common;
  }
  return 3 * common < others;
}

const std::vector<size_t>& Company::companionsOf(size_t word) {
  if (!known_[word]) {
    std::vector<size_t>& company = companions_[word];
    for (size_t g : groupsOfWord_[word])
      for (const Member& m : groups_[g].members)
        if (m.word != word) company.push_back(m.word);
    std::sort(company.begin(), company.end());
    company.erase(std::unique(company.begin(), company.end()), company.end());
    known_[word] = true;
  }
  return companions_[word];
}

namespace {

// The usage labels of a member's clue, as stored and as shown: its
// parenthesised parts that mark a register, region, age or trade ("(ugs.)",
// "(geh., lat.)", "(fachspr.)"), not a gender or a context.
std::optional<Clue> usageLabelsOf(const Clue& clue) {
  const std::string text = labelsOf(clue.text);
  const std::string shown = labelsOf(clue.shown);
  if (text.empty() || senseOf(text) != Sense::Side || genderOf(text) != Gender::None)
    return std::nullopt;
  if (std::count(text.begin(), text.end(), '(') != 1)
    return std::nullopt;  // more than one part: leave it
  return Clue{text, shown};
}

// A clue with the answer's labels when it has none of its own and they fit
// the definition column; otherwise the clue itself.
const Clue* withLabels(const Clue& clue, const std::optional<Clue>& labels,
                       LabelledClues& labelled) {
  if (!labels || !labelsOf(clue.text).empty()) return &clue;
  Clue both{clue.text + " " + labels->text, clue.shown + " " + labels->shown};
  if (both.shown.size() > labelled.longest || both.text.size() > labelled.longest) return &clue;
  return &labelled.clues.emplace_back(std::move(both));
}

// How an answer stands in each of its groups.
struct AnswerInGroups {
  std::vector<std::optional<Clue>>
      registers;              // its own usage labels per group ("(ugs.)" for BAMMEL)
  std::vector<Sense> senses;  // the sense each group stands for, seen from the answer
  std::vector<Gender> genders;
  std::vector<bool> narrowed;   // the answer stands there with a narrowing context only
  std::vector<bool> mainGroup;  // the largest groups where it stands plain
  std::map<std::string_view, size_t>
      meetings;        // how many of its main-sense groups each clue shares
  bool remote = true;  // regional, old or rare wherever it stands

  size_t meetingsOf(std::string_view folded) const {
    auto it = meetings.find(folded);
    return it == meetings.end() ? size_t{0} : it->second;
  }
};

AnswerInGroups answerInGroups(const std::string& key, const std::vector<size_t>& groupIndexes,
                              const std::vector<Group>& groups) {
  AnswerInGroups in;
  // The answer's own usage labels in each group go with a clue from that
  // group that has none of its own, as a puzzle writes "Angst (ugs.)" for
  // BAMMEL.
  for (size_t g : groupIndexes) {
    std::optional<Clue> reg;
    for (const Member& m : groups[g].members)
      if (m.key == key && m.clue && !reg) reg = usageLabelsOf(*m.clue);
    in.registers.push_back(std::move(reg));
  }
  for (size_t g : groupIndexes) {
    Sense sense = Sense::Side;
    Gender gender = Gender::None;
    bool narrowed = true;
    for (const Member& m : groups[g].members)
      if (m.key == key) {
        sense = std::min(sense, m.sense);
        if (m.gender != Gender::None) gender = m.gender;
        narrowed = narrowed && m.narrowed;
        in.remote = in.remote && m.clue && m.clarity == Clarity::Remote;
      }
    in.senses.push_back(sense);
    in.genders.push_back(gender);
    in.narrowed.push_back(narrowed);
  }
  // The answer's main groups: the largest where it stands unlabelled and
  // without a narrowing context. The thesaurus gathers most words for a
  // word's main sense: STETS stands among eighteen words for "always" and
  // among six for "without fail".
  in.mainGroup.assign(groupIndexes.size(), false);
  size_t largest = 0;
  for (size_t i = 0; i < groupIndexes.size(); ++i)
    if (in.senses[i] != Sense::Side && !in.narrowed[i])
      largest = std::max(largest, groups[groupIndexes[i]].members.size());
  for (size_t i = 0; i < groupIndexes.size(); ++i)
    in.mainGroup[i] = in.senses[i] != Sense::Side && !in.narrowed[i] &&
                      groups[groupIndexes[i]].members.size() == largest;
  // A clue that stands with the answer in more than one group shares its
  // main sense: HAUS and "Heim" meet twice, HAUS and "Sippe" once. Groups of
  // a side sense do not count when there are others: "Kampf" meets TREFFEN
  // among the matches and among the battles, where TREFFEN is labelled old.
  const bool anyMainSense =
      std::any_of(in.senses.begin(), in.senses.end(), [](Sense s) { return s != Sense::Side; });
  for (size_t i = 0; i < groupIndexes.size(); ++i) {
    if (anyMainSense && in.senses[i] == Sense::Side) continue;
    std::vector<std::string_view> seenHere;
    for (const Member& m : groups[groupIndexes[i]].members)
      if (m.clue && std::find(seenHere.begin(), seenHere.end(), m.folded) == seenHere.end()) {
        seenHere.push_back(m.folded);
        ++in.meetings[m.folded];
      }
  }
  return in;
}

// A clue of the thesaurus for one answer, with what ranks it.
struct ClueCandidate {
  bool alike;        // only another spelling of the answer
  bool sideSense;    // the answer stands in this group in a labelled side sense
  bool narrowed;     // or with a context that narrows it to one of its senses
  bool unprintable;  // a clue of a register, region or form a puzzle would not print as is
  bool technical;    // of those, one that is more than colloquial: a word of a trade, a science or
                   // another language, or worse
  bool once;  // meets the answer in one group only
  Sense sense;
  bool awkward;      // a word of three letters or fewer, or one of more than 18
  bool sideGroup;    // not from the answer's main group
  bool distant;      // less than a third of the clue's company is the answer's too
  bool notHeadword;  // the clue is not the group's main form
  Clarity clarity;
  size_t commonness;
  size_t groupSize;
  const Member* member;
  size_t group;  // index into the answer's groups
};

// The ranking rules, as one order: whether `a` is the better clue.
bool clueBefore(const ClueCandidate& a, const ClueCandidate& b) {
  auto rank = [](const ClueCandidate& c, const ClueCandidate& other) {
    // Common clue words first: the commonness is compared the other way.
    return std::tuple(c.alike, c.sideSense, c.narrowed, c.unprintable, c.technical, c.once, c.sense,
                      c.awkward, c.sideGroup, c.notHeadword, c.clarity, c.distant, other.commonness,
                      c.groupSize, c.member->clue->shown.size(),
                      std::string_view(c.member->clue->text));
  };
  return rank(a, b) < rank(b, a);
}

std::vector<ClueCandidate> candidatesFor(const std::string& key,
                                         const std::vector<size_t>& groupIndexes,
                                         const AnswerInGroups& in, Ranking& ranking) {
  const ParsedThesaurus& thesaurus = ranking.thesaurus;
  std::vector<ClueCandidate> candidates;
  for (size_t i = 0; i < groupIndexes.size(); ++i) {
    const size_t g = groupIndexes[i];
    const Sense sense = in.senses[i];
    const Gender gender = in.genders[i];
    for (const Member& m : thesaurus.groups[g].members) {
      if (!m.clue || m.key == key) continue;
      if (givesAway(m.foldedWords, m.words, key)) {
        ++ranking.report.giveAwayValues;
        continue;
      }
      const bool otherGender =
          gender != Gender::None && m.gender != Gender::None && m.gender != gender;
      const std::vector<std::string> bareWords = capitalWords(m.foldedBare);
      const bool tiny = bareWords.size() == 1 && bareWords.front().size() <= 3;
      const bool huge = std::any_of(bareWords.begin(), bareWords.end(),
                                    [](const std::string& w) { return w.size() > 18; });
      candidates.push_back(
          {spelledAlike(m.foldedWords, key), sense == Sense::Side, in.narrowed[i],
           m.clarity >= Clarity::Register || otherGender,
           m.clarity > Clarity::Register || otherGender ||
               (m.clarity == Clarity::Register && technicalOrForeign(*m.clue)),
           in.meetingsOf(m.folded) < 2, sense, tiny || huge, !in.mainGroup[i],
           ranking.company.distant(m.word), m.sense != Sense::Main, m.clarity,
           std::min<size_t>(groupsOf(thesaurus.wordUses, m.foldedBare), kCommonEnough),
           thesaurus.groups[g].members.size(), &m, i});
    }
  }
  std::sort(candidates.begin(), candidates.end(), clueBefore);
  return candidates;
}

// Whether the rules leave an answer out for its clues, counted in `dropped`.
// An answer whose every clue is only another spelling of it ("Klathrat" for
// CLATHRAT) is itself a variant: no puzzle maker would print the clue. Nor
// one whose best clue is regional, old or rare, an abbreviation or of the
// other gender: the answer is left out, and its room goes to others.
// Colloquial, trade and foreign words remain ("Dickhäuter (ugs.)" for
// ELEFANT), and so do answers of up to four letters, the common short words
// a grid needs most ("Traktament (veraltet)" for SOLD).
bool leftOutForClues(const std::string& key, const AnswerInGroups& in, const ClueCandidate& best,
                     const ParsedThesaurus& thesaurus, bool printableOnly,
                     DroppedAnswers& dropped) {
  // An answer that is itself regional, old or rare wherever it stands
  // ("Irta (ugs., bair.)" for Tuesday) gets a clue that does not say so:
  // it is left out as well.
  if (printableOnly && in.remote && key.size() > kShortAnswer) {
    ++dropped.remote;
    return true;
  }
  if (best.alike) {
    ++dropped.variants;
    return true;
  }
  // A technical or foreign clue will do for a word the thesaurus uses
  // often ("Quercus (fachspr.)" for EICHE), not for a rare one ("purulent
  // (fachspr.)" for EITRIG).
  const bool technical = best.technical && best.member->clarity == Clarity::Register &&
                         groupsOf(thesaurus.wordUses, key) < kUsedOften;
  const bool remote = technical || best.member->clarity >= Clarity::Remote ||
                      (best.unprintable && best.member->clarity < Clarity::Register);
  if (printableOnly && remote && key.size() > kShortAnswer) {
    ++dropped.unprintable;
    return true;
  }
  return false;
}

}  // namespace

std::vector<const Clue*> cluesFor(const std::string& key, const std::vector<size_t>& groupIndexes,
                                  const Chosen* chosen, Ranking& ranking) {
  const AnswerInGroups in = answerInGroups(key, groupIndexes, ranking.thesaurus.groups);
  ranking.company.markAnswer(key, groupIndexes);
  const std::vector<ClueCandidate> candidates = candidatesFor(key, groupIndexes, in, ranking);
  // The clues in rank order after those already taken, each folded text
  // once, at most maxValuesPerKey in all.
  auto cluesAfter = [&](std::vector<const Clue*> clues, std::vector<const std::string*> seen) {
    for (const ClueCandidate& c : candidates) {
      if (clues.size() >= ranking.limits.maxValuesPerKey) break;
      bool again = std::any_of(seen.begin(), seen.end(),
                               [&](const std::string* s) { return *s == c.member->folded; });
      if (again) continue;
      seen.push_back(&c.member->folded);
      clues.push_back(withLabels(*c.member->clue, in.registers[c.group], ranking.labelled));
    }
    return clues;
  };
  // Our own choice overrides the rules: the clue we chose first, the others
  // in their order after it; or the answer left out.
  if (chosen) {
    if (chosen->choice->clueText.empty()) {
      ++ranking.report.answersLeftOut.byChoice;
      return {};
    }
    const std::string& folded = chosen->choice->folded;
    auto listed = std::find_if(candidates.begin(), candidates.end(),
                               [&](const ClueCandidate& c) { return c.member->folded == folded; });
    if (listed == candidates.end()) {
      // Our own words stand as we wrote them, labels included.
      ++ranking.report.choices.ownClues;
      return cluesAfter({&chosen->clue}, {&folded});
    }
    ++ranking.report.choices.thesaurusClues;
    return cluesAfter(
        {withLabels(*listed->member->clue, in.registers[listed->group], ranking.labelled)},
        {&folded});
  }
  if (candidates.empty()) return {};
  if (leftOutForClues(key, in, candidates.front(), ranking.thesaurus,
                      ranking.limits.printableAnswersOnly, ranking.report.answersLeftOut))
    return {};
  return cluesAfter({}, {});
}

// Answers for a definition key, best first: those of the groups where the
// key stands in its main or plain sense before those of its side senses;
// answers of crossword length before others; answers that stand in many
// groups (the common words) first; then shorter, then alphabetically. An
// answer that the key gives away, or that gives the key away, is left out.
std::vector<std::string> answersFor(const std::string& definitionKey,
                                    const std::vector<size_t>& groupIndexes,
                                    const ParsedThesaurus& thesaurus, const Limits& limits,
                                    const std::map<std::string, Chosen>& chosenFor) {
  const std::vector<Group>& groups = thesaurus.groups;
  const std::map<std::string, size_t>& wordUses = thesaurus.wordUses;
  const std::string foldedKey = fold(definitionKey);
  std::vector<std::string> keyWords = capitalWords(foldedKey);
  for (std::string& w : capitalWords(fold(withoutInnerHyphens(definitionKey))))
    keyWords.push_back(w);
  const size_t keyWordCount = capitalWords(foldedKey).size();
  struct Candidate {
    Sense sense;
    bool outsideLength;
    size_t commonness;
    const std::string* answer;
  };
  std::map<std::string, Candidate> best;
  for (size_t g : groupIndexes) {
    Sense sense = Sense::Side;
    for (const Member& m : groups[g].members)
      if (m.definition && *m.definition == definitionKey) sense = std::min(sense, m.sense);
    for (const Member& m : groups[g].members) {
      if (!m.key || givesAway(keyWords, keyWordCount, *m.key)) continue;
      auto chosen = chosenFor.find(*m.key);
      if (chosen != chosenFor.end() && chosen->second.choice->clueText.empty())
        continue;  // left out by our choice
      const std::string& answer = *m.key;
      bool outside =
          answer.size() < limits.shortestAnswer || answer.size() > limits.longestPreferredAnswer;
      Candidate c{sense, outside, groupsOf(wordUses, answer), &answer};
      auto [it, fresh] = best.emplace(answer, c);
      if (!fresh && std::tuple(c.sense, c.outsideLength) <
                        std::tuple(it->second.sense, it->second.outsideLength))
        it->second = c;
    }
  }
  std::vector<Candidate> ordered;
  for (auto& [answer, c] : best) ordered.push_back(c);
  std::sort(ordered.begin(), ordered.end(), [](const Candidate& a, const Candidate& b) {
    return std::tuple(a.sense, a.outsideLength, b.commonness, a.answer->size(),
                      std::string_view(*a.answer)) < std::tuple(b.sense, b.outsideLength,
                                                                a.commonness, b.answer->size(),
                                                                std::string_view(*b.answer));
  });
  std::vector<std::string> answers;
  for (const Candidate& c : ordered) {
    if (answers.size() == limits.maxAnswersPerDefinition) break;
    answers.push_back(*c.answer);
  }
  return answers;
}

}  // namespace quiblox::thesaurus
