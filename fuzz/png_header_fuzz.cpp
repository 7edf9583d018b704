// Any bytes as the head of a PNG file: no size, or one within the format's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto found =
      engine::parsePngHeader(std::string_view(reinterpret_cast<const char*>(data), size));
  if (found && (found->width < 1 || found->height < 1 || found->width > 2147483647.0f ||
                found->height > 2147483647.0f))
    std::abort();
  return 0;
}
