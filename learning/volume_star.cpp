#include "learning/volume_star.h"

#include <algorithm>

namespace volume_star {

bool showsStar(double previousKnownShare) {
  return previousKnownShare >= kKnownShareForStar;
}

double knownLetterShare(const mastery::Progress& progress) {
  const auto known = std::count_if(progress.letters.begin(), progress.letters.end(),
                                   [](const auto& l) { return l.state == mastery::State::Known; });
  return static_cast<double>(known) / static_cast<double>(progress.letters.size());
}

std::optional<double> knownShareOf(engine::History& history, int child, int volume) {
  // Only volume 1's letters are counted by reading so far; a later volume's share comes with
  // the mastery of its readings.
  if (volume != 1) return std::nullopt;
  mastery::ProgressCounter counter;
  if (!history.eachAnswer(child, [&counter](const engine::AnswerView& a) { counter.add(a); }))
    return std::nullopt;
  return knownLetterShare(counter.progress());
}

}  // namespace volume_star
