// Settings of the app and its host: named text values with defaults (service identifiers,
// addresses), set by the program at start. Nothing secret belongs here.
#pragma once

#include <map>
#include <string>

namespace engine {

class Settings {
 public:
  void set(const std::string& key, const std::string& value) { values_[key] = value; }
  // The value of `key`, or `fallback` when it was never set.
  std::string get(const std::string& key, const std::string& fallback = "") const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace engine
