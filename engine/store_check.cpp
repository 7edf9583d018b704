#include "engine/store_check.h"

#include <sqlite3.h>

#include "engine/store_tables.h"

namespace engine {

namespace {

// The first row's first column of `sql`, or why SQLite could not read it.
std::string firstText(sqlite3* db, const char* sql, bool& failed) {
  sqlite3_stmt* statement = nullptr;
  failed = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK;
  std::string text;
  if (!failed) {
    const int code = sqlite3_step(statement);
    failed = code != SQLITE_ROW && code != SQLITE_DONE;
    if (code == SQLITE_ROW && sqlite3_column_text(statement, 0))
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  if (failed) text = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return text;
}

}  // namespace

std::string whyNotAStore(sqlite3* db) {
  bool failed = false;
  // An empty file opens as an empty database: it has none of the app's tables, said below.
  const auto sound = firstText(db, "PRAGMA integrity_check(1)", failed);
  if (failed) return "it cannot be read as a store (" + sound + ")";
  if (sound != "ok") return "it is damaged (" + sound + ")";
  const auto code = firstText(
      db, "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('trigger', 'view')",
      failed);
  if (failed) return "it cannot be read as a store (" + code + ")";
  if (!code.empty()) return "it holds the " + code;
  if (auto why = missingOrMisshapenTable(db); !why.empty()) return why;
  return newerHistory(db);
}

}  // namespace engine
