// The history as the headless run shows it: every answer that was written to the history
// underneath is then one `answer` line of the event log, so a line in the log is an answer
// already on disk, or held in memory when it ends with " kept=memory". The rest passes
// through unlogged.
#pragma once

#include "engine/headless/event_log.h"
#include "engine/history.h"

namespace engine::headless {

class RecordingHistory : public History {
 public:
  RecordingHistory(History& inner, EventLog& log) : inner_(inner), log_(log) {}

  Result<void> recordAnswer(const AnswerRecord& answer) override;
  Result<void> recordLessonItem(const LessonItemRecord& item) override {
    return inner_.recordLessonItem(item);
  }
  Result<void> recordGameResult(const GameResultRecord& result) override {
    return inner_.recordGameResult(result);
  }
  Result<void> addPractice(const PracticeDay& practice, std::int64_t since) override {
    return inner_.addPractice(practice, since);
  }
  Result<std::vector<AnswerRecord>> answers(int child) override { return inner_.answers(child); }
  Result<void> eachAnswer(int child, const AnswerVisitor& each) override {
    return inner_.eachAnswer(child, each);
  }
  Result<std::vector<LessonItemRecord>> lessonItems(int child) override {
    return inner_.lessonItems(child);
  }
  Result<std::vector<GameResultRecord>> gameResults(int child) override {
    return inner_.gameResults(child);
  }
  Result<std::vector<PracticeDay>> practice(int child) override { return inner_.practice(child); }
  Result<void> clear(int child) override { return inner_.clear(child); }
  Kept lastWriteKept() const override { return inner_.lastWriteKept(); }

 private:
  History& inner_;
  EventLog& log_;
};

}  // namespace engine::headless
