// The children kept in memory only: a session without a store to keep them in, and tests.
// It starts as a store from before children had names does, with child 1, "Anak 1", the boy.
#pragma once

#include <vector>

#include "engine/children.h"

namespace engine {

class MemoryChildren : public Children {
 public:
  Result<std::vector<Child>> all() override { return children_; }
  Result<int> add(const std::string& name, int character) override;
  Result<void> rename(int number, const std::string& name) override;
  Result<void> remove(int number) override;

 private:
  Child* find(int number);

  std::vector<Child> children_{{1, "Anak 1", 1}};
  // A number is never given again, even after the child who had it was removed.
  int lastNumber_ = 1;
};

}  // namespace engine
