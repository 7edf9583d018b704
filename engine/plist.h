// Reads XML property lists (array, dict, string, integer, real, true, false, date, data) into
// a value tree with pugixml. No DTD or entity is resolved.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/value.h"

namespace engine {

// A file that is not a well-formed property list: what is wrong, and where.
class PlistError : public std::runtime_error {
 public:
  PlistError(std::string file, int line, const std::string& what);
  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

// `name` is used in error messages only.
Value parsePlist(const std::string& xml, const std::string& name);
Value readPlistFile(const std::string& path);

}  // namespace engine
