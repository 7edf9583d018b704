/*
 * Holds the app's tables as one list of definitions and judges the tables found in a store against
 * it. A table is compared by its shape, a text built from its columns, with the shape the same
 * definitions produce in a scratch database, so the SQL that makes a table is also what it is
 * checked by. The checks only read and answer with a reason, empty when there is nothing to object
 * to. prepareAppTables changes the store: in one transaction it makes, upgrades or renames aside
 * each table, then sets the history version. Loading and salvage draw on the same list, so a
 * changed definition reaches them too.
 */
#include "engine/store_tables.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// 2: answers and lesson items name the volume they came from.
constexpr int kHistoryVersion = 2;

// The shape of a table: each column's name, declared type, NOT NULL and place in the key.
constexpr const char* kShape =
    "SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || pk, ',')"
    " FROM pragma_table_info(?1)";

// Gives the first column of the first row. No row, or a statement that cannot be prepared, gives
// nullopt, while a NULL gives an empty string: group_concat over a table that does not exist and
// max over an empty table both answer with one NULL row, so callers must tell the two apart. An
// empty `bound` binds nothing.
std::optional<std::string> textOf(sqlite3* db, const char* sql, const std::string& bound = {}) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
  if (!bound.empty())
    sqlite3_bind_text(statement, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_STATIC);
  std::optional<std::string> value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    // Copied here because SQLite's text lives only until the statement is stepped again or
    // finalized.
    value = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(statement);
  return value;
}

// The shape each table has when it is made by `create` (this version's or the previous one's),
// read from a scratch database once.
std::map<std::string, std::string> shapesMadeBy(const char* AppTable::*create) {
  std::map<std::string, std::string> made;
  sqlite3* scratch = nullptr;
  sqlite3_open(":memory:", &scratch);
  for (const auto& table : appTables()) {
    // Tables without a previous form have no older definition and get no entry.
    if (!(table.*create)) continue;
    sqlite3_exec(scratch, table.*create, nullptr, nullptr, nullptr);
    // For history_schema this gives "version INTEGER 1 0": name, type, NOT NULL, not in the key.
    // Defaults are not part of a shape, so two definitions that differ only there count as the
    // same.
    made[table.name] = textOf(scratch, kShape, table.name).value_or("");
  }
  sqlite3_close(scratch);
  return made;
}

// Holds an entry for every app table, since each has a `create`; the at() lookups on it below
// depend on that.
const std::map<std::string, std::string>& wantedShapes() {
  static const auto shapes = shapesMadeBy(&AppTable::create);
  return shapes;
}

const std::map<std::string, std::string>& olderShapes() {
  static const auto shapes = shapesMadeBy(&AppTable::olderCreate);
  return shapes;
}

// A table with no older definition never matches, so one of an unexpected shape is not taken for
// an upgradable one.
bool hasOlderShape(const std::string& shape, const AppTable& table) {
  const auto older = olderShapes().find(table.name);
  return older != olderShapes().end() && older->second == shape;
}

bool exists(sqlite3* db, const std::string& name) {
  return textOf(db, "SELECT name FROM sqlite_master WHERE name = ?1", name).has_value();
}

// The first of NAME_kept_aside, NAME_kept_aside_2, ... that no table or index has.
std::string asideName(sqlite3* db, const std::string& name) {
  // Indexes count too, as SQLite refuses to rename a table to a name an index has. With
  // history_clears_kept_aside taken, the next tried is history_clears_kept_aside_2, so earlier
  // copies stay.
  for (int copy = 1;; ++copy) {
    std::string aside = name + "_kept_aside";
    if (copy > 1) aside.append("_").append(std::to_string(copy));
    if (!exists(db, aside)) return aside;
  }
}

std::string appTableList() {
  std::string list;
  for (const auto& table : appTables())
    list += std::string(list.empty() ? "'" : ",'") + table.name + "'";
  return list;
}

DatabaseFailure failureOf(sqlite3* db, int code) {
  // Read before the rollback, because a ROLLBACK that works replaces the connection's error
  // message.
  auto failure = databaseFailure(db, code);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

}  // namespace

// An `upgrade` must end in exactly the shape of `create`. ADD COLUMN puts the new column last,
// which is why volume stands last in both tables that gained it; anywhere else, the upgraded table
// would be found misshapen the next time and renamed aside.
const std::vector<AppTable>& appTables() {
  static const std::vector<AppTable> tables = {
      {"kv", "key, kind, value",
       "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value INTEGER NOT NULL)",
       "settings", "setting"},
      {"history_schema", "version", "CREATE TABLE history_schema(version INTEGER NOT NULL)",
       "versions", "version"},
      {"history_answers", "child, at, game, asked, chosen, right, seconds, volume",
       "CREATE TABLE history_answers(child INTEGER NOT NULL, at INTEGER NOT NULL,"
       " game INTEGER NOT NULL, asked TEXT NOT NULL, chosen TEXT NOT NULL,"
       " right INTEGER NOT NULL, seconds REAL NOT NULL, volume INTEGER NOT NULL DEFAULT 1)",
       "answers", "answer",
       "CREATE TABLE history_answers(child INTEGER NOT NULL, at INTEGER NOT NULL,"
       " game INTEGER NOT NULL, asked TEXT NOT NULL, chosen TEXT NOT NULL,"
       " right INTEGER NOT NULL, seconds REAL NOT NULL)",
       "child, at, game, asked, chosen, right, seconds",
       // Every answer kept before volumes were told apart was given on volume 1.
       "ALTER TABLE history_answers ADD COLUMN volume INTEGER NOT NULL DEFAULT 1"},
      {"history_lesson_items", "child, at, page, item, automatic, volume",
       "CREATE TABLE history_lesson_items(child INTEGER NOT NULL, at INTEGER NOT NULL,"
       " page INTEGER NOT NULL, item TEXT NOT NULL, automatic INTEGER NOT NULL,"
       " volume INTEGER NOT NULL DEFAULT 1)",
       "lesson items", "lesson item",
       "CREATE TABLE history_lesson_items(child INTEGER NOT NULL, at INTEGER NOT NULL,"
       " page INTEGER NOT NULL, item TEXT NOT NULL, automatic INTEGER NOT NULL)",
       "child, at, page, item, automatic",
       "ALTER TABLE history_lesson_items ADD COLUMN volume INTEGER NOT NULL DEFAULT 1"},
      {"history_game_results", "child, at, game, score, stars",
       "CREATE TABLE history_game_results(child INTEGER NOT NULL, at INTEGER NOT NULL,"
       " game INTEGER NOT NULL, score INTEGER NOT NULL, stars INTEGER NOT NULL)",
       "game results", "game result"},
      {"history_practice", "child, day, activity, seconds",
       "CREATE TABLE history_practice(child INTEGER NOT NULL, day TEXT NOT NULL,"
       " activity TEXT NOT NULL, seconds REAL NOT NULL, PRIMARY KEY(child, day, activity))",
       "practice days", "practice day"},
      {"history_clears", "child, at",
       "CREATE TABLE history_clears(child INTEGER PRIMARY KEY, at INTEGER NOT NULL)", "clears",
       "clear"},
      // A removed child's row stays, its name emptied and `present` 0, so that the highest
      // number ever given is still there to count on: a number is never given again.
      {"children", "number, name, character, present",
       "CREATE TABLE children(number INTEGER PRIMARY KEY, name TEXT NOT NULL,"
       " character INTEGER NOT NULL, present INTEGER NOT NULL DEFAULT 1);"
       // A store from before children had names holds one child, whose rows are all child 1's.
       "INSERT INTO children(number, name, character) VALUES(1, 'Anak 1', 1)",
       "children", "child", nullptr, nullptr, nullptr, true},
  };
  return tables;
}

std::string foreignStatements(sqlite3* db) {
  const std::string list = appTableList();
  const std::string sql =
      "SELECT type || ' ' || name FROM sqlite_master WHERE (type = 'trigger'"
      " AND tbl_name IN (" +
      list + ")) OR (type = 'view' AND name IN (" + list + ")) LIMIT 1";
  // A trigger counts by the table it is on, whatever its own name; a view counts when it has an
  // app table's name. One find is enough to refuse.
  if (auto found = textOf(db, sql.c_str()))
    return "it holds the " + *found + " on the app's tables";
  return {};
}

std::string newerHistory(sqlite3* db) {
  // A version table that is missing or of another shape says nothing reliable about the version,
  // so it is left to the shape checks.
  if (wantedShapes().at("history_schema") != textOf(db, kShape, "history_schema").value_or(""))
    return {};
  const auto version = textOf(db, "SELECT max(version) FROM history_schema");
  // An empty text is the NULL of a table with no rows. With kHistoryVersion 2, a stored 3 is
  // refused, while 1 and 2 pass.
  if (version && !version->empty() && std::stoll(*version) > kHistoryVersion)
    return "its history was written by a newer version (schema " + *version + ")";
  return {};
}

std::string refusedTables(sqlite3* db) {
  auto why = foreignStatements(db);
  return why.empty() ? newerHistory(db) : why;
}

std::string missingOrMisshapenTable(sqlite3* db) {
  for (const auto& table : appTables()) {
    if (!exists(db, table.name) && table.olderLacksIt) continue;
    if (!exists(db, table.name)) return std::string("it has no table ") + table.name;
    const auto shape = textOf(db, kShape, table.name).value_or("");
    // The previous version's shape is accepted as well, since prepareAppTables can upgrade it.
    if (shape != wantedShapes().at(table.name) && !hasOlderShape(shape, table))
      return std::string("its table ") + table.name + " is not of this version's shape";
  }
  return {};
}

// Salvage uses this one list both to select from the old table and to insert into the fresh one,
// so the two stay in step. For an older history_answers it leaves volume out, and the insert then
// takes the default 1.
const char* columnsIn(sqlite3* db, const AppTable& table) {
  return hasOlderShape(textOf(db, kShape, table.name).value_or(""), table) ? table.olderColumns
                                                                           : table.columns;
}

bool hasTable(sqlite3* db, const std::string& name) {
  return exists(db, name);
}

const AppTable& appTable(const std::string& name) {
  for (const auto& table : appTables())
    if (name == table.name) return table;
  throw std::out_of_range("no app table " + name);
}

// Settings and children stay, so numbers already given to children are still known. Nothing is
// made again here; that is left to prepareAppTables.
void dropHistoryTables(sqlite3* db) {
  for (const auto& table : appTables())
    if (std::string(table.name) != "kv" && std::string(table.name) != "children")
      sqlite3_exec(db, ("DROP TABLE IF EXISTS " + std::string(table.name)).c_str(), nullptr,
                   nullptr, nullptr);
}

std::variant<std::vector<std::string>, DatabaseFailure> prepareAppTables(sqlite3* db) {
  // IMMEDIATE takes the write lock before any shape is read, so another copy of the program cannot
  // change a table between the check and the change. When it fails no transaction is open, hence
  // no rollback.
  if (int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); code != SQLITE_OK)
    return databaseFailure(db, code);
  std::vector<std::string> renamed;
  for (const auto& table : appTables()) {
    std::string sql;
    const auto shape = exists(db, table.name) ? textOf(db, kShape, table.name) : std::nullopt;
    if (!shape) {
      sql = table.create;
    } else if (hasOlderShape(*shape, table)) {
      sql = table.upgrade;
    } else if (*shape != wantedShapes().at(table.name)) {
      const std::string aside = asideName(db, table.name);
      // The rename comes first to free the name for the new table. The old rows stay under the
      // aside name and are not copied over.
      sql = "ALTER TABLE " + std::string(table.name) + " RENAME TO " + aside + ";" + table.create;
      renamed.push_back(aside);
    }
    // The table already has the wanted shape.
    if (sql.empty()) continue;
    if (int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK)
      return failureOf(db, code);
  }
  // A fresh, empty version table gets one row with 2; an existing 1 is raised to 2, and a higher
  // number is left alone. COMMIT stands last in the same string because sqlite3_exec stops at the
  // first error: if either statement fails, nothing is committed and failureOf undoes the table
  // changes too.
  const std::string current = std::to_string(kHistoryVersion);
  const std::string version = "INSERT INTO history_schema(version) SELECT " + current +
                              " WHERE NOT EXISTS (SELECT 1 FROM history_schema);"
                              " UPDATE history_schema SET version = " +
                              current + " WHERE version < " + current + "; COMMIT";
  if (int code = sqlite3_exec(db, version.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK)
    return failureOf(db, code);
  return renamed;
}

}  // namespace engine
