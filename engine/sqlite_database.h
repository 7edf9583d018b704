// Opening one of the app's SQLite files, and telling what is wrong when it cannot be used.
// Three kinds of trouble call for three different answers:
// - corrupt: SQLite finds the file damaged or not a database at all; only such a file may be
//   set aside (under a name that never replaces an older copy) and a fresh one made;
// - busy: another copy of the program holds the file for longer than we wait;
// - unusable: the file cannot be used here (no permission, a full disk, an input or output
//   error, no memory).
// A busy or unusable file holds a child's progress that is still good: it is left exactly as
// it is. Every service keeping tables in the store file opens it through here.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/result.h"

struct sqlite3;

namespace engine {

// Refused: the file holds what the app must not run (a trigger or a view on its tables) or a
// history of a newer version; it is left as it is.
enum class DatabaseFault { Corrupt, Busy, Unusable, Refused };

struct DatabaseFailure {
  DatabaseFault fault;
  std::string reason;  // SQLite's words, on one line
  int code = 0;        // SQLite's result code, when it gave one
};

struct CloseDatabase {
  void operator()(sqlite3* db) const;
};
using DatabasePtr = std::unique_ptr<sqlite3, CloseDatabase>;

// What an SQLite result code (primary or extended) says about the file.
DatabaseFault classifyDatabaseFault(int resultCode);

// The failure that `resultCode`, just returned by a call on `db`, stands for.
DatabaseFailure databaseFailure(sqlite3* db, int resultCode);

// Opens `path` for reading and writing, creating the file when nothing stands there (never its
// folder), and never through a link at the file itself; trusts nothing the file's schema holds
// (no function of the app's runs from a view or a trigger); waits up to `busyWait` each time
// another copy holds it, reads every page once, so that a damaged file is found now rather than in
// the middle of a game, moves it to the write-ahead log and makes sure another copy does not keep
// it from being written. `refuse`, when given, reads the sound file before anything is written to
// it or beside it and says why it may not be used (a Refused failure), or nothing.
std::variant<DatabasePtr, DatabaseFailure> openCheckedDatabase(
    const std::string& path, std::chrono::milliseconds busyWait,
    const std::function<std::string(sqlite3*)>& refuse = {});

// Every connection to a store file calls this first: no function runs from what the file's
// schema holds, and the connection cannot rewrite the schema by hand.
void distrustSchema(sqlite3* db);

// Every connection to the store file, whichever service holds it, calls this once: the file
// moves to a write-ahead log, where a commit costs one flush instead of the rollback journal's
// several. The log (emptied when the last connection closes) and its index stay beside the
// file between sessions, so that a store opens, and reads, on a disk that has filled up
// meanwhile. A file that a copy of an older version holds in its rollback journal stays in that
// mode, as durable, until a later open can move it.
void useWriteAheadLog(sqlite3* db);

// Moves a corrupt file and its journal, log and index to PATH.corrupt, or PATH.corrupt-2, -3, ...
// when that name is taken: an older copy is never replaced. The name it now has.
Result<std::string> setAsideDatabase(const std::string& path);

}  // namespace engine
