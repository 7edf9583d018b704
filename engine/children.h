// The children who play on this device: each with a number that never changes and is never
// given again, a name, and a character (1 the boy, 2 the girl, as the costume room counts
// them). A store from before children had names holds child 1, "Anak 1", the boy.
#pragma once
#include <string>
#include <vector>

#include "engine/result.h"
namespace engine {
inline constexpr int kMostChildren = 8;
struct Child {
  int number = 1;
  std::string name;
  int character = 1;
  bool operator==(const Child&) const = default;
};
// Child 1 as a store from before children had names holds them.
inline const Child kChildBeforeNames{1, "Anak 1", 1};
class Children {
 public:
  virtual ~Children() = default;
  // Every child, by number.
  virtual Result<std::vector<Child>> all() = 0;
  // The new child's number; refused when there are kMostChildren already.
  virtual Result<int> add(const std::string& name, int character) = 0;
  virtual Result<void> rename(int number, const std::string& name) = 0;
  // Removes the child's history rows and keys with it; the last child is never removed.
  virtual Result<void> remove(int number) = 0;
};
}  // namespace engine
