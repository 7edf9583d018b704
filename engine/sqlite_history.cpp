#include "engine/sqlite_history.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <optional>

#include "engine/log.h"

namespace engine {

namespace {

constexpr int kSchemaVersion = 1;
// As the key-value store does: another copy of the program committing holds the file briefly.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTables =
    "CREATE TABLE history_schema(version INTEGER NOT NULL);"
    "INSERT INTO history_schema(version) VALUES(1);"
    "CREATE TABLE history_answers(child INTEGER NOT NULL, at INTEGER NOT NULL,"
    " game INTEGER NOT NULL, asked TEXT NOT NULL, chosen TEXT NOT NULL,"
    " right INTEGER NOT NULL, seconds REAL NOT NULL);"
    "CREATE TABLE history_lesson_items(child INTEGER NOT NULL, at INTEGER NOT NULL,"
    " page INTEGER NOT NULL, item TEXT NOT NULL, automatic INTEGER NOT NULL);"
    "CREATE TABLE history_game_results(child INTEGER NOT NULL, at INTEGER NOT NULL,"
    " game INTEGER NOT NULL, score INTEGER NOT NULL, stars INTEGER NOT NULL);"
    "CREATE TABLE history_practice(child INTEGER NOT NULL, day TEXT NOT NULL,"
    " activity TEXT NOT NULL, seconds REAL NOT NULL, PRIMARY KEY(child, day, activity));";

constexpr const char* kDropTables =
    "DROP TABLE IF EXISTS history_schema; DROP TABLE IF EXISTS history_answers;"
    "DROP TABLE IF EXISTS history_lesson_items; DROP TABLE IF EXISTS history_game_results;"
    "DROP TABLE IF EXISTS history_practice; DROP TABLE IF EXISTS history_clears;";

// Made by the first clear: a store written before it has none, and none is needed until then.
constexpr const char* kCreateClears =
    "CREATE TABLE IF NOT EXISTS history_clears(child INTEGER PRIMARY KEY,"
    " at INTEGER NOT NULL);";

const char* activityName(Activity activity) {
  return activity == Activity::Lesson ? "lesson" : "game";
}

// Only an ordinary file, or nothing yet, is opened: a device or a pipe could block.
bool isOrdinaryOrAbsent(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return status.type() == std::filesystem::file_type::regular ||
         status.type() == std::filesystem::file_type::not_found;
}

// Runs `sql` in one transaction; the error text when it fails.
std::string inTransaction(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  const std::string whole = "BEGIN IMMEDIATE;" + sql + "COMMIT;";
  if (sqlite3_exec(db, whole.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return {};
  std::string problem = error ? error : sqlite3_errmsg(db);
  sqlite3_free(error);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return problem;
}

// The single integer `sql` selects, or nothing when it cannot be read.
std::optional<int> readInteger(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<int> value;
  if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

std::string_view textView(sqlite3_stmt* statement, int column) {
  const auto* bytes = sqlite3_column_text(statement, column);
  return bytes ? std::string_view(reinterpret_cast<const char*>(bytes),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string_view();
}

std::string text(sqlite3_stmt* statement, int column) {
  return std::string(textView(statement, column));
}

void bindText(sqlite3_stmt* statement, int index, const std::string& value) {
  sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

}  // namespace

void SqliteHistory::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteHistory::SqliteHistory(const std::string& path, Log& log) : log_(log) {
  if (!isOrdinaryOrAbsent(path)) {
    log_.printf("history: %s is not a store file; the history lasts until the program ends",
                path.c_str());
  } else if (auto opened = open(path); !opened) {
    log_.printf("history in %s cannot be used (%s); it lasts until the program ends", path.c_str(),
                opened.reason().c_str());
  } else {
    inFile_ = true;
    return;
  }
  const auto inMemory = open(":memory:");
  assert(inMemory.ok());
  (void)inMemory;
}

Result<void> SqliteHistory::open(const std::string& path) {
  close();
  sqlite3* db = nullptr;
  // Only the main thread uses the history: SQLite need not lock around every call.
  const int opened = sqlite3_open_v2(
      path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(db);  // the handle needs closing even when opening failed
  if (opened != SQLITE_OK) return failure("opening");
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failure("setting up");
  useWriteAheadLog(db);
  // Readers never wait for a writer in the log: a copy holding the file shows only when the
  // write lock is asked for, and every answer would then wait for it in vain.
  if (auto problem = inTransaction(db, ""); !problem.empty())
    return Failure{"held by another copy of the program (" + problem + ")"};

  const auto tables = readInteger(
      db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'history_schema'");
  if (!tables) return failure("reading the schema");
  if (*tables == 0) {
    // A store from before the history: its tables come beside the key-value table.
    if (auto problem = inTransaction(db, kCreateTables); !problem.empty())
      return Failure{"adding the history tables: " + problem};
  } else if (const auto version = readInteger(db, "SELECT max(version) FROM history_schema");
             version && *version > kSchemaVersion) {
    return Failure{"written by a newer version (schema " + std::to_string(*version) + ")"};
  }
  if (prepareAll()) return {};

  // Tables that do not read as this version writes them hold no history that can be read.
  const std::string why = sqlite3_errmsg(db);
  if (sqlite3_extended_errcode(db) == SQLITE_BUSY) return Failure{why};
  if (auto problem = inTransaction(db, std::string(kDropTables) + kCreateTables); !problem.empty())
    return Failure{"making the history afresh: " + problem};
  log_.printf("history in %s was broken (%s); started afresh, the settings kept", path.c_str(),
              why.c_str());
  return prepareAll();
}

Result<void> SqliteHistory::prepareAll() {
  struct Wanted {
    Statement& statement;
    const char* sql;
  };
  const Wanted wanted[] = {
      {insertAnswer_,
       "INSERT INTO history_answers(child, at, game, asked, chosen, right, seconds)"
       " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"},
      {insertItem_,
       "INSERT INTO history_lesson_items(child, at, page, item, automatic)"
       " VALUES(?1, ?2, ?3, ?4, ?5)"},
      {insertResult_,
       "INSERT INTO history_game_results(child, at, game, score, stars) VALUES(?1, ?2, ?3, ?4, "
       "?5)"},
      {addPractice_,
       "INSERT INTO history_practice(child, day, activity, seconds) VALUES(?1, ?2, ?3, ?4)"
       " ON CONFLICT(child, day, activity) DO UPDATE SET seconds = seconds + excluded.seconds"},
      {selectAnswers_,
       "SELECT at, game, asked, chosen, right, seconds FROM history_answers WHERE child = ?1"
       " ORDER BY rowid"},
      {selectItems_,
       "SELECT at, page, item, automatic FROM history_lesson_items WHERE child = ?1"
       " ORDER BY rowid"},
      {selectResults_,
       "SELECT at, game, score, stars FROM history_game_results WHERE child = ?1 ORDER BY rowid"},
      {selectPractice_,
       "SELECT day, activity, seconds FROM history_practice WHERE child = ?1 ORDER BY day"},
  };
  for (const auto& [statement, sql] : wanted) {
    sqlite3_stmt* prepared = nullptr;
    const int status = sqlite3_prepare_v2(db_.get(), sql, -1, &prepared, nullptr);
    statement.reset(prepared);
    if (status != SQLITE_OK) return failure("preparing");
  }
  return {};
}

void SqliteHistory::close() {
  for (auto* statement : {&insertAnswer_, &insertItem_, &insertResult_, &addPractice_,
                          &selectAnswers_, &selectItems_, &selectResults_, &selectPractice_})
    statement->reset();
  db_.reset();
}

Failure SqliteHistory::failure(const char* what) const {
  const char* why = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
  return Failure{std::string(what) + ": " + why};
}

Result<void> SqliteHistory::finish(sqlite3_stmt* statement, const char* what) {
  const int stepped = sqlite3_step(statement);
  Result<void> result;
  if (stepped != SQLITE_DONE) result = failure(what);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

Result<void> SqliteHistory::recordAnswer(const AnswerRecord& answer) {
  auto* s = insertAnswer_.get();
  sqlite3_bind_int(s, 1, answer.child);
  sqlite3_bind_int64(s, 2, answer.when);
  sqlite3_bind_int(s, 3, answer.game);
  bindText(s, 4, answer.asked);
  bindText(s, 5, answer.chosen);
  sqlite3_bind_int(s, 6, answer.right ? 1 : 0);
  sqlite3_bind_double(s, 7, answer.seconds);
  return finish(s, "writing an answer");
}

Result<void> SqliteHistory::recordLessonItem(const LessonItemRecord& item) {
  auto* s = insertItem_.get();
  sqlite3_bind_int(s, 1, item.child);
  sqlite3_bind_int64(s, 2, item.when);
  sqlite3_bind_int(s, 3, item.page);
  bindText(s, 4, item.item);
  sqlite3_bind_int(s, 5, item.automatic ? 1 : 0);
  return finish(s, "writing a lesson item");
}

Result<void> SqliteHistory::recordGameResult(const GameResultRecord& result) {
  auto* s = insertResult_.get();
  sqlite3_bind_int(s, 1, result.child);
  sqlite3_bind_int64(s, 2, result.when);
  sqlite3_bind_int(s, 3, result.game);
  sqlite3_bind_int(s, 4, result.score);
  sqlite3_bind_int(s, 5, result.stars);
  return finish(s, "writing a game's result");
}

namespace {

// When the history of `child` was last cleared (wallClockMilliseconds), or nothing: never, or
// not since the table of clears came.
std::optional<std::int64_t> clearedAt(sqlite3* db, int child) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT at FROM history_clears WHERE child = ?1", -1, &statement,
                         nullptr) != SQLITE_OK)
    return std::nullopt;
  sqlite3_bind_int(statement, 1, child);
  std::optional<std::int64_t> at;
  if (sqlite3_step(statement) == SQLITE_ROW) at = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return at;
}

}  // namespace

Result<void> SqliteHistory::addPractice(const PracticeDay& practice, std::int64_t since) {
  // The clear is read and the time added in one transaction: a clear by another copy comes
  // wholly before or wholly after.
  if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failure("writing the practice time");
  const double seconds = secondsAfterClear(practice.seconds, since, wallClockMilliseconds(),
                                           clearedAt(db_.get(), practice.child));
  auto* s = addPractice_.get();
  sqlite3_bind_int(s, 1, practice.child);
  bindText(s, 2, practice.day);
  sqlite3_bind_text(s, 3, activityName(practice.activity), -1, SQLITE_STATIC);
  sqlite3_bind_double(s, 4, seconds);
  auto written = finish(s, "writing the practice time");
  if (written && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    written = failure("writing the practice time");
  if (!written) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return written;
}

namespace {

// Steps `statement` to its end, handing each row to `read`; resets it either way.
template <class Row, class Read>
Result<std::vector<Row>> readAll(sqlite3* db, sqlite3_stmt* statement, int child, Read read,
                                 std::size_t expected = 0) {
  sqlite3_bind_int(statement, 1, child);
  std::vector<Row> rows;
  rows.reserve(expected);
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(read(statement));
  Result<std::vector<Row>> result = std::move(rows);
  if (stepped != SQLITE_DONE) result = Failure{std::string("reading: ") + sqlite3_errmsg(db)};
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

// Hands each row of "SELECT at, game, asked, chosen, right, seconds ... WHERE child = ?1" to
// `each` as it is stepped to.
Result<void> visitAnswerRows(sqlite3* db, sqlite3_stmt* select, int child,
                             const AnswerVisitor& each) {
  sqlite3_bind_int(select, 1, child);
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(select)) == SQLITE_ROW)
    each({textView(select, 2), textView(select, 3), sqlite3_column_int(select, 4) != 0});
  Result<void> result;
  if (stepped != SQLITE_DONE) result = Failure{std::string("reading: ") + sqlite3_errmsg(db)};
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return result;
}

// The rows of "SELECT at, game, asked, chosen, right, seconds ... WHERE child = ?1".
Result<std::vector<AnswerRecord>> readAnswerRows(sqlite3* db, sqlite3_stmt* select, int child) {
  return readAll<AnswerRecord>(db, select, child, [child](sqlite3_stmt* s) {
    return AnswerRecord{
        sqlite3_column_int64(s, 0),    sqlite3_column_int(s, 1),    text(s, 2), text(s, 3),
        sqlite3_column_int(s, 4) != 0, sqlite3_column_double(s, 5), child};
  });
}

}  // namespace

Result<std::vector<AnswerRecord>> SqliteHistory::answers(int child) {
  return readAnswerRows(db_.get(), selectAnswers_.get(), child);
}

Result<void> SqliteHistory::eachAnswer(int child, const AnswerVisitor& each) {
  return visitAnswerRows(db_.get(), selectAnswers_.get(), child, each);
}

Result<std::vector<LessonItemRecord>> SqliteHistory::lessonItems(int child) {
  return readAll<LessonItemRecord>(db_.get(), selectItems_.get(), child, [child](sqlite3_stmt* s) {
    return LessonItemRecord{sqlite3_column_int64(s, 0), sqlite3_column_int(s, 1), text(s, 2),
                            sqlite3_column_int(s, 3) != 0, child};
  });
}

Result<std::vector<GameResultRecord>> SqliteHistory::gameResults(int child) {
  return readAll<GameResultRecord>(
      db_.get(), selectResults_.get(), child, [child](sqlite3_stmt* s) {
        return GameResultRecord{sqlite3_column_int64(s, 0), sqlite3_column_int(s, 1),
                                sqlite3_column_int(s, 2), sqlite3_column_int(s, 3), child};
      });
}

Result<std::vector<PracticeDay>> SqliteHistory::practice(int child) {
  return readAll<PracticeDay>(db_.get(), selectPractice_.get(), child, [child](sqlite3_stmt* s) {
    const bool lesson = text(s, 1) == activityName(Activity::Lesson);
    return PracticeDay{text(s, 0), lesson ? Activity::Lesson : Activity::Game,
                       sqlite3_column_double(s, 2), child};
  });
}

Result<void> SqliteHistory::clear(int child) {
  const std::string id = std::to_string(child);
  const auto problem = inTransaction(
      db_.get(), "DELETE FROM history_answers WHERE child = " + id +
                     ";DELETE FROM history_lesson_items WHERE child = " + id +
                     ";DELETE FROM history_game_results WHERE child = " + id +
                     ";DELETE FROM history_practice WHERE child = " + id + ";" + kCreateClears +
                     "INSERT OR REPLACE INTO history_clears(child, at) VALUES(" + id + ", " +
                     std::to_string(wallClockMilliseconds()) + ");");
  if (problem.empty()) return {};
  return Failure{"clearing the history: " + problem};
}

namespace {

struct StoredAnswerReader {
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db{nullptr, sqlite3_close_v2};
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> select{nullptr, sqlite3_finalize};
};

// Opens the store at `path` to read its answers without changing it; a reader without a
// statement when the store has no history yet.
Result<StoredAnswerReader> openToRead(const std::string& path) {
  std::error_code error;
  if (std::filesystem::status(path, error).type() != std::filesystem::file_type::regular)
    return Failure{path + ": no store file there"};
  StoredAnswerReader reader;
  sqlite3* opened = nullptr;
  // Writing is allowed only so that a write cut short by a kill can be rolled back, as SQLite
  // does before anything is read; a file that may not be written is read as it is. One thread
  // reads through this connection: SQLite need not lock around every column.
  int status =
      sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (status != SQLITE_OK) {
    sqlite3_close_v2(opened);
    opened = nullptr;
    status =
        sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  reader.db.reset(opened);
  if (status != SQLITE_OK)
    return Failure{path + ": " + (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(status))};
  sqlite3_busy_timeout(opened, kBusyTimeoutMs);
  const auto tables = readInteger(
      opened,
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'history_schema'");
  if (!tables) return Failure{path + ": " + sqlite3_errmsg(opened)};
  if (*tables == 0) return reader;
  const auto version = readInteger(opened, "SELECT max(version) FROM history_schema");
  if (version && *version > kSchemaVersion)
    return Failure{path + ": written by a newer version (schema " + std::to_string(*version) + ")"};
  sqlite3_stmt* prepared = nullptr;
  const int ready = sqlite3_prepare_v2(opened,
                                       "SELECT at, game, asked, chosen, right, seconds FROM"
                                       " history_answers WHERE child = ?1 ORDER BY rowid",
                                       -1, &prepared, nullptr);
  reader.select.reset(prepared);
  if (ready != SQLITE_OK) return Failure{path + ": " + sqlite3_errmsg(opened)};
  return reader;
}

}  // namespace

Result<std::vector<AnswerRecord>> readStoredAnswers(const std::string& path, int child) {
  auto reader = openToRead(path);
  if (!reader) return Failure{reader.reason()};
  if (!reader.value().select) return std::vector<AnswerRecord>{};
  auto answers = readAnswerRows(reader.value().db.get(), reader.value().select.get(), child);
  if (!answers) return Failure{path + ": " + answers.reason()};
  return answers;
}

Result<void> readStoredAnswers(const std::string& path, int child, const AnswerVisitor& each) {
  auto reader = openToRead(path);
  if (!reader) return Failure{reader.reason()};
  if (!reader.value().select) return {};
  auto read = visitAnswerRows(reader.value().db.get(), reader.value().select.get(), child, each);
  if (!read) return Failure{path + ": " + read.reason()};
  return {};
}

}  // namespace engine
