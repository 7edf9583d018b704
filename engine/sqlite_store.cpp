#include "engine/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The type a key was last written as; reads convert between the two.
constexpr int kBoolKind = 0;
constexpr int kIntKind = 1;

constexpr const char* kSchema =
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
    " value INTEGER NOT NULL);";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)";
// One statement, so no other copy of the program can come between the read and the write; a
// stored number beyond the 32-bit range first becomes the nearest one in it.
constexpr const char* kIncrement =
    "INSERT INTO kv(key, kind, value) VALUES(?1, 1, 1) ON CONFLICT(key) DO UPDATE"
    " SET kind = 1, value = MIN(MAX(value, -2147483648) + 1, 2147483647) RETURNING value";

// What stands at `path` when it is something other than an ordinary file (or nothing):
// "a folder", "a device", ..., or "a link to ..." when `path` is a symbolic link. Empty for an
// ordinary file, for a path where nothing stands yet, and for a link to an ordinary file.
std::string foreignKind(const std::string& path) {
  std::error_code error;
  const auto own = fs::symlink_status(path, error);
  if (error || own.type() == fs::file_type::not_found) return {};
  const auto target = fs::status(path, error);
  if (error) return {};  // a dangling link: opening it says what is wrong
  const char* kind = nullptr;
  switch (target.type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
      return {};
    case fs::file_type::directory:
      kind = "a folder";
      break;
    case fs::file_type::block:
    case fs::file_type::character:
      kind = "a device";
      break;
    case fs::file_type::fifo:
      kind = "a pipe";
      break;
    case fs::file_type::socket:
      kind = "a socket";
      break;
    default:
      kind = "something other than a file";
      break;
  }
  return fs::is_symlink(own) ? std::string("a link to ") + kind : kind;
}

// Only an ordinary file of our own may be moved: never what a link points to, nor the link.
bool isOrdinaryFile(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

std::int32_t nearestInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(const std::string& path, Log& log, std::chrono::milliseconds busyWait)
    : log_(log), busyWait_(busyWait) {
  if (const auto kind = foreignKind(path); !kind.empty()) {
    // Opening a device or a pipe could block or write into it; it is left as it is.
    log_.printf("store %s is %s, not a store file; values last until the program ends",
                path.c_str(), kind.c_str());
    openInMemory();
    return;
  }
  if (const auto failure = open(path)) recover(path, *failure);
}

SqliteStore::SqliteStore(Log& log) : log_(log), busyWait_(kBusyWait) {
  openInMemory();
}

void SqliteStore::recover(const std::string& path, const DatabaseFailure& failure) {
  const char* file = path.c_str();
  const char* why = failure.reason.c_str();
  switch (failure.fault) {
    case DatabaseFault::Corrupt:
      if (startAfresh(path, failure.reason)) return;
      break;
    case DatabaseFault::Busy:
      log_.printf(
          "store %s is held by another copy of the program (%s); it is left as it is and "
          "values last until the program ends",
          file, why);
      break;
    case DatabaseFault::Unusable:
      log_.printf(
          "store %s cannot be created or used (%s); it is left as it is and values last until "
          "the program ends",
          file, why);
      break;
  }
  openInMemory();
}

bool SqliteStore::startAfresh(const std::string& path, const std::string& why) {
  const char* file = path.c_str();
  const auto aside = isOrdinaryFile(path)
                         ? setAsideDatabase(path)
                         : Result<std::string>(Failure{"it is a link, not the file itself"});
  if (!aside) {
    log_.printf(
        "store %s is broken (%s) and cannot be moved aside (%s); values last until the program "
        "ends",
        file, why.c_str(), aside.reason().c_str());
    return false;
  }
  log_.printf("store %s is broken (%s); kept aside as %s and started afresh", file, why.c_str(),
              aside.value().c_str());
  if (const auto failure = open(path)) {
    log_.printf("store %s cannot be created (%s); values last until the program ends", file,
                failure->reason.c_str());
    return false;
  }
  return true;
}

std::optional<DatabaseFailure> SqliteStore::open(const std::string& path) {
  close();
  auto opened = openCheckedDatabase(path, busyWait_);
  if (auto* failure = std::get_if<DatabaseFailure>(&opened)) return *failure;
  db_ = std::move(std::get<DatabasePtr>(opened));
  sqlite3* db = db_.get();
  int code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  for (auto [sql, statement] : {std::pair{kSelect, &select_}, std::pair{kUpsert, &upsert_},
                                std::pair{kIncrement, &increment_}}) {
    if (code != SQLITE_OK) break;
    sqlite3_stmt* prepared = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &prepared, nullptr);
    statement->reset(prepared);
  }
  if (code == SQLITE_OK) {
    onDisk_ = path != ":memory:";
    return std::nullopt;
  }
  auto failure = databaseFailure(db, code);
  close();
  return failure;
}

void SqliteStore::openInMemory() {
  // Only running out of memory could stop this; the store then keeps nothing at all.
  if (open(":memory:")) log_.write("store: no memory for this session's values");
}

void SqliteStore::close() {
  select_.reset();
  upsert_.reset();
  increment_.reset();
  db_.reset();
  onDisk_ = false;
}

std::int32_t SqliteStore::getInt(const std::string& key) {
  return nearestInt32(read(key));
}

Result<void> SqliteStore::setBool(const std::string& key, bool value) {
  return write(key, kBoolKind, value ? 1 : 0);
}

Result<void> SqliteStore::setInt(const std::string& key, std::int32_t value) {
  return write(key, kIntKind, value);
}

Result<std::int32_t> SqliteStore::increment(const std::string& key) {
  if (!increment_) return Failure{"the store could not be opened"};
  auto* statement = increment_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::int64_t value = 0;
  int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    value = sqlite3_column_int64(statement, 0);
    code = sqlite3_step(statement);  // the change is committed when the statement is done
  }
  Result<std::int32_t> result =
      code == SQLITE_DONE ? Result<std::int32_t>(nearestInt32(value)) : failed("count", key);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

std::int64_t SqliteStore::read(const std::string& key) {
  if (!select_) return 0;
  auto* statement = select_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int stepped = sqlite3_step(statement);
  const std::int64_t value = stepped == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) failed("read", key);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return value;
}

Result<void> SqliteStore::write(const std::string& key, int kind, std::int64_t value) {
  if (!upsert_) return Failure{"the store could not be opened"};
  auto* statement = upsert_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, kind);
  sqlite3_bind_int64(statement, 3, value);
  Result<void> result;
  if (sqlite3_step(statement) != SQLITE_DONE) result = failed("write", key);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

Failure SqliteStore::failed(const char* action, const std::string& key) {
  Failure failure{std::string("store ") + action + " of " + key +
                  " failed: " + sqlite3_errmsg(db_.get())};
  log_.write(failure.reason);
  return failure;
}

}  // namespace engine
