// The value tree read from property lists: arrays, dictionaries, strings, numbers, booleans.
// at() on arrays and dictionaries is checked and throws std::out_of_range; operator[] on a
// dictionary and the as...() readers treat a missing or mismatched value as empty.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
 public:
  enum class Type { Null, Boolean, Integer, Real, String, Array, Dictionary };

  Value() = default;
  Value(bool v) : data_(v) {}
  Value(std::int64_t v) : data_(v) {}
  Value(int v) : data_(std::int64_t{v}) {}
  Value(double v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(ValueVector v) : data_(std::move(v)) {}
  Value(ValueMap v) : data_(std::move(v)) {}

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::Null; }

  // Readers: the held value, or an empty one when the value holds another type.
  const ValueVector& asArray() const;
  const ValueMap& asDict() const;
  const std::string& asString() const;
  std::int64_t asInt() const;
  double asReal() const;
  bool asBool() const;

  // Checked access: throws std::out_of_range when the index or key is not there.
  const Value& at(std::size_t index) const { return asArray().at(index); }
  const Value& at(const std::string& key) const { return asDict().at(key); }
  // Unchecked dictionary look-up: an empty value when the key is not there.
  const Value& operator[](const std::string& key) const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap>
      data_;
};

}  // namespace engine
