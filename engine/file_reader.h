// Reading an input file (a catalogue, the credits, a timeline, a script) that may be
// anything a path can name: only an ordinary file of a bounded size is read, so a folder, a
// device such as /dev/zero, a pipe or an endless file gives one clear problem instead of an
// exception, a hang or memory that keeps growing.
#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

namespace engine {

// Well above any real catalogue or script (the Iqro' 1 catalogue is about 100 kB).
inline constexpr std::size_t kMaxInputFileSize = std::size_t{64} << 20;

struct FileContents {
  std::optional<std::string> bytes;  // the whole file; empty when it could not be read
  std::string problem;               // why not, e.g. "is a folder, not an ordinary file"
};

FileContents readOrdinaryFile(const std::string& path, std::size_t limit = kMaxInputFileSize);

struct FileStream {
  std::ifstream stream;  // open only when there is no problem
  std::string problem;
};

// An ordinary file to read as it goes (a script of any length), refused as readOrdinaryFile
// refuses what is not one.
FileStream openOrdinaryFile(const std::string& path);

}  // namespace engine
