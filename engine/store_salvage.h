// Reading what still reads in a damaged store file: each table row by row, stepping past the
// pages that cannot be read, and carrying every sound row into a fresh store.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <string>

#include "engine/result.h"

namespace engine {

struct RowsRead {
  std::size_t sound = 0;       // handed over
  std::size_t incomplete = 0;  // read, but a column had no value
  std::size_t damaged = 0;     // stretches that could not be read at all
};

// Hands each row of `table` (the select list `columns`) that reads whole, with a value in every
// column, to `each`, in the order the rows were written; a damaged stretch of the table is
// stepped past. A failure when the table cannot be read at all (missing, or of another shape).
Result<RowsRead> eachSoundRow(sqlite3* db, const std::string& table, const std::string& columns,
                              const std::function<void(sqlite3_stmt*)>& each);

// Copies every sound row of the app's tables in `from` into the same tables of `into`, in one
// transaction; one line saying what was carried and what was not.
std::string carryAppTables(sqlite3* from, sqlite3* into);

}  // namespace engine
