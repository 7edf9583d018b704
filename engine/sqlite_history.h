// The history kept in the store file beside the key-value table, through a connection of its
// own: tables history_answers, history_lesson_items, history_game_results and
// history_practice, and history_schema
// holding their version; history_clears, made by the first clear, holds when each child's
// history was last cleared. Opening a store that has no history yet adds the tables in one
// transaction and leaves the key-value table as it is. Every write is one statement committed
// to the file's write-ahead log with synchronous=FULL, so it is on disk when the call returns.
//
// What can go wrong costs the history only: history tables that do not read as this version
// wrote them are dropped and made afresh; a history written by a newer version is left as it
// is; a file that cannot be opened or that another copy of the program holds, or a path that
// is not an ordinary file, leaves the history in memory until the program ends. Each is one log
// line. A write or read that fails returns why.
#pragma once

#include <memory>
#include <string>

#include "engine/history.h"
#include "engine/sqlite_database.h"

struct sqlite3_stmt;

namespace engine {

class Log;

class SqliteHistory : public History {
 public:
  // The key-value store should open `path` first: it is the one that sets a broken file aside.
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

  // Whether the history lives in the file (false: in memory, after a problem).
  bool inFile() const { return inFile_; }

 private:
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  Result<void> open(const std::string& path);
  Result<void> prepareAll();
  void close();
  // Runs a prepared write to its end; the failure says what `what` was.
  Result<void> finish(sqlite3_stmt* statement, const char* what);
  Failure failure(const char* what) const;

  Log& log_;
  bool inFile_ = false;
  // Declared first so that it is closed after the statements are finalized.
  DatabasePtr db_;
  Statement insertAnswer_, insertItem_, insertResult_, addPractice_, selectAnswers_, selectItems_,
      selectResults_, selectPractice_;
};

// The answers of `child` in the store file at `path`, read without changing the file (save for
// rolling back a write that a kill cut short, as every open of it would): none from
// a store that has no history yet. A failure when there is no such file, when it is not a
// store, or when its history cannot be read.
Result<std::vector<AnswerRecord>> readStoredAnswers(const std::string& path, int child);
// The same, each answer handed to `each` as it is read.
Result<void> readStoredAnswers(const std::string& path, int child, const AnswerVisitor& each);

}  // namespace engine
