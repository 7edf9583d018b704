// The key-value store: booleans and 32-bit integers under string keys. A key never written, or
// holding a value of another type or size, reads as false or 0. Every write says whether it
// worked and where the value is kept: in the file, or held in memory until the file can take it
// again; the store logs why one did not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/child_keys.h"
#include "engine/result.h"

namespace engine {

// Where the session keeps what was last written: on disk, or in memory for now.
enum class Kept { File, Memory };

// One value of a set of starting values.
struct StartingValue {
  std::string key;
  bool isBool = false;
  std::int32_t value = 0;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool getBool(const std::string& key) = 0;
  virtual std::int32_t getInt(const std::string& key) = 0;
  virtual Result<void> setBool(const std::string& key, bool value) = 0;
  virtual Result<void> setInt(const std::string& key, std::int32_t value) = 0;
  // Adds one to the integer under `key` in one step, so that copies of the program sharing
  // the store never lose a count; a counter at INT32_MAX stays there. The new value.
  virtual Result<std::int32_t> increment(const std::string& key) = 0;
  // Writes `values` in one step, all of them or none, each only where its key reads as absent;
  // a store that cannot tell a missing key from a zero writes them all in turn.
  virtual Result<void> setStartingValues(const std::vector<StartingValue>& values) {
    for (const auto& v : values) {
      if (auto written = v.isBool ? setBool(v.key, v.value != 0) : setInt(v.key, v.value); !written)
        return written;
    }
    return {};
  }

  // Writes a value that child `child` owns, under that child's spelling of `key`
  // (engine/child_keys.h). A store that knows its children keeps it only while that child is
  // in it, and refuses it otherwise.
  virtual Result<void> setOwned(int child, const std::string& key, bool isBool,
                                std::int32_t value) {
    const std::string own = childKey(key, child);
    return isBool ? setBool(own, value != 0) : setInt(own, value);
  }
  virtual Result<std::int32_t> incrementOwned(int child, const std::string& key) {
    return increment(childKey(key, child));
  }

  // Where the last write that worked is kept.
  virtual Kept lastWriteKept() const { return Kept::File; }
  // Writes what is held in memory to the file, when it can take it again: a screen that leaves
  // calls this.
  virtual void writeHeld() {}
};

}  // namespace engine
