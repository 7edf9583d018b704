// The one store file that the settings and the history share, and the one decision where this
// session keeps them: in the file, or in memory. Both go to the same place, said in one log
// line.
//
// At launch:
// - a path (or its -wal or -shm) that is a symbolic link, or that is a folder, a device, a pipe
//   or a socket, is never opened;
// - a file that SQLite finds damaged is set aside as PATH.corrupt (never replacing an older
//   copy), and every setting and row that still reads is carried into a fresh store;
// - a file holding a trigger or a view on the app's tables, or a history written by a newer
//   version, is left as it is;
// - a file that another copy holds longer than the wait, or that cannot be written, is left as
//   it is, the session starting from what it can read of it;
// - a table of another shape is renamed aside and made afresh.
// Every case but the first and the last leaves the session in memory.
//
// In the session, a write that the file does not take (another copy holding it, a full disk,
// an input or output error) is held in memory with everything after it, the session reading
// from a copy of the file; each later write, and each screen that leaves, tries the file again
// and writes everything held, in order, in one transaction (counters as steps, answers in
// their order). A session that started in memory because the file was busy or full joins it
// the same way. When the program ends, what is still held only in memory is said in one line.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/result.h"
#include "engine/sqlite_database.h"
#include "engine/store.h"

namespace engine {

class Log;

using SqlValue = std::variant<std::int64_t, double, std::string>;

// One statement that changes the store, with its values, and what it keeps, for the log.
struct StoreWrite {
  enum class Holds { Setting, Answer, OtherHistory };
  const char* sql;  // a string that lives as long as the program
  std::vector<SqlValue> values;
  Holds holds = Holds::Setting;
  // A write for one child, whose statement changes nothing when that child is no longer in
  // the store (removed by another copy of the program): the write is then refused.
  bool forChild = false;
};

class StoreFile {
 public:
  // Another copy of the program committing holds the file for a few milliseconds; one that
  // holds it longer than this is stuck, and the session goes on without it.
  static constexpr std::chrono::milliseconds kBusyWait{3000};
  // Trying the file again while the child plays must never hold up a screen.
  static constexpr std::chrono::milliseconds kRetryWait{50};

  StoreFile(std::string path, Log& log, std::chrono::milliseconds busyWait = kBusyWait);
  // A session with nowhere to keep its values.
  explicit StoreFile(Log& log);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Whether the session's values are in the file now.
  bool inFile() const { return current_ != nullptr && current_ == file_.get(); }
  // The statement `sql` prepared on the connection the session reads from now; null when it
  // cannot be prepared.
  sqlite3_stmt* statement(const char* sql);
  sqlite3* connection() const { return current_; }

  // Runs `writes` in one transaction where the session keeps its values; `returned`, when
  // given, receives the first column of the last row the last write returned. A write for a
  // child who is no longer in the store is refused, and said so.
  Result<Kept> write(const std::vector<StoreWrite>& writes, std::int64_t* returned = nullptr);
  // Writes what is held in memory to the file when it takes it again.
  void writeHeld();
  // Moving the whole store between devices (see engine/store_file_transfer.cpp).
  //
  // Writes every setting and every child's history, as the session reads them now, as one
  // plain SQLite file at `path` (no log beside it, so a copy of the file alone is whole); what
  // already stands at `path` is never replaced.
  Result<void> exportTo(const std::string& path);
  // Puts the file at `path` in place of the whole store once it is found to be a store of this
  // app (engine/store_check.h), the current store kept as previousPath() (the copy kept there
  // by an earlier load replaced). A file refused, or a store not in a file now, changes
  // nothing.
  Result<void> importFrom(const std::string& path);
  // Brings back the store that the last load kept aside, which is then gone.
  Result<void> restorePrevious();
  bool hasPrevious() const;
  std::string previousPath() const { return path_ + ".previous"; }
  // The folder the store file is in; empty for a session with no file.
  std::string folder() const;

  // The session ends: one last try at the file, then one line for what is still held only in
  // memory. Nothing is logged after this; the destructor calls it when nobody did.
  void end();

 private:
  void decide();
  std::variant<DatabasePtr, DatabaseFailure> openFile(std::chrono::milliseconds busyWait);
  // Starts the session in memory, from what can be read of the file when `fromFile`, without
  // a lock or the log beside it when `untouched`.
  void startInMemory(bool fromFile, bool untouched = false);
  bool salvage(const std::string& why);
  // Moves the session to memory after the file refused a write.
  void holdInMemory(const std::string& why);
  bool tryFileAgain();
  void use(sqlite3* db);
  int runAll(sqlite3* db, const std::vector<StoreWrite>& writes, std::int64_t* returned);
  std::string heldCount() const;
  // A write for a child no longer in the store, said in the log.
  Result<Kept> refused();
  // Copies the store of this app at `source` into the file, keeping the current store aside
  // first when `keepAside`.
  Result<void> load(const std::string& source, bool keepAside);

  std::string shown_;  // as the user gave it, for the log
  std::string path_;   // with the folders above resolved
  Log& log_;
  std::chrono::milliseconds busyWait_ = kBusyWait;
  std::string lastError_;
  // Whether the file may take the session's values later (it was busy, full or failing).
  bool mayJoin_ = false;
  DatabasePtr file_;
  DatabasePtr memory_;
  sqlite3* current_ = nullptr;
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  std::map<const char*, std::unique_ptr<sqlite3_stmt, Finalize>> statements_;
  std::vector<StoreWrite> held_;
  // Writes for a child no longer in the store, in the last runAll.
  std::size_t refused_ = 0;
  bool ended_ = false;
};

}  // namespace engine
