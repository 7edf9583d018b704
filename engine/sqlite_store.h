// The key-value store kept in the store file (see engine/store_file.h): a row per key in the
// table kv, each write its own transaction committed to the file's write-ahead log with
// synchronous=FULL (one flush), so a value is on disk when its setter returns unless the file
// did not take it, and each counter step one statement, so copies of the program sharing the
// file count every step. A value of another type than an integer reads as absent.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/store.h"
#include "engine/store_file.h"

namespace engine {

class Log;

class SqliteStore : public KeyValueStore {
 public:
  static constexpr std::chrono::milliseconds kBusyWait = StoreFile::kBusyWait;

  // The store in `file`, which the history may share.
  explicit SqliteStore(std::shared_ptr<StoreFile> file);
  // A store of its own in the file at `path`.
  SqliteStore(const std::string& path, Log& log, std::chrono::milliseconds busyWait = kBusyWait);
  // A store whose values last until the program ends, for a session with nowhere to keep them.
  explicit SqliteStore(Log& log);

  // Whether the values are kept in a file, rather than in memory for this session only.
  bool keepsValues() const { return file_->inFile(); }

  bool getBool(const std::string& key) override { return read(key) != 0; }
  // A number stored beyond the 32-bit range, from a hand-edited file, reads as the nearest
  // 32-bit one.
  std::int32_t getInt(const std::string& key) override;
  Result<void> setBool(const std::string& key, bool value) override;
  Result<void> setInt(const std::string& key, std::int32_t value) override;
  Result<std::int32_t> increment(const std::string& key) override;
  Result<void> setStartingValues(const std::vector<StartingValue>& values) override;
  // Kept only while the child is in the store, checked in the same statement.
  Result<void> setOwned(int child, const std::string& key, bool isBool,
                        std::int32_t value) override;
  Result<std::int32_t> incrementOwned(int child, const std::string& key) override;
  Kept lastWriteKept() const override { return lastKept_; }
  void writeHeld() override { file_->writeHeld(); }

 private:
  std::int64_t read(const std::string& key);
  Result<void> write(std::vector<StoreWrite> writes, std::int64_t* returned = nullptr);

  std::shared_ptr<StoreFile> file_;
  Kept lastKept_ = Kept::File;
};

}  // namespace engine
