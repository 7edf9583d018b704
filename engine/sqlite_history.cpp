/*
 * Stores what children do (answers, lesson items, game results, practice time) in the history
 * tables and reads it back one child at a time. SqliteHistory works through a StoreFile: records
 * become StoreWrite lists that pass through write(), and reads step prepared statements that are
 * reset afterwards. The free functions at the end read a store at a given path over a connection
 * of their own, opened by openToRead, and take the answers row by row past damage. Both ways share
 * answerRow and answerView, so the order of the answer columns must stay the same in each query.
 */
#include "engine/sqlite_history.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/log.h"
#include "engine/sqlite_database.h"
#include "engine/store_salvage.h"
#include "engine/store_tables.h"

namespace engine {

namespace {

// As the key-value store does: another copy of the program committing holds the file briefly.
constexpr int kBusyTimeoutMs = 2000;

// Every row is written only while its child (?1) is in the store, checked in the same
// statement: a copy of the program playing as a child that another copy has just removed
// leaves no row behind.
constexpr const char* kInsertAnswer =
    "INSERT INTO history_answers(child, at, game, asked, chosen, right, seconds, volume)"
    " SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8"
    " WHERE EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)";
constexpr const char* kInsertItem =
    "INSERT INTO history_lesson_items(child, at, page, item, automatic, volume)"
    " SELECT ?1, ?2, ?3, ?4, ?5, ?6"
    " WHERE EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)";
constexpr const char* kInsertResult =
    "INSERT INTO history_game_results(child, at, game, score, stars)"
    " SELECT ?1, ?2, ?3, ?4, ?5"
    " WHERE EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)";
// Adds ?4 seconds gathered from ?5 to ?6 (wall-clock milliseconds); when the child's history
// was cleared after ?5 (by another copy of the program), only the time after the clear. The
// clear is read in the write's own transaction, so it comes wholly before or wholly after.
constexpr const char* kAddPractice =
    "INSERT INTO history_practice(child, day, activity, seconds) SELECT ?1, ?2, ?3,"
    " CASE WHEN (SELECT at FROM history_clears WHERE child = ?1) > ?5"
    " THEN max(0.0, min(?4, (?6 - (SELECT at FROM history_clears WHERE child = ?1)) / 1000.0))"
    " ELSE ?4 END"
    " WHERE EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)"
    " ON CONFLICT(child, day, activity) DO UPDATE SET seconds = seconds + excluded.seconds";
// answerRow and answerView find these columns by position, `at` first and volume seventh. Sorting
// by rowid instead of `at` keeps a clock that was set back from reordering the answers.
constexpr const char* kSelectAnswers =
    "SELECT at, game, asked, chosen, right, seconds, volume FROM history_answers"
    " WHERE child = ?1 ORDER BY rowid";
constexpr const char* kSelectItems =
    "SELECT at, page, item, automatic, volume FROM history_lesson_items WHERE child = ?1"
    " ORDER BY rowid";
constexpr const char* kSelectResults =
    "SELECT at, game, score, stars FROM history_game_results WHERE child = ?1 ORDER BY rowid";
constexpr const char* kSelectPractice =
    "SELECT day, activity, seconds FROM history_practice WHERE child = ?1 ORDER BY day";
// history_clears is left out on purpose: the time of the clear has to outlive the rows it removed,
// or kAddPractice could not tell which seconds came before it.
constexpr const char* kClear[] = {
    "DELETE FROM history_answers WHERE child = ?1",
    "DELETE FROM history_lesson_items WHERE child = ?1",
    "DELETE FROM history_game_results WHERE child = ?1",
    "DELETE FROM history_practice WHERE child = ?1",
};
// When the clear was, so that practice time gathered before it is not added afterwards.
constexpr const char* kNoteClear =
    "INSERT OR REPLACE INTO history_clears(child, at) SELECT ?1, ?2"
    " WHERE EXISTS (SELECT 1 FROM children WHERE number = ?1 AND present = 1)";

// These words are stored in the activity column and are part of the key that practice time is
// summed under. Changing one would start new rows beside the old ones, and practice() reads every
// word other than "lesson" as a game.
const char* activityName(Activity activity) {
  return activity == Activity::Lesson ? "lesson" : "game";
}

// The view points into SQLite's own memory and ends with the next step, reset or finalize of the
// statement. NULL gives an empty view. The text is fetched before its length so that the two
// agree.
std::string_view textView(sqlite3_stmt* statement, int column) {
  const auto* bytes = sqlite3_column_text(statement, column);
  return bytes ? std::string_view(reinterpret_cast<const char*>(bytes),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string_view();
}

// A copy, for records that outlive the row they were read from.
std::string text(sqlite3_stmt* statement, int column) {
  return std::string(textView(statement, column));
}

// Widens the number to the 64-bit type that integers are bound as in the write lists here.
std::int64_t id(int child) {
  return child;
}

}  // namespace

SqliteHistory::SqliteHistory(const std::string& path, Log& log)
    : file_(std::make_shared<StoreFile>(path, log)) {}

// Every change to the history passes through here. lastKept_ moves on only after a successful
// write; a failed one leaves the earlier value standing.
Result<void> SqliteHistory::write(std::vector<StoreWrite> writes) {
  const auto kept = file_->write(writes);
  if (!kept) return Failure{kept.reason()};
  lastKept_ = kept.value();
  return {};
}

// The values stand in the order of ?1 to ?8, with the child first because the guard on its
// presence uses ?1 too. This is the one record marked Holds::Answer; the others are marked
// OtherHistory.
Result<void> SqliteHistory::recordAnswer(const AnswerRecord& answer) {
  return write(
      {{kInsertAnswer,
        {id(answer.child), answer.when, std::int64_t{answer.game}, answer.asked, answer.chosen,
         std::int64_t{answer.right ? 1 : 0}, answer.seconds, std::int64_t{answer.volume}},
        StoreWrite::Holds::Answer,
        true}});
}

Result<void> SqliteHistory::recordLessonItem(const LessonItemRecord& item) {
  return write({{kInsertItem,
                 {id(item.child), item.when, std::int64_t{item.page}, item.item,
                  std::int64_t{item.automatic ? 1 : 0}, std::int64_t{item.volume}},
                 StoreWrite::Holds::OtherHistory,
                 true}});
}

Result<void> SqliteHistory::recordGameResult(const GameResultRecord& result) {
  return write({{kInsertResult,
                 {id(result.child), result.when, std::int64_t{result.game},
                  std::int64_t{result.score}, std::int64_t{result.stars}},
                 StoreWrite::Holds::OtherHistory,
                 true}});
}

// `since` is when the gathering of these seconds began, on the same millisecond clock as the
// clears. Take 60 seconds gathered from 100000 to 160000: a clear at 130000 leaves min(60, 30) =
// 30 to add, and a clear stamped later than now leaves 0. With no clear the comparison is NULL, so
// all 60 count. The result is added to the row for that day and activity if there is one.
Result<void> SqliteHistory::addPractice(const PracticeDay& practice, std::int64_t since) {
  return write({{kAddPractice,
                 {id(practice.child), practice.day, std::string(activityName(practice.activity)),
                  practice.seconds, since, wallClockMilliseconds()},
                 StoreWrite::Holds::OtherHistory,
                 true}});
}

// The deletes and the note of the time go out in one list, so that the rows do not vanish without
// the time being noted. Practice gathered earlier but written later is then cut down by
// kAddPractice.
Result<void> SqliteHistory::clear(int child) {
  std::vector<StoreWrite> writes;
  for (const char* sql : kClear)
    writes.push_back({sql, {id(child)}, StoreWrite::Holds::OtherHistory});
  writes.push_back(
      {kNoteClear, {id(child), wallClockMilliseconds()}, StoreWrite::Holds::OtherHistory});
  if (auto cleared = write(std::move(writes)); !cleared)
    return Failure{"clearing the history: " + cleared.reason()};
  return {};
}

namespace {

// Steps `statement` to its end, handing each row to `read`; resets it either way.
template <class Row, class Read>
Result<std::vector<Row>> readAll(sqlite3_stmt* statement, int child, Read read) {
  if (!statement) return Failure{"reading: the history cannot be read"};
  // Each select handed to readAll takes the child as ?1 and has no other parameter.
  sqlite3_bind_int(statement, 1, child);
  std::vector<Row> rows;
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(read(statement));
  // Rows read before an error are dropped: the caller gets the whole list or the reason, never a
  // shortened history.
  Result<std::vector<Row>> result = std::move(rows);
  if (stepped != SQLITE_DONE)
    result = Failure{std::string("reading: ") + sqlite3_errmsg(sqlite3_db_handle(statement))};
  // Ends the read, which would otherwise hold on to an old state of the file. A reset keeps the
  // bound values, so they are cleared separately.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

// `first` is the column where `at` stands: 0 for kSelectAnswers, 2 for eachAnswerRow, whose rows
// begin with rowid and child. The volume is thus column 6 or column 8. The child is passed in
// because kSelectAnswers does not return it.
AnswerRecord answerRow(sqlite3_stmt* s, int first, int child) {
  return AnswerRecord{sqlite3_column_int64(s, first),
                      sqlite3_column_int(s, first + 1),
                      text(s, first + 2),
                      text(s, first + 3),
                      sqlite3_column_int(s, first + 4) != 0,
                      sqlite3_column_double(s, first + 5),
                      child,
                      sqlite3_column_int(s, first + 6)};
}

// Copies no text: the two views hold only until the statement moves to its next row, so a visitor
// has to copy whatever it wants to keep.
AnswerView answerView(sqlite3_stmt* s, int first) {
  return {textView(s, first + 2), textView(s, first + 3), sqlite3_column_int(s, first + 4) != 0,
          sqlite3_column_int(s, first + 6)};
}

}  // namespace

Result<std::vector<AnswerRecord>> SqliteHistory::answers(int child) {
  return readAll<AnswerRecord>(file_->statement(kSelectAnswers), child,
                               [child](sqlite3_stmt* s) { return answerRow(s, 0, child); });
}

// Hands over the answers without building a list. The visitor runs between two steps of the
// select, so when a later step fails it has already seen the earlier rows, and the failure tells
// the caller that they were not all.
Result<void> SqliteHistory::eachAnswer(int child, const AnswerVisitor& each) {
  auto* select = file_->statement(kSelectAnswers);
  if (!select) return Failure{"reading: the history cannot be read"};
  sqlite3_bind_int(select, 1, child);
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(select)) == SQLITE_ROW) each(answerView(select, 0));
  Result<void> result;
  if (stepped != SQLITE_DONE)
    result = Failure{std::string("reading: ") + sqlite3_errmsg(sqlite3_db_handle(select))};
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return result;
}

// The column numbers follow the order in kSelectItems; the child is the one asked for, not a
// column.
Result<std::vector<LessonItemRecord>> SqliteHistory::lessonItems(int child) {
  return readAll<LessonItemRecord>(file_->statement(kSelectItems), child, [child](sqlite3_stmt* s) {
    return LessonItemRecord{sqlite3_column_int64(s, 0),
                            sqlite3_column_int(s, 1),
                            text(s, 2),
                            sqlite3_column_int(s, 3) != 0,
                            child,
                            sqlite3_column_int(s, 4)};
  });
}

Result<std::vector<GameResultRecord>> SqliteHistory::gameResults(int child) {
  return readAll<GameResultRecord>(
      file_->statement(kSelectResults), child, [child](sqlite3_stmt* s) {
        return GameResultRecord{sqlite3_column_int64(s, 0), sqlite3_column_int(s, 1),
                                sqlite3_column_int(s, 2), sqlite3_column_int(s, 3), child};
      });
}

Result<std::vector<PracticeDay>> SqliteHistory::practice(int child) {
  return readAll<PracticeDay>(file_->statement(kSelectPractice), child, [child](sqlite3_stmt* s) {
    const bool lesson = text(s, 1) == activityName(Activity::Lesson);
    return PracticeDay{text(s, 0), lesson ? Activity::Lesson : Activity::Game,
                       sqlite3_column_double(s, 2), child};
  });
}

namespace {

using ReadOnlyDatabase = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// Opens the store at `path` to read it without changing it; reads whether it has a history yet.
Result<ReadOnlyDatabase> openToRead(const std::string& path, bool& hasHistory) {
  // The error code overload keeps a missing or unreachable path from throwing: its type is then
  // not `regular`, which a folder fails as well.
  std::error_code error;
  if (std::filesystem::status(path, error).type() != std::filesystem::file_type::regular)
    return Failure{path + ": no store file there"};
  sqlite3* opened = nullptr;
  // Writing is allowed only so that a write cut short by a kill can be rolled back, as SQLite
  // does before anything is read; a file that may not be written is read as it is. One thread
  // reads through this connection: SQLite need not lock around every column.
  int status =
      sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite usually hands back a handle even when opening fails, and it must be closed before the
  // pointer is used for the read-only attempt.
  if (status != SQLITE_OK) {
    sqlite3_close_v2(opened);
    opened = nullptr;
    status =
        sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  // Owns the handle before the status is looked at, so that every return below closes it.
  ReadOnlyDatabase db(opened, sqlite3_close_v2);
  if (status != SQLITE_OK)
    return Failure{path + ": " + (opened ? sqlite3_errmsg(opened) : sqlite3_errstr(status))};
  distrustSchema(opened);
  sqlite3_busy_timeout(opened, kBusyTimeoutMs);
  sqlite3_stmt* probe = nullptr;
  // SQLite reads the file only when first needed, so a file that is no database shows itself here
  // rather than at opening.
  const int found = sqlite3_prepare_v2(
      opened, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'history_schema'", -1,
      &probe, nullptr);
  // A failed prepare passes its code on, so one test below covers both calls. Finalizing the null
  // statement it leaves does nothing.
  const int stepped = found == SQLITE_OK ? sqlite3_step(probe) : found;
  sqlite3_finalize(probe);
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
    return Failure{path + ": " + sqlite3_errmsg(opened)};
  // A row means that the table history_schema exists; SQLITE_DONE means a sound store without a
  // history, which is no failure.
  hasHistory = stepped == SQLITE_ROW;
  // What refusedTables reports counts only for a store with a history.
  if (const auto why = refusedTables(opened); hasHistory && !why.empty())
    return Failure{path + ": " + why};
  return db;
}

// Row by row, past any damage, as a damaged file is carried into a fresh store: each answer's
// rowid, child, at, game, asked, chosen, right, seconds and volume (1 in a store older than
// volumes, which is read as it stands).
Result<RowsRead> eachAnswerRow(sqlite3* db, const std::function<void(sqlite3_stmt*)>& each) {
  const auto& table = appTable("history_answers");
  // When the store's columns differ from the table's full list, a constant is added at the end in
  // place of the volume. It lands in column 8, where readers starting at column 2 look for it, so
  // they need no case for older stores.
  std::string columns = columnsIn(db, table);
  if (columns != table.columns) columns += ", " + std::to_string(kFirstVolume);
  return eachSoundRow(db, table.name, columns, each);
}

}  // namespace

// The rows of all children are read and those of others skipped here, since eachSoundRow is given
// no condition on the child. A store without a history is a success with no visits.
Result<void> readStoredAnswers(const std::string& path, int child, const AnswerVisitor& each) {
  bool hasHistory = false;
  auto db = openToRead(path, hasHistory);
  if (!db) return Failure{db.reason()};
  if (!hasHistory) return {};
  const auto read = eachAnswerRow(db.value().get(), [&](sqlite3_stmt* row) {
    if (sqlite3_column_int(row, 1) == child) each(answerView(row, 2));
  });
  if (!read) return Failure{path + ": " + read.reason()};
  return {};
}

namespace {

// The children a store lists; child 1 alone in a store older than the list.
Result<std::vector<StoredChild>> listedChildren(sqlite3* db) {
  std::vector<StoredChild> children;
  // The one entry starts with 0 answers, as the listed children below do; readStoredChildren fills
  // in the counts.
  if (!hasTable(db, "children")) return std::vector<StoredChild>{{kChildBeforeNames, 0}};
  sqlite3_stmt* prepared = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT number, name, character FROM children WHERE present = 1"
                     " ORDER BY number",
                     -1, &prepared, nullptr);
  // Finalizes the statement on each return below. It has to go before the connection, which the
  // caller holds for longer.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> select(prepared, sqlite3_finalize);
  if (!prepared) return Failure{sqlite3_errmsg(db)};
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW)
    children.push_back(
        {{sqlite3_column_int(prepared, 0), text(prepared, 1), sqlite3_column_int(prepared, 2)}, 0});
  if (stepped != SQLITE_DONE) return Failure{sqlite3_errmsg(db)};
  return children;
}

}  // namespace

// Lists the children first and then counts their answers. Without a history the counts stay at 0
// and the list is still given.
Result<std::vector<StoredChild>> readStoredChildren(const std::string& path) {
  bool hasHistory = false;
  auto db = openToRead(path, hasHistory);
  if (!db) return Failure{db.reason()};
  auto listed = listedChildren(db.value().get());
  if (!listed) return Failure{path + ": " + listed.reason()};
  auto children = std::move(listed).value();
  if (!hasHistory) return children;
  // One pass over the answers counts for all children at once, instead of one pass for each.
  std::map<int, std::size_t> answers;
  const auto read = eachAnswerRow(
      db.value().get(), [&](sqlite3_stmt* row) { ++answers[sqlite3_column_int(row, 1)]; });
  if (!read) return Failure{path + ": " + read.reason()};
  // Looking up a child without answers gives 0. With rows for children 1, 1 and 3 and only 1 and 2
  // listed, child 1 gets 2, child 2 gets 0, and the row of child 3 is counted but not reported.
  for (auto& c : children) c.answers = answers[c.child.number];
  return children;
}

// Unlike the visitor form, this returns records with their own copies of the text, which stay
// valid after the connection closes on return. A failure gives no partial list, and a store
// without a history gives an empty one.
Result<std::vector<AnswerRecord>> readStoredAnswers(const std::string& path, int child) {
  bool hasHistory = false;
  auto db = openToRead(path, hasHistory);
  if (!db) return Failure{db.reason()};
  std::vector<AnswerRecord> answers;
  if (!hasHistory) return answers;
  const auto read = eachAnswerRow(db.value().get(), [&](sqlite3_stmt* row) {
    if (sqlite3_column_int(row, 1) == child) answers.push_back(answerRow(row, 2, child));
  });
  if (!read) return Failure{path + ": " + read.reason()};
  return answers;
}

}  // namespace engine
