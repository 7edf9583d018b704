// A whole file's bytes, as a test compares them before and after (an empty string for a file
// that cannot be read).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace testing_support
