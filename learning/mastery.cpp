/*
 * Turns a child's recorded answers into right and wrong counts, a state for each reading, and a
 * list of which readings get mistaken for which. Items are comma-separated names that are resolved
 * to indices into a `Readings` list, and all the tallies are kept by those indices.
 * `ProgressCounter` takes answers one at a time, from a vector or straight from the history, and
 * `progress()` then makes a snapshot that the share, the merged confusions and the CSV are derived
 * from. Answers must be added oldest first, because a state rests on the latest ones.
 */
#include "learning/mastery.h"

#include <algorithm>

namespace mastery {

// A letter's position here is its index in every tally made with `letterReadings()`, and also the
// order that breaks ties among confusions. Names are matched whole, so "ha" and "ha2" are two
// different letters.
const std::array<Letter, kLetterCount> kLetters{{
    {"a", "ا", "Alif"},   {"ba", "ب", "Ba"},    {"ta", "ت", "Ta"},     {"tsa", "ث", "Tsa"},
    {"ja", "ج", "Jim"},   {"ha", "ح", "Ḥa"},    {"kho", "خ", "Kho"},   {"da", "د", "Dal"},
    {"dza", "ذ", "Dzal"}, {"ro", "ر", "Ro"},    {"za", "ز", "Zai"},    {"sa", "س", "Sin"},
    {"sya", "ش", "Syin"}, {"sho", "ص", "Shod"}, {"dho", "ض", "Dhod"},  {"tho", "ط", "Tho"},
    {"zho", "ظ", "Zho"},  {"ain", "ع", "'Ain"}, {"gho", "غ", "Ghoin"}, {"fa", "ف", "Fa"},
    {"qo", "ق", "Qof"},   {"ka", "ك", "Kaf"},   {"la", "ل", "Lam"},    {"ma", "م", "Mim"},
    {"na", "ن", "Nun"},   {"wa", "و", "Wau"},   {"ha2", "ه", "Ha"},    {"ya", "ي", "Ya"},
}};

namespace {

// How many of a letter's latest answers decide its state, and how many of them must be right.
constexpr int kRecentAnswers = 5;
constexpr int kRightToKnow = 4;

}  // namespace

std::optional<std::size_t> letterIndex(std::string_view name) {
  for (std::size_t i = 0; i < kLetters.size(); ++i)
    if (name == kLetters[i].name) return i;
  return std::nullopt;
}

std::optional<std::size_t> Readings::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return i;
  return std::nullopt;
}

const Readings& letterReadings() {
  static const Readings letters = [] {
    Readings made;
    for (const auto& letter : kLetters) made.names.emplace_back(letter.name);
    return made;
  }();
  return letters;
}

const char* stateName(State state) {
  switch (state) {
    case State::New:
      return "new";
    case State::Learning:
      return "learning";
    case State::Known:
      return "known";
  }
  return "new";
}

// Keeps the item's order and its repeats, and skips names that `readings` does not have: with the
// letters, "a,ba,a" gives 0, 1, 0. An empty item gives an empty list.
std::vector<std::size_t> readingsOf(const Readings& readings, std::string_view item) {
  std::vector<std::size_t> found;
  while (!item.empty()) {
    const auto comma = item.find(',');
    if (auto index = readings.indexOf(item.substr(0, comma))) found.push_back(*index);
    if (comma == std::string_view::npos) break;
    item.remove_prefix(comma + 1);
  }
  return found;
}

std::vector<std::size_t> lettersOf(std::string_view item) {
  return readingsOf(letterReadings(), item);
}

double knownShare(const Progress& progress) {
  // Without readings the division below would be 0/0.
  if (progress.letters.empty()) return 0;
  const auto known = std::count_if(progress.letters.begin(), progress.letters.end(),
                                   [](const LetterProgress& p) { return p.state == State::Known; });
  return static_cast<double>(known) / static_cast<double>(progress.letters.size());
}

// The tallies are sized from the member `readings_`, since the parameter has been moved from by
// then; `readings_` must therefore be declared before them in the class. `pairs_` is a flat square
// table with a row for each asked reading and a column for each chosen one.
ProgressCounter::ProgressCounter(Readings readings)
    : readings_(std::move(readings)),
      right_(readings_.names.size()),
      wrong_(readings_.names.size()),
      recent_(readings_.names.size()),
      pairs_(readings_.names.size() * readings_.names.size()) {}

// Parses each distinct item text once and keeps the result. `add` still holds the asked item's
// reference while it looks up the chosen one, so `items_` must be a container whose insertions
// leave references valid.
const std::vector<std::size_t>& ProgressCounter::lettersOfItem(std::string_view item) {
  auto found = items_.find(item);
  if (found == items_.end())
    found = items_.emplace(std::string(item), readingsOf(readings_, item)).first;
  return found->second;
}

// A wrong answer counts against every different reading of the asked item, even one the chosen
// item has in the same place; only the confusion pairs compare place by place.
void ProgressCounter::add(std::string_view askedItem, std::string_view chosenItem, bool right) {
  const auto& asked = lettersOfItem(askedItem);
  for (auto at = asked.begin(); at != asked.end(); ++at) {
    const std::size_t letter = *at;
    // An item has three readings: a look back finds one met already.
    if (std::find(asked.begin(), at, letter) != at) continue;
    ++(right ? right_[letter] : wrong_[letter]);
    auto& recent = recent_[letter];
    // The newest answer enters at the low bit and the mask drops the sixth: 11011 followed by a
    // wrong answer becomes 10110, three right, so a known letter falls back to learning.
    recent.rightBits = ((recent.rightBits << 1) | (right ? 1u : 0u)) & ((1u << kRecentAnswers) - 1);
    recent.count = std::min(recent.count + 1, kRecentAnswers);
  }
  if (right) return;
  const auto& chosen = lettersOfItem(chosenItem);
  // With 28 letters, "ba" (1) answered as "ta" (2) adds to cell 1 * 28 + 2 = 30. The shorter list
  // sets the end, so neither is read past its last entry.
  for (std::size_t at = 0; at < std::min(asked.size(), chosen.size()); ++at)
    if (asked[at] != chosen[at]) ++pairs_[asked[at] * readings_.names.size() + chosen[at]];
}

Progress ProgressCounter::progress() const {
  const std::size_t count = readings_.names.size();
  Progress progress{readings_.volume, readings_.names, std::vector<LetterProgress>(count), {}};
  for (std::size_t i = 0; i < count; ++i) {
    auto& letter = progress.letters[i];
    letter.right = right_[i];
    letter.wrong = wrong_[i];
    const Recent& recent = recent_[i];
    // Knowing takes four right among the last five, so a letter with fewer than four answers is
    // still being learnt even if all were right.
    if (recent.count == 0)
      letter.state = State::New;
    else
      letter.state =
          __builtin_popcount(recent.rightBits) >= kRightToKnow ? State::Known : State::Learning;
  }
  // Walked in the teaching order; a stable sort keeps it among equals.
  for (std::size_t asked = 0; asked < count; ++asked)
    for (std::size_t chosen = 0; chosen < count; ++chosen)
      if (const int times = pairs_[asked * count + chosen]; times > 0)
        progress.confusions.push_back({asked, chosen, times});
  std::stable_sort(progress.confusions.begin(), progress.confusions.end(),
                   [](const Confusion& a, const Confusion& b) { return a.times > b.times; });
  return progress;
}

Progress progressOf(const std::vector<engine::AnswerRecord>& answers, const Readings& readings) {
  ProgressCounter counter(readings);
  for (const auto& answer : answers)
    counter.add({answer.asked, answer.chosen, answer.right, answer.volume});
  return counter.progress();
}

engine::Result<Progress> progressFromHistory(engine::History& history, int child,
                                             const Readings& readings) {
  ProgressCounter counter(readings);
  const auto read = history.eachAnswer(
      child, [&counter](const engine::AnswerView& answer) { counter.add(answer); });
  // A failed read gives up the counts gathered so far instead of passing them off as the whole
  // progress.
  if (!read) return engine::Failure{read.reason()};
  return counter.progress();
}

// Merges both directions of a mix-up under the one met first, which is the more frequent as
// `confusions` comes sorted. The sums can change the order, hence the second sort: 4 for one pair,
// then 3 and 2 for the two ways of another, ends with the 5 ahead of the 4.
std::vector<Confusion> confusedEitherWay(const Progress& progress) {
  std::vector<Confusion> pairs;
  for (const Confusion& way : progress.confusions) {
    const auto same = std::find_if(pairs.begin(), pairs.end(), [&](const Confusion& pair) {
      return pair.asked == way.chosen && pair.chosen == way.asked;
    });
    if (same == pairs.end())
      pairs.push_back(way);
    else
      same->times += way.times;  // the way back, met later: asked no more often
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Confusion& a, const Confusion& b) { return a.times > b.times; });
  return pairs;
}

std::string progressCsv(const Progress& progress) {
  // Volume 1 is read letter by letter; a later volume by its syllables.
  std::string csv = progress.volume == engine::kFirstVolume ? "letter" : "reading";
  csv += ",right,wrong,state\n";
  for (std::size_t i = 0; i < progress.letters.size(); ++i) {
    const auto& letter = progress.letters[i];
    csv += progress.names.at(i) + "," + std::to_string(letter.right) + "," +
           std::to_string(letter.wrong) + "," + stateName(letter.state) + "\n";
  }
  csv += "\nasked,chosen,times\n";
  for (const auto& pair : progress.confusions)
    csv += progress.names.at(pair.asked) + "," + progress.names.at(pair.chosen) + "," +
           std::to_string(pair.times) + "\n";
  return csv;
}

}  // namespace mastery
