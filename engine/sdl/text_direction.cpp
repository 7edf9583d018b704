#include "engine/sdl/text_direction.h"

#include <cstdint>

namespace engine::sdl {

namespace {

bool isArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) ||  // Arabic
         (c >= 0x0750 && c <= 0x077F) ||  // Arabic Supplement
         (c >= 0x08A0 && c <= 0x08FF) ||  // Arabic Extended-A
         (c >= 0xFB50 && c <= 0xFDFF) ||  // Presentation Forms-A
         (c >= 0xFE70 && c <= 0xFEFF);    // Presentation Forms-B
}

// The length of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot.
int sequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

bool containsArabic(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    const int length = sequenceLength(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool wellFormed = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
      wellFormed = wellFormed && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (wellFormed && isArabic(c)) return true;
    i += wellFormed ? static_cast<std::size_t>(length) : 1;
  }
  return false;
}

}  // namespace engine::sdl
