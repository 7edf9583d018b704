// The key-value store kept in one SQLite file: a row per key in the table kv, each write its own
// transaction committed to the file's write-ahead log with synchronous=FULL (one flush), so a
// value is on disk when its setter returns, and each counter step one statement, so copies of
// the program sharing the file count every step.
//
// At launch (see engine/sqlite_database.h):
// - a file kept with a rollback journal, as older versions kept it, moves to the write-ahead log
//   with every key;
// - a file that SQLite finds corrupt or not a database is set aside, its log with it, under a
//   name that never replaces an older copy, and a fresh store takes its place;
// - a file that another copy holds for longer than the wait, that cannot be read or written, or
//   that sits on a full disk is left exactly as it is, and the values live in memory until the
//   program ends;
// - a path that is a folder, a device, a pipe, a socket or a link to one is never opened.
// Each of these is one log line. The folder of the file must exist: the store creates only the
// file.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sqlite_database.h"
#include "engine/store.h"

struct sqlite3_stmt;

namespace engine {

class Log;

class SqliteStore : public KeyValueStore {
 public:
  // Another copy of the program committing holds the file for a few milliseconds; one that
  // holds it longer than this is stuck, and its file is left to it.
  static constexpr std::chrono::milliseconds kBusyWait{3000};

  SqliteStore(const std::string& path, Log& log, std::chrono::milliseconds busyWait = kBusyWait);
  // A store whose values last until the program ends, for a session with nowhere to keep them.
  explicit SqliteStore(Log& log);

  // Whether the values are kept in a file, rather than in memory for this session only.
  bool keepsValues() const { return onDisk_; }

  bool getBool(const std::string& key) override { return read(key) != 0; }
  // A number stored beyond the 32-bit range, from a hand-edited file, reads as the nearest
  // 32-bit one.
  std::int32_t getInt(const std::string& key) override;
  Result<void> setBool(const std::string& key, bool value) override;
  Result<void> setInt(const std::string& key, std::int32_t value) override;
  Result<std::int32_t> increment(const std::string& key) override;

 private:
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  // Opens the file and makes the table and statements; nothing when that worked, else why not.
  std::optional<DatabaseFailure> open(const std::string& path);
  void openInMemory();
  // Deals with the file at `path` that could not be opened as a store: a corrupt one is set
  // aside for a fresh one, anything else is left as it is for a store in memory.
  void recover(const std::string& path, const DatabaseFailure& failure);
  // Sets the corrupt file aside and opens a fresh one; false when either cannot be done.
  bool startAfresh(const std::string& path, const std::string& why);
  void close();
  std::int64_t read(const std::string& key);
  Result<void> write(const std::string& key, int kind, std::int64_t value);
  // The failure of the last step of a statement, logged as the store's `action` on `key`.
  Failure failed(const char* action, const std::string& key);

  Log& log_;
  std::chrono::milliseconds busyWait_;
  bool onDisk_ = false;
  // Declared first so that it is closed after the statements are finalized.
  DatabasePtr db_;
  StatementPtr select_;
  StatementPtr upsert_;
  StatementPtr increment_;
};

}  // namespace engine
