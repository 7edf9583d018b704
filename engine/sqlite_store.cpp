#include "engine/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The type a key was last written as; reads convert between the two.
constexpr int kBoolKind = 0;
constexpr int kIntKind = 1;

// SQLite's own companion files, which belong to the main file and move with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Another copy of the program committing at the same moment holds the file briefly; wait for
// it rather than mistaking a busy file for a broken one.
constexpr int kBusyTimeoutMs = 2000;

void createParentFolders(const std::string& path) {
  const auto parent = fs::path(path).parent_path();
  std::error_code ignored;  // a folder that cannot be made shows up as a file that cannot open
  if (!parent.empty()) fs::create_directories(parent, ignored);
}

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

// Moves a broken store and its companions to PATH.corrupt..., replacing an older one; false
// when there was nothing that could be moved.
bool setAside(const std::string& path) {
  const auto aside = path + ".corrupt";
  std::error_code error;
  fs::rename(path, aside, error);
  if (error) return false;
  for (const char* suffix : kCompanionSuffixes) {
    std::error_code absent;  // most of the time there is no companion file
    fs::rename(path + suffix, aside + suffix, absent);
  }
  return true;
}

// Empty when the whole file reads back as a sound database; otherwise what is wrong. Reading
// every page also catches a file that is not a database at all.
// Only the first problem is asked for, and its lines are joined, since it goes into one log line.
std::string quickCheck(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  std::string problem;
  if (sqlite3_step(statement) != SQLITE_ROW) {
    problem = sqlite3_errmsg(db);
  } else if (const auto* row = sqlite3_column_text(statement, 0)) {
    problem = reinterpret_cast<const char*>(row);
    if (problem == "ok") problem.clear();
    std::replace(problem.begin(), problem.end(), '\n', ' ');
  }
  sqlite3_finalize(statement);
  return problem;
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(const std::string& path, Log& log) : log_(log) {
  if (const auto kind = foreignKind(path); !kind.empty()) {
    // Opening a device or a pipe could block or write into it; it is left as it is.
    log_.printf("store %s is %s, not a store file; values last until the program ends",
                path.c_str(), kind.c_str());
    open(":memory:");
    return;
  }
  createParentFolders(path);
  auto problem = open(path);
  if (problem.empty()) return;
  if (isOrdinaryFile(path) && setAside(path)) {
    log_.printf("store %s is broken (%s); kept aside as %s.corrupt and started afresh",
                path.c_str(), problem.c_str(), path.c_str());
    problem = open(path);
    if (problem.empty()) return;
  }
  log_.printf("store %s cannot be created (%s); values last until the program ends", path.c_str(),
              problem.c_str());
  open(":memory:");
}

std::string SqliteStore::open(const std::string& path) {
  close();
  sqlite3* db = nullptr;
  const int opened =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(db);  // the handle needs closing even when opening failed
  if (opened != SQLITE_OK) {
    std::string problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
    close();
    return problem;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (auto problem = quickCheck(db); !problem.empty()) {
    close();
    return problem;
  }
  const char* setup =
      "PRAGMA synchronous = FULL;"
      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
      " value INTEGER NOT NULL);";
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  const bool ready =
      sqlite3_exec(db, setup, nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) ==
          SQLITE_OK &&
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                         &upsert, nullptr) == SQLITE_OK;
  select_.reset(select);
  upsert_.reset(upsert);
  if (ready) return {};
  std::string problem = sqlite3_errmsg(db);
  close();
  return problem;
}

void SqliteStore::close() {
  select_.reset();
  upsert_.reset();
  db_.reset();
}

std::int32_t SqliteStore::getInt(const std::string& key) {
  // Only 32-bit values are ever written; a bool reads as 0 or 1.
  return static_cast<std::int32_t>(read(key));
}

void SqliteStore::setBool(const std::string& key, bool value) {
  write(key, kBoolKind, value ? 1 : 0);
}

void SqliteStore::setInt(const std::string& key, std::int32_t value) {
  write(key, kIntKind, value);
}

std::int64_t SqliteStore::read(const std::string& key) {
  if (!select_) return 0;
  auto* statement = select_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int stepped = sqlite3_step(statement);
  const std::int64_t value = stepped == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
    log_.printf("store read of %s failed: %s", key.c_str(), sqlite3_errmsg(db_.get()));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return value;
}

void SqliteStore::write(const std::string& key, int kind, std::int64_t value) {
  if (!upsert_) return;
  auto* statement = upsert_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, kind);
  sqlite3_bind_int64(statement, 3, value);
  if (sqlite3_step(statement) != SQLITE_DONE)
    log_.printf("store write of %s failed: %s", key.c_str(), sqlite3_errmsg(db_.get()));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

std::string defaultStorePath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome) return (fs::path(dataHome) / "hijaiyah" / "store.sqlite").string();
  const char* home = std::getenv("HOME");
  const fs::path base = home && *home ? fs::path(home) : fs::path(".");
  return (base / ".local" / "share" / "hijaiyah" / "store.sqlite").string();
}

}  // namespace engine
