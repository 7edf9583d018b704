// A key-value store kept in memory only, for tests and throw-away runs. Its writes never fail.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/store.h"

namespace engine::headless {

class MemoryStore : public KeyValueStore {
 public:
  bool getBool(const std::string& key) override { return values_[key] != 0; }
  std::int32_t getInt(const std::string& key) override { return values_[key]; }
  Result<void> setBool(const std::string& key, bool value) override {
    values_[key] = value ? 1 : 0;
    return {};
  }
  Result<void> setInt(const std::string& key, std::int32_t value) override {
    values_[key] = value;
    return {};
  }
  Result<std::int32_t> increment(const std::string& key) override {
    auto& value = values_[key];
    if (value < std::numeric_limits<std::int32_t>::max()) ++value;
    return value;
  }

  // Forgets every key `erased` picks, as removing a child does.
  void eraseIf(const std::function<bool(const std::string&)>& erased) {
    std::erase_if(values_, [&erased](const auto& value) { return erased(value.first); });
  }

 private:
  std::map<std::string, std::int32_t> values_;
};

}  // namespace engine::headless
