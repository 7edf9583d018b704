// The app's own tables in the store file, and what makes a file's tables fit for the app: no
// trigger or view on them (a crafted file could otherwise run statements in the app's
// connection), a history no newer than this version, and each table of the shape this version
// writes, a table of another shape being renamed aside (never dropped) and made afresh.
#pragma once

#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/sqlite_database.h"

namespace engine {

struct AppTable {
  const char* name;
  const char* columns;  // every column, in order, as a select list
  const char* create;
  const char* what;  // what the rows are, for the log ("settings", "answers")
  const char* one;   // what one row is ("setting", "answer")
  // The shape the previous version made, which this one still takes and brings up to date:
  // its table as it was made, its columns, and what brings it to this version's shape keeping
  // every row. Empty when the table has not changed.
  const char* olderCreate = nullptr;
  const char* olderColumns = nullptr;
  const char* upgrade = nullptr;
  // Whether a store from before this table was made may lack it: `create` then makes it with
  // what such a store held.
  bool olderLacksIt = false;
};

// The key-value table first, then the history's, then the children's.
const std::vector<AppTable>& appTables();

// Why the app may not run statements on the tables of `db` at all, or empty: a trigger or a
// view on one of them.
std::string foreignStatements(sqlite3* db);
// The version of a history newer than this one's, or empty.
std::string newerHistory(sqlite3* db);
// Why the app may not use the tables of `db`: either of the above, or empty.
std::string refusedTables(sqlite3* db);

// Why the tables of `db` are not those of a store of this app, or empty: one of the app's tables
// is missing or of another shape than this version's or the previous one's.
std::string missingOrMisshapenTable(sqlite3* db);

// The columns of `table` that `db` holds: the previous version's when its table has that shape.
const char* columnsIn(sqlite3* db, const AppTable& table);
// Whether `db` holds a table or an index named `name`.
bool hasTable(sqlite3* db, const std::string& name);
// The table of the app named `name`.
const AppTable& appTable(const std::string& name);

// Drops the history tables, as a session in memory does with a newer version's.
void dropHistoryTables(sqlite3* db);

// Makes every missing table in one transaction, bringing each table of the previous version's
// shape up to date and renaming aside first each table of another shape. The names the renamed
// tables now have, or why it could not be done.
std::variant<std::vector<std::string>, DatabaseFailure> prepareAppTables(sqlite3* db);

}  // namespace engine
