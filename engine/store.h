// The key-value store: booleans and 32-bit integers under string keys. A key never written
// reads as false or 0. Every write is durable when the call returns.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool getBool(const std::string& key) = 0;
  virtual std::int32_t getInt(const std::string& key) = 0;
  virtual void setBool(const std::string& key, bool value) = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
};

}  // namespace engine
