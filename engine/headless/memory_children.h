// The children kept in memory only, for tests and throw-away runs: child 1, "Anak 1", the boy,
// to begin with. Removing a child clears its history in `history` and erases its own keys in
// `store`, when they are given.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/child_keys.h"
#include "engine/children.h"
#include "engine/headless/memory_history.h"
#include "engine/headless/memory_store.h"

namespace engine::headless {

// Holds the children in a vector that is never empty, and finds them by number, not by position.
// `rename` and `remove` fail for a number that is not there and then change nothing. The history
// and the store are borrowed: each may be null, which skips its part of a removal, and otherwise
// must outlive this object.
class MemoryChildren : public Children {
 public:
  explicit MemoryChildren(MemoryHistory* history = nullptr, MemoryStore* store = nullptr,
                          OwnedKeys owned = {})
      : history_(history), store_(store), owned_(std::move(owned)) {}

  Result<std::vector<Child>> all() override { return children_; }
  Result<int> add(const std::string& name, int character) override {
    if (children_.size() >= static_cast<std::size_t>(kMostChildren))
      return Failure{"children: there are " + std::to_string(kMostChildren) + " already"};
    // Numbers are not used again: after 2 and 3 are added and 3 is removed, the next child is 4.
    children_.push_back({++highest_, name, character});
    return highest_;
  }
  Result<void> rename(int number, const std::string& name) override {
    const auto found = find(number);
    if (found == children_.end()) return absent(number);
    found->name = name;
    return {};
  }
  Result<void> remove(int number) override {
    const auto found = find(number);
    if (found == children_.end()) return absent(number);
    if (children_.size() == 1) return Failure{"children: the last child is never removed"};
    // This invalidates `found`, so the steps below work from `number`.
    children_.erase(found);
    if (history_) history_->clear(number);
    if (store_)
      store_->eraseIf(
          [this, number](const std::string& key) { return belongsTo(owned_, key, number); });
    return {};
  }

 private:
  std::vector<Child>::iterator find(int number) {
    return std::find_if(children_.begin(), children_.end(),
                        [number](const Child& c) { return c.number == number; });
  }
  static Failure absent(int number) {
    return Failure{"children: there is no child " + std::to_string(number)};
  }

  MemoryHistory* history_;
  MemoryStore* store_;
  OwnedKeys owned_;
  std::vector<Child> children_{kChildBeforeNames};
  // The last number given out, starting at that of the first child.
  int highest_ = 1;
};

}  // namespace engine::headless
