// Any bytes as a headless script: commands or a ScriptError naming a line of the script.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  try {
    for (const auto& command : engine::headless::parseScript(text))
      if (command.line < 1 || command.line > lines) std::abort();
  } catch (const engine::headless::ScriptError& error) {
    if (error.line() < 1 || error.line() > lines) std::abort();
  }
  return 0;
}
