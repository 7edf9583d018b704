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
};

// The key-value table first, then the history's.
const std::vector<AppTable>& appTables();

// Why the app may not run statements on the tables of `db` at all, or empty: a trigger or a
// view on one of them.
std::string foreignStatements(sqlite3* db);
// The version of a history newer than this one's, or empty.
std::string newerHistory(sqlite3* db);
// Why the app may not use the tables of `db`: either of the above, or empty.
std::string refusedTables(sqlite3* db);

// Why the tables of `db` are not those of a store of this app, or empty: one of the app's tables
// is missing or of another shape than this version's.
std::string missingOrMisshapenTable(sqlite3* db);

// Drops the history tables, as a session in memory does with a newer version's.
void dropHistoryTables(sqlite3* db);

// Makes every missing table in one transaction, renaming aside first each table whose shape is
// not this version's. The names the renamed tables now have, or why it could not be done.
std::variant<std::vector<std::string>, DatabaseFailure> prepareAppTables(sqlite3* db);

}  // namespace engine
