#include "engine/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {

// The type a key was last written as; reads convert between the two.
constexpr std::int64_t kBoolKind = 0;
constexpr std::int64_t kIntKind = 1;

// Only an integer is a value: a text or a blob (of any size) under a key reads as absent, and is
// never loaded.
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1 AND typeof(value) = 'integer'";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)";
// A starting value replaces only a value that reads as absent.
constexpr const char* kStartingValue =
    "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE"
    " SET kind = excluded.kind, value = excluded.value WHERE typeof(value) != 'integer'";
// One statement, so no other copy of the program can come between the read and the write; a
// stored number beyond the 32-bit range first becomes the nearest one in it, and a value of
// another type counts as none.
constexpr const char* kIncrement =
    "INSERT INTO kv(key, kind, value) VALUES(?1, 1, 1) ON CONFLICT(key) DO UPDATE"
    " SET kind = 1, value = CASE WHEN typeof(value) = 'integer'"
    " THEN MIN(MAX(value, -2147483648) + 1, 2147483647) ELSE 1 END RETURNING value";

// The same two for a value a child owns (?4 the child), written only while that child is in
// the store.
constexpr const char* kOwnedUpsert =
    "INSERT INTO kv(key, kind, value) SELECT ?1, ?2, ?3"
    " WHERE EXISTS (SELECT 1 FROM children WHERE number = ?4 AND present = 1)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kOwnedIncrement =
    "INSERT INTO kv(key, kind, value) SELECT ?1, 1, 1"
    " WHERE EXISTS (SELECT 1 FROM children WHERE number = ?2 AND present = 1)"
    " ON CONFLICT(key) DO UPDATE"
    " SET kind = 1, value = CASE WHEN typeof(value) = 'integer'"
    " THEN MIN(MAX(value, -2147483648) + 1, 2147483647) ELSE 1 END RETURNING value";

std::int32_t nearestInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

SqliteStore::SqliteStore(std::shared_ptr<StoreFile> file) : file_(std::move(file)) {}

SqliteStore::SqliteStore(const std::string& path, Log& log, std::chrono::milliseconds busyWait)
    : file_(std::make_shared<StoreFile>(path, log, busyWait)) {}

SqliteStore::SqliteStore(Log& log) : file_(std::make_shared<StoreFile>(log)) {}

std::int32_t SqliteStore::getInt(const std::string& key) {
  return nearestInt32(read(key));
}

Result<void> SqliteStore::setBool(const std::string& key, bool value) {
  return write({{kUpsert, {key, kBoolKind, std::int64_t{value ? 1 : 0}}}});
}

Result<void> SqliteStore::setInt(const std::string& key, std::int32_t value) {
  return write({{kUpsert, {key, kIntKind, std::int64_t{value}}}});
}

Result<void> SqliteStore::setStartingValues(const std::vector<StartingValue>& values) {
  std::vector<StoreWrite> writes;
  for (const auto& v : values)
    writes.push_back(
        {kStartingValue, {v.key, v.isBool ? kBoolKind : kIntKind, std::int64_t{v.value}}});
  return write(std::move(writes));
}

Result<std::int32_t> SqliteStore::increment(const std::string& key) {
  std::int64_t value = 0;
  if (auto counted = write({{kIncrement, {key}}}, &value); !counted)
    return Failure{counted.reason()};
  return nearestInt32(value);
}

Result<void> SqliteStore::setOwned(int child, const std::string& key, bool isBool,
                                   std::int32_t value) {
  StoreWrite owned{kOwnedUpsert,
                   {childKey(key, child), isBool ? kBoolKind : kIntKind, std::int64_t{value},
                    std::int64_t{child}}};
  owned.forChild = true;
  return write({owned});
}

Result<std::int32_t> SqliteStore::incrementOwned(int child, const std::string& key) {
  StoreWrite owned{kOwnedIncrement, {childKey(key, child), std::int64_t{child}}};
  owned.forChild = true;
  std::int64_t value = 0;
  if (auto counted = write({owned}, &value); !counted) return Failure{counted.reason()};
  return nearestInt32(value);
}

std::int64_t SqliteStore::read(const std::string& key) {
  auto* statement = file_->statement(kSelect);
  if (!statement) return 0;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int stepped = sqlite3_step(statement);
  const std::int64_t value = stepped == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return value;
}

Result<void> SqliteStore::write(std::vector<StoreWrite> writes, std::int64_t* returned) {
  const auto kept = file_->write(writes, returned);
  if (!kept) return Failure{kept.reason()};
  lastKept_ = kept.value();
  return {};
}

}  // namespace engine
