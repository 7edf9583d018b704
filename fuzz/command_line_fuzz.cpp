// Any arguments (the bytes cut at each NUL): a command line or a UsageError that says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  try {
    const auto line = parseCommandLine(args);
    if (!(line.size.width > 0 && line.size.height > 0)) std::abort();
  } catch (const UsageError& error) {
    if (std::string(error.what()).empty()) std::abort();
  }
  return 0;
}
