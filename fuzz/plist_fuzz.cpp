// Any bytes as a property list: a value tree or a PlistError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
  } catch (const engine::PlistError&) {
  }
  return 0;
}
