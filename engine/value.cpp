/*
 * Reads a Value as the type the caller asks for, falling back to an empty result on a mismatch;
 * numbers and booleans convert, strings never parse.
 */
#include "engine/value.h"

namespace engine {

namespace {
// The readers return references, so their fallbacks must outlive the call.
const ValueVector kEmptyArray;
const ValueMap kEmptyDict;
const std::string kEmptyString;
const Value kNull;
}  // namespace

const ValueVector& Value::asArray() const {
  const auto* v = std::get_if<ValueVector>(&data_);
  return v ? *v : kEmptyArray;
}

const ValueMap& Value::asDict() const {
  const auto* v = std::get_if<ValueMap>(&data_);
  return v ? *v : kEmptyDict;
}

const std::string& Value::asString() const {
  const auto* v = std::get_if<std::string>(&data_);
  return v ? *v : kEmptyString;
}

// A real loses its fraction toward zero: -2.7 reads as -2.
std::int64_t Value::asInt() const {
  if (const auto* i = std::get_if<std::int64_t>(&data_)) return *i;
  if (const auto* r = std::get_if<double>(&data_)) return static_cast<std::int64_t>(*r);
  if (const auto* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
  return 0;
}

double Value::asReal() const {
  if (const auto* r = std::get_if<double>(&data_)) return *r;
  if (const auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
  return 0.0;
}

// Goes through asInt, so a real of 0.5 is false.
bool Value::asBool() const {
  if (const auto* b = std::get_if<bool>(&data_)) return *b;
  return asInt() != 0;
}

// A missing key gives a null value that can itself be indexed, so chained look-ups need no checks
// between.
const Value& Value::operator[](const std::string& key) const {
  const auto& dict = asDict();
  auto it = dict.find(key);
  return it == dict.end() ? kNull : it->second;
}

}  // namespace engine
