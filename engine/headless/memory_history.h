// A history kept in memory only, for tests and throw-away runs.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "engine/history.h"

namespace engine::headless {

// Keeps each kind of record in a vector of its own, in order of arrival, and picks out one child's
// rows when they are read. Practice is summed instead, into one row for each child, day and
// activity. `clear` also notes when it ran, and `addPractice` takes that time into account.
class MemoryHistory : public History {
 public:
  Result<void> recordAnswer(const AnswerRecord& answer) override {
    answers_.push_back(answer);
    return {};
  }
  Result<void> recordLessonItem(const LessonItemRecord& item) override {
    items_.push_back(item);
    return {};
  }
  Result<void> recordGameResult(const GameResultRecord& result) override {
    results_.push_back(result);
    return {};
  }
  Result<void> addPractice(const PracticeDay& practice, std::int64_t since) override {
    const auto cleared = clearedAt_.find(practice.child);
    // A child that was never cleared is passed as `nullopt`. The result may differ from
    // `practice.seconds`, so it is what gets added: results of 60 and then 30 for the same day and
    // activity leave one row of 90.
    const double seconds = secondsAfterClear(
        practice.seconds, since, wallClockMilliseconds(),
        cleared == clearedAt_.end() ? std::nullopt : std::optional<std::int64_t>(cleared->second));
    for (auto& day : days_)
      if (day.child == practice.child && day.day == practice.day &&
          day.activity == practice.activity) {
        day.seconds += seconds;
        return {};
      }
    days_.push_back(practice);
    // The copied row still carries the seconds as reported, so they are replaced.
    days_.back().seconds = seconds;
    return {};
  }

  Result<std::vector<AnswerRecord>> answers(int child) override { return of(answers_, child); }
  Result<void> eachAnswer(int child, const AnswerVisitor& each) override {
    // The visitor must not record answers or clear this history, as that would change the vector
    // being walked.
    for (const auto& a : answers_)
      if (a.child == child) each({a.asked, a.chosen, a.right, a.volume});
    return {};
  }
  Result<std::vector<LessonItemRecord>> lessonItems(int child) override {
    return of(items_, child);
  }
  Result<std::vector<GameResultRecord>> gameResults(int child) override {
    return of(results_, child);
  }
  Result<std::vector<PracticeDay>> practice(int child) override { return of(days_, child); }

  Result<void> clear(int child) override {
    const auto theirs = [child](const auto& row) { return row.child == child; };
    std::erase_if(answers_, theirs);
    std::erase_if(items_, theirs);
    std::erase_if(results_, theirs);
    std::erase_if(days_, theirs);
    // Set even if the child had no rows; a later clear replaces the time.
    clearedAt_[child] = wallClockMilliseconds();
    return {};
  }

 private:
  // The rows are copied, so a later `clear` does not touch a list already handed out.
  template <class Row>
  static std::vector<Row> of(const std::vector<Row>& rows, int child) {
    std::vector<Row> theirs;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(theirs),
                 [child](const Row& row) { return row.child == child; });
    return theirs;
  }

  std::vector<AnswerRecord> answers_;
  std::vector<LessonItemRecord> items_;
  std::vector<GameResultRecord> results_;
  std::vector<PracticeDay> days_;
  std::map<int, std::int64_t> clearedAt_;
};

}  // namespace engine::headless
