// The history kept in the store file beside the key-value table (see engine/store_file.h):
// tables history_answers, history_lesson_items, history_game_results and history_practice,
// history_schema holding their version, and history_clears holding when each child's history
// was last cleared. Every write is one transaction committed to the file's
// write-ahead log with synchronous=FULL, so it is on disk when the call returns unless the file
// did not take it; it is then held in memory, and the write says so.
#pragma once

#include <memory>
#include <string>

#include "engine/children.h"
#include "engine/history.h"
#include "engine/store_file.h"

namespace engine {

class Log;

class SqliteHistory : public History {
 public:
  // The history in `file`, which the key-value store may share.
  explicit SqliteHistory(std::shared_ptr<StoreFile> file) : file_(std::move(file)) {}
  // A history of its own in the file at `path`.
  SqliteHistory(const std::string& path, Log& log);

  Result<void> recordAnswer(const AnswerRecord& answer) override;
  Result<void> recordLessonItem(const LessonItemRecord& item) override;
  Result<void> recordGameResult(const GameResultRecord& result) override;
  Result<void> addPractice(const PracticeDay& practice, std::int64_t since) override;
  Result<std::vector<AnswerRecord>> answers(int child) override;
  Result<void> eachAnswer(int child, const AnswerVisitor& each) override;
  Result<std::vector<LessonItemRecord>> lessonItems(int child) override;
  Result<std::vector<GameResultRecord>> gameResults(int child) override;
  Result<std::vector<PracticeDay>> practice(int child) override;
  Result<void> clear(int child) override;

  Kept lastWriteKept() const override { return lastKept_; }

  // Whether the history lives in the file (false: in memory, after a problem).
  bool inFile() const { return file_->inFile(); }

 private:
  Result<void> write(std::vector<StoreWrite> writes);

  std::shared_ptr<StoreFile> file_;
  Kept lastKept_ = Kept::File;
};

// The answers of `child` in the store file at `path`, read without changing the file (save for
// rolling back a write that a kill cut short, as every open of it would): none from
// a store that has no history yet. A damaged file is read as the app carries it into a fresh
// store: every answer that still reads. A failure when there is no such file, when it is not a
// store, or when its history cannot be read.
Result<std::vector<AnswerRecord>> readStoredAnswers(const std::string& path, int child);
// The same, each answer handed to `each` as it is read.
Result<void> readStoredAnswers(const std::string& path, int child, const AnswerVisitor& each);

// A child of a store as --children lists it: who, and how many answers they gave.
struct StoredChild {
  Child child;
  std::size_t answers = 0;
  bool operator==(const StoredChild&) const = default;
};

// The children of the store at `path`, by number, read as readStoredAnswers reads it: a store
// from before children had names holds child 1, "Anak 1", the boy.
Result<std::vector<StoredChild>> readStoredChildren(const std::string& path);

}  // namespace engine
