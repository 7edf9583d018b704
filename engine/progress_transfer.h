// What the parents' report reaches the platform through to move the child's progress to
// another device: a copy of the whole store saved where the parent can take it, a copy loaded
// in its place (the current store kept aside), and the store kept aside brought back. Each
// step leaves one notice for the parent, in Indonesian, that the report shows once.
#pragma once

#include <string>
#include <utility>

namespace engine {

class ProgressTransfer {
 public:
  virtual ~ProgressTransfer() = default;

  virtual void save() = 0;
  // False when the copy is still being chosen outside the app (the browser's file picker),
  // which draws the report again once it has been loaded or refused.
  virtual bool load() = 0;
  virtual void restore() = 0;
  // Whether a load kept a store aside that restore() can bring back.
  virtual bool hasPrevious() const = 0;

  // What the last step said, given once.
  std::string takeNotice() { return std::exchange(notice_, {}); }

 protected:
  void tell(std::string notice) { notice_ = std::move(notice); }

 private:
  std::string notice_;
};

}  // namespace engine
