// The one way a module says that something did not work: a value, or the reason it could not
// be had. See docs/errors.md for when to use it instead of std::optional.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why an operation failed, in words fit for the log ("store.sqlite: database is locked").
struct Failure {
  std::string reason;
};

// A value of type T, or the failure that stopped it. `Result<void>` says only whether it
// worked.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT: a value reads as success
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT: so does a failure

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  const std::string& reason() const {
    assert(!ok());
    return std::get<1>(state_).reason;
  }

 private:
  std::variant<T, Failure> state_;
};

template <>
class Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}  // NOLINT

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& reason() const {
    assert(!ok_);
    return failure_.reason;
  }

 private:
  Failure failure_;
  bool ok_ = true;
};

}  // namespace engine
