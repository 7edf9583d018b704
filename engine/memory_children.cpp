/*
 * Holds the children in a vector and edits them there; a refused edit returns a Failure and leaves
 * the list as it was. Renaming and removing both look the number up through `find` first.
 */
#include "engine/memory_children.h"

#include <algorithm>

namespace engine {

Result<int> MemoryChildren::add(const std::string& name, int character) {
  if (children_.size() >= static_cast<std::size_t>(kMostChildren))
    return Failure{"there are " + std::to_string(kMostChildren) + " children already"};
  // Counted up before use: the list starts with child 1, so the first one added gets 2.
  children_.push_back({++lastNumber_, name, character});
  return lastNumber_;
}

Result<void> MemoryChildren::rename(int number, const std::string& name) {
  Child* child = find(number);
  if (!child) return Failure{"no child " + std::to_string(number)};
  child->name = name;
  return {};
}

Result<void> MemoryChildren::remove(int number) {
  if (!find(number)) return Failure{"no child " + std::to_string(number)};
  if (children_.size() == 1) return Failure{"the last child is never removed"};
  std::erase_if(children_, [number](const Child& c) { return c.number == number; });
  return {};
}

// The pointer is into the vector, so an add or a remove can leave it dangling.
Child* MemoryChildren::find(int number) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [number](const Child& c) { return c.number == number; });
  return it == children_.end() ? nullptr : &*it;
}

}  // namespace engine
