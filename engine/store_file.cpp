/*
 * Keeps one SQLite connection as the current one, either the store file or a copy in memory, and
 * runs every write on it as a transaction. The constructor settles which through decide, moving a
 * damaged file aside and carrying over what still reads. When the file stops taking writes, its
 * contents are copied to memory and later writes are also queued in held_. While mayJoin_ allows
 * it, each new write or a call to writeHeld replays that queue on the file in one transaction and
 * switches back to it. Prepared statements belong to the current connection, so every switch goes
 * through use.
 */
#include "engine/store_file.h"

#include <filesystem>

#include "engine/log.h"
#include "engine/store_salvage.h"
#include "engine/store_tables.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The store file and the companions SQLite opens beside it.
constexpr const char* kOwnFiles[] = {"", "-wal", "-shm", "-journal"};

// The first of the store file and its companions that is a symbolic link, or empty: the app
// writes only into a file of its own, never into what a link points to.
std::string linkAmong(const std::string& path) {
  // symlink_status looks at the link itself rather than its target, and a missing companion simply
  // counts as no link.
  for (const char* suffix : kOwnFiles) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path + suffix, error))) return path + suffix;
  }
  return {};
}

// What stands at `path` when it is something other than an ordinary file (or nothing): "a
// folder", "a device", ...; empty for an ordinary file or nothing.
std::string foreignKind(const std::string& path) {
  std::error_code error;
  switch (fs::symlink_status(path, error).type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
    // A status that could not be read counts as nothing foreign, so the later open gets to report
    // the reason.
    case fs::file_type::none:
      return {};
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::fifo:
      return "a pipe";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "something other than a file";
  }
}

// `path` with the folders above it resolved, so that a folder reached through a link (a home
// folder often is) opens while a link at the file itself does not.
std::string withFoldersResolved(const std::string& path) {
  const fs::path given(path);
  std::error_code error;
  // A bare name such as "store.db" has no parent, so the current folder is resolved instead. If
  // the folder cannot be resolved, the path is used as given and opening it reports the failure.
  const auto folder = fs::canonical(given.parent_path().empty() ? "." : given.parent_path(), error);
  return error ? path : (folder / given.filename()).string();
}

DatabasePtr openMemory() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a handle even when the open fails, so it is owned before anything else is
  // done with it.
  DatabasePtr db(raw);
  if (raw) distrustSchema(raw);
  return db;
}

// A copy in memory of `from` with the app's tables in it; empty tables when nothing of `from`
// can be read or it holds what the app must not run.
DatabasePtr memoryCopyOf(sqlite3* from) {
  auto memory = openMemory();
  if (!memory) return memory;
  bool copied = false;
  if (from) {
    if (auto* backup = sqlite3_backup_init(memory.get(), "main", from, "main")) {
      // -1 copies all pages in one step. Anything but SQLITE_DONE, such as a locked source, counts
      // as not copied, and the half-filled database is replaced by a new one below.
      copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
      copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    // Checked on the copy, before prepareAppTables or any write runs against it.
    if (copied && !foreignStatements(memory.get()).empty()) copied = false;
    if (!copied) memory = openMemory();
    // The settings of a newer version's file still read; its history is not this version's.
    if (copied && !newerHistory(memory.get()).empty()) dropHistoryTables(memory.get());
  }
  if (memory) prepareAppTables(memory.get());
  return memory;
}

// `path` as an SQLite file name that is read as it stands, without a lock and without making
// or reading the log beside it: nothing is written anywhere.
std::string untouchedName(const std::string& path) {
  std::string name = "file:";
  for (const char c : path) {
    // These three characters have a meaning in a URI, so they are written as % and two hex digits:
    // "a#b" becomes "file:a%23b?immutable=1", as # is 0x23.
    if (c == '%' || c == '?' || c == '#') {
      static const char* const kHex = "0123456789ABCDEF";
      name += '%';
      name += kHex[static_cast<unsigned char>(c) >> 4];
      name += kHex[c & 0xf];
    } else {
      name += c;
    }
  }
  return name + "?immutable=1";
}

// The file at `path` opened to be read only, or null; `untouched`: read as `untouchedName`
// says.
DatabasePtr openToRead(const std::string& path, bool untouched = false) {
  sqlite3* raw = nullptr;
  // The untouched name works only with SQLITE_OPEN_URI; otherwise SQLite could take "file:" and
  // the parameter as part of the file name.
  sqlite3_open_v2(untouched ? untouchedName(path).c_str() : path.c_str(), &raw,
                  SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (untouched ? SQLITE_OPEN_URI : 0),
                  nullptr);
  DatabasePtr db(raw);
  if (raw) distrustSchema(raw);
  return db;
}

int run(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Values go to ?1, ?2 and so on in list order. SQLITE_STATIC means texts are not copied, so
// `values` must outlive the execution, and the bindings are cleared before it goes away.
void bind(sqlite3_stmt* statement, const std::vector<SqlValue>& values) {
  int index = 1;
  for (const auto& value : values) {
    if (const auto* n = std::get_if<std::int64_t>(&value))
      sqlite3_bind_int64(statement, index, *n);
    else if (const auto* d = std::get_if<double>(&value))
      sqlite3_bind_double(statement, index, *d);
    else
      sqlite3_bind_text(statement, index, std::get<std::string>(value).data(),
                        static_cast<int>(std::get<std::string>(value).size()), SQLITE_STATIC);
    ++index;
  }
}

// Why a write for a child removed meanwhile (by another copy of the program) is refused.
constexpr const char* kChildGone = "not kept: the child it belongs to is no longer in the store";

}  // namespace

// shown_ keeps the path as given for the log, while path_, with its folders resolved, is the one
// opened.
StoreFile::StoreFile(std::string path, Log& log, std::chrono::milliseconds busyWait)
    : shown_(path), path_(withFoldersResolved(path)), log_(log), busyWait_(busyWait) {
  decide();
}

StoreFile::StoreFile(Log& log) : log_(log) {
  memory_ = memoryCopyOf(nullptr);
  use(memory_.get());
}

StoreFile::~StoreFile() {
  try {
    end();
  } catch (...) {
    // Out of memory for the last line: what is held goes unsaid rather than ending the program.
  }
  // Statements must be finalized before the members holding their connections are destroyed.
  statements_.clear();
}

// Makes the last attempt to get held writes into the file, then logs what is left. ended_ is set
// last because writeHeld does nothing once it is true; a second call, as from the destructor,
// returns at once.
void StoreFile::end() {
  if (ended_) return;
  writeHeld();
  if (!held_.empty())
    log_.printf("store%s%s: %s are kept only in memory and end with the program",
                shown_.empty() ? "" : " ", shown_.c_str(), heldCount().c_str());
  ended_ = true;
}

// The checks go from least to most intrusive: links and file kinds without opening, then a read
// that touches nothing, then the real open. Only a busy file or a full disk sets mayJoin_ here, so
// after the other failures the session's values are not written to the file later.
void StoreFile::decide() {
  const char* file = shown_.c_str();
  if (const auto link = linkAmong(path_); !link.empty()) {
    log_.printf(
        "store %s: %s is a symbolic link, not the app's own file; it is left as it is and values "
        "last until the program ends",
        file, link.c_str());
    return startInMemory(false);
  }
  if (const auto kind = foreignKind(path_); !kind.empty()) {
    // Opening a device or a pipe could block or write into it; it is left as it is.
    log_.printf("store %s is %s, not a store file; values last until the program ends", file,
                kind.c_str());
    return startInMemory(false);
  }
  // A file the app may not use is refused before anything is made beside it.
  if (const auto untouched = openToRead(path_, true); untouched && fs::exists(path_)) {
    if (const auto why = refusedTables(untouched.get()); !why.empty()) {
      log_.printf(
          "store %s is not used (%s); it is left as it is and values last until the "
          "program ends",
          file, why.c_str());
      return startInMemory(true, true);
    }
  }
  auto opened = openFile(busyWait_);
  if (auto* db = std::get_if<DatabasePtr>(&opened)) {
    file_ = std::move(*db);
    return use(file_.get());
  }
  const auto& failure = std::get<DatabaseFailure>(opened);
  const char* why = failure.reason.c_str();
  switch (failure.fault) {
    case DatabaseFault::Corrupt:
      // On success salvage has already made the fresh file current. Otherwise the session starts
      // with empty tables, since nothing is copied from the damaged file.
      if (salvage(failure.reason)) return;
      return startInMemory(false);
    case DatabaseFault::Busy:
      log_.printf(
          "store %s is held by another copy of the program (%s); values are kept in memory and "
          "written to it once it is free",
          file, why);
      mayJoin_ = true;
      return startInMemory(true);
    case DatabaseFault::Refused:
      log_.printf(
          "store %s is not used (%s); it is left as it is and values last until the "
          "program ends",
          file, why);
      return startInMemory(true);
    case DatabaseFault::Unusable:
      // The low byte is the primary result code; an extended code such as 261 gives 5,
      // SQLITE_BUSY.
      if ((failure.code & 0xff) == SQLITE_FULL) {
        log_.printf(
            "store %s is on a full disk (%s); values are kept in memory and written to it once "
            "there is room",
            file, why);
        mayJoin_ = true;
      } else {
        log_.printf(
            "store %s cannot be created or used (%s); it is left as it is and values last until "
            "the program ends",
            file, why);
      }
      return startInMemory(true);
  }
}

std::variant<DatabasePtr, DatabaseFailure> StoreFile::openFile(std::chrono::milliseconds wait) {
  auto opened = openCheckedDatabase(path_, wait, refusedTables);
  if (std::holds_alternative<DatabaseFailure>(opened)) return opened;
  auto db = std::move(std::get<DatabasePtr>(opened));
  auto prepared = prepareAppTables(db.get());
  if (auto* failure = std::get_if<DatabaseFailure>(&prepared)) return *failure;
  if (const auto& renamed = std::get<std::vector<std::string>>(prepared); !renamed.empty()) {
    std::string names;
    for (const auto& name : renamed) names += (names.empty() ? "" : ", ") + name;
    log_.printf("store %s: tables not of this version's shape are kept aside as %s and made afresh",
                shown_.c_str(), names.c_str());
  }
  // This setting belongs to the connection and is not stored in the file, so each open has to set
  // it again.
  run(db.get(), "PRAGMA synchronous = FULL");
  return db;
}

void StoreFile::startInMemory(bool fromFile, bool untouched) {
  DatabasePtr readable;
  // The path is looked at again right before opening, since it may have changed since decide
  // checked it.
  if (fromFile && foreignKind(path_).empty() && linkAmong(path_).empty())
    readable = openToRead(path_, untouched);
  memory_ = memoryCopyOf(readable.get());
  if (!memory_) log_.write("store: no memory for this session's values");
  use(memory_.get());
}

// The order matters: the broken file is moved away first, so that openFile creates a new one at
// the same path, and only then are the old rows carried across. Returns true once the new file is
// current; on false, file_ is still unset and the caller must start in memory.
bool StoreFile::salvage(const std::string& why) {
  const char* file = shown_.c_str();
  const auto aside = setAsideDatabase(path_);
  if (!aside) {
    log_.printf(
        "store %s is broken (%s) and cannot be moved aside (%s); values last until the program "
        "ends",
        file, why.c_str(), aside.reason().c_str());
    return false;
  }
  auto opened = openFile(busyWait_);
  if (auto* failure = std::get_if<DatabaseFailure>(&opened)) {
    log_.printf(
        "store %s is broken (%s), kept aside as %s, and cannot be created afresh (%s); "
        "values last until the program ends",
        file, why.c_str(), aside.value().c_str(), failure->reason.c_str());
    return false;
  }
  file_ = std::move(std::get<DatabasePtr>(opened));
  const auto damaged = openToRead(aside.value());
  const std::string carried =
      damaged ? carryAppTables(damaged.get(), file_.get()) : "nothing could be read to be carried";
  log_.printf("store %s is broken (%s); kept aside as %s and started afresh: %s", file, why.c_str(),
              aside.value().c_str(), carried.c_str());
  use(file_.get());
  return true;
}

// The failed write has been rolled back by now, so the copy holds the file's state before it, and
// the caller must run that write again on memory. file_ stays open for tryFileAgain.
void StoreFile::holdInMemory(const std::string& why) {
  log_.printf(
      "store %s does not take writes now (%s); what the child does is held in memory and "
      "written to it once it does",
      shown_.c_str(), why.c_str());
  mayJoin_ = true;
  memory_ = memoryCopyOf(file_.get());
  use(memory_.get());
}

void StoreFile::use(sqlite3* db) {
  statements_.clear();
  current_ = db;
}

// The cache owns the result: callers reset it but must not finalize it, and it is valid only until
// the next call to use. Null means there is no database or the SQL does not compile on it.
sqlite3_stmt* StoreFile::statement(const char* sql) {
  if (!current_) return nullptr;
  auto& cached = statements_[sql];
  if (!cached) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(current_, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(prepared);
      statements_.erase(sql);
      return nullptr;
    }
    cached.reset(prepared);
  }
  return cached.get();
}

// Runs all writes or none and returns the SQLite code. `returned` gets the first column of the
// last row produced, and refused_ counts child writes that changed no row; those do not fail the
// transaction.
int StoreFile::runAll(sqlite3* db, const std::vector<StoreWrite>& writes, std::int64_t* returned) {
  refused_ = 0;
  // IMMEDIATE takes the write lock up front, so waiting for another copy of the program happens
  // here rather than halfway through the writes.
  int code = run(db, "BEGIN IMMEDIATE");
  for (const auto& write : writes) {
    if (code != SQLITE_OK) break;
    sqlite3_stmt* own = nullptr;
    // Cached statements are tied to current_. When tryFileAgain replays onto the file while memory
    // is current, each statement is prepared for that one run and finalized below.
    sqlite3_stmt* statement = db == current_ ? this->statement(write.sql) : nullptr;
    if (!statement && sqlite3_prepare_v2(db, write.sql, -1, &own, nullptr) == SQLITE_OK)
      statement = own;
    if (!statement) {
      code = sqlite3_errcode(db);
      break;
    }
    bind(statement, write.values);
    // A statement with RETURNING gives a row before it is done, so it is stepped to the end for
    // the commit to go through.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
      if (returned) *returned = sqlite3_column_int64(statement, 0);
    if (code == SQLITE_DONE) code = SQLITE_OK;
    if (code == SQLITE_OK && write.forChild && sqlite3_changes(db) == 0) ++refused_;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    sqlite3_finalize(own);
  }
  if (code == SQLITE_OK) code = run(db, "COMMIT");
  if (code != SQLITE_OK) {
    // The message is copied before ROLLBACK, which would replace it with its own outcome.
    lastError_ = sqlite3_errmsg(db);
    run(db, "ROLLBACK");
  }
  return code;
}

// With the file current, a failed write is rerun on a memory copy and queued. With memory current,
// it runs there first and joins the queue only if it worked and no child write was refused.
Result<Kept> StoreFile::write(const std::vector<StoreWrite>& writes, std::int64_t* returned) {
  bool triedFile = false;
  if (inFile()) {
    if (runAll(current_, writes, returned) == SQLITE_OK) return refused_ ? refused() : Kept::File;
    holdInMemory(lastError_);
    triedFile = true;
  }
  if (!current_) return Failure{"the store has no memory for this session's values"};
  if (runAll(current_, writes, returned) != SQLITE_OK) return Failure{"store: " + lastError_};
  if (refused_) return refused();
  held_.insert(held_.end(), writes.begin(), writes.end());
  // The file is not tried again in the call that just saw it fail, which would only add another
  // wait; the next write tries it.
  if (!triedFile && tryFileAgain()) return Kept::File;
  return Kept::Memory;
}

Result<Kept> StoreFile::refused() {
  log_.printf("store %s: a write %s", shown_.c_str(), kChildGone);
  return Failure{kChildGone};
}

void StoreFile::writeHeld() {
  if (!ended_ && !held_.empty()) tryFileAgain();
}

// Replays the queue in its original order, as statements rather than final values. If a counter
// stood at 5 when copied, one step is held, and another copy of the program has since brought the
// file to 7, the replay gives 8, not 6.
bool StoreFile::tryFileAgain() {
  if (!mayJoin_ || held_.empty()) return false;
  if (!file_) {
    auto opened = openFile(kRetryWait);
    if (auto* failure = std::get_if<DatabaseFailure>(&opened)) {
      const int code = failure->code & 0xff;
      // Any other failure to open ends the retries for good, and the values stay in memory.
      mayJoin_ = failure->fault == DatabaseFault::Busy || code == SQLITE_FULL;
      return false;
    }
    file_ = std::move(std::get<DatabasePtr>(opened));
  }
  // While writes are held, each new one comes through here, so the wait is set to kRetryWait for
  // the attempt and put back afterwards.
  sqlite3_busy_timeout(file_.get(), static_cast<int>(kRetryWait.count()));
  const int code = runAll(file_.get(), held_, nullptr);
  sqlite3_busy_timeout(file_.get(), static_cast<int>(busyWait_.count()));
  // The transaction was rolled back, so held_ is kept whole for the next attempt and nothing is
  // written twice.
  if (code != SQLITE_OK) return false;
  log_.printf("store %s takes writes again: %s held in memory are written to it", shown_.c_str(),
              heldCount().c_str());
  held_.clear();
  // use comes before the reset because the cached statements still belong to the memory database
  // and must be finalized before it closes.
  use(file_.get());
  memory_.reset();
  return true;
}

// Counts queued writes, not distinct keys, so a setting changed twice counts as two. One answer
// and two settings read "1 answer, 2 settings and 0 other rows of the history".
std::string StoreFile::heldCount() const {
  std::size_t answers = 0;
  std::size_t settings = 0;
  std::size_t other = 0;
  for (const auto& write : held_) {
    switch (write.holds) {
      case StoreWrite::Holds::Answer:
        ++answers;
        break;
      case StoreWrite::Holds::Setting:
        ++settings;
        break;
      case StoreWrite::Holds::OtherHistory:
        ++other;
        break;
    }
  }
  return std::to_string(answers) + (answers == 1 ? " answer, " : " answers, ") +
         std::to_string(settings) + (settings == 1 ? " setting" : " settings") + " and " +
         std::to_string(other) + " other " + (other == 1 ? "row" : "rows") + " of the history";
}

}  // namespace engine
