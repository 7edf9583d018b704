#include "learning/mastery.h"

#include <algorithm>
#include <map>

namespace mastery {

const std::array<Letter, kLetterCount> kLetters{{
    {"a", "ا"},   {"ba", "ب"},  {"ta", "ت"},  {"tsa", "ث"}, {"ja", "ج"},  {"ha", "ح"},
    {"kho", "خ"}, {"da", "د"},  {"dza", "ذ"}, {"ro", "ر"},  {"za", "ز"},  {"sa", "س"},
    {"sya", "ش"}, {"sho", "ص"}, {"dho", "ض"}, {"tho", "ط"}, {"zho", "ظ"}, {"ain", "ع"},
    {"gho", "غ"}, {"fa", "ف"},  {"qo", "ق"},  {"ka", "ك"},  {"la", "ل"},  {"ma", "م"},
    {"na", "ن"},  {"wa", "و"},  {"ha2", "ه"}, {"ya", "ي"},
}};

namespace {

// How many of a letter's latest answers decide its state, and how many of them must be right.
constexpr int kRecentAnswers = 5;
constexpr int kRightToKnow = 4;

// A letter's latest answers, newest in the lowest bit.
struct Recent {
  unsigned rightBits = 0;
  int count = 0;
  void add(bool right) {
    rightBits = ((rightBits << 1) | (right ? 1u : 0u)) & ((1u << kRecentAnswers) - 1);
    count = std::min(count + 1, kRecentAnswers);
  }
  int rights() const { return __builtin_popcount(rightBits); }
};

}  // namespace

std::optional<std::size_t> letterIndex(std::string_view name) {
  for (std::size_t i = 0; i < kLetters.size(); ++i)
    if (name == kLetters[i].name) return i;
  return std::nullopt;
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

std::vector<std::size_t> lettersOf(std::string_view item) {
  std::vector<std::size_t> letters;
  while (!item.empty()) {
    const auto comma = item.find(',');
    if (auto index = letterIndex(item.substr(0, comma))) letters.push_back(*index);
    if (comma == std::string_view::npos) break;
    item.remove_prefix(comma + 1);
  }
  return letters;
}

Progress progressOf(const std::vector<engine::AnswerRecord>& answers) {
  Progress progress;
  std::array<Recent, kLetterCount> recent{};
  std::map<std::pair<std::size_t, std::size_t>, int> pairs;
  for (const auto& answer : answers) {
    const auto asked = lettersOf(answer.asked);
    std::array<bool, kLetterCount> counted{};
    for (const std::size_t letter : asked) {
      if (counted[letter]) continue;
      counted[letter] = true;
      ++(answer.right ? progress.letters[letter].right : progress.letters[letter].wrong);
      recent[letter].add(answer.right);
    }
    if (answer.right) continue;
    const auto chosen = lettersOf(answer.chosen);
    for (std::size_t at = 0; at < std::min(asked.size(), chosen.size()); ++at)
      if (asked[at] != chosen[at]) ++pairs[{asked[at], chosen[at]}];
  }
  for (std::size_t i = 0; i < kLetterCount; ++i) {
    auto& letter = progress.letters[i];
    if (recent[i].count == 0)
      letter.state = State::New;
    else
      letter.state = recent[i].rights() >= kRightToKnow ? State::Known : State::Learning;
  }
  // The map walks the pairs in the book's order; a stable sort keeps it among equals.
  for (const auto& [pair, times] : pairs)
    progress.confusions.push_back({pair.first, pair.second, times});
  std::stable_sort(progress.confusions.begin(), progress.confusions.end(),
                   [](const Confusion& a, const Confusion& b) { return a.times > b.times; });
  return progress;
}

std::string progressCsv(const Progress& progress) {
  std::string csv = "letter,right,wrong,state\n";
  for (std::size_t i = 0; i < kLetterCount; ++i) {
    const auto& letter = progress.letters[i];
    csv += std::string(kLetters[i].name) + "," + std::to_string(letter.right) + "," +
           std::to_string(letter.wrong) + "," + stateName(letter.state) + "\n";
  }
  csv += "\nasked,chosen,times\n";
  for (const auto& pair : progress.confusions)
    csv += std::string(kLetters[pair.asked].name) + "," + kLetters[pair.chosen].name + "," +
           std::to_string(pair.times) + "\n";
  return csv;
}

}  // namespace mastery
