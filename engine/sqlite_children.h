// The children kept in the store file (see engine/store_file.h), in its table children: one
// row per number ever given, a removed child's row staying with its name emptied so that the
// highest number given is never given again. Adding, renaming and removing are each one
// transaction; removing takes the child's history rows and own keys with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/child_keys.h"
#include "engine/children.h"
#include "engine/store_file.h"

namespace engine {

class SqliteChildren : public Children {
 public:
  // The children in `file`, which the store and the history share; `owned` are the keys each
  // child owns, removed with the child.
  SqliteChildren(std::shared_ptr<StoreFile> file, OwnedKeys owned)
      : file_(std::move(file)), owned_(std::move(owned)) {}

  Result<std::vector<Child>> all() override;
  Result<int> add(const std::string& name, int character) override;
  Result<void> rename(int number, const std::string& name) override;
  Result<void> remove(int number) override;

 private:
  Result<void> mustBeThere(int number);

  std::shared_ptr<StoreFile> file_;
  OwnedKeys owned_;
};

}  // namespace engine
