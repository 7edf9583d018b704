// The key-value store: booleans and 32-bit integers under string keys. A key never written
// reads as false or 0. Every write is durable when the call returns, and says whether it
// worked; the store logs why one did not.
#pragma once

#include <cstdint>
#include <string>

#include "engine/result.h"

namespace engine {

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
};

}  // namespace engine
