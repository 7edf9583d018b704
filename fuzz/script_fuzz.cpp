// Any bytes as a headless script: commands, or a failure naming a line of the script; and the
// same bytes read line by line as standard input would be.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const auto script = engine::headless::parseScript(text);
  if (script) {
    for (const auto& command : script.value())
      if (command.line < 1 || command.line > lines) std::abort();
  } else {
    int line = 0;
    if (std::sscanf(script.reason().c_str(), "script line %d: ", &line) != 1) std::abort();
    if (line < 1 || line > lines) std::abort();
  }
  std::istringstream in(text);
  std::size_t kept = 0;
  while (const auto line = engine::headless::readLine(in)) {
    if (line->size() > engine::headless::kLongestLine + 1) std::abort();
    kept += line->size();
  }
  if (kept > text.size()) std::abort();
  return 0;
}
