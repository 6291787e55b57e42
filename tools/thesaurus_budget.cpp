// What each letter block holds: answers first within their share of the
// budget, then definition keys, then further clues and answers while room
// is left.
#include <algorithm>
#include <tuple>

#include "base/text.h"
#include "thesaurus_units.h"

namespace quiblox::thesaurus {
namespace {

constexpr size_t kOurGroups = 3;
constexpr size_t kLongAnswer = 8;
constexpr size_t kOurUses = 8;
constexpr size_t kForeignPerKey = 5;

size_t answerBaseCost(const Answer& a) { return 1 + a.key.size() + 1 + a.clues[0]->text.size(); }
size_t continuationCost(size_t valueBytes) { return 1 + 1 + valueBytes; }
size_t definitionBaseCost(const Definition& d) {
  return 1 + d.key.size() + 1 + d.answers[0].size();
}

// Admits entries in rank order, each with its first `first` values (fewer if
// they do not fit; an entry that does not fit with one value is dropped, and
// later smaller ones may still fit). Returns the bytes used.
size_t admit(std::vector<Admitted>& candidates, size_t first, size_t budget,
             std::vector<Admitted>& admitted, size_t& dropped) {
  size_t used = 0;
  for (Admitted& a : candidates) {
    size_t cost = a.answer ? answerBaseCost(*a.answer) : definitionBaseCost(*a.definition);
    if (used + cost > budget) {
      ++dropped;
      continue;
    }
    used += cost;
    a.taken = 1;
    // A key's foreign words come with its first synonyms (thesaurus_sources.cpp).
    const size_t firstOfEntry = first + (a.definition ? a.definition->foreign : 0);
    for (size_t i = 1; i < std::min(firstOfEntry, a.values()); ++i) {
      size_t more = continuationCost(a.valueBytes(i));
      if (used + more > budget) break;
      used += more;
      ++a.taken;
    }
    admitted.push_back(a);
  }
  return used;
}

// Further values round by round, in rank order: every entry's next value,
// then the one after, up to `most`.
size_t extend(std::vector<Admitted>& admitted, size_t most, size_t budget) {
  size_t used = 0;
  for (size_t round = 1; round < most; ++round) {
    for (Admitted& entry : admitted) {
      if (entry.closed || entry.taken != round || round >= entry.values()) continue;
      size_t cost = continuationCost(entry.valueBytes(round));
      if (used + cost > budget) {
        entry.closed = true;
        continue;
      }
      used += cost;
      ++entry.taken;
    }
  }
  return used;
}

}  // namespace

// Fills one letter block: answers first, within their share of the budget;
// then definition keys in what is left; then further clues for the answers
// and further answers for the definition keys, in that order, until the
// budget is spent.
std::vector<Admitted> fillBlock(std::vector<const Answer*> answers,
                                std::vector<const Definition*> definitions, const Limits& limits,
                                BlockReport& report) {
  std::sort(answers.begin(), answers.end(), [&](const Answer* a, const Answer* b) {
    auto rank = [&](const Answer* x) {
      bool outside =
          x->key.size() < limits.shortestAnswer || x->key.size() > limits.longestPreferredAnswer;
      // An answer of our lists counts as one of several synonym groups: it
      // comes after the common words of many senses, before the rare ones.
      const size_t groups =
          x->tier == Tier::Ours ? std::max<size_t>(x->groupCount, kOurGroups) : x->groupCount;
      // Long answers give way first: a grid needs the short ones most.
      const bool long_ = x->key.size() > kLongAnswer;
      return std::tuple(outside, long_, -static_cast<long>(groups), x->key.size(),
                        std::string_view(x->key));
    };
    return rank(a) < rank(b);
  });
  std::sort(definitions.begin(), definitions.end(), [](const Definition* a, const Definition* b) {
    // A key of our lists counts as a single word in common use: after the
    // commonest words of the thesaurus, before the rare ones and the phrases.
    auto rank = [](const Definition* d) {
      const bool ours = d->tier == Tier::Ours;
      const size_t words = ours ? 1 : d->words;
      const size_t uses = ours ? std::max(d->uses, kOurUses) : d->uses;
      return std::tuple(words, -static_cast<long>(uses), d->key.size(), std::string_view(d->key));
    };
    return rank(a) < rank(b);
  });
  std::vector<Admitted> answerCandidates;
  for (const Answer* a : answers) answerCandidates.push_back({&a->key, a, nullptr});
  std::vector<Admitted> definitionCandidates;
  for (const Definition* d : definitions) definitionCandidates.push_back({&d->key, nullptr, d});

  std::vector<Admitted> kept;
  const size_t answerBudget = limits.blockBudget * std::min<size_t>(limits.answerShare, 100) / 100;
  report.answerBytes =
      admit(answerCandidates, limits.firstValues, answerBudget, kept, report.keysDropped);
  const size_t answerCount = kept.size();
  report.definitionBytes =
      admit(definitionCandidates, limits.firstAnswers, limits.blockBudget - report.answerBytes,
            kept, report.definitionKeysDropped);
  std::vector<Admitted> keptAnswers(kept.begin(), kept.begin() + static_cast<long>(answerCount));
  std::vector<Admitted> keptDefinitions(kept.begin() + static_cast<long>(answerCount), kept.end());
  size_t used = report.answerBytes + report.definitionBytes;
  size_t more = extend(keptAnswers, limits.maxValuesPerKey, limits.blockBudget - used);
  report.answerBytes += more;
  used += more;
  // A key may list foreign words beyond its synonyms (see thesaurus_sources.cpp).
  more = extend(keptDefinitions, limits.maxAnswersPerDefinition + kForeignPerKey,
                limits.blockBudget - used);
  report.definitionBytes += more;
  report.bytes = report.answerBytes + report.definitionBytes;

  for (const Admitted& entry : keptAnswers) {
    ++report.keys;
    report.continuations += entry.taken - 1;
    report.valuesDropped += entry.values() - entry.taken;
    report.longestKey = std::max(report.longestKey, entry.answer->key.size());
  }
  for (const Admitted& entry : keptDefinitions) {
    ++report.definitionKeys;
    report.definitionAnswers += entry.taken;
    report.definitionAnswersDropped += entry.values() - entry.taken;
  }
  kept = std::move(keptAnswers);
  kept.insert(kept.end(), keptDefinitions.begin(), keptDefinitions.end());
  // Within the block by the key as the search folds it, an answer before a
  // definition key that folds the same: HAUS=Heim before Haus=HEIM.
  std::sort(kept.begin(), kept.end(), [](const Admitted& a, const Admitted& b) {
    return std::tuple(fold(*a.key), a.definition != nullptr, std::string_view(*a.key)) <
           std::tuple(fold(*b.key), b.definition != nullptr, std::string_view(*b.key));
  });
  return kept;
}

}  // namespace quiblox::thesaurus
