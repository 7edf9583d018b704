// The key-value store kept in one SQLite file: a row per key in the table kv, each write its own
// transaction committed with synchronous=FULL, so a value is on disk when its setter returns.
// A file that cannot be opened or is not a sound database is reported with one log line, kept
// aside as PATH + ".corrupt", and a fresh store takes its place; if even that cannot be created,
// the values live in memory until the program ends. Only an ordinary file is ever moved: a path
// that is a folder, a device, a pipe, a socket or a link to one is logged in one line, left
// untouched, and the values live in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class SqliteStore : public KeyValueStore {
 public:
  // Creates the file and its parent folders when they do not exist yet.
  SqliteStore(const std::string& path, Log& log);

  bool getBool(const std::string& key) override { return read(key) != 0; }
  std::int32_t getInt(const std::string& key) override;
  void setBool(const std::string& key, bool value) override;
  void setInt(const std::string& key, std::int32_t value) override;

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };

  // Empty when the store at `path` is open and ready; otherwise why it is not.
  std::string open(const std::string& path);
  void close();
  std::int64_t read(const std::string& key);
  void write(const std::string& key, int kind, std::int64_t value);

  Log& log_;
  // Declared first so that it is closed after the statements are finalized.
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> select_;
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

// $XDG_DATA_HOME/hijaiyah/store.sqlite, or ~/.local/share/hijaiyah/store.sqlite when
// XDG_DATA_HOME is unset or empty.
std::string defaultStorePath();

}  // namespace engine
