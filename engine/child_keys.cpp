/*
 * Spells and recognises each child's keys; patterns are matched against plain keys, so belongsTo
 * takes the suffix off first.
 */
#include "engine/child_keys.h"

#include <sqlite3.h>

#include <algorithm>

namespace engine {

std::string childKey(const std::string& key, int child) {
  return child == 1 ? key : key + kChildMark + std::to_string(child);
}

bool isOwned(const OwnedKeys& owned, const std::string& key) {
  // Marked keys are refused first, since the pattern bermain[0-9]* would also match bermain3#5.
  return key.find(kChildMark) == std::string::npos &&
         std::any_of(owned.begin(), owned.end(), [&key](const std::string& pattern) {
           return sqlite3_strglob(pattern.c_str(), key.c_str()) == 0;
         });
}

bool belongsTo(const OwnedKeys& owned, const std::string& stored, int child) {
  if (child == 1) return isOwned(owned, stored);
  // With the mark in the suffix, child 2 does not claim peci1#12.
  const std::string suffix = kChildMark + std::to_string(child);
  return stored.size() > suffix.size() &&
         stored.compare(stored.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         isOwned(owned, stored.substr(0, stored.size() - suffix.size()));
}

}  // namespace engine
