#include "engine/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace engine {

namespace {

namespace fs = std::filesystem;

// SQLite's own companion files, which belong to the main file and move with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Set-aside copies tried before giving up: far more than a family ever collects.
constexpr int kMostSetAsideCopies = 1000;

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

bool nothingAt(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::not_found;
}

// The name `path` would be set aside under: the first of PATH.corrupt, PATH.corrupt-2, ...
// whose companions are free as well, so that a journal never meets another file's.
std::string freeSetAsideName(const std::string& path, int copy) {
  std::string name = path + ".corrupt";
  if (copy > 1) name.append("-").append(std::to_string(copy));
  return name;
}

bool freeForSetAside(const std::string& name) {
  if (!nothingAt(name)) return false;
  return std::all_of(std::begin(kCompanionSuffixes), std::end(kCompanionSuffixes),
                     [&](const char* suffix) { return nothingAt(name + suffix); });
}

// Links `from` to `to` and unlinks `from`: a rename that never replaces, wherever hard links
// are to be had.
bool moveByLink(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  if (::unlink(from.c_str()) == 0) return true;
  const int why = errno;
  ::unlink(to.c_str());
  errno = why;
  return false;
}

// Renames `from` to `to` only when nothing stands at `to`; errno says why not.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system that cannot rename without replacing can still link without replacing.
  if (moveByLink(from, to)) return true;
  if (errno != EPERM && errno != ENOSYS && errno != EMLINK && errno != ENOTSUP) return false;
  // One with no hard links at all (the browser's) holds only this program's files, and only
  // the program's one copy renames them: looking first is as good as renaming without
  // replacing there.
  if (!nothingAt(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Empty when every page reads back sound; otherwise the failure.
std::optional<DatabaseFailure> checkEveryPage(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
  if (code != SQLITE_OK) return databaseFailure(db, code);
  std::optional<DatabaseFailure> failure;
  code = sqlite3_step(statement);
  if (code != SQLITE_ROW) {
    failure = databaseFailure(db, code);
  } else if (const auto* row = sqlite3_column_text(statement, 0)) {
    // Only the first problem is asked for: it goes into one log line.
    const std::string problem = reinterpret_cast<const char*>(row);
    if (problem != "ok") failure = DatabaseFailure{DatabaseFault::Corrupt, oneLine(problem)};
  }
  sqlite3_finalize(statement);
  return failure;
}

}  // namespace

void CloseDatabase::operator()(sqlite3* db) const {
  // The log kept beside the file is emptied by whichever connection closes last: frames left in
  // it would be read into any other file that later stands at the same path.
  if (db) sqlite3_exec(db, "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
}

DatabaseFault classifyDatabaseFault(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return DatabaseFault::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DatabaseFault::Busy;
    default:
      return DatabaseFault::Unusable;
  }
}

DatabaseFailure databaseFailure(sqlite3* db, int resultCode) {
  return {classifyDatabaseFault(resultCode),
          oneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode)), resultCode};
}

std::variant<DatabasePtr, DatabaseFailure> openCheckedDatabase(
    const std::string& path, std::chrono::milliseconds busyWait,
    const std::function<std::string(sqlite3*)>& refuse) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(path.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  DatabasePtr db(raw);  // the handle needs closing even when opening failed
  if (opened != SQLITE_OK) return databaseFailure(raw, opened);
  distrustSchema(raw);
  sqlite3_busy_timeout(raw, static_cast<int>(busyWait.count()));
  if (auto failure = checkEveryPage(raw)) return *failure;
  if (refuse)
    if (auto why = refuse(raw); !why.empty()) return DatabaseFailure{DatabaseFault::Refused, why};
  // SQLite quietly falls back to reading a file it may not write: nothing could be kept.
  if (sqlite3_db_readonly(raw, "main") == 1)
    return DatabaseFailure{DatabaseFault::Unusable, "the file may be read but not written"};
  useWriteAheadLog(raw);
  // Readers never wait for a writer in a write-ahead log: whether another copy holds the file
  // shows only when the write lock is asked for.
  if (const int code = sqlite3_exec(raw, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
      code != SQLITE_OK)
    return databaseFailure(raw, code);
  return db;
}

void distrustSchema(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

void useWriteAheadLog(sqlite3* db) {
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  int persist = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

Result<std::string> setAsideDatabase(const std::string& path) {
  for (int copy = 1; copy <= kMostSetAsideCopies; ++copy) {
    const std::string name = freeSetAsideName(path, copy);
    if (!freeForSetAside(name)) continue;
    if (!renameWithoutReplacing(path, name)) {
      if (errno == EEXIST) continue;  // taken a moment ago
      return Failure{std::strerror(errno)};
    }
    for (const char* suffix : kCompanionSuffixes)
      if (!nothingAt(path + suffix)) renameWithoutReplacing(path + suffix, name + suffix);
    return name;
  }
  return Failure{"every set-aside name up to " + freeSetAsideName(path, kMostSetAsideCopies) +
                 " is taken"};
}

}  // namespace engine
