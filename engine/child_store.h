// The key-value store as the child who plays now sees it: the values that child owns (their
// costumes, counters and choices) read and written under that child's spelling of each key
// (engine/child_keys.h), every other value (the settings) shared by all children.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/child_keys.h"
#include "engine/store.h"

namespace engine {

class ChildStore : public KeyValueStore {
 public:
  // `child` is read at every call, so the store follows whoever plays now.
  ChildStore(KeyValueStore& shared, const int& child) : shared_(shared), child_(child) {}

  void setOwnedKeys(OwnedKeys owned) { owned_ = std::move(owned); }
  const OwnedKeys& ownedKeys() const { return owned_; }

  bool getBool(const std::string& key) override { return shared_.getBool(stored(key)); }
  std::int32_t getInt(const std::string& key) override { return shared_.getInt(stored(key)); }
  Result<void> setBool(const std::string& key, bool value) override;
  Result<void> setInt(const std::string& key, std::int32_t value) override;
  Result<std::int32_t> increment(const std::string& key) override;
  Result<void> setStartingValues(const std::vector<StartingValue>& values) override;
  Kept lastWriteKept() const override { return shared_.lastWriteKept(); }
  void writeHeld() override { shared_.writeHeld(); }

 private:
  std::string stored(const std::string& key) const;

  KeyValueStore& shared_;
  const int& child_;
  OwnedKeys owned_;
};

}  // namespace engine
