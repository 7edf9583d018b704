#include "engine/child_store.h"

namespace engine {

std::string ChildStore::stored(const std::string& key) const {
  return isOwned(owned_, key) ? childKey(key, child_) : key;
}

Result<void> ChildStore::setBool(const std::string& key, bool value) {
  if (!isOwned(owned_, key)) return shared_.setBool(key, value);
  return shared_.setOwned(child_, key, true, value ? 1 : 0);
}

Result<void> ChildStore::setInt(const std::string& key, std::int32_t value) {
  if (!isOwned(owned_, key)) return shared_.setInt(key, value);
  return shared_.setOwned(child_, key, false, value);
}

Result<std::int32_t> ChildStore::increment(const std::string& key) {
  if (!isOwned(owned_, key)) return shared_.increment(key);
  return shared_.incrementOwned(child_, key);
}

Result<void> ChildStore::setStartingValues(const std::vector<StartingValue>& values) {
  // The first-launch set-up runs once a store, as its first child plays: each key is spelled
  // for the child as any other write of it is.
  std::vector<StartingValue> spelled = values;
  for (auto& v : spelled) v.key = stored(v.key);
  return shared_.setStartingValues(spelled);
}

}  // namespace engine
