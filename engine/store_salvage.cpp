#include "engine/store_salvage.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/store_tables.h"

namespace engine {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

constexpr std::int64_t kFirstRowid = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLastRowid = std::numeric_limits<std::int64_t>::max();
// Damaged stretches stepped past in one table before the rest of it is given up: a file
// damaged all through would otherwise be searched for ever.
constexpr std::size_t kMostDamagedStretches = 64;

// How far `high` is past `low`, which may be further than a signed number reaches.
std::uint64_t gap(std::int64_t low, std::int64_t high) {
  return static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
}

// Whether a select seeking the first row at or after `rowid` gets past the seek.
bool seeks(sqlite3_stmt* select, std::int64_t rowid) {
  sqlite3_reset(select);
  sqlite3_bind_int64(select, 1, rowid);
  const int stepped = sqlite3_step(select);
  return stepped == SQLITE_ROW || stepped == SQLITE_DONE;
}

// The least rowid after `failed` that a seek gets past, as the damage leaves it: found by
// doubling the stride, then halving the gap, since every seek into a damaged stretch fails.
std::optional<std::int64_t> pastDamage(sqlite3_stmt* select, std::int64_t failed) {
  std::int64_t bad = failed;
  std::int64_t good = failed;
  const std::uint64_t room = gap(failed, kLastRowid);
  for (std::uint64_t stride = 1;; stride *= 2) {
    const bool last = stride >= room / 2 + 1;
    good =
        last ? kLastRowid : static_cast<std::int64_t>(static_cast<std::uint64_t>(failed) + stride);
    if (seeks(select, good)) break;
    bad = good;
    if (last) return std::nullopt;
  }
  while (gap(bad, good) > 1) {
    const std::int64_t middle = bad + static_cast<std::int64_t>(gap(bad, good) / 2);
    (seeks(select, middle) ? good : bad) = middle;
  }
  return good;
}

bool complete(sqlite3_stmt* row) {
  for (int column = 1; column < sqlite3_column_count(row); ++column)
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return false;
  return true;
}

std::string counted(std::size_t n, const AppTable& table) {
  return std::to_string(n) + " " + (n == 1 ? table.one : table.what);
}

}  // namespace

Result<RowsRead> eachSoundRow(sqlite3* db, const std::string& table, const std::string& columns,
                              const std::function<void(sqlite3_stmt*)>& each) {
  const std::string sql =
      "SELECT rowid, " + columns + " FROM " + table + " WHERE rowid >= ?1 ORDER BY rowid";
  sqlite3_stmt* prepared = nullptr;
  const int ready = sqlite3_prepare_v2(db, sql.c_str(), -1, &prepared, nullptr);
  Statement select(prepared, sqlite3_finalize);
  if (ready != SQLITE_OK) return Failure{sqlite3_errmsg(db)};
  RowsRead read;
  // One read transaction for every step and seek, as one select would have.
  const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
  if (ownTransaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  std::int64_t from = kFirstRowid;
  for (;;) {
    sqlite3_reset(select.get());
    sqlite3_bind_int64(select.get(), 1, from);
    std::optional<std::int64_t> last;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
      last = sqlite3_column_int64(select.get(), 0);
      if (!complete(select.get())) {
        ++read.incomplete;
        continue;
      }
      each(select.get());
      ++read.sound;
    }
    if (stepped == SQLITE_DONE) break;
    ++read.damaged;
    // Only damage can be stepped past; a file that cannot be read at all stops here.
    if ((sqlite3_errcode(db) & 0xff) != SQLITE_CORRUPT || read.damaged >= kMostDamagedStretches)
      break;
    const std::int64_t failed = last ? *last + 1 : from;
    if (failed == kLastRowid) break;
    const auto next = pastDamage(select.get(), failed);
    if (!next) break;
    from = *next;
  }
  sqlite3_reset(select.get());
  if (ownTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return read;
}

std::string carryAppTables(sqlite3* from, sqlite3* into) {
  std::string carried;
  std::string lost;
  sqlite3_exec(into, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const auto& table : appTables()) {
    if (std::string(table.name) == "history_schema") continue;  // the fresh store has its own
    // A store older than the table: the fresh store made it with what such a store held.
    if (table.olderLacksIt && !hasTable(from, table.name)) continue;
    // An older store's rows take this version's defaults for the columns they lack.
    const std::string columns = columnsIn(from, table);
    const auto count = 1 + std::count(columns.begin(), columns.end(), ',');
    std::string values;
    for (long i = 1; i <= count; ++i) values += (i > 1 ? ",?" : "?") + std::to_string(i);
    const std::string insert = "INSERT OR REPLACE INTO " + std::string(table.name) + "(" + columns +
                               ") VALUES(" + values + ")";
    sqlite3_stmt* prepared = nullptr;
    sqlite3_prepare_v2(into, insert.c_str(), -1, &prepared, nullptr);
    Statement write(prepared, sqlite3_finalize);
    std::size_t refused = 0;
    const auto read = eachSoundRow(from, table.name, columns, [&](sqlite3_stmt* row) {
      for (int column = 1; column < sqlite3_column_count(row); ++column)
        sqlite3_bind_value(write.get(), column, sqlite3_column_value(row, column));
      if (sqlite3_step(write.get()) != SQLITE_DONE) ++refused;
      sqlite3_reset(write.get());
    });
    const auto add = [](std::string& list, const std::string& item) {
      list += (list.empty() ? "" : ", ") + item;
    };
    if (!read) {
      add(lost, std::string("the ") + table.what + " (" + read.reason() + ")");
      continue;
    }
    const auto& rows = read.value();
    add(carried, counted(rows.sound - refused, table));
    if (rows.incomplete + refused > 0)
      add(lost, counted(rows.incomplete + refused, table) + " with a missing value");
    if (rows.damaged > 0)
      add(lost, std::to_string(rows.damaged) +
                    (rows.damaged == 1 ? " damaged stretch" : " damaged stretches") + " of the " +
                    table.what);
  }
  if (sqlite3_exec(into, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(into, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::string("nothing could be carried (") + sqlite3_errmsg(into) + ")";
  }
  return "carried " + carried + "; not carried: " + (lost.empty() ? "nothing" : lost);
}

}  // namespace engine
