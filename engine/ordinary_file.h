// Reading a whole file that the user names: only an ordinary file of a bounded size is read,
// so that a folder, a device that never ends or a pipe that blocks gives one clear error
// instead of an empty read, a hang or memory that keeps growing.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The contents of the ordinary file at `path`. Throws FileError, naming the path and why,
// when it is something else, cannot be read, or holds more than `limit` bytes.
std::string readOrdinaryFile(const std::string& path, std::size_t limit);

}  // namespace engine
