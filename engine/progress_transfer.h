// What the parents' report reaches the platform through to move the child's progress to
// another device: a copy of the whole store saved where the parent can take it, a copy loaded
// in its place (the current store kept aside), and the store kept aside brought back. Each
// step leaves one notice for the parent, in Indonesian, that the report shows once.
#pragma once

#include <string>
#include <utility>

namespace engine {

// A sentence for the parent and, under it, what it concerns (where a copy was saved, or why
// a file was refused), which may be empty.
struct TransferNotice {
  std::string headline;
  std::string detail;
  bool empty() const { return headline.empty(); }
};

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
  TransferNotice takeNotice() { return std::exchange(notice_, {}); }

 protected:
  void tell(std::string headline, std::string detail = {}) {
    notice_ = {std::move(headline), std::move(detail)};
  }

 private:
  TransferNotice notice_;
};

}  // namespace engine
