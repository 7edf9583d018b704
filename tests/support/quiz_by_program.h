// The quick-answer quiz played through the real program, and what its answers must make: the
// question read from the log, the right or a wrong slot touched as a pattern says, and the
// `--progress` table worked out here on its own from the answers given.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/driven_app.h"

namespace testing_support {

inline std::vector<std::string> splitAt(const std::string& text, char delimiter) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, delimiter);) parts.push_back(part);
  return parts;
}

// The text between the quotes after `key` in a log line.
inline std::string quotedAfter(const std::string& line, const std::string& key) {
  const auto start = line.find(key) + key.size();
  return line.substr(start, line.find('"', start) - start);
}

// One question as the log tells it: the content index behind each answer slot, the slot
// read, and each slot's syllables.
struct Asked {
  std::vector<int> items;
  int correct = 0;
  std::vector<std::vector<std::string>> syllables;  // per slot, the first three voice parts
};

inline Asked lastQuestion(const Player& child) {
  Asked asked;
  const std::string soal = child.last("log \"soal: ");
  // "soal: 7 jawaban 0: 3 jawaban 1: 7 jawaban 2: 5"
  asked.correct = std::stoi(soal.substr(soal.find("soal: ") + 6));
  for (int j = 0; j < 3; ++j) {
    const std::string key = "jawaban " + std::to_string(j) + ": ";
    asked.items.push_back(std::stoi(soal.substr(soal.find(key) + key.size())));
  }
  // The three "url soundAll" lines just before it, slot 0 first.
  std::vector<std::string> sounds;
  for (auto line = child.log().rbegin(); line != child.log().rend() && sounds.size() < 3; ++line)
    if (line->find("url soundAll: ") != std::string::npos)
      sounds.insert(sounds.begin(), quotedAfter(*line, "url soundAll: "));
  for (const auto& sound : sounds) {
    auto parts = splitAt(sound, ',');
    parts.resize(3);
    asked.syllables.push_back(parts);
  }
  return asked;
}

// Each answer: the asked item's syllables, then the chosen one's.
using Answers = std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>;

// Touches the right answer or a wrong one as each letter of `pattern` (R or W) says, playing
// again when a game ends; adds each answer to `answers`. The questions are heard from
// `voices` ("sound/juz1/").
inline void answerAsThePatternSays(Player& child, const std::string& pattern,
                                   const std::string& voices, Answers& answers) {
  for (const char move : pattern) {
    // When no question is heard any more, the countdown has run out: the child plays again.
    while (!child.waitFor(voices, 8, 0.25))
      ASSERT_TRUE(child.tapWhenTouchable("bermain/b_replay.png", 8));
    const Asked asked = lastQuestion(child);
    ASSERT_EQ(asked.syllables.size(), 3u);
    std::size_t slot = 0;
    while (slot < 3 && (asked.items[slot] == asked.correct) != (move == 'R')) ++slot;
    ASSERT_LT(slot, 3u);
    const auto correctSlot = static_cast<std::size_t>(
        std::find(asked.items.begin(), asked.items.end(), asked.correct) - asked.items.begin());
    const auto before = child.count(" answer game=1 ");
    ASSERT_TRUE(child.tapWhenTouchable("jawab_" + std::to_string(asked.items[slot]), 3));
    // Kept in the history before the log shows it: one answer line for the touch.
    EXPECT_EQ(child.count(" answer game=1 "), before + 1);
    EXPECT_NE(child.last(" answer game=1 ").find(move == 'R' ? "right=1" : "right=0"),
              std::string::npos);
    answers.push_back({asked.syllables[correctSlot], asked.syllables[slot]});
    // A wrong answer is corrected with the right answer's reading, before the next question
    // (unless the countdown ends the game first).
    if (move == 'W') child.waitFor(voices, 3, 0.25);
  }
}

// The table `--progress` must print for those answers: under `header`, each of `order` (the
// volume's readings in teaching order) with its counts and the state of its last five answers,
// then the confused pairs, most frequent first, ties in teaching order.
inline std::string expectedProgressCsv(const Answers& answers, const std::string& header,
                                       const std::vector<std::string>& order) {
  std::map<std::string, std::vector<bool>> outcomes;  // per reading, oldest first
  std::map<std::pair<std::string, std::string>, int> pairs;
  for (const auto& [asked, chosen] : answers) {
    const bool right = asked == chosen;
    std::vector<std::string> seen;
    for (const auto& reading : asked) {
      if (std::find(seen.begin(), seen.end(), reading) != seen.end()) continue;
      seen.push_back(reading);
      outcomes[reading].push_back(right);
    }
    if (!right)
      for (std::size_t at = 0; at < 3; ++at)
        if (asked[at] != chosen[at]) ++pairs[{asked[at], chosen[at]}];
  }
  std::string csv = header + "\n";
  for (const auto& name : order) {
    const auto& mine = outcomes[name];
    const auto right = std::count(mine.begin(), mine.end(), true);
    const auto lastFive =
        std::count(mine.end() - std::min<std::ptrdiff_t>(5, mine.size()), mine.end(), true);
    const char* state = mine.empty() ? "new" : lastFive >= 4 ? "known" : "learning";
    csv += name + "," + std::to_string(right) + "," +
           std::to_string(static_cast<long>(mine.size()) - right) + "," + state + "\n";
  }
  const auto place = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  std::vector<std::pair<std::pair<std::string, std::string>, int>> sorted(pairs.begin(),
                                                                          pairs.end());
  std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    if (a.first.first != b.first.first) return place(a.first.first) < place(b.first.first);
    return place(a.first.second) < place(b.first.second);
  });
  csv += "\nasked,chosen,times\n";
  for (const auto& [pair, times] : sorted)
    csv += pair.first + "," + pair.second + "," + std::to_string(times) + "\n";
  return csv;
}

// Standard output and exit status of the program run with `args`.
inline std::pair<std::string, int> runProgram(const std::string& args) {
  FILE* out = popen((std::string(HIJAIYAH_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
  const int status = pclose(out);
  return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace testing_support
