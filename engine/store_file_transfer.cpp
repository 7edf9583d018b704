// The store moving between devices: a copy of it written out, and a copy from elsewhere put in
// its place. Both go through the session's own connection, so that a copy holds every write
// made before it, and a copy taken in is there for every later read of the settings and the
// history alike.
#include <filesystem>

#include "engine/file_reader.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "engine/store_check.h"
#include "engine/store_file.h"
#include "engine/store_tables.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool standsAt(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Removes a file of the app's own and what SQLite made beside it.
void removeWithCompanions(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code error;
    fs::remove(path + suffix, error);
  }
}

Result<void> failure(sqlite3* db, const std::string& doing) {
  return Failure{doing + " (" + sqlite3_errmsg(db) + ")"};
}

// A file that VACUUM INTO writes from a store in a write-ahead log is marked for one too; a
// copy that moves alone is read in the plain rollback mode, which needs nothing beside it.
Result<void> makePlain(const std::string& path) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  DatabasePtr db(raw);
  if (!raw) return Failure{"no memory to open the copy"};
  distrustSchema(raw);
  if (sqlite3_exec(raw, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failure(raw, "the copy cannot be made plain");
  return {};
}

DatabasePtr openToCopyFrom(const std::string& path) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  DatabasePtr db(raw);
  if (raw) distrustSchema(raw);
  return db;
}

int pageSize(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int size = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    size = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return size;
}

}  // namespace

std::string StoreFile::folder() const {
  return path_.empty() ? std::string() : fs::path(path_).parent_path().string();
}

bool StoreFile::hasPrevious() const {
  std::error_code error;
  return !path_.empty() && fs::is_regular_file(fs::symlink_status(previousPath(), error));
}

Result<void> StoreFile::exportTo(const std::string& path) {
  if (!current_) return Failure{"the store has no values to copy"};
  if (standsAt(path)) return Failure{path + " already exists and is not replaced"};
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(current_, "VACUUM INTO ?1", -1, &statement, nullptr) != SQLITE_OK)
    return failure(current_, "the store cannot be copied");
  sqlite3_bind_text(statement, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
  const int code = sqlite3_step(statement);
  sqlite3_finalize(statement);
  auto written = code == SQLITE_DONE ? makePlain(path) : failure(current_, "the copy failed");
  if (!written) removeWithCompanions(path);
  return written;
}

Result<void> StoreFile::importFrom(const std::string& path) {
  if (!inFile()) return Failure{"the store is not in its file now, so nothing is loaded into it"};
  // The file is read once, into a copy of the store's own: what is checked is what is loaded,
  // whatever happens to the file meanwhile.
  const auto read = readOrdinaryFile(path);
  if (!read.bytes) return Failure{path + " " + read.problem};
  const std::string incoming = path_ + ".incoming";
  removeWithCompanions(incoming);
  auto loaded = writeOrdinaryFile(incoming, *read.bytes);
  if (loaded) loaded = load(incoming, true);
  removeWithCompanions(incoming);
  return loaded;
}

Result<void> StoreFile::restorePrevious() {
  if (!inFile()) return Failure{"the store is not in its file now, so nothing is loaded into it"};
  if (!hasPrevious()) return Failure{"no store was kept aside"};
  auto loaded = load(previousPath(), false);
  if (loaded) removeWithCompanions(previousPath());
  return loaded;
}

Result<void> StoreFile::load(const std::string& source, bool keepAside) {
  const auto from = openToCopyFrom(source);
  if (!from) return Failure{"no memory to open the file"};
  if (const auto why = whyNotAStore(from.get()); !why.empty()) return Failure{why};
  // A store in a write-ahead log takes a copy only page for page.
  if (const auto size = pageSize(from.get()); size != pageSize(file_.get()))
    return Failure{"its pages are " + std::to_string(size) + " bytes, the store's " +
                   std::to_string(pageSize(file_.get()))};
  // The store before it is copied first and takes the place of the copy kept before only
  // once the load has worked: a load that fails leaves both as they were.
  const std::string next = previousPath() + ".new";
  if (keepAside) {
    removeWithCompanions(next);
    if (auto kept = exportTo(next); !kept) return kept;
  }
  statements_.clear();
  // One step: the whole file or, when it fails, nothing of it.
  sqlite3_backup* backup = sqlite3_backup_init(file_.get(), "main", from.get(), "main");
  int step = SQLITE_ERROR, finish = SQLITE_ERROR;
  if (backup) {
    step = sqlite3_backup_step(backup, -1);
    finish = sqlite3_backup_finish(backup);
  }
  if (step != SQLITE_DONE || finish != SQLITE_OK) {
    removeWithCompanions(next);
    return failure(file_.get(), "the file cannot be copied into the store");
  }
  // A copy made by the previous version is brought up to date, its rows kept.
  const auto upgraded = prepareAppTables(file_.get());
  if (const auto* refused = std::get_if<DatabaseFailure>(&upgraded))
    log_.printf("store %s: the tables loaded could not be brought up to date (%s)", shown_.c_str(),
                refused->reason.c_str());
  if (!keepAside) return {};
  std::error_code error;
  fs::rename(next, previousPath(), error);
  if (error) {
    removeWithCompanions(next);
    return Failure{"it is loaded, but the store before it could not be kept aside (" +
                   error.message() + ")"};
  }
  return {};
}

}  // namespace engine
